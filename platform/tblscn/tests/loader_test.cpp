/*
 * Exercises the loading of the library and one complete check through the process-wide binding.
 * The tests steer the search with the registry's DLLPath and the library file name, and read the
 * outcome from the path text, the handle and the recorded dialogs. Because the binding keeps its
 * state between calls, the fixture unloads it around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/db/table.h"
#include "platform/tblscn/table_scan.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

using namespace tblscn;

namespace {

// Unloading also clears the "already told" flag, and the file name is put back because one test
// replaces it.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { UnloadTableScanDll(); }
    void TearDown() override
    {
        UnloadTableScanDll();
        detail::libraryFileName = "libtblscn.so";
    }
    void setDllPath(const std::string &value)
    {
        plat::Registry r("HKEY_LOCAL_MACHINE");
        r.OpenKey("Software\\Borland\\Database Engine", true);
        r.WriteString("DLLPath", value);
    }
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
};

// A program-table check as the framework runs it.
void definition()
{
    // Announces 2 fields and 1 index, which must match the records below.
    Def({Int(1), Text(TblScnPath.c_str()), Text(""), Text("DBWINUS0"), Int(2), Int(1), Int(0), Int(0), Int(0)});
    Def({Int(2), Text("Number"), Int(267), Int(0), Int(1), Int(0)});
    Def({Int(2), Text("Descriptor"), Int(257), Int(0), Int(12), Int(0)});
    Def({Int(3), Text(""), Text(""), Text(""), Text(""), Int(1), Int(-1), Int(0), Int(1), Int(0), Int(2048), Int(6)});
}

void restruct()
{
    // The path is set before Def because the library calls definition() during that call, and
    // definition() reads it.
    TblScnPath = "Default.tEcrPrgSam5100Grp.DB";
    Def({Proc(definition), Text(TblScnPath.c_str())});
}

// After the first load DLLPath points elsewhere; the second call must ignore it, leave the path
// text alone and return the same handle.
TEST_F(LoaderTest, LoadsFromTheRegistryFolderAndOnlyOnce)
{
    std::filesystem::create_directories(root.host("BDE"));
    std::filesystem::copy_file(plat::programDir() + "/libtblscn.so", root.host("BDE/libtblscn.so"));
    setDllPath("C:\\BDE");
    std::string path;
    void *lib = nullptr;
    ASSERT_TRUE(LoadTableScanDll(path, lib));
    EXPECT_EQ(path, "C:\\BDE\\TBLSCN.DLL");
    EXPECT_NE(lib, nullptr);
    EXPECT_EQ(TblScnLib, lib);

    setDllPath("C:\\Elsewhere");
    std::string again = "unchanged";
    void *lib2 = nullptr;
    EXPECT_TRUE(LoadTableScanDll(again, lib2));
    EXPECT_EQ(again, "unchanged");
    EXPECT_EQ(lib2, lib);
    EXPECT_TRUE(dialogs.calls().empty());

    plat::ForceDirectories("C:\\Data\\Program Data", 0700);
    const CheckResult r = RunCheck({Bool(false), Text("C:\\Data\\Program Data")}, restruct);
    EXPECT_TRUE(r.hasDef);
    EXPECT_EQ(r.text, "");
    EXPECT_FALSE(r.error);
    // The table was named with the ending .DB and is looked for here with .db.
    EXPECT_TRUE(plat::FileExists("C:\\Data\\Program Data\\Default.tEcrPrgSam5100Grp.db"));
}

TEST_F(LoaderTest, WithoutDllPathTheBareNameFindsTheProgramsFolder)
{
    std::string path;
    void *lib = nullptr;
    ASSERT_TRUE(LoadTableScanDll(path, lib));
    EXPECT_EQ(path, "TBLSCN.DLL");
    EXPECT_TRUE(dialogs.calls().empty());

    // A DLLPath without the library falls back to the bare name too.
    UnloadTableScanDll();
    // The first attempt is for C:\Nothing\TBLSCN.DLL; when that fails the path is replaced by the
    // bare name, which is what the caller sees.
    setDllPath("C:\\Nothing");
    path.clear();
    ASSERT_TRUE(LoadTableScanDll(path, lib));
    EXPECT_EQ(path, "TBLSCN.DLL");
    EXPECT_TRUE(dialogs.calls().empty());
}

// Both calls fail, but only the first one opens a dialog.
TEST_F(LoaderTest, AMissingLibraryIsToldOnceAndReportedToTheCaller)
{
    detail::libraryFileName = "libtblscn-missing.so";
    std::string path;
    void *lib = nullptr;
    EXPECT_FALSE(LoadTableScanDll(path, lib));
    EXPECT_FALSE(LoadTableScanDll(path, lib));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Could not find TBLSCN.DLL"});
    EXPECT_FALSE(TableScanLoaded());

    // Unattended: into the log, never a dialog.
    UnloadTableScanDll();
    dialogs.clear();
    std::vector<std::string> log;
    EXPECT_FALSE(LoadTableScanDll(path, lib, LoadReport::ToLog([&](const std::string &l) { log.push_back(l); })));
    EXPECT_EQ(log, std::vector<std::string>{"Could not find TBLSCN.DLL"});
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace
