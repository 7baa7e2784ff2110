/*
 * Drives a test report through whole stores: byte blocks are built by hand and written as a
 * transfer file, RptFlToTbl turns them into an AllPolls row and detail rows, and the tests read
 * both tables back. ReportTest holds a machine whose register supplies the report, and its print
 * form records calls in forms_ instead of printing. Most tests store a well-formed transfer with
 * poll(); others build a malformed one to see that nothing of it stays behind. Tests that need the
 * machine to be found by its id call storeMachine() before polling.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/errors.h"
#include "framework/form_registry.h"
#include "framework/machine.h"
#include "framework/tests/test_model.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/recording_rpt_form.h"

// A model of the SAM1000 family, as the report base knows it: by its class name.
class tEcrSam1000TestRom : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tEcrSam1000TestRom);

protected:
    tEcrSam1000TestRom() = default;
};
IMPLEMENT_OBJ_CLASS(tEcrSam1000TestRom, tEcrSamsung)

namespace fwtest {
namespace {

// Packed decimal: two digits to a byte, except that the last half-byte is the sign, C for zero and
// above, D for below. Four bytes so carry seven digits, and higher digits are dropped silently.
// 123 becomes 00 00 12 3C and -19999 becomes 00 19 99 9D.
Bytes bcdRecord(long long count, long long cents)
{
    // Two signed 4-byte BCD numbers.
    Bytes out;
    for (long long value : {count, cents}) {
        Bytes b(4, 0);
        // Negating as unsigned avoids the signed overflow that the lowest long long would cause.
        unsigned long long v = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
        b[3] = std::uint8_t((v % 10) << 4 | (value < 0 ? 0xD : 0xC));
        v /= 10;
        for (int i = 2; i >= 0; --i, v /= 100)
            b[size_t(i)] = std::uint8_t((v / 10 % 10) << 4 | v % 10);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// Frames the records with 9 bytes ahead and 4 behind, left zero here. Three 8-byte records make a
// block of 37 bytes, of which the 24 in the middle are the record data.
Bytes recordBlock(const std::vector<Bytes> &records)
{
    Bytes out(9, 0);
    for (const Bytes &r : records)
        out.insert(out.end(), r.begin(), r.end());
    out.insert(out.end(), 4, 0);
    return out;
}

// The header block: area, type, date and time, Z counter, two more numbers, 16 bytes of text.
Bytes headerBlock(std::uint8_t area, const Bytes &dateTime)
{
    Bytes out(9, 0);
    // The area byte counts from 0: 1 is stored as "AREA 2", while 3 is past the named areas and
    // gives "UNDEF".
    out.push_back(area);
    out.push_back('Z');
    out.push_back(0);
    out.insert(out.end(), dateTime.begin(), dateTime.end());
    // Packed digits without a sign: 01 23 reads back as Z counter 123, 00 45 67 as 4567 and 09 as
    // 9.
    const Bytes rest = hex("01 23  00 45 67  09");
    out.insert(out.end(), rest.begin(), rest.end());
    for (char c : std::string("ABCDEFGHIJKLMNOP"))
        out.push_back(std::uint8_t(c));
    out.insert(out.end(), 4, 0);
    return out;
}

// The print forms' calls ("print <poll id>"), and the rows the last one saw.
struct FormLog : testsupport::RptFormLog {
    // -1 says that no form has looked at a table yet, which 0 could not tell apart from a poll
    // without rows.
    int rowsSeen = -1;
};

class ReportTest : public FrameworkTest {
protected:
    ReportTest()
    {
        machine_ = std::make_unique<tMachine>();
        machine_->MachineId = "M1";
        machine_->StoreNumber = 5;
        machine_->MachineNumber = 2;
        machine_->SetEcr(CreateComponent<tTestEcr>(nullptr));
        rpt_ = machine_->GetEcr()->FindRpt("tTestRpt");
        // The factory captures this, so it may run only while the fixture lives. The inner
        // callback gets the table handed to the form, notes its row count and returns the poll id
        // of its current row, which becomes the id in the recorded call.
        RegisterReportForm("TQrTestRpt", [this](tEcrRpt &) {
            return std::make_unique<testsupport::RecordingRptForm>(forms_, [this](db::Table &table) {
                forms_.rowsSeen = int(table.RecordCount());
                return std::to_string(table.FieldByName("Poll Id").AsInteger());
            });
        });
    }
    // The export hook outlives a test, and a test's hook may capture local variables by reference,
    // so it has to be cleared before another test stores a poll.
    ~ReportTest() override { SetAllPollsExport(nullptr); }

    // Until this runs the machine exists in memory alone and FindMachine("M1") returns null.
    // Insert takes no argument, so SetCurrent must first name the machine to write.
    void storeMachine()
    {
        OpenMachineFile();
        MachineFile()->SetCurrent(machine_.get());
        MachineFile()->Insert();
    }

    // Record i holds count i and i * 100 + 99 cents, so record 2 reads back as 2 and 2.99. Blocks
    // take three records, the most the report accepts, and the last one takes the rest: poll(4)
    // sends a header, a block of 3 and a block of 1. An exception from the store reaches the
    // caller.
    void poll(int records = 4)
    {
        std::vector<Bytes> blocks{headerBlock(1, hex("07 03 09 14 05"))};
        std::vector<Bytes> pending;
        for (int i = 1; i <= records; ++i) {
            pending.push_back(bcdRecord(i, i * 100 + 99));
            if (pending.size() == 3 || i == records) {
                blocks.push_back(recordBlock(pending));
                pending.clear();
            }
        }
        writeTransfer("C:\\poll.ecr", blocks);
        rpt_->RptFlToTbl("C:\\poll.ecr");
    }

    // The table is shared and may already be open, so Refresh comes before the count to bring in
    // what a store has just written or taken back.
    int allPollsRows()
    {
        OpenAllPolls();
        dmAllPolls()->tblAllPolls.Refresh();
        return int(dmAllPolls()->tblAllPolls.RecordCount());
    }

    // Reads through a table object of its own, so the result is what was stored and not what the
    // report holds in memory. A row comes out as "poll id/item/count/amount". The table has to
    // exist, so call this after a store.
    std::vector<std::string> detailRows()
    {
        db::Table t;
        t.SetDatabaseName(db::kDataAlias);
        t.SetTableName("tTestRpt");
        t.Open();
        std::vector<std::string> rows;
        for (t.First(); !t.Eof(); t.Next())
            rows.push_back(t.FieldByName("Poll Id").AsString() + "/" + t.FieldByName("Item").AsString() + "/" +
                           t.FieldByName("Count").AsString() + "/" + t.FieldByName("Amount").AsString());
        return rows;
    }

    std::unique_ptr<tMachine> machine_;
    // Borrowed from the register in machine_; the fixture doesn't delete it.
    tEcrRpt *rpt_ = nullptr;
    FormLog forms_;
};

// The four records span two blocks, yet the items run from 1 to 4: numbering goes on across the
// block boundary.
TEST_F(ReportTest, APollBecomesOneAllPollsRowAndItsDetailRows)
{
    poll(4);
    ASSERT_GT(rpt_->PollId, 0);
    EXPECT_EQ(rpt_->AddedPollId(), rpt_->PollId);
    OpenAllPolls();
    db::Table &all = dmAllPolls()->tblAllPolls;
    // The primary key is Poll Id followed by EcrRptClass; its leading part alone is enough to find
    // the row.
    ASSERT_TRUE(all.FindKey({rpt_->PollId}));
    EXPECT_EQ(all.FieldByName("EcrRptClass").AsString(), "tTestRpt");
    EXPECT_EQ(all.FieldByName("Report Name").AsString(), "Test Report");
    EXPECT_EQ(all.FieldByName("EcrClass").AsString(), "tTestEcr");
    EXPECT_EQ(all.FieldByName("Machine Id").AsString(), "M1");
    EXPECT_EQ(all.FieldByName("Store Number").AsInteger(), 5);
    EXPECT_EQ(all.FieldByName("Machine Number").AsInteger(), 2);
    EXPECT_EQ(all.FieldByName("Polled Area").AsString(), "AREA 2");
    EXPECT_EQ(all.FieldByName("Poll Type").AsString(), "Z");
    EXPECT_EQ(all.FieldByName("Ecr Date").AsDateTime(), plat::EncodeDate(2007, 3, 9) + plat::EncodeTime(14, 5, 0, 0));
    EXPECT_GT(all.FieldByName("Poll Date").AsDateTime(), 0);
    EXPECT_EQ(all.FieldByName("Z Counter").AsInteger(), 123);
    EXPECT_EQ(all.FieldByName("Misc Info 1").AsInteger(), 4567);
    EXPECT_EQ(all.FieldByName("Misc Info 2").AsInteger(), 9);
    EXPECT_EQ(all.FieldByName("Misc Info 3").AsInteger(), 9);
    EXPECT_EQ(all.FieldByName("Misc Data 1").AsString(), "ABCDEFGHIJKLMNOP");
    const std::string id = std::to_string(rpt_->PollId);
    EXPECT_EQ(detailRows(), (std::vector<std::string>{id + "/1/1/1.99", id + "/2/2/2.99", id + "/3/3/3.99",
                                                      id + "/4/4/4.99"}));
}

// Month 00 and day 45 both become 1 while the year and 23:59 are kept, which gives 1 January 2007.
// The store goes through instead of refusing such a header.
TEST_F(ReportTest, HeaderDatesAndAreasOutOfRangeAreMended)
{
    writeTransfer("C:\\poll.ecr", {headerBlock(3, hex("07 00 45 23 59"))});
    rpt_->RptFlToTbl("C:\\poll.ecr");
    OpenAllPolls();
    db::Table &all = dmAllPolls()->tblAllPolls;
    ASSERT_TRUE(all.FindKey({rpt_->PollId}));
    EXPECT_EQ(all.FieldByName("Polled Area").AsString(), "UNDEF");
    EXPECT_EQ(all.FieldByName("Ecr Date").AsDateTime(), plat::EncodeDate(2007, 1, 1) + plat::EncodeTime(23, 59, 0, 0));
}

TEST_F(ReportTest, AFailedBlockLeavesAllPollsAndTheDetailTableAsTheyWere)
{
    poll(2);
    const std::vector<std::string> before = detailRows();
    const int rowsBefore = allPollsRows();
    // Seven bytes between the frames are not a whole 8-byte record. The block comes after a good
    // one, so the failure strikes when record data has already been accepted.
    const Bytes bad = Bytes(9 + 7 + 4, 0);
    // The first transfer fails at its last block, the second over its header: 31 April is no
    // calendar date, and it is refused rather than mended as month 00 and day 45 are.
    for (const auto &blocks : {std::vector<Bytes>{headerBlock(0, hex("07 03 09 14 05")), recordBlock({bcdRecord(1, 1)}), bad},
                               std::vector<Bytes>{headerBlock(0, hex("07 04 31 14 05")), recordBlock({bcdRecord(1, 1)})}}) {
        writeTransfer("C:\\poll.ecr", blocks);
        EXPECT_ANY_THROW(rpt_->RptFlToTbl("C:\\poll.ecr"));
        EXPECT_EQ(allPollsRows(), rowsBefore);
        EXPECT_EQ(detailRows(), before);
        EXPECT_EQ(rpt_->AddedPollId(), 0);
    }
}

// ReplacePollId makes the next store take over the id of an indexed poll. The old detail rows must
// go and the new ones come as one step, and the rows of the other poll must stay untouched
// throughout.
TEST_F(ReportTest, AStoreInAPollsPlaceKeepsItsIdAndReplacesItsRowsWholeOrNotAtAll)
{
    poll(2);
    const std::int32_t first = rpt_->PollId;
    poll(1);
    const std::int32_t other = rpt_->PollId;
    const std::string a = std::to_string(first), b = std::to_string(other);

    // A store that fails leaves the poll it was to replace as it was.
    const std::vector<std::string> before = detailRows();
    writeTransfer("C:\\poll.ecr", {headerBlock(0, hex("07 03 09 14 05")), recordBlock({bcdRecord(1, 1)}),
                                   Bytes(9 + 7 + 4, 0)});
    rpt_->ReplacePollId = first;
    EXPECT_ANY_THROW(rpt_->RptFlToTbl("C:\\poll.ecr"));
    EXPECT_EQ(detailRows(), before);
    EXPECT_EQ(allPollsRows(), 2);

    // Set again so that this store doesn't depend on what the failed one left in ReplacePollId.
    rpt_->ReplacePollId = first;
    poll(3);
    EXPECT_EQ(rpt_->PollId, first);
    EXPECT_EQ(rpt_->AddedPollId(), first);
    EXPECT_EQ(rpt_->ReplacePollId, 0) << "used up";
    EXPECT_EQ(allPollsRows(), 2);
    EXPECT_EQ(detailRows(), (std::vector<std::string>{a + "/1/1/1.99", a + "/2/2/2.99", a + "/3/3/3.99",
                                                      b + "/1/1/1.99"}));
    OpenAllPolls();
    ASSERT_TRUE(dmAllPolls()->tblAllPolls.FindKey({first}));
    EXPECT_EQ(dmAllPolls()->tblAllPolls.FieldByName("Polled Area").AsString(), "AREA 2");

    // A poll no longer indexed: the store is a new poll.
    rpt_->ReplacePollId = 999;
    poll(1);
    EXPECT_NE(rpt_->PollId, 999);
    EXPECT_EQ(allPollsRows(), 3);
}

// Two sizes are checked: the record data of a block against the maximum of three records, here 32
// bytes against 24, and the bytes that BufToRec used up against those that came.
TEST_F(ReportTest, RecordBlocksHoldWholeRecordsUpToTheMaximum)
{
    std::vector<Bytes> four(4, bcdRecord(1, 1));
    writeTransfer("C:\\poll.ecr", {headerBlock(0, hex("07 03 09 14 05")), recordBlock(four)});
    try {
        rpt_->RptFlToTbl("C:\\poll.ecr");
        ADD_FAILURE();
    } catch (const ERecMismatch &e) {
        EXPECT_EQ(e.Message(), "Block Size Mismatch, got: 32\r  expecting: 24");
    }

    struct tShortRec : tTestRpt {
        void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override
        {
            tTestRpt::BufToRec(Table, Buf, Pos, Index);
            // Reports one byte less than the base class has read, so the position no longer agrees
            // with the 16 bytes of the two records.
            Pos = std::int16_t(Pos - 1);
        }
    };
    std::unique_ptr<tShortRec> shortRec(new tShortRec);
    shortRec->Create(machine_->GetEcr());
    writeTransfer("C:\\poll.ecr", {headerBlock(0, hex("07 03 09 14 05")), recordBlock({bcdRecord(1, 1), bcdRecord(2, 2)})});
    try {
        shortRec->RptFlToTbl("C:\\poll.ecr");
        ADD_FAILURE();
    } catch (const ERecMismatch &e) {
        EXPECT_EQ(e.Message(), "Record Size Mismatch, got: 15\r  expecting: 16");
    }
}

TEST_F(ReportTest, AutomaticExportComesBeforeTheAutomaticPrintAndBothNeedASuccessfulStore)
{
    std::vector<std::string> order;
    SetAllPollsExport([&](tEcrRpt &sender, const std::string &file) {
        order.push_back("export " + file + " " + std::to_string(sender.PollId));
    });
    OpenSettings("Reports")->Write(SettingKeys::ReportsZeroSkip, false);
    rpt_->AutoExport = true;
    rpt_->AutoReport = true;
    rpt_->FileName = "polls.txt";
    // The global starts opposite to the setting written above, so finding it false afterwards
    // shows that the run took the value from the settings.
    ZeroSkip = true;
    poll(2);
    order.insert(order.end(), forms_.calls.begin(), forms_.calls.end());
    const std::string id = std::to_string(rpt_->PollId);
    EXPECT_EQ(order, (std::vector<std::string>{"export polls.txt " + id, "print " + id}));
    EXPECT_EQ(forms_.rowsSeen, 2);
    EXPECT_FALSE(ZeroSkip);

    order.clear();
    forms_.calls.clear();
    // Five bytes are fewer than the 13 that frame even an empty record block, so the store fails,
    // and then neither the export hook nor the form may be called.
    writeTransfer("C:\\poll.ecr", {headerBlock(0, hex("07 03 09 14 05")), Bytes(5, 0)});
    EXPECT_ANY_THROW(rpt_->RptFlToTbl("C:\\poll.ecr"));
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(forms_.calls.empty());
}

// By the time the form fails the poll is already stored. The error must therefore end in
// MessageLog as a line naming the poll, neither escaping from RptFlToTbl nor opening a dialog, and
// both detail rows must remain.
TEST_F(ReportTest, AFailedAutomaticPrintGoesToTheLogAndTheStoreStands)
{
    std::vector<std::string> log;
    rpt_->MessageLog = [&](const std::string &line) { log.push_back(line); };
    rpt_->AutoReport = true;
    forms_.fail = true;
    EXPECT_NO_THROW(poll(2));
    EXPECT_EQ(log, std::vector<std::string>{"Poll " + std::to_string(rpt_->PollId) +
                                            " could not be printed: printer on fire"});
    EXPECT_TRUE(dialogs_.calls().empty());
    EXPECT_EQ(detailRows().size(), 2u);
}

// Three outcomes: an id without an AllPolls row is passed over silently, a poll stored from a
// header alone gives a message, and a poll with rows opens the form as a preview.
TEST_F(ReportTest, PresentShowsAStoredPollOrSaysWhyNot)
{
    rpt_->Present(false, 999);
    EXPECT_TRUE(forms_.calls.empty());
    EXPECT_TRUE(dialogs_.messages().empty());

    writeTransfer("C:\\poll.ecr", {headerBlock(0, hex("07 03 09 14 05"))});
    rpt_->RptFlToTbl("C:\\poll.ecr");
    rpt_->Present(false, rpt_->PollId);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"No Data Available"});

    poll(3);
    rpt_->Present(false, rpt_->PollId);
    EXPECT_EQ(forms_.calls, std::vector<std::string>{"preview " + std::to_string(rpt_->PollId)});
    EXPECT_EQ(forms_.rowsSeen, 3);
}

TEST_F(ReportTest, AReportWithoutPrintFormSaysSo)
{
    std::unique_ptr<tEcrRpt> plain(CreateComponent<tEcrRpt>(machine_->GetEcr()));
    plain->Present(true, 1);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"ReportFormClass is NIL."});
    EXPECT_TRUE(plain->MntRptOpts());
}

// The later of two polls is deleted, so the two rows left must carry the first id. The second
// DelAddedAllPoll finds no added poll any more and must not go on to the earlier one.
TEST_F(ReportTest, DeletingTheAddedPollDeletesItsDetailRowsToo)
{
    storeMachine();
    poll(2);
    const int firstId = rpt_->PollId;
    poll(3);
    const int rows = allPollsRows();
    rpt_->DelAddedAllPoll();
    EXPECT_EQ(allPollsRows(), rows - 1);
    for (const std::string &row : detailRows())
        EXPECT_EQ(row.substr(0, row.find('/')), std::to_string(firstId));
    EXPECT_EQ(detailRows().size(), 2u);
    rpt_->DelAddedAllPoll();
    EXPECT_EQ(allPollsRows(), rows - 1);
}

TEST_F(ReportTest, DetailRowsOfAPollWhoseMachineIsGoneAreDeletedThroughTheStoredClassNames)
{
    poll(2);
    // storeMachine() was not called, so the machine can't lead to the report; the EcrClass and
    // EcrRptClass columns of the row have to.
    EXPECT_EQ(FindMachine("M1"), nullptr);
    OpenAllPolls();
    db::Table &all = dmAllPolls()->tblAllPolls;
    ASSERT_TRUE(all.FindKey({rpt_->PollId}));
    all.Delete();
    EXPECT_TRUE(detailRows().empty());
}

// Deleting the AllPolls row while its detail rows can't be reached would orphan them, so the whole
// deletion is refused until the table opens again.
TEST_F(ReportTest, APollWhoseDetailTableCannotBeOpenedKeepsEveryRow)
{
    storeMachine();
    poll(2);
    const int rows = allPollsRows();
    // The detail table's file is taken by a folder of that name.
    const std::string file = plat::hostPath(dataPath("tTestRpt.DB"));
    const std::string aside = file + ".aside";
    ASSERT_EQ(std::rename(file.c_str(), aside.c_str()), 0);
    ASSERT_TRUE(plat::ForceHostDirectories(file));
    dialogs_.clear();
    rpt_->DelAddedAllPoll();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Error. Table could not be opened."});
    EXPECT_EQ(allPollsRows(), rows);

    OpenAllPolls();
    db::Table &all = dmAllPolls()->tblAllPolls;
    ASSERT_TRUE(all.FindKey({rpt_->PollId}));
    // The refusal shows in two ways: DeleteCurrentPoll returns false, while a direct Delete on the
    // table throws. FindKey then proves that the row is still there and puts the cursor on it for
    // the deletion further down.
    EXPECT_FALSE(dmAllPolls()->DeleteCurrentPoll());
    EXPECT_THROW(all.Delete(), EPollKept);
    ASSERT_TRUE(all.FindKey({rpt_->PollId}));

    // rmdir removes an empty folder only, so its success also shows that nothing was written into
    // it.
    ASSERT_EQ(::rmdir(file.c_str()), 0);
    ASSERT_EQ(std::rename(aside.c_str(), file.c_str()), 0);
    EXPECT_TRUE(dmAllPolls()->DeleteCurrentPoll());
    EXPECT_EQ(allPollsRows(), rows - 1);
    EXPECT_TRUE(detailRows().empty());
}

// The backup takes the data file but not the .PX index file beside it.
TEST_F(ReportTest, OpeningAReportTableBacksItUp)
{
    poll(1);
    db::Table table;
    rpt_->OpenRptTable(table);
    EXPECT_TRUE(table.Active());
    EXPECT_TRUE(plat::FileExists(dataPath("Backup\\tTestRpt.DB")));
    EXPECT_FALSE(plat::FileExists(dataPath("Backup\\tTestRpt.PX")));
}

TEST_F(ReportTest, ACorruptedTableIsReportedToTheLogOfAnUnattendedRun)
{
    writeFileBytes(dataPath("tTestRpt.DB"), hex("00 01 02 03 04 05 06 07"));
    std::vector<std::string> log;
    rpt_->MessageLog = [&](const std::string &line) { log.push_back(line); };
    db::Table table;
    rpt_->OpenRptTable(table);
    EXPECT_FALSE(table.Active());
    ASSERT_FALSE(log.empty());
    // Other lines may come earlier in the log, so just the last one is compared. With MessageLog
    // set, the message must not open a dialog as well.
    EXPECT_EQ(log.back(), "The table tTestRpt has been corrupted.  Please report this error to your dealer");
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(ReportTest, SamsungReportsDefaultTheirRegisterRange)
{
    EXPECT_EQ(rpt_->GetIntOpt(3), 1);
    EXPECT_EQ(rpt_->GetIntOpt(4), 16);
    std::unique_ptr<tEcrRpt> none(CreateComponent<tTestRpt>(nullptr));
    EXPECT_EQ(none->GetIntOpt(4), 16);
    // Declared before owned, so that the report is destroyed first, while its register still
    // exists.
    std::unique_ptr<tEcr> sam1000(CreateComponent<tEcrSam1000TestRom>(nullptr));
    std::unique_ptr<tEcrRpt> owned(CreateComponent<tTestRpt>(sam1000.get()));
    EXPECT_EQ(owned->GetIntOpt(4), 32);
    EXPECT_EQ(rpt_->GetOptFrmClass(), "TfmEcrRptOptSam");
}

// The last argument of DefCountTotalFlds picks the fields: 0 makes both, 1 leaves out the count
// and 10 leaves out the total, hence four fields from three calls.
TEST_F(ReportTest, CountAndTotalPairs)
{
    db::Table table;
    table.SetDatabaseName(db::kDataAlias);
    table.SetTableName("Pairs");
    static_cast<tEcrRptSam *>(rpt_)->DefCountTotalFlds(table.FieldDefs(), "Net", 0);
    static_cast<tEcrRptSam *>(rpt_)->DefCountTotalFlds(table.FieldDefs(), "Tax", 1);
    static_cast<tEcrRptSam *>(rpt_)->DefCountTotalFlds(table.FieldDefs(), "Void", 10);
    ASSERT_EQ(table.FieldDefs().Count(), 4);
    EXPECT_EQ(table.FieldDefs()[0].Name, "Net Count");
    EXPECT_EQ(table.FieldDefs()[1].Name, "Net Total");
    EXPECT_EQ(table.FieldDefs()[2].Name, "Tax Total");
    EXPECT_EQ(table.FieldDefs()[3].Name, "Void Count");
    EXPECT_EQ(table.FieldDefs()[3].DataType, db::ftInteger);
    EXPECT_EQ(table.FieldDefs()[2].DataType, db::ftCurrency);
    table.CreateTable();
    table.Open();
    table.Append();
    TBlockBuf buf{};
    const Bytes bytes = hex("00 00 12 3C  00 19 99 9D  00 50 0C");
    std::copy(bytes.begin(), bytes.end(), buf.begin() + 20);
    auto &sam = *static_cast<tEcrRptSam *>(rpt_);
    std::int16_t pos = 20;
    // Four count bytes 00 00 12 3C give 123 / 1, and four total bytes 00 19 99 9D give -19999 /
    // 100 = -199.99. The position moves on by 8.
    sam.CountTotalFromBuf(table, buf, pos, "Net", 0, 4, 4, 1, 100);
    EXPECT_EQ(pos, 28);
    EXPECT_EQ(table.FieldByName("Net Count").AsInteger(), 123);
    EXPECT_EQ(table.FieldByName("Net Total").AsFloat(), -199.99);
    pos = 28;
    // With 4 the buffer holds no count, so just the three total bytes are read: 00 50 0C is 500 /
    // 100 = 5.00, and the position goes from 28 to 31.
    sam.CountTotalFromBuf(table, buf, pos, "Tax", 4, 4, 3, 1, 100);
    EXPECT_EQ(pos, 31);
    EXPECT_EQ(table.FieldByName("Tax Total").AsFloat(), 5.0);
    pos = 20;
    // With 1 | 8 the position moves by the 4 count bytes alone; the 3 bytes given for the total
    // are not used up.
    sam.CountTotalFromBuf(table, buf, pos, "Tax", 1 | 8, 4, 3, 1, 100);
    EXPECT_EQ(pos, 24);
    table.Post();
}

} // namespace
} // namespace fwtest
