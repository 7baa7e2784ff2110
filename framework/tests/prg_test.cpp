/*
 * Checks how a program moves its rows between its table and the block files exchanged with a
 * register. Sending turns rows into blocks, storing turns received blocks back into rows, and both
 * must leave the previous file or rows untouched when they fail. The helpers build expected and
 * received bytes by hand from packed decimals, and small subclasses of the test program change one
 * behaviour at a time: adding rows, appending blocks, parts of a composite, numbers bound to
 * places. A receive may span several calls between BeginReceive and CommitReceive, and
 * storedNumbers looks through a separate table to see what is really stored. The last fixture
 * applies the same rules to a head program and its part.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/global_values.h"
#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/errors.h"
#include "framework/form_registry.h"
#include "framework/tests/test_model.h"
#include "framework/windows.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

namespace fwtest {
namespace {

// Packed BCD of Len bytes, most significant digit first; signed fields end in C or D.
Bytes bcd(long long value, int len, bool isSigned)
{
    // With 125, four bytes and a sign the result is 00 00 12 5C: the last byte holds the digit 5
    // and the sign C, and the bytes before it take two digits each. Digits that do not fit in len
    // bytes are dropped silently.
    Bytes out(size_t(len), 0);
    // Negating in unsigned arithmetic is defined even for the smallest long long, whose positive
    // counterpart does not exist.
    unsigned long long v = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    int i = len - 1;
    if (isSigned) {
        out[size_t(i--)] = std::uint8_t((v % 10) << 4 | (value < 0 ? 0xD : 0xC));
        v /= 10;
    }
    for (; i >= 0; --i) {
        out[size_t(i)] = std::uint8_t((v / 10 % 10) << 4 | v % 10);
        v /= 100;
    }
    return out;
}

// Always 20 bytes: 2 for the number, 14 for the name and 4 for the signed price in hundredths. A
// shorter name is filled with zeros and a longer one is cut.
Bytes record(int number, const std::string &name, long long cents)
{
    Bytes out = bcd(number, 2, false);
    for (size_t i = 0; i < 14; ++i)
        out.push_back(i < name.size() ? std::uint8_t(name[i]) : 0);
    const Bytes price = bcd(cents, 4, true);
    out.insert(out.end(), price.begin(), price.end());
    return out;
}

// A received block: 9 header bytes, the records, 4 trailer bytes.
Bytes received(const std::vector<Bytes> &records)
{
    // Header and trailer are zeros, 13 bytes in all, so a block with one record has 33 bytes and
    // one with five has 113.
    Bytes out(9, 0);
    for (const Bytes &r : records)
        out.insert(out.end(), r.begin(), r.end());
    out.insert(out.end(), 4, 0);
    return out;
}

// A full received block of the test program (five records), numbered from First.
Bytes fullBlock(int First, const std::string &Name)
{
    std::vector<Bytes> records;
    for (int n = First; n < First + 5; ++n)
        records.push_back(record(n, Name, 100));
    return received(records);
}

// Leaves the table at its end, so a caller that reads fields afterwards has to move to a row
// first.
std::vector<int> numbers(db::Table &table)
{
    std::vector<int> out;
    for (table.First(); !table.Eof(); table.Next())
        out.push_back(table.FieldByName("Number").AsInteger());
    return out;
}

// A program received in several transfers: from the second on, a transfer adds to the first.
class tMultiPrg : public tTestPrg {
public:
    tMultiPrg() = default;
    // Which transfer of the receive comes next; the test sets it before each change of file.
    int CodeNum = 0;

protected:
    bool StoreReplacesRows() override { return CodeNum == 0; }
};

// A program that adds to the last block of a file another program wrote.
class tAppendPrg : public tTestPrg {
public:
    tAppendPrg() = default;
    // Counts the calls of BufFromTbl, which answers differently on the first, the second and the
    // later ones.
    int calls = 0;
    std::int32_t lenGiven = -1, blkNumGiven = -1;
    std::string GetTableName() override { return "tTestPrg"; }
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &) override
    {
        // On the first call Buf already holds the file's last block, with Len its length and
        // BlkNum the number of blocks before it. One byte is added behind the old contents, so the
        // block is rewritten longer.
        if (calls++ == 0) {
            lenGiven = Len;
            blkNumGiven = BlkNum;
            Buf[std::size_t(Len)] = 0xEE;
            Len += 1;
            BlkNum += 1;
        } else if (calls == 2) {
            // The second call starts a new block of a single byte.
            Buf[0] = 0x77;
            Len = 1;
            BlkNum += 1;
        } else {
            // A length of zero tells the sender that there are no more blocks.
            Len = 0;
        }
    }
};

// A part of a composite program: stores the head's file into a table of its own.
class tPartPrg : public tTestPrg {
public:
    tPartPrg() = default;
    // Matches the 20 bytes that record builds. A test sets 21 to make the part fail on a file its
    // head accepts.
    std::int16_t RecSize = 20;
    std::string GetTableName() override { return "tPartPrg"; }
    std::int16_t GetPrgRecSize() override { return RecSize; }
};

// The head of a composite: its part stores the same file inside its receive.
class tHeadPrg : public tTestPrg {
public:
    tHeadPrg() = default;
    // Not owned, and it must be set before the head receives anything, since AfterPrgFlToTbl uses
    // it unchecked.
    tPartPrg *Part = nullptr;
    std::string GetTableName() override { return "tTestPrg"; }
    void AfterPrgFlToTbl(const std::string &FileName) override
    {
        // Joining comes before the part stores, so that the part's rows belong to the head's
        // receive and are committed or dropped along with the head's.
        JoinReceive(*Part);
        Part->PrgFlToTbl(FileName);
    }
};

// A program whose register numbers its records 1 to 8 by their place
// (OrderOnly: by a key of their own, the number only ordering them).
class tPlacedPrg : public tTestPrg {
public:
    tPlacedPrg() = default;
    bool OrderOnly = false;
    std::string GetTableName() override { return "tTestPrg"; }
    std::optional<TNumberPlaces> NumberPlaces() override
    {
        // The range 1 to 8 applies in both modes; OrderOnly lifts only the demand that the numbers
        // follow on without a gap.
        return TNumberPlaces{.Column = "Number", .Least = 1, .Greatest = 8, .OrderOnly = OrderOnly};
    }
    // Goes past tTestPrg straight to the base class, whose rule makes typing refuse numbers
    // outside the places.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override { return tEcrPrg::SendRule(Field); }
};

class ProgramTest : public FrameworkTest {
protected:
    ProgramTest()
    {
        // A static shared by all tests, so it is set again here in case an earlier test raised it.
        tTestPrg::DefaultRecords = 1;
        ecr_.reset(CreateComponent<tTestEcr>(nullptr));
        // Belongs to ecr_; the tests must not free it.
        prg_ = static_cast<tTestPrg *>(ecr_->FindPrg("tTestPrg"));
        // The factory notes each caption and gives out meters that write into percents_, so a test
        // can see both whether a window was shown and what it displayed.
        SetProgressWindowFactory([this](const std::string &caption) {
            progressShown_.push_back(caption);
            return std::unique_ptr<TProgressWindow>(new Meter(percents_));
        });
    }
    // The factory holds a pointer to this fixture, so it has to be taken out before the fixture
    // goes away.
    ~ProgramTest() override { SetProgressWindowFactory(nullptr); }

    // The rows of the program table as another session sees them.
    std::vector<int> storedNumbers(const std::string &file = "Default.tTestPrg")
    {
        // A table object of its own, apart from the one the program uses, so rows of a receive
        // that is not yet committed do not appear.
        db::Table table;
        table.SetDatabaseName(ProgDatabaseName);
        table.SetTableName(file);
        table.Open();
        return numbers(table);
    }

    struct Meter : TProgressWindow {
        explicit Meter(std::vector<int> &p) : percents(p) {}
        void SetPercent(int Percent) override { percents.push_back(Percent); }
        std::vector<int> &percents;
    };

    std::unique_ptr<tEcr> ecr_;
    tTestPrg *prg_ = nullptr;
    std::vector<std::string> progressShown_;
    std::vector<int> percents_;
};

// The file name is the program id, a dot and the table name: "Default" until SetProgramID changes
// it. Opening the table creates the file.
TEST_F(ProgramTest, TheProgramIdNamesTheTableFile)
{
    EXPECT_EQ(prg_->PrgTableFileName(), "Default.tTestPrg.db");
    prg_->OpenPrgTable().Close();
    EXPECT_TRUE(plat::FileExists(progPath("Default.tTestPrg.db")));
    std::unique_ptr<tEcrPrg> other(CreateComponent<tTestPrg>(nullptr));
    other->SetProgramID("Store2");
    other->OpenPrgTable().Close();
    EXPECT_TRUE(plat::FileExists(progPath("Store2.tTestPrg.db")));
    EXPECT_EQ(prg_->DataBaseName(), "ProgDatabase");
}

TEST_F(ProgramTest, ANewTableIsFilledWithDefaultsOnceAndOnlyOnce)
{
    tTestPrg::DefaultRecords = 12;
    db::Table &table = prg_->OpenPrgTable();
    EXPECT_EQ(numbers(table), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    table.First();
    EXPECT_EQ(table.FieldByName("Name").AsString(), "");
    EXPECT_EQ(table.FieldByName("Price").AsFloat(), 0.0);
    // Twelve default records are more than one block of five, so the fill used the block buffer
    // several times; its length must be back at zero.
    EXPECT_EQ(prg_->BlkLen, 0);
    table.First();
    while (!table.IsEmpty())
        table.Delete();
    table.Close();
    // The file now exists but has no rows. A second program opening it must leave it empty, since
    // defaults are for new tables and not for tables the user has cleared.
    std::unique_ptr<tEcrPrg> again(CreateComponent<tTestPrg>(nullptr));
    EXPECT_TRUE(again->OpenPrgTable().IsEmpty());
}

// The program's table holds typing to what its send keeps, at every open;
// values set as they are (a receive, a restored backup) pass unchecked.
TEST_F(ProgramTest, ItsTableRefusesATypedValueItsSendWouldNotKeep)
{
    // The first pass creates the table and the second opens an existing one; the typing rules have
    // to be attached in both.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open ? "opened again" : "first open");
        db::Table &table = prg_->OpenPrgTable();
        table.Edit();
        // SetText is the path of typing. Half a hundredth cannot be kept, because the price is
        // sent as whole hundredths.
        EXPECT_THROW(table.FieldByName("Price").SetText("0.005"), plat::EConvertError);
        EXPECT_THROW(table.FieldByName("Name").SetText("A\tB"), plat::EConvertError);
        table.FieldByName("Price").SetText("1.50");
        EXPECT_EQ(table.FieldByName("Price").AsFloat(), 1.5);
        table.FieldByName("Price").SetAsString("0.005");
        EXPECT_EQ(table.FieldByName("Price").AsFloat(), 0.005);
        table.Cancel();
        table.Close();
        // Reopened on the table itself and not through OpenPrgTable, to check that the rules
        // survive a plain close and open.
        table.Open();
        table.Edit();
        EXPECT_THROW(table.FieldByName("Price").SetText("0.005"), plat::EConvertError);
        table.Cancel();
        table.Close();
    }
}

TEST_F(ProgramTest, TheCheckRestructuresATableKeepingItsRows)
{
    // Builds a table by hand that lacks the Price column, with one row the program would not
    // create by default.
    plat::ForceDirectories(progPath());
    db::TableDef old;
    old.Fields.Add("Number", db::ftInteger);
    old.Fields.Add("Name", db::ftString, 14);
    old.Indexes.Add("", "Number", db::ixPrimary | db::ixUnique);
    db::CreateTableFile(progPath("Default.tTestPrg.db"), old);
    {
        // The inner scope ends this table object before the program opens and restructures the
        // same file.
        db::Table t;
        t.SetDatabaseName(progPath());
        t.SetTableName("Default.tTestPrg");
        t.Open();
        t.Append();
        t.FieldByName("Number").SetAsInteger(42);
        t.Post();
    }
    // The missing column is added and row 42 stays. No default rows appear, because the table is
    // not new, and the user is not asked anything.
    db::Table &table = prg_->OpenPrgTable();
    EXPECT_NE(table.FindField("Price"), nullptr);
    EXPECT_EQ(numbers(table), std::vector<int>{42});
    EXPECT_TRUE(dialogs_.messages().empty());
}

// Fifteen rows of 20 bytes at five to a block make three blocks of 100. The file is a count of 4
// bytes and then, for each block, a length of 4 bytes and its data: 4 + 3 * 104 = 316.
TEST_F(ProgramTest, ThreeBlocksOfAHundredBytesMakeAFileOfFourPlusThreeTimes104)
{
    db::Table &table = prg_->OpenPrgTable();
    DeleteAllRowsOf(table);
    fillItems(table, 15);
    table.Close();
    prg_->PrgFlFromTbl("C:\\send.ecr", true);
    const Bytes file = fileBytes("C:\\send.ecr");
    ASSERT_EQ(file.size(), 4u + 3u * 104u);
    // Count and length are stored lowest byte first; 0x64 is the 100 bytes of the first block.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), hex("03 00 00 00 64 00 00 00"));
    // Row 1: number 1, "Item 1", 1.25 as 125 hundredths.
    EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 28), record(1, "Item 1", 125));
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(prg_->BlkNum, 3);
}

// Writing the file does not prove that the register got it. The send therefore leaves only a
// pending mark, which ConfirmSent turns into LastSnt.
TEST_F(ProgramTest, SentMarkMovesOnlyWhenTheSendIsConfirmed)
{
    prg_->OpenPrgTable().Close();
    prg_->SetLastSnt(100);
    prg_->PrgFlFromTbl("C:\\send.ecr", true);
    EXPECT_EQ(prg_->LastSnt(), 100);
    ASSERT_TRUE(prg_->HasPendingSnt());
    const double pending = prg_->PendingSnt();
    EXPECT_GT(pending, 100);
    // Once the pending mark is discarded, a confirm has nothing to take over and LastSnt stays at
    // 100.
    prg_->DiscardPendingSnt();
    prg_->ConfirmSent();
    EXPECT_EQ(prg_->LastSnt(), 100);
    prg_->PrgFlFromTbl("C:\\send.ecr", true);
    prg_->ConfirmSent();
    EXPECT_GT(prg_->LastSnt(), 100);
    EXPECT_FALSE(prg_->HasPendingSnt());
}

TEST_F(ProgramTest, AppendingRewritesTheLastBlockAndAddsFurtherOnes)
{
    db::Table &table = prg_->OpenPrgTable();
    DeleteAllRowsOf(table);
    // Seven rows give a full block of five and a second one of two rows, or 40 bytes, which leaves
    // room to append.
    fillItems(table, 7);
    table.Close();
    prg_->PrgFlFromTbl("C:\\send.ecr", true);
    const TBlockFileData before = ReadBlockFile("C:\\send.ecr");
    ASSERT_EQ(before.Blocks.size(), 2u);

    std::unique_ptr<tAppendPrg> next(new tAppendPrg);
    next->Create(ecr_.get());
    // With false the existing file is continued; with true, as above, it is written anew.
    next->PrgFlFromTbl("C:\\send.ecr", false);
    EXPECT_EQ(next->lenGiven, 40);
    // One full block stands before the one being rewritten, so the count starts at 1 and ends at 3
    // after the two steps of BufFromTbl.
    EXPECT_EQ(next->blkNumGiven, 1);
    const TBlockFileData after = ReadBlockFile("C:\\send.ecr");
    EXPECT_EQ(after.Count, 3);
    ASSERT_EQ(after.Blocks.size(), 3u);
    EXPECT_EQ(after.Blocks[0], before.Blocks[0]);
    EXPECT_EQ(after.Blocks[1], before.Blocks[1] + "\xEE");
    EXPECT_EQ(after.Blocks[2], "\x77");
}

TEST_F(ProgramTest, AValueThatDoesNotFitAbortsTheTransferFileNamingRowAndColumn)
{
    db::Table &table = prg_->OpenPrgTable();
    DeleteAllRowsOf(table);
    fillItems(table, 8);
    // Last and then Prior lands on row 7 of 8. It lies in the second block, so the failure comes
    // after a block has already been converted.
    table.Last();
    table.Prior();
    table.Edit();
    // A price has 4 bytes with a sign, which leaves seven digits and a limit of 99999.99. A
    // million is 100000000 hundredths, nine digits.
    table.FieldByName("Price").SetAsFloat(1000000);
    table.Post();
    table.Close();
    // Stands for an earlier transfer file; finding it unchanged at the end shows that a failed
    // send writes nothing over it.
    writeFileBytes("C:\\send.ecr", hex("01 02 03"));
    try {
        prg_->PrgFlFromTbl("C:\\send.ecr", true);
        ADD_FAILURE();
    } catch (const EPrgConvertError &e) {
        EXPECT_EQ(e.PrgName, "Test Items");
        EXPECT_EQ(e.Row, 7);
        EXPECT_EQ(e.Column, "Price");
    }
    EXPECT_EQ(fileBytes("C:\\send.ecr"), hex("01 02 03"));
    EXPECT_FALSE(prg_->HasPendingSnt());
    EXPECT_TRUE(dialogs_.messages().empty());
}

// The rows of a program numbered by place go each to the place its number
// names, or the send is refused before any block, naming the row and the
// number column; a number that is no place is named before a place out of
// turn. Typing takes only the places.
TEST_F(ProgramTest, ARowGoesOnlyToThePlaceItsNumberNames)
{
    // The rows are numbered from 1 in table order. In {2, 3, 9} row 1 is already out of turn, yet
    // row 3 is named, because the range of all numbers is checked before their sequence. A row
    // without a number sorts first and is therefore row 1.
    const struct {
        const char *what;
        std::vector<std::optional<int>> numbers; // none: a row without a number
        bool orderOnly;
        std::int64_t row;                         // 0: sent
        const char *reason;
    } cases[] = {
        {"every place in turn", {1, 2, 3}, false, 0, ""},
        {"fewer rows than places", {1, 2}, false, 0, ""},
        {"a place left without its row", {1, 2, 4}, false, 3,
         "no row holds 3; the register numbers the records by their place and would take this row as 3"},
        {"the first place without its row", {2, 3}, false, 1,
         "no row holds 1; the register numbers the records by their place and would take this row as 1"},
        {"a number beyond the places, after a gap", {2, 3, 9}, false, 3, "the value is not between 1 and 8"},
        {"a number before the places", {0, 1, 2}, false, 1, "the value is not between 1 and 8"},
        {"a row without a number", {std::nullopt, 1}, false, 1, "the row has no number"},
        {"a gap where the records carry their own key", {1, 3, 8}, true, 0, ""},
        {"a number beyond the places where they do", {1, 9}, true, 2, "the value is not between 1 and 8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<tPlacedPrg> placed(new tPlacedPrg);
        placed->Create(ecr_.get());
        placed->OrderOnly = c.orderOnly;
        db::Table &table = placed->OpenPrgTable();
        // Removes the default rows and whatever the previous case left, as the cases share one
        // table.
        DeleteAllRowsOf(table);
        for (const std::optional<int> &number : c.numbers) {
            table.Append();
            if (number)
                table.FieldByName("Number").SetAsInteger(*number);
            // Name and price are valid in every row, so only the number can cause a refusal.
            table.FieldByName("Name").SetAsString("Item");
            table.FieldByName("Price").SetAsFloat(1);
            table.Post();
        }
        table.Close();
        writeFileBytes("C:\\send.ecr", hex("01 02 03"));
        try {
            placed->PrgFlFromTbl("C:\\send.ecr", true);
            // Reached only when the send did not throw, so a case that expected a refusal fails
            // here. At most three rows are sent, which fit in one block.
            EXPECT_EQ(c.row, 0) << "sent";
            EXPECT_EQ(ReadBlockFile("C:\\send.ecr").Blocks.size(), 1u);
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.Row, c.row);
            EXPECT_EQ(e.Column, "Number");
            EXPECT_EQ(e.what(), "Cannot convert Test Items, row " + std::to_string(c.row) + ", column Number: " + c.reason);
            EXPECT_EQ(fileBytes("C:\\send.ecr"), hex("01 02 03"));
            EXPECT_FALSE(placed->HasPendingSnt());
        }
    }

    // Typed, the number takes the places only.
    std::unique_ptr<tPlacedPrg> placed(new tPlacedPrg);
    placed->Create(ecr_.get());
    db::Table &table = placed->OpenPrgTable();
    table.First();
    table.Edit();
    // Both neighbours of the range are refused and the upper limit itself is accepted.
    EXPECT_THROW(table.FieldByName("Number").SetText("9"), plat::EConvertError);
    EXPECT_THROW(table.FieldByName("Number").SetText("0"), plat::EConvertError);
    table.FieldByName("Number").SetText("8");
    EXPECT_EQ(table.FieldByName("Number").AsInteger(), 8);
    table.Cancel();
    table.Close();
}

TEST_F(ProgramTest, StoringReplacesTheRowsWithEveryBlockPresent)
{
    prg_->OpenPrgTable().Close();
    // Blocks of five, five and one record are written with a count of 2. The store must go by the
    // blocks that are there, so row 21 from the third has to arrive too.
    writeTransfer("C:\\recv.ecr", {fullBlock(11, "A"), fullBlock(16, "B"), received({record(21, "D", 1999)})}, 2);
    prg_->PrgFlToTbl("C:\\recv.ecr");
    EXPECT_EQ(storedNumbers(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    db::Table &table = prg_->OpenPrgTable();
    table.Last();
    EXPECT_EQ(table.FieldByName("Price").AsFloat(), 19.99);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "D");
    table.Close();
    EXPECT_GT(prg_->LastSvd(), 0);
    EXPECT_EQ(progressShown_, std::vector<std::string>{"Save Progress"});
    // The percentages are taken against the count of 2: one half, two halves, three halves.
    EXPECT_EQ(percents_, (std::vector<int>{50, 100, 150}));
}

// A progress window appears only for a longer transfer; a single block must not even create one.
TEST_F(ProgramTest, AOneBlockFileShowsNoProgress)
{
    prg_->OpenPrgTable().Close();
    writeTransfer("C:\\recv.ecr", {received({record(1, "A", 1)})});
    prg_->PrgFlToTbl("C:\\recv.ecr");
    EXPECT_TRUE(progressShown_.empty());
}

// The table starts with default rows 1 to 3. In both cases a good block comes before the bad one,
// so keeping the old rows means undoing rows already taken in.
TEST_F(ProgramTest, AFailedStoreKeepsThePreviousRows)
{
    tTestPrg::DefaultRecords = 3;
    prg_->OpenPrgTable().Close();
    const struct { const char *what; std::vector<Bytes> blocks; } cases[] = {
        {"third block not whole records",
         {fullBlock(21, "A"), fullBlock(26, "B"), hex("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D")}},
        {"block longer than the buffer", {received({record(21, "A", 1)}), Bytes(6002, 0)}},
    };
    for (const auto &c : cases) {
        if (c.blocks.back().size() > 6001) {
            // The oversized file is put together here: count 2, length 0x21 (33, one record with
            // header and trailer), that block, then length 0x1772 (6002) and as many zeros.
            Bytes bytes = hex("02 00 00 00");
            const Bytes first = c.blocks[0];
            const Bytes len = hex("21 00 00 00");
            bytes.insert(bytes.end(), len.begin(), len.end());
            bytes.insert(bytes.end(), first.begin(), first.end());
            const Bytes big = hex("72 17 00 00");
            bytes.insert(bytes.end(), big.begin(), big.end());
            bytes.insert(bytes.end(), 6002, 0);
            writeFileBytes("C:\\recv.ecr", bytes);
        } else {
            writeTransfer("C:\\recv.ecr", c.blocks);
        }
        // The loop runs twice on one program, so the second case also shows that the first failure
        // left no receive open.
        EXPECT_ANY_THROW(prg_->PrgFlToTbl("C:\\recv.ecr")) << c.what;
        EXPECT_EQ(storedNumbers(), (std::vector<int>{1, 2, 3})) << c.what;
        EXPECT_EQ(prg_->LastSvd(), 0) << c.what;
        EXPECT_FALSE(prg_->InReceive());
    }
}

// Two files, the first replacing the rows and the second adding to them, must reach the table in
// one step at the commit.
TEST_F(ProgramTest, AReceiveInSeveralTransfersIsOneStore)
{
    tTestPrg::DefaultRecords = 2;
    std::unique_ptr<tMultiPrg> multi(new tMultiPrg);
    multi->Create(ecr_.get());
    multi->OpenPrgTable().Close();
    const std::string tableName = "Default.tTestPrg";
    writeTransfer("C:\\code0.ecr", {received({record(1, "A", 1), record(2, "B", 1)})});
    writeTransfer("C:\\code1.ecr", {received({record(101, "C", 1)})});

    multi->BeginReceive();
    multi->CodeNum = 0;
    multi->PrgFlToTbl("C:\\code0.ecr");
    multi->CodeNum = 1;
    multi->PrgFlToTbl("C:\\code1.ecr");
    // Still the two default rows. Record 101 shows up only after the commit, and LastSvd does not
    // move before it either.
    EXPECT_EQ(storedNumbers(tableName), (std::vector<int>{1, 2}));
    EXPECT_EQ(multi->LastSvd(), 0);
    multi->CommitReceive();
    EXPECT_EQ(storedNumbers(tableName), (std::vector<int>{1, 2, 101}));
    EXPECT_GT(multi->LastSvd(), 0);
}

// One bad file spoils the receive as a whole, including the good transfer before it, until the
// receive is discarded.
TEST_F(ProgramTest, AFailedTransferVoidsTheWholeReceive)
{
    tTestPrg::DefaultRecords = 2;
    std::unique_ptr<tMultiPrg> multi(new tMultiPrg);
    multi->Create(ecr_.get());
    multi->OpenPrgTable().Close();
    writeTransfer("C:\\code0.ecr", {received({record(7, "A", 1)})});
    writeTransfer("C:\\bad.ecr", {hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E")});

    multi->BeginReceive();
    multi->PrgFlToTbl("C:\\code0.ecr");
    multi->CodeNum = 1;
    EXPECT_THROW(multi->PrgFlToTbl("C:\\bad.ecr"), ERecMismatch);
    // This file was accepted a moment ago. It is refused now because the receive is void, and a
    // commit is refused for the same reason.
    EXPECT_ANY_THROW(multi->PrgFlToTbl("C:\\code0.ecr"));
    EXPECT_ANY_THROW(multi->CommitReceive());
    EXPECT_EQ(storedNumbers(), (std::vector<int>{1, 2}));
    multi->DiscardReceive();
    // Back to 0 so that the store replaces the rows; with 1 it would add record 7 to the defaults.
    // Outside a receive a single call stores and commits by itself.
    multi->CodeNum = 0;
    multi->PrgFlToTbl("C:\\code0.ecr");
    EXPECT_EQ(storedNumbers(), std::vector<int>{7});
}

// A program without a form class only tells the user that this is not implemented. One that names
// a registered class gets its form called with the open table.
TEST_F(ProgramTest, MaintainOpensTheRegisteredFormOnTheTable)
{
    prg_->Maintain();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Not Implemented"});

    struct Maintained : tTestPrg {
        std::string GetFormClass() override { return "TfmTestMaint"; }
    };
    std::string caption;
    bool sawOpenTable = false;
    // Runs in place of a real form and notes what it was given: a caption, an active table, and a
    // source tied to that table with editing switched on.
    RegisterPrgMaintForm("TfmTestMaint", [&](tEcrPrg &, db::Table &table, tEcrPrgMaint &source, const std::string &c) {
        caption = c;
        sawOpenTable = table.Active() && source.DataSet == &table && source.AutoEdit;
    });
    std::unique_ptr<Maintained> maintained(new Maintained);
    maintained->Create(ecr_.get());
    maintained->Maintain();
    EXPECT_EQ(caption, "Test Items");
    EXPECT_TRUE(sawOpenTable);
    EXPECT_FALSE(maintained->OpenPrgTable().IsEmpty());
    EXPECT_TRUE(prg_->MntPrgOpts());
}

// One row of 68 texts, 12 bytes each, travels as a single record in a single block, first out to a
// file and then back in.
TEST_F(ProgramTest, TextFieldsOfMessageProgramsTravelInOneBlock)
{
    struct tMsgPrg : tEcrPrgSam {
        std::uint8_t GetPrgCode() override { return 13; }
        std::int16_t GetPrgRecSize() override { return 68 * 12; }
        std::int16_t GetMaxRecsInBlk() override { return 1; }
        const db::TableDef *GetTableDef() override
        {
            // Built on the first call and kept, so the pointer returned stays valid and is the
            // same each time.
            static const db::TableDef def = [] {
                db::TableDef d;
                for (int i = 1; i <= 68; ++i)
                    d.Fields.Add("Msg " + std::to_string(i), db::ftString, 12);
                return d;
            }();
            return &def;
        }
        void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override
        {
            BufFromTextFlds(Buf, BlkNum, Len, Table, 68, 12);
        }
        void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override { BufToTextFlds(Table, Buf, 68, 12); }
    };
    std::unique_ptr<tMsgPrg> msg(new tMsgPrg);
    msg->Create(ecr_.get());
    db::Table &table = msg->OpenPrgTable();
    ASSERT_EQ(table.RecordCount(), 1);
    table.First();
    table.Edit();
    table.FieldByName("Msg 1").SetAsString("NET SALE");
    table.FieldByName("Msg 68").SetAsString("LAST~ONE");
    table.Post();
    table.Close();
    msg->PrgFlFromTbl("C:\\msg.ecr", true);
    const TBlockFileData file = ReadBlockFile("C:\\msg.ecr");
    ASSERT_EQ(file.Blocks.size(), 1u);
    const std::string &block = file.Blocks[0];
    ASSERT_EQ(block.size(), 7u + 816u);
    // The send puts 7 bytes before the texts. 0D is 13, the value of GetPrgCode, and 43 is 67, one
    // less than the number of texts.
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 7), hex("01 00 0D 00 00 43 00"));
    // The length is given because the literal contains zeros, at which a plain C string would end.
    EXPECT_EQ(block.substr(7, 12), std::string("NET SALE\0\0\0\0", 12));
    // The last text starts after 67 others, at 7 + 67 * 12 = 811. Its tilde goes out as the byte
    // FD.
    EXPECT_EQ(block.substr(7 + 67 * 12, 12), std::string("LAST\xFD" "ONE\0\0\0\0", 12));

    // A received block is framed differently from a sent one: the 7 leading bytes are dropped, and
    // 9 zeros in front and 4 behind take their place.
    Bytes back(9, 0);
    back.insert(back.end(), block.begin() + 7, block.end());
    back.insert(back.end(), 4, 0);
    writeTransfer("C:\\msgback.ecr", {back});
    msg->PrgFlToTbl("C:\\msgback.ecr");
    db::Table &stored = msg->OpenPrgTable();
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_EQ(stored.FieldByName("Msg 1").AsString(), "NET SALE");
    // The byte FD is stored as it came; receiving does not turn it back into a tilde.
    EXPECT_EQ(stored.FieldByName("Msg 68").AsString(), "LAST\xFD" "ONE");
    stored.Close();
}

} // namespace
} // namespace fwtest

namespace fwtest {
namespace {

class CompositeReceive : public ProgramTest {
protected:
    CompositeReceive()
    {
        // Overrides the 1 set by the base fixture, and has to do so before the tables are opened,
        // because opening fills them. Both then start with rows 1 and 2.
        tTestPrg::DefaultRecords = 2;
        head_.reset(new tHeadPrg);
        part_.reset(new tPartPrg);
        head_->Create(ecr_.get());
        part_->Create(ecr_.get());
        // Linked before any test receives, since the head passes the file on to this part.
        head_->Part = part_.get();
        head_->OpenPrgTable().Close();
        part_->OpenPrgTable().Close();
        writeTransfer("C:\\recv.ecr", {received({record(7, "A", 1)})});
    }

    // As members of the derived fixture, head and part are destroyed before ecr_, the model they
    // were created with.
    std::unique_ptr<tHeadPrg> head_;
    std::unique_ptr<tPartPrg> part_;
};

// A single call on the head stores the file twice, in its own table and in the part's, and moves
// both LastSvd marks.
TEST_F(CompositeReceive, TheHeadAndItsPartsAreStoredTogether)
{
    head_->PrgFlToTbl("C:\\recv.ecr");
    EXPECT_EQ(storedNumbers(), std::vector<int>{7});
    EXPECT_EQ(storedNumbers("Default.tPartPrg"), std::vector<int>{7});
    EXPECT_GT(head_->LastSvd(), 0);
    EXPECT_GT(part_->LastSvd(), 0);
    EXPECT_FALSE(part_->InReceive());

    // Inside a receive scope nothing is stored before the commit.
    writeTransfer("C:\\recv2.ecr", {received({record(8, "B", 1)})});
    // With a scope opened by the caller the head's call no longer commits, and the part has to
    // wait along with it.
    head_->BeginReceive();
    head_->PrgFlToTbl("C:\\recv2.ecr");
    EXPECT_EQ(storedNumbers("Default.tPartPrg"), std::vector<int>{7});
    head_->CommitReceive();
    EXPECT_EQ(storedNumbers(), std::vector<int>{8});
    EXPECT_EQ(storedNumbers("Default.tPartPrg"), std::vector<int>{8});
}

// The part runs after the head has taken in its rows, so its failure has to undo the head's as
// well. Neither table nor the head's LastSvd may change.
TEST_F(CompositeReceive, APartThatFailsLeavesEveryTableAsItWas)
{
    // The one record has 20 bytes, which is not a multiple of 21, so only the part rejects the
    // file.
    part_->RecSize = 21;
    EXPECT_THROW(head_->PrgFlToTbl("C:\\recv.ecr"), ERecMismatch);
    EXPECT_EQ(storedNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(storedNumbers("Default.tPartPrg"), (std::vector<int>{1, 2}));
    EXPECT_EQ(head_->LastSvd(), 0);
    EXPECT_FALSE(head_->InReceive());
    EXPECT_FALSE(part_->InReceive());

    // In the link's scope the failure voids the commit.
    head_->BeginReceive();
    EXPECT_THROW(head_->PrgFlToTbl("C:\\recv.ecr"), ERecMismatch);
    // The exception was already caught, but the scope stays void: the commit throws as well and
    // both programs keep their old state.
    EXPECT_ANY_THROW(head_->CommitReceive());
    EXPECT_EQ(storedNumbers(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(part_->InReceive());
}

} // namespace
} // namespace fwtest
