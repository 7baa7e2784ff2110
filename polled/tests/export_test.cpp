/*
 * Checks the text that polls are exported as, in formats 0 to 7 and with consolidation markers,
 * and the folder the export file lands in. The fixture stores two polls, and exportOf takes one of
 * them from its AllPolls row through PrepareExportFile and ExportPoll, then reads the file back.
 * Automatic exports take another path: a block file is written, RptFlToTbl loads it, and the
 * report exports the new poll by its own AutoExport and FileName. One test body is meant for a
 * copy of the program, which a parameterized test starts before reading the files the copy left.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "foundation/table_backup.h"
#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/form_registry.h"
#include "models/sam5100/model.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "polled/poll_export.h"
#include "polled/tests/polled_fixture.h"
#include "testsupport/program_copy.h"

namespace polledtest {
namespace {

// Stores the format setting before an automatic export. ExportPoll gets its format as an argument,
// so exportOf does not need this.
void setFormat(int format)
{
    OpenSettings(SettingKeys::ExportFormat.Section)->Write(SettingKeys::ExportFormat, format);
}

class ExportTest : public PolledTest {
protected:
    ExportTest()
    {
        backup_.SetDatabaseName(db::kDataAlias);
        Poll plu;
        plu.Store = 3;
        plu.Machine = 4;
        plu.Z = 12;
        plu.Rows = {{5, "COLA", 2.0, 3.5}, {7, "CHIPS", 1.0, 1.25}};
        // The expected texts contain poll ids, so the order of the two addPoll calls matters: the
        // PLU poll becomes 1 and the group poll 2.
        pluId_ = addPoll(plu);
        Poll group;
        group.EcrRptClass = "tEcrRptSam5100Group";
        group.ReportName = "Group";
        group.EcrDate = 0;   // the report date falls back to the poll date
        group.Rows = {{1, "FOOD", 4.0, 9.5, true}};
        groupId_ = addPoll(group);
    }

    std::string exportOf(std::int32_t pollId, int format, bool consolidation = false)
    {
        TPollRow row;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(LoadPollRow(pollId, row));
        // A new name for each call keeps text of an earlier export out of the result. Format 7 is
        // expected to give an empty text, which a reused file could spoil.
        const std::string file = sysFile("out" + std::to_string(++files_) + ".txt");
        ExportPoll(backup_, row, format, PrepareExportFile(file), consolidation);
        return fileText(file);
    }

    TTableBackup backup_;
    std::int32_t pluId_ = 0, groupId_ = 0;
    int files_ = 0;
};

struct FormatCase {
    int format;
    const char *plu;     // the SAM5100 PLU poll (model code "5100")
    const char *group;   // the group poll (no model code)
};

TEST_F(ExportTest, EveryExportTypeWritesItsLines)
{
    // Format 0 puts the poll id before the row, 1 puts store, machine, date and Z counter there, 2
    // adds the report name in front, 3 adds poll type and area behind, and 4 and 6 use store,
    // machine, date and poll id. Format 5 cuts a PLU row to number and count, so 5, COLA, 2, 3.5
    // becomes 5,2, while the group poll gets the format 0 line. Format 7 writes nothing.
    const FormatCase cases[] = {
        {0, "1,5,COLA,2,3.5\r\n1,7,CHIPS,1,1.25\r\n", "2,1,FOOD,4,9.5,True\r\n"},
        {1, "3,4,3/9/2001,12,5,COLA,2,3.5\r\n3,4,3/9/2001,12,7,CHIPS,1,1.25\r\n",
         "1,1,3/10/2001,7,1,FOOD,4,9.5,True\r\n"},
        {2, "PLU,3,4,3/9/2001,12,5,COLA,2,3.5\r\nPLU,3,4,3/9/2001,12,7,CHIPS,1,1.25\r\n",
         "Group,1,1,3/10/2001,7,1,FOOD,4,9.5,True\r\n"},
        {3, "3,4,3/9/2001,12,Z,AREA 1,5,COLA,2,3.5\r\n3,4,3/9/2001,12,Z,AREA 1,7,CHIPS,1,1.25\r\n",
         "1,1,3/10/2001,7,Z,AREA 1,1,FOOD,4,9.5,True\r\n"},
        {4, "3,4,3/9/2001,1,5,COLA,2,3.5\r\n3,4,3/9/2001,1,7,CHIPS,1,1.25\r\n", "1,1,3/10/2001,2,1,FOOD,4,9.5,True\r\n"},
        {5, "5,2\r\n7,1\r\n", "2,1,FOOD,4,9.5,True\r\n"},
        {6, "3,4,3/9/2001,1,5,COLA,2,3.5\r\n3,4,3/9/2001,1,7,CHIPS,1,1.25\r\n", "1,1,3/10/2001,2,1,FOOD,4,9.5,True\r\n"},
        {7, "", ""},
    };
    for (const FormatCase &c : cases) {
        EXPECT_EQ(exportOf(pluId_, c.format), c.plu) << "format " << c.format;
        EXPECT_EQ(exportOf(groupId_, c.format), c.group) << "format " << c.format;
    }
}

TEST_F(ExportTest, AConsolidationBracketsItsPollWithMarkers)
{
    // The opening marker carries the report name, the report date twice, the machine id, store 1,
    // machine 1 and Z counter 7. The lines between the markers are those of format 0, whatever
    // format was asked for.
    const char *markers = "!CONSOLIDATED,Group,3/10/2001,3/10/2001,M1,1,1,7\r\n2,1,FOOD,4,9.5,True\r\n!ENDCONSOLIDATED\r\n";
    EXPECT_EQ(exportOf(groupId_, 3, true), markers);                          // type 3 writes type 0
    EXPECT_EQ(exportOf(groupId_, 5, true), markers);                          // no model code: type 0
    EXPECT_EQ(exportOf(pluId_, 5, true), "5,2\r\n7,1\r\n");                   // PLU pairs, no markers
    EXPECT_EQ(exportOf(groupId_, 7, true), markers);                          // 7 becomes 0
}

TEST_F(ExportTest, ModelCodesComeFromClassAndReportName)
{
    // Class and report name must both match, and the case of the class name counts:
    // tEcrRptSharp600Plu gives 600 with PLU/UPC but an empty code with PLU.
    const struct {
        const char *cls, *report, *code;
    } cases[] = {
        {"tEcrRptSam5100PLU", "PLU", "5100"},     {"tEcrRptSamPLU", "PLU", "6500"},
        {"tEcrRptSam600Plu024", "PLU", "Sam 600"}, {"tEcrRptSam650Plu", "PLU", "650"},
        {"tEcrRptSharp410PLU", "PLU/UPC", "410"},  {"tEcrRptSharp600Plu", "PLU/UPC", "600"},
        {"tEcrRptSharp600Plu", "PLU", ""},         {"tEcrRptTecMa1535PLUAcc", "PLU (Accumulative)", "1535"},
        {"tEcrRptSam5100PLU", "Group", ""},        {"tecrrptsam5100plu", "PLU", ""},
        {"tEcrRptSam5100Group", "Group", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PluModelCode(c.cls, c.report), c.code) << c.cls << " " << c.report;
}

TEST_F(ExportTest, ANameWithoutFolderLandsInTheProgramsFolder)
{
    EXPECT_EQ(PrepareExportFile("polled_export_test.txt"),
              plat::FilePath::Host(plat::programDir() + "/polled_export_test.txt"));
    // The name arrives with the single byte E9 for the accented letter, and the host path must
    // hold the same letter in the host's encoding.
    EXPECT_EQ(PrepareExportFile("Caf\xe9.txt"), plat::FilePath::Host(plat::programDir() + "/Caf\u00e9.txt"));
    // A name with a folder keeps it, and the missing folders are created before anything is
    // exported.
    const plat::FilePath nested = PrepareExportFile("C:\\A\\B\\c.txt");
    EXPECT_TRUE(plat::DirectoryExists("C:\\A\\B"));
    EXPECT_EQ(nested, plat::FilePath("C:\\A\\B\\c.txt"));
}

// A SAM5100 PLU poll of one block: records of a 4-byte count and 4-byte cents.
void writePluPoll(const std::string &file, const std::vector<std::pair<int, int>> &records)
{
    // Built from single characters because the block contains zero bytes, at which a plain string
    // literal would end.
    std::string block = {'\x10', '\x02', '\0', '\x01', '\0', '\x01', '\0', '\0', '\0'};
    // Count and cents go out highest byte first: 350 is 0x15E and becomes 00 00 01 5E. The shift
    // works on an unsigned value, so a negative number would give its two's complement bytes.
    for (const auto &[count, cents] : records)
        for (int value : {count, cents})
            for (int shift = 24; shift >= 0; shift -= 8)
                block += char((unsigned(value) >> shift) & 0xFF);
    block += std::string("\x10\x03\x12\x34", 4);
    TBlockFileData data;
    data.Blocks.push_back(block);
    data.Count = 1;
    WriteBlockFile(file, data);
}

// An export named without a folder, manual and automatic: run only by a copy
// of this program that the test below places in a folder whose name is not
// ASCII.
TEST_F(ExportTest, DISABLED_ANameWithoutFolderIsWrittenBesideTheCopy)
{
    TPollRow row;
    ASSERT_TRUE(LoadPollRow(pluId_, row));
    // Both file names in this test lack a folder, so the files go to the folder of the running
    // program, which is where the parent test looks for them.
    ExportPoll(backup_, row, 0, PrepareExportFile("beside.txt"));
    setFormat(0);
    std::unique_ptr<tEcr> model(CreateComponent<tEcrSam510037>(nullptr));
    tEcrRpt *rpt = model->FindRpt("tEcrRptSam5100PLU");
    ASSERT_NE(rpt, nullptr);
    rpt->AutoExport = true;
    rpt->FileName = "auto.txt";
    std::vector<std::string> log;
    // The lambda holds a reference to log, so log must outlive any call that can write a message.
    rpt->MessageLog = [&](const std::string &line) { log.push_back(line); };
    writePluPoll("C:\\poll.ecr", {{2, 350}});
    rpt->RptFlToTbl("C:\\poll.ecr");
    // The streamed part is evaluated only when the check fails, and then log has a first line to
    // show.
    EXPECT_TRUE(log.empty()) << log.front();
}

// Runs once for each root folder kind, so the path handling is tried with different folder names.
class ExportBesideTheProgram : public ::testing::TestWithParam<testsupport::RootFolder> {};

TEST_P(ExportBesideTheProgram, IsWrittenInAFolderOfAnyName)
{
    const testsupport::TestProgramIn copy(GetParam());
    // This string must follow any renaming of the disabled test. GoogleTest skips a DISABLED_ test
    // in a normal run, so this is what gets it executed.
    const testsupport::TestProgramIn::Run run = copy.RunTest("ExportTest.DISABLED_ANameWithoutFolderIsWrittenBesideTheCopy");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Reads with the host's own path, as the copy's folder is not a system path like C:\Exports. A
    // missing file gives an empty text, which fails the checks below.
    auto text = [&](const char *name) {
        std::ifstream in(copy.folder() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(text("beside.txt").find(",COLA,"), std::string::npos) << run.output;
    EXPECT_FALSE(text("auto.txt").empty()) << run.output;
}

INSTANTIATE_TEST_SUITE_P(RootFolders, ExportBesideTheProgram, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

TEST_F(ExportTest, TheAutomaticExportWritesTheStoredPollOnlyAndAsksNothing)
{
    setFormat(0);
    std::unique_ptr<tEcr> model(CreateComponent<tEcrSam510037>(nullptr));
    tEcrRpt *rpt = model->FindRpt("tEcrRptSam5100PLU");
    ASSERT_NE(rpt, nullptr);
    rpt->AutoExport = true;
    rpt->FileName = sysFile("auto.txt");
    writePluPoll("C:\\poll.ecr", {{2, 350}, {1, 125}});
    rpt->RptFlToTbl("C:\\poll.ecr");
    const std::int32_t stored = rpt->AddedPollId();
    // A higher id than the fixture's polls proves that loading the block file stored a new poll.
    ASSERT_GT(stored, groupId_);

    const std::string text = fileText(sysFile("auto.txt"));
    ASSERT_FALSE(text.empty());
    std::size_t lines = 0;
    // Counts line ends: the two records in the block file must give two lines.
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 2u);
    // Format 0 starts a line with the poll id, so a line of one of the fixture's polls would show
    // here by its id.
    for (std::size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2)
        EXPECT_EQ(text.substr(at, text.find(',', at) - at), std::to_string(stored));
    // No dialog may open, and the file name field of the export form must stay untouched.
    EXPECT_TRUE(dialogs_.calls().empty());
    EXPECT_TRUE(ExportFileName.Text().empty());

    // An empty file name exports nothing and says why in the log.
    std::vector<std::string> log;
    rpt->MessageLog = [&](const std::string &line) { log.push_back(line); };
    // Same report and same block file as before, so the empty name is the only difference.
    rpt->FileName.clear();
    rpt->RptFlToTbl("C:\\poll.ecr");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no export file name"), std::string::npos);
    // The file of the first run must be neither rewritten nor extended.
    EXPECT_EQ(fileText(sysFile("auto.txt")), text);
    EXPECT_TRUE(dialogs_.calls().empty());
}

} // namespace
} // namespace polledtest
