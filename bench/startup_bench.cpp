// tillhost's start-up, run as a child process on a root of its own, timed
// from its launch until the first MachineList its query server answers once
// tillhost has announced itself open (KorvelOpen, sent once its first
// activation has set up the machines and the queue). Every shop's machines
// are of every family, in turn. Compared:
//   - 500 machines against one machine (target at most 1.5x);
//   - 5,000 machines with one event left pending each against the same
//     machines with nothing pending (target at most 2x), and the peak memory
//     of each (VmHWM of the launched process, read before it is ended;
//     target: within 20 MB);
//   - 5,000 events left pending over the 50 machines of a shop in turn,
//     against the same 50 machines with nothing pending (target at most 2x);
//     both shops keep the History file of an earlier night's 5,000 events;
//   - one machine on a root that also holds a shop's chain of folders 10,000
//     deep, against one machine on a plain root (target at most 1.5x): the
//     start-up's sweep of leftover files lists only tillhost's own folders.
// The announcement comes over a session bus of the bench's own. The cases'
// launches run in turn, each on a fresh copy of its root, so that a change
// of load falls on all of them; each figure is the median of its launches.
// The ratios are printed, all on the last line.
//
//   startup_bench                runs the comparison
//   startup_bench --smoke        the same on shops of 5 and 50 machines, 50
//                                events and a chain 1,000 deep, one launch each
//   startup_bench --fill M E H   (internal) stores M machines, H events moved
//                                to the History file and E pending events
//                                over them under TILLHOST_ROOT

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "bench/bench_data.h"
#include "bench/interleaved.h"
#include "bench/proc_status.h"
#include "bench/smoke.h"
#include "comms/history.h"
#include "framework/machine.h"
#include "platform/core/owner_only_file.h"
#include "platform/db/aliases.h"
#include "platform/dde/client.h"
#include "shell/registration.h"

namespace fs = std::filesystem;

namespace {

int fill(int Machines, int Events, int HistoryEvents)
{
    shell::RegisterClasses();
    db::EnsureDataAlias();
    StoreBenchMachinesOfEveryFamily(Machines);
    if (HistoryEvents > 0) {
        QueueBenchEvents(HistoryEvents, Machines);
        HistoryManager().FailAllPending();
    }
    if (Events > 0)
        QueueBenchEvents(Events, Machines);
    // Left pending, as by a run that ended with them queued.
    FreeHistoryManager();
    CloseMachineFile();
    return 0;
}

// Counts the KorvelOpen announcements on the bench's session bus.
class Announcements : public QObject {
    Q_OBJECT
public:
    int seen = 0;
public slots:
    void count() { ++seen; }
};

// A session bus for the launched tillhosts, ended with the bench.
class Bus {
public:
    Bus()
    {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"});
        if (!daemon_.waitForReadyRead(10000)) {
            std::fprintf(stderr, "could not start dbus-daemon\n");
            std::exit(1);
        }
        const QString address = QString::fromUtf8(daemon_.readLine().trimmed());
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8().constData(), 1);
        QDBusConnection connection = QDBusConnection::connectToBus(address, kName);
        if (!connection.connect({}, "/tillhost", "org.tillhost.Shell", "KorvelOpen", &announcements,
                                SLOT(count()))) {
            std::fprintf(stderr, "could not listen on the session bus\n");
            std::exit(1);
        }
    }
    ~Bus()
    {
        QDBusConnection::disconnectFromBus(kName);
        daemon_.kill();
        daemon_.waitForFinished();
    }
    Bus(const Bus &) = delete;
    Bus &operator=(const Bus &) = delete;

    Announcements announcements;

private:
    static constexpr const char *kName = "startup_bench";
    QProcess daemon_;
};

// Program run on Root; Quiet sends its output to /dev/null, so that the
// bench's own lines stay last.
pid_t spawn(const std::string &Program, const std::string &Root, const std::vector<std::string> &Args,
            bool Quiet = false)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (Quiet) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::setenv("TILLHOST_ROOT", Root.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char *> argv{const_cast<char *>(Program.c_str())};
        for (const std::string &a : Args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(Program.c_str(), argv.data());
        ::_exit(121);
    }
    return pid;
}

// A root with the engine's folder, so that the settings file is the root's own.
std::string makeRoot(const std::string &Folder)
{
    const std::string root = Folder + "/c";
    fs::create_directories(root + "/Program Files/Borland/Common Files/BDE");
    return root;
}

// Whether events are left in the Pending file.
bool eventsPending(const std::string &Root)
{
    bool pending = false;
    for (const auto &entry : fs::recursive_directory_iterator(Root)) {
        if (entry.path().filename() != "Pending.DB")
            continue;
        sqlite3 *db = nullptr;
        sqlite3_stmt *stmt = nullptr;
        const bool read =
            sqlite3_open_v2(entry.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "select count(*) from \"Pending\"", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW;
        pending = pending || !read || sqlite3_column_int64(stmt, 0) > 0;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    return pending;
}

[[noreturn]] void fail(const char *What, pid_t Pid)
{
    std::fprintf(stderr, "%s\n", What);
    ::kill(Pid, SIGKILL);
    ::waitpid(Pid, nullptr, 0);
    std::exit(1);
}

// The lines of a text file.
std::size_t lineCount(const std::string &File)
{
    std::ifstream in(File);
    return std::size_t(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

struct Launch {
    double ms;
    long peakKb;
};

// The shop's folder of a root, where its deep chain of folders goes.
constexpr const char *kShopFolder = "/Shop";
constexpr const char *kChainName = "d";

// Makes a chain of Depth folders named kChainName in Folder, each inside the
// one before, opening one folder at a time (the chain's path is far longer
// than a path may be).
void makeChain(const std::string &Folder, int Depth)
{
    fs::create_directories(Folder);
    int fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < Depth && fd >= 0; ++i) {
        if (::mkdirat(fd, kChainName, 0700) != 0) {
            std::fprintf(stderr, "could not make a folder %d deep\n", i + 1);
            std::exit(1);
        }
        const int next = ::openat(fd, kChainName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    if (fd < 0) {
        std::fprintf(stderr, "could not open the chain of folders\n");
        std::exit(1);
    }
    ::close(fd);
}

// Removes the chain of folders in Folder, if any, deepest first, one folder
// open at a time; how deep it went.
int removeChain(const std::string &Folder)
{
    int fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int depth = 0;
    for (int next; (next = ::openat(fd, kChainName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) >= 0; ++depth) {
        ::close(fd);
        fd = next;
    }
    for (int i = 0; i < depth; ++i) {
        const int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = up;
        if (fd < 0 || ::unlinkat(fd, kChainName, AT_REMOVEDIR) != 0) {
            std::fprintf(stderr, "could not remove the chain of folders\n");
            std::exit(1);
        }
    }
    ::close(fd);
    return depth;
}

// The shops' sizes and the launches of each.
struct Sizes {
    int Shop;      // machines of the shop compared with one machine
    int BigShop;   // machines of the shops with and without one event each
    int Machines;  // of the shops with and without events pending
    int Events;    // pending, and in an earlier night's History
    int Chain;     // folders deep in the shop's folder of the root compared with a plain root
    int Launches;
};
constexpr Sizes kFull{500, 5000, 50, 5000, 10000, 5};
constexpr Sizes kSmoke{5, 50, 5, 50, 1000, 1};

// tillhost launched on a copy of Template, with a chain of Chain folders in
// the root's shop folder: the milliseconds from its launch until it answers
// the first MachineList asked once it has announced itself open (that answer
// must list Machines machines), and its peak memory then. The chain must be
// whole afterwards.
Launch launch(Bus &Announced, const std::string &Tillhost, const std::string &Template, const std::string &Folder,
              int Machines, int Chain)
{
    removeChain(Folder + "/c" + kShopFolder);
    fs::remove_all(Folder);
    fs::copy(Template, Folder, fs::copy_options::recursive);
    const std::string root = Folder + "/c";
    if (Chain > 0)
        makeChain(root + kShopFolder, Chain);
    ::setenv("TILLHOST_ROOT", root.c_str(), 1);
    const int before = Announced.announcements.seen;
    const QDeadlineTimer deadline(120000);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawn(Tillhost, root, {}, true);
    while (Announced.announcements.seen == before) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            fail("tillhost ended before it announced itself open", pid);
        if (deadline.hasExpired())
            fail("tillhost did not announce itself open within two minutes", pid);
    }
    std::string answer;
    while (dde::ExecuteMacro("tillhost", "ddeQBServer", "MachineList\t\tprobe.txt", answer) !=
           dde::ClientStatus::Ok) {
        if (deadline.hasExpired())
            fail("tillhost's query server did not answer within two minutes", pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long peak = ProcStatusKb("VmHWM:", std::to_string(pid));
    if (eventsPending(root))
        fail("tillhost announced itself open with events left pending", pid);
    if (lineCount(answer) != std::size_t(Machines))
        fail("tillhost's MachineList did not list every machine", pid);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (Chain > 0 && removeChain(root + kShopFolder) != Chain)
        fail("the shop's chain of folders was not whole after the start", pid);
    return {ms, peak};
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    const Sizes sizes = TakeSmokeFlag(argc, argv) ? kSmoke : kFull;
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::string(argv[1]) == "--fill")
        return fill(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string tillhost = (fs::path(self).parent_path() / "tillhost").string();
    QTemporaryDir work;
    const std::string base = work.path().toStdString();
    const std::string shop = std::to_string(sizes.Shop) + " machines",
                      bigShop = std::to_string(sizes.BigShop) + " machines",
                      machines = std::to_string(sizes.Machines) + " machines";
    const std::string chain = "one machine, " + std::to_string(sizes.Chain) + " folders deep";
    struct Case {
        std::string name;
        int machines, events, historyEvents;
        std::string folder;
        int chain;
        std::vector<double> ms, peakMb;
    } cases[] = {
        {"one machine", 1, 0, 0, base + "/one", 0, {}, {}},
        {shop, sizes.Shop, 0, 0, base + "/shop", 0, {}, {}},
        {bigShop + ", nothing pending", sizes.BigShop, 0, 0, base + "/big", 0, {}, {}},
        {bigShop + ", one event each", sizes.BigShop, sizes.BigShop, 0, base + "/big-events", 0, {}, {}},
        {machines + ", nothing pending", sizes.Machines, 0, sizes.Events, base + "/few", 0, {}, {}},
        {machines + ", " + std::to_string(sizes.Events) + " pending", sizes.Machines, sizes.Events, sizes.Events,
         base + "/few-events", 0, {}, {}},
        {chain, 1, 0, 0, base + "/one", sizes.Chain, {}, {}}};
    for (Case &c : cases) {
        if (c.chain > 0)
            continue;   // on the root of "one machine"
        const std::string root = makeRoot(c.folder);
        const pid_t pid = spawn(self, root,
                                {"--fill", std::to_string(c.machines), std::to_string(c.events),
                                 std::to_string(c.historyEvents)});
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "could not fill the root of '%s'\n", c.name.c_str());
            return 1;
        }
    }
    Bus announced;
    const std::string run = base + "/run";
    for (int i = 0; i < sizes.Launches; ++i)
        for (Case &c : cases) {
            const Launch l = launch(announced, tillhost, c.folder, run, c.machines, c.chain);
            c.ms.push_back(l.ms);
            c.peakMb.push_back(double(l.peakKb) / 1024);
        }
    for (const Case &c : cases)
        std::printf("start-up, %-32s %8.1f ms   peak %6.1f MB\n", c.name.c_str(), Median(c.ms), Median(c.peakMb));
    const auto ratio = [&](int Other, int Base) { return Median(cases[Other].ms) / Median(cases[Base].ms); };
    std::printf("startup_bench: %s %.2fx one machine (target 1.5); %s with one event each %.2fx none (target 2), "
                "peak memory %+.1f MB (target 20); %d events over %s %.2fx none (target 2); %d folders deep %.2fx "
                "a plain root (target 1.5)\n",
                shop.c_str(), ratio(1, 0), bigShop.c_str(), ratio(3, 2),
                Median(cases[3].peakMb) - Median(cases[2].peakMb), sizes.Events, machines.c_str(), ratio(5, 4),
                sizes.Chain, ratio(6, 0));
    removeChain(run + "/c" + kShopFolder);
    return 0;
}

#include "startup_bench.moc"
