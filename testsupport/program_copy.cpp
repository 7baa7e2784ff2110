/*
 * Copies a program with the shared libraries beside it, and runs single tests from such a copy of
 * the running test program. TestProgramIn makes the folder and the copy once in its constructor;
 * each RunTest then starts a new child process from it and waits for its end.
 */
#include "testsupport/program_copy.h"

#include <QProcess>
#include <filesystem>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// A shared library the build placed in the program's folder.
bool isLibrary(const fs::path &file)
{
    // The second test catches versioned names such as "libx.so.6", which do not end in ".so".
    const std::string name = file.filename().string();
    return name.ends_with(".so") || name.find(".so.") != std::string::npos;
}

} // namespace

std::string CopyProgramInto(const std::string &program, const std::string &folder)
{
    const fs::path source = program, target = folder;
    // Two codes, so that a library that fails to copy does not end the walk; only an error of the
    // walk itself, held in ec, does.
    std::error_code ignored, ec;
    fs::copy_file(source, target / source.filename(), ignored);
    for (fs::directory_iterator it(source.parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ignored) && isLibrary(it->path()))
            fs::copy_file(it->path(), target / it->path().filename(), ignored);
    return (target / source.filename()).string();
}

TestProgramIn::TestProgramIn(RootFolder folder) : dir_(RootFolderTemplate(folder))
{
    folder_ = dir_.path().toStdString();
    std::error_code ec;
    // The link names the running executable whatever the working directory or argv[0] was.
    program_ = CopyProgramInto(fs::read_symlink("/proc/self/exe", ec).string(), folder_);
}

TestProgramIn::Run TestProgramIn::RunTest(const std::string &testName) const
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QString::fromStdString(program_),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + QString::fromStdString(testName)});
    // No time limit: a test that hangs in the copy hangs the caller too.
    child.waitForFinished(-1);
    Run run;
    run.output = child.readAll().toStdString();
    if (child.exitStatus() == QProcess::NormalExit) run.exitCode = child.exitCode();
    return run;
}

} // namespace testsupport
