// tillhost and tillquery on roots of every length the tables take, their
// names in several scripts, and on a short link to a long root: the query
// socket under the root is there whatever the length, so a tillquery with or
// without a runtime folder finds its tillhost, and a second tillhost on the
// root is refused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/tillquery.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::FirstTillqueryAnswer;
using testsupport::RunTillquery;
using testsupport::TillqueryRun;

const QStringList kMachineList = {"MachineList", "", "machines.txt"};
// What a loaded machine may take to start tillhost or to end it: the waits
// end as soon as it has.
constexpr auto kLoadedMachine = 120s;
constexpr int kLoadedMachineMs = 120000;

QString program(const char *name) { return QCoreApplication::applicationDirPath() + "/" + name; }

// The base folder and the names under it, then folders of "x" until the path
// is `bytes` long.
std::string pathOfLength(std::string path, const std::vector<std::string> &names, std::size_t bytes)
{
    for (const std::string &name : names)
        path += "/" + name;
    while (path.size() < bytes) {
        const std::size_t left = bytes - path.size();
        // One byte left: the last name grows by it.
        path += left == 1 ? "x" : "/" + std::string(std::min<std::size_t>(left - 1, 200), 'x');
    }
    return path;
}

// Where a process of the test runs: its root, and the runtime, temporary and
// home folders it is given (no runtime folder: as cron starts it).
struct Place {
    std::string root;
    std::optional<std::string> runtime;
    std::string temp;
    std::string home;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TILLHOST_ROOT", QString::fromStdString(root));
        env.insert("TMPDIR", QString::fromStdString(temp));
        env.insert("HOME", QString::fromStdString(home));
        if (runtime)
            env.insert("XDG_RUNTIME_DIR", QString::fromStdString(*runtime));
        else
            env.remove("XDG_RUNTIME_DIR");
        return env;
    }
};

// Fresh runtime, temporary and home folders for one process; the runtime
// folder's path is longer than a socket address could hold.
class Folders {
public:
    Place place(const std::string &root, bool withRuntime) const
    {
        const std::string base = dir_.path().toStdString();
        const std::string runtime = base + "/" + std::string(120, 'r');
        for (const std::string &folder : {runtime, base + "/tmp", base + "/home"})
            fs::create_directories(folder);
        return {root, withRuntime ? std::optional(runtime) : std::nullopt, base + "/tmp", base + "/home"};
    }

private:
    QTemporaryDir dir_;
};

// tillhost run in a place, ended by SIGTERM (killed when it does not end).
class Tillhost {
public:
    explicit Tillhost(const Place &place)
    {
        process_.setProcessEnvironment(place.environment());
        process_.start(program("tillhost"), {});
    }
    ~Tillhost()
    {
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill(), process_.waitForFinished(10000);
    }

    // Reads standard error until it holds the text (true) or kLoadedMachine passes.
    bool waitForError(const std::string &text)
    {
        for (const auto end = std::chrono::steady_clock::now() + kLoadedMachine;
             errors_.find(text) == std::string::npos && std::chrono::steady_clock::now() < end;) {
            process_.waitForReadyRead(100);
            errors_ += process_.readAllStandardError().toStdString();
        }
        return errors_.find(text) != std::string::npos;
    }
    // The exit status after SIGTERM, or -1 when it does not end within kLoadedMachine.
    int terminated()
    {
        process_.terminate();
        return process_.waitForFinished(kLoadedMachineMs) ? process_.exitCode() : -1;
    }
    const std::string &errors() const { return errors_; }

private:
    QProcess process_;
    std::string errors_;
};

struct Root {
    const char *name;
    // Makes the root under the base folder; returns the path tillhost is given.
    std::string (*make)(const std::string &base);
    std::size_t bytes;   // the length of the path given
};

// The root with the database engine's folder in it, so that the settings file is the root's own.
std::string madeRoot(const std::string &path)
{
    fs::create_directories(path + "/Program Files/Borland/Common Files/BDE");
    return path;
}

const std::vector<std::string> kShopNames = {"Kassen M\u00fcller", "\u6839 \u30c7\u30fc\u30bf", "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1-inst"};

const Root kRoots[] = {
    {"Short", [](const std::string &base) { return madeRoot(base + "/c"); }, 15},
    {"SixtyBytesInThreeScripts", [](const std::string &base) { return madeRoot(pathOfLength(base, kShopNames, 60)); },
     60},
    {"ThreeHundredBytes", [](const std::string &base) { return madeRoot(pathOfLength(base, kShopNames, 300)); }, 300},
    {"FourHundredBytes", [](const std::string &base) { return madeRoot(pathOfLength(base, kShopNames, 400)); }, 400},
    {"ShortLinkToThreeHundredBytes",
     [](const std::string &base) {
         fs::create_directory_symlink(madeRoot(pathOfLength(base, kShopNames, 300)), base + "/link");
         return base + "/link";
     },
     18},
};

class LongRoot : public ::testing::TestWithParam<Root> {};

TEST_P(LongRoot, TillqueryFindsTillhostWithAndWithoutARuntimeFolderAndASecondTillhostIsRefused)
{
    // A short base, so that the 60-byte root holds all three names.
    QTemporaryDir dir("/tmp/lrXXXXXX");
    ASSERT_TRUE(dir.isValid());
    const std::string root = GetParam().make(dir.path().toStdString());
    ASSERT_EQ(root.size(), GetParam().bytes) << root;
    const Folders server, client, otherServer, otherClient;
    {
        const Tillhost tillhost(server.place(root, true));
        const TillqueryRun sameRuntime = FirstTillqueryAnswer(kMachineList, server.place(root, true).environment());
        EXPECT_EQ(sameRuntime.exitCode, 0) << sameRuntime.out;
        EXPECT_EQ(sameRuntime.out.rfind("OK ", 0), 0u) << sameRuntime.out;
        const TillqueryRun withoutRuntime = RunTillquery(kMachineList, client.place(root, false).environment());
        EXPECT_EQ(withoutRuntime.exitCode, 0) << withoutRuntime.out;
        EXPECT_EQ(withoutRuntime.out, sameRuntime.out);

        Tillhost second(otherServer.place(root, false));
        ASSERT_TRUE(second.waitForError("Another tillhost runs on the data root " + root)) << second.errors();
        EXPECT_EQ(second.terminated(), 1) << second.errors();
    }
    const Tillhost withoutRuntime(otherServer.place(root, false));
    const TillqueryRun fromDesktop = FirstTillqueryAnswer(kMachineList, otherClient.place(root, true).environment());
    EXPECT_EQ(fromDesktop.exitCode, 0) << fromDesktop.out;
    EXPECT_EQ(fromDesktop.out.rfind("OK ", 0), 0u) << fromDesktop.out;
}

INSTANTIATE_TEST_SUITE_P(Roots, LongRoot, ::testing::ValuesIn(kRoots),
                         [](const ::testing::TestParamInfo<Root> &info) { return std::string(info.param.name); });

} // namespace
