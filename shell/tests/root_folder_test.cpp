// tillhost on roots whose folder names are not ASCII (a letter Windows-1252
// holds and one it cannot): a first start makes the data, tillquery gets its
// answers, and a root tillsetup installed starts the same way.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "testsupport/temp_root.h"
#include "testsupport/tillquery.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RootFolder;

QString program(const char *name) { return QCoreApplication::applicationDirPath() + "/" + name; }

// tillhost started on the root in force, killed at the end.
class RunningTillhost {
public:
    // Takes no root argument, so a test must have its TempRoot in place before it makes this
    // object.
    RunningTillhost()
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts from this process's own variables because setProcessEnvironment replaces the
        // child's whole environment; a bare one would drop everything inherited.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(environment);
        // start() returns without waiting for the program to be up, so a tillhost that fails to
        // start shows only later, as a query without an answer.
        process_.start(program("tillhost"), {});
    }
    ~RunningTillhost()
    {
        process_.kill();
        // Waits up to 10 s for the killed process to be gone. Tests declare this object after
        // their TempRoot, so it is destroyed first and the process ends before the root does.
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
};

// The machine list tillquery gets from tillhost, as the answer file holds
// it; nullopt when no query was answered.
std::optional<std::string> machineList(const std::string &dataFolder)
{
    if (testsupport::FirstTillqueryAnswer({"MachineList", "", "machines.txt"}).exitCode != 0)
        return std::nullopt;
    // The query names a bare file, and the answer is looked for in the data folder. A missing or
    // empty file gives an empty string here, not nullopt.
    std::ifstream in(dataFolder + "/machines.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string dataFolderOf(const testsupport::TempRoot &root)
{
    return root.host("Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA");
}

// tillsetup run to its end: its exit status, its standard error kept.
int tillsetup(const QStringList &arguments, std::string &err)
{
    QProcess setup;
    setup.start(program("tillsetup"), arguments);
    setup.waitForFinished(60000);
    err = setup.readAllStandardError().toStdString();
    // An exit code means something only after a normal end, so a crash is returned as -1, which a
    // comparison with 0 rejects.
    return setup.exitStatus() == QProcess::NormalExit ? setup.exitCode() : -1;
}

class RootFolderStart : public ::testing::TestWithParam<RootFolder> {};

TEST_P(RootFolderStart, AFirstStartMakesTheDataAndTillqueryIsAnswered)
{
    testsupport::TempRoot root(GetParam());
    const RunningTillhost tillhost;
    const auto machines = machineList(dataFolderOf(root));
    // Tests only that the optional holds a value, so an empty machine list passes too.
    ASSERT_TRUE(machines) << "tillquery got no answer";
    EXPECT_TRUE(fs::is_regular_file(dataFolderOf(root) + "/Machine.DB"));
}

class RootFolderInstall : public ::testing::TestWithParam<RootFolder> {};

TEST_P(RootFolderInstall, ARootTillsetupInstalledStartsAndAnswers)
{
    testsupport::TempRoot root(GetParam());
    const QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const std::string src = work.path().toStdString() + "/src";
    fs::create_directories(src);
    // Each file's content is just its own name. The packed tillhost is therefore no runnable
    // program, and the start further down uses the one built beside the tests.
    for (const char *file : {"tillhost", "libtblscn.so", "Korvel_readme.txt", "Korvel_QB_readme.txt"})
        std::ofstream(src + "/" + file) << file;
    const QString archive = work.path() + "/setup.arc";
    const std::pair<const char *, const char *> groups[] = {
        {"1", "tillhost"}, {"3", "Korvel_readme.txt"}, {"4", "libtblscn.so"}, {"5", "Korvel_QB_readme.txt"}};
    std::string err;
    for (const auto &[group, file] : groups) {
        QStringList words{"pack", archive, "--group", group, "--base", QString::fromStdString(src), file};
        // Index 2 is just after the archive's name. The first pass finds no archive and packs
        // without the option; the other three run "pack <archive> --update --group ...".
        if (fs::exists(archive.toStdString()))
            words.insert(2, "--update");
        ASSERT_EQ(tillsetup(words, err), 0) << file << ": " << err;
    }
    ASSERT_EQ(tillsetup({"install", "--prefix", work.path() + "/prefix", "--root", QString::fromStdString(root.path()), "--archive",
                         archive, "--no-shortcuts", "--assume-yes"},
                        err),
              0)
        << err;
    // Checked before tillhost starts, so the readme can only have come from the install.
    EXPECT_TRUE(fs::is_regular_file(dataFolderOf(root) + "/Korvel_readme.txt"));

    const RunningTillhost tillhost;
    ASSERT_TRUE(machineList(dataFolderOf(root))) << "tillquery got no answer";
    EXPECT_TRUE(fs::is_regular_file(dataFolderOf(root) + "/Machine.DB"));
}

// GoogleTest allows only ASCII letters, digits and underscores in a parameter's name, so
// RootFolderName has to supply a distinct plain name for each folder.
INSTANTIATE_TEST_SUITE_P(Roots, RootFolderStart, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });
INSTANTIATE_TEST_SUITE_P(Roots, RootFolderInstall, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

} // namespace
