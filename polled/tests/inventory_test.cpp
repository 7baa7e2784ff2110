/*
 * Checks how polls are posted to an inventory file of 60-byte records, down to the exact bytes,
 * and what remains after a posting that fails. Tests store polls through pluPoll, post them with
 * TdmInvtUpdate::PostPollToInventory, then compare the file's bytes and the list of polls still to
 * be posted. In the file a header is followed by its items, and one closing record ends the file;
 * the next posting puts its header in the closing record's place. File and tables change
 * separately, so the tests also cover a poll that is in the file but not recorded as posted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "polled/inventory.h"
#include "polled/inventory_file.h"
#include "polled/tests/polled_fixture.h"

namespace polledtest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 60 bytes from (offset, bytes) pieces over zeros.
Bytes record(std::initializer_list<std::pair<int, Bytes>> pieces)
{
    // Bytes that no piece names stay zero. A piece must end within the 60 bytes, as the copy does
    // not check it.
    Bytes r(60, 0);
    for (const auto &[offset, bytes] : pieces)
        std::copy(bytes.begin(), bytes.end(), r.begin() + offset);
    return r;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes kScales = {0xE8, 0x03, 0, 0, 0, 0, 0, 0};

class InventoryTest : public PolledTest {
protected:
    InventoryTest()
    {
        // addPoll creates a detail table only from a report class's definition, so this one is
        // made by hand before pluPoll stores rows. The fields after Poll Id must keep the order of
        // the row values: number, description, count, amount.
        db::Table t;
        t.SetDatabaseName(db::kDataAlias);
        t.SetTableName("tEcrRptSamPLU");
        t.FieldDefs().Add("Poll Id", db::ftInteger);
        t.FieldDefs().Add("Number", db::ftInteger);
        t.FieldDefs().Add("Desc", db::ftString, 20);
        t.FieldDefs().Add("Count", db::ftFloat);
        t.FieldDefs().Add("Amount", db::ftCurrency);
        // A number may occur only once in a poll, so the rows given to pluPoll need different
        // numbers.
        t.IndexDefs().Add("", "Poll Id;Number", db::ixPrimary | db::ixUnique);
        t.CreateTable();
    }
    // The write hook outlives the test object, so a hook left set would make postings of a later
    // test fail.
    ~InventoryTest() override { SetInvtWriteHook(nullptr); }

    // The default machine id is ten characters long on purpose: the header holds eight, which
    // shows the cut.
    std::int32_t pluPoll(int store, std::vector<db::Values> rows, const std::string &type = "Z",
                         const std::string &machineId = "REGISTER12")
    {
        Poll p;
        p.EcrRptClass = "tEcrRptSamPLU";
        p.EcrClass = "tEcrSam6500";
        p.MachineId = machineId;
        p.Store = store;
        p.Machine = 4;
        p.Z = 12;
        p.PollType = type;
        p.Rows = std::move(rows);
        return addPoll(p);
    }

    static Bytes bytesOf(const std::string &file)
    {
        const std::string text = fileText(file);
        return Bytes(text.begin(), text.end());
    }

    // Ids of the polls still offered for posting. The refresh comes first so that postings made
    // since the table was opened are seen.
    std::vector<std::int32_t> updatable(TdmInvtUpdate &dm)
    {
        std::vector<std::int32_t> ids;
        dm.tblUpdatable.Refresh();
        for (dm.tblUpdatable.First(); !dm.tblUpdatable.Eof(); dm.tblUpdatable.Next())
            ids.push_back(dm.tblUpdatable.FieldByName("Poll Id").AsInteger());
        return ids;
    }

    const std::string file_ = "C:\\Brisco\\STORE.DTA";
};

TEST_F(InventoryTest, TheFirstAndSecondPostingsWriteTheRecordsExactly)
{
    plat::ForceDirectories("C:\\Brisco");
    const std::int32_t first = pluPoll(3, {{101, "A", 2.5, 3.99}, {102, "B", 0.0, 1.0}, {103, "C", -1.0, -2.5}});
    TdmInvtUpdate dm;
    ASSERT_EQ(updatable(dm), std::vector<std::int32_t>{first});
    const TdmInvtUpdate::TResult posted = dm.PostPollToInventory(first, file_);
    ASSERT_TRUE(posted.Posted) << posted.Message;

    // Numbers are stored low byte first: store 3 is 3, 0 and the year 2001 is D1 07. The report
    // date 3/9/2001 comes before the poll date 3/10/2001 with its time 14:25. REGISTER12 is cut to
    // REGISTER behind its length 8. Byte 42 is the record number at which the next header will
    // stand, here 3, after the header and two items.
    const Bytes header = record({{0, {1}},
                                 {9, {1, 3, 0, 4, 0, 8, 'R', 'E', 'G', 'I', 'S', 'T', 'E', 'R'}},
                                 {23, {9, 3, 0xD1, 0x07, 10, 3, 0xD1, 0x07, 14, 25, 1, 12, 0, 1, 0}},
                                 {42, {3}}});
    // Count and amount are stored as thousandths: 2.5 becomes 2500, or C4 09, and 3.99 becomes
    // 3990, or 96 0F. Byte 1 is the record's own number, and the PLU number is text behind its
    // length.
    const Bytes item1 = record({{0, {1, 1}},
                                {10, {3, '1', '0', '1'}},
                                {26, {1, 0, 0xC4, 0x09}},
                                {36, {0x96, 0x0F}},
                                {44, kScales},
                                {52, kScales}});
    // Row 102 has a count of zero and gets no record, so 103 follows directly as record 2. Its
    // count of -1.0 becomes -1000, filled up with FF to eight bytes, and byte 26 is 2 where
    // positive counts have 1.
    const Bytes item2 = record({{0, {1, 2}},
                                {10, {3, '1', '0', '3'}},
                                {26, {2, 0, 0x18, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                                {36, {0x3C, 0xF6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                                {44, kScales},
                                {52, kScales}});
    const Bytes closing = record({{0, {1}}, {9, {1}}});
    EXPECT_EQ(bytesOf(file_), concat({header, item1, item2, closing}));

    const std::int32_t second = pluPoll(2, {{7, "D", 1.0, 0.5}});
    TdmInvtUpdate again;
    ASSERT_EQ(updatable(again), std::vector<std::int32_t>{second});   // the posted poll is hidden
    ASSERT_TRUE(again.PostPollToInventory(second, file_).Posted);
    Bytes linked = header;
    // The value is the same as after the first posting, because the link already named the closing
    // record's place.
    linked[42] = 3;   // the first header points at the second
    // Takes record 3, where the closing record was. Byte 38 is the number of the previous header,
    // 0, and byte 42 that of the next, 5, after this header and one item.
    const Bytes header2 = record({{0, {1, 3}},
                                  {9, {1, 2, 0, 4, 0, 8, 'R', 'E', 'G', 'I', 'S', 'T', 'E', 'R'}},
                                  {23, {9, 3, 0xD1, 0x07, 10, 3, 0xD1, 0x07, 14, 25, 1, 12, 0, 1, 0}},
                                  {38, {0, 0, 0, 0, 5}}});
    const Bytes item3 = record({{0, {1, 4}},
                                {10, {1, '7'}},
                                {26, {1, 0, 0xE8, 0x03}},
                                {36, {0xF4, 0x01}},
                                {44, kScales},
                                {52, kScales}});
    // The closing record moves to record 5 and names the last header, 3, at byte 38.
    const Bytes closing2 = record({{0, {1}}, {9, {1}}, {38, {3}}});
    EXPECT_EQ(bytesOf(file_), concat({linked, item1, item2, header2, item3, closing2}));
    EXPECT_TRUE(updatable(again).empty());
    // With the list empty, posting the same poll again is refused with a message.
    EXPECT_EQ(again.PostPollToInventory(second, file_).Message, "No more non-updated polls.");
}

TEST_F(InventoryTest, ANewSettingsTableListsOnlyZPollsOfAreaOneNamedPLU)
{
    const std::int32_t z = pluPoll(1, {});
    pluPoll(1, {}, "X");
    // Constructing the module creates the settings table with its single default row, which is
    // what the checks below read.
    TdmInvtUpdate dm;
    dm.tblKorvelInvtUpdate.First();
    EXPECT_EQ(dm.tblKorvelInvtUpdate.RecordCount(), 1);
    EXPECT_EQ(dm.tblKorvelInvtUpdate.FieldByName("Report Name").AsString(), "PLU");
    EXPECT_EQ(dm.tblKorvelInvtUpdate.FieldByName("Poll Type").AsString(), "Z");
    EXPECT_EQ(dm.tblKorvelInvtUpdate.FieldByName("Polled Area").AsString(), "AREA 1");
    EXPECT_EQ(updatable(dm), std::vector<std::int32_t>{z});
}

TEST_F(InventoryTest, PollsThatCannotBePostedWriteNothing)
{
    // The rows are valid, so the store number above 32767 is the only reason for the refusal. It
    // must come before the file is created.
    const std::int32_t big = pluPoll(40000, {{1, "A", 1.0, 1.0}});
    const std::int32_t ok = pluPoll(1, {{1, "A", 1.0, 1.0}});
    TdmInvtUpdate dm;
    EXPECT_EQ(dm.PostPollToInventory(big, file_).Message, "Store, machine and Z counter must lie in 0 to 32767.");
    EXPECT_FALSE(plat::FileExists(file_));
    EXPECT_EQ(dm.PostPollToInventory(999, file_).Message, "Not Found");

    // An existing file that cannot be opened (a folder of that name) stays as it is.
    ASSERT_TRUE(plat::ForceDirectories(file_));
    EXPECT_EQ(dm.PostPollToInventory(ok, file_).Message, "File Was Not Opened Correctly");
    EXPECT_TRUE(plat::DirectoryExists(file_));
    EXPECT_EQ(dm.PostPollToInventory(ok, "").Message, "File Was Not Opened Correctly");
    // A refused poll is not marked as posted and can be tried again.
    EXPECT_EQ(updatable(dm), (std::vector<std::int32_t>{big, ok}));
}

TEST_F(InventoryTest, AFailedWriteLeavesTheFileAsItWas)
{
    plat::ForceDirectories("C:\\Brisco");
    const std::int32_t first = pluPoll(1, {{1, "A", 1.0, 1.0}});
    const std::int32_t second = pluPoll(2, {{1, "A", 1.0, 1.0}, {2, "B", 2.0, 2.0}});
    TdmInvtUpdate dm;
    // A new file whose first item cannot be written is not left behind.
    SetInvtWriteHook([](std::uint32_t record) { return record != 1; });
    // The hook refuses record 1, so the header at record 0 has already been written when the
    // posting fails. The new file must then be removed as a whole.
    TdmInvtUpdate::TResult failed = dm.PostPollToInventory(first, file_);
    EXPECT_FALSE(failed.Posted);
    EXPECT_EQ(failed.Message, "Inventory file write error at step 2005");
    EXPECT_FALSE(plat::FileExists(file_));

    SetInvtWriteHook(nullptr);
    ASSERT_TRUE(dm.PostPollToInventory(first, file_).Posted);
    const Bytes before = bytesOf(file_);
    // After the first posting the file holds records 0 to 2. The second writes the link in header
    // 0, its own header at 2, items at 3 and 4 and the closing record at 5, so failures are tried
    // at those. Record 1 is the first poll's item and is not rewritten.
    for (std::uint32_t failing : {0u, 2u, 3u, 4u, 5u}) {
        SetInvtWriteHook([failing](std::uint32_t record) { return record != failing; });
        EXPECT_FALSE(dm.PostPollToInventory(second, file_).Posted) << failing;
        // The second posting overwrites the old closing record and the link, so undoing it means
        // restoring those bytes as well as cutting off the new ones.
        EXPECT_EQ(bytesOf(file_), before) << failing;
    }
    EXPECT_EQ(updatable(dm), std::vector<std::int32_t>{second});
}

TEST_F(InventoryTest, APollWrittenButNotRecordedIsRecordedWithoutWritingItTwice)
{
    plat::ForceDirectories("C:\\Brisco");
    const std::int32_t id = pluPoll(1, {{1, "A", 1.0, 1.0}});
    {
        // The inner block destroys this module before the next one opens the same tables.
        TdmInvtUpdate dm;
        ASSERT_TRUE(dm.PostPollToInventory(id, file_).Posted);
        // As if the program ended between the file and the tables.
        dm.tblUpdated.First();
        dm.tblUpdated.Delete();
    }
    const Bytes written = bytesOf(file_);
    TdmInvtUpdate again;
    ASSERT_EQ(updatable(again), std::vector<std::int32_t>{id});
    // Posted is true although nothing is written: the poll is found in the file and only the
    // missing table entry is made.
    EXPECT_TRUE(again.PostPollToInventory(id, file_).Posted);
    EXPECT_EQ(bytesOf(file_), written);
    EXPECT_TRUE(updatable(again).empty());
    EXPECT_EQ(again.tblUpdated.RecordCount(), 1);
}

TEST_F(InventoryTest, AnInventoryTableThatCannotBeOpenedIsLeftAlone)
{
    // A folder with the table's name makes opening fail. The constructor must throw and not
    // replace what stands there.
    ASSERT_TRUE(plat::ForceDirectories(db::GetAliasPath(db::kDataAlias) + "\\Updated.db"));
    EXPECT_THROW(TdmInvtUpdate(), std::exception);
    EXPECT_TRUE(plat::DirectoryExists(db::GetAliasPath(db::kDataAlias) + "\\Updated.db"));
}

} // namespace
} // namespace polledtest
