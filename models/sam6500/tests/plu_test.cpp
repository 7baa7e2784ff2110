// The SAM6500 PLU programs beyond their layout: the program code by
// firmware, the type names, sale prices and the changes-only send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/block_file.h"
#include "models/sam6500/tests/sam6500_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace sam6500test;
using db::Value;
using familytest::Row;
using familytest::fill;
using testsupport::Bytes;
using testsupport::hex;

// Holds the program clock still at 10 May 2024, 9:00, so stamps can be compared exactly and sale
// dates set to the second. The helpers send through the real program and then cut the written file
// into its PLU records.
class Sam6500Plu : public ModelTest {
protected:
    // The base class is built before this clock is installed, so whatever its constructor stamps
    // carries the time of the clock before.
    Sam6500Plu() : clock_(plat::EncodeDateTime({2024, 5, 10}, {9, 0, 0, 0})) { previous_ = plat::setClock(&clock_); }
    // Must run before clock_ is destroyed, as it does in a destructor body; otherwise the global
    // clock would point to a dead object.
    ~Sam6500Plu() override { plat::setClock(previous_); }

    // Midnight of the clock's day, nine hours before clock_.now(). A list beginning today() is
    // therefore already running.
    double today() const { return plat::EncodeDate(2024, 5, 10); }
    void saleLists(const std::vector<Row> &Rows)
    {
        // Fills the sale table with the given lists in place of the earlier ones, so a test can go
        // from one set of lists to the next.
        fill(prg("tEcrPrgSamPLUSale").OpenPrgTable(), Rows);
        prg("tEcrPrgSamPLUSale").OpenPrgTable().Close();
    }
    // The price bytes of each record the program sends, and the codes sent.
    std::vector<Bytes> sentPrices(tEcrPrg &Prg)
    {
        Prg.PrgFlFromTbl(file("send"), true);
        std::vector<Bytes> prices;
        for (const std::string &block : ReadBlockFile(file("send")).Blocks)
            for (std::size_t at = 7; at + 37 <= block.size(); at += 37)
                prices.push_back(Bytes(block.begin() + std::ptrdiff_t(at + 26), block.begin() + std::ptrdiff_t(at + 30)));
        return prices;
    }
    std::vector<std::string> sentCodes(tEcrPrg &Prg)
    {
        Prg.PrgFlFromTbl(file("send"), true);
        std::vector<std::string> codes;
        for (const std::string &block : ReadBlockFile(file("send")).Blocks)
            for (std::size_t at = 7; at + 37 <= block.size(); at += 37)
                codes.push_back(testsupport::bytesText(Bytes(block.begin() + std::ptrdiff_t(at + 5),
                                                             block.begin() + std::ptrdiff_t(at + 7))));
        return codes;
    }
    static Row plu(int Code, double Price, double Modified = 0)
    {
        Row r{{"PLU_Code", Code}, {"Index", Code}, {"Descriptor", "P" + std::to_string(Code)}, {"Price", Price}};
        // 0 stands for no stamp given: the column is then left out of the row instead of being set
        // to a zero date.
        if (Modified > 0)
            r.push_back({"DtModified", Value::DateTime(Modified)});
        return r;
    }

    plat::ManualClock clock_;
    plat::Clock *previous_ = nullptr;
};

TEST_F(Sam6500Plu, CodeFollowsTheFirmwareAndTypesAreShownAndTypedByName)
{
    EXPECT_EQ(prg("tEcrPrgSamPLU").PrgCode(), 45);
    EXPECT_EQ(prg("tEcrPrgSamPLUCO").PrgCode(), 45);
    // The same class gives another code when its owner is the V2.31 model.
    EXPECT_EQ(prg("tEcrPrgSamPLU", v231_.get()).PrgCode(), 44);

    db::Table &t = prg("tEcrPrgSamPLU").OpenPrgTable();
    db::Field &type = t.FieldByName("PluType");
    t.Edit();
    // A value without a name, such as 7, shows as empty text. A null, set after the loop, shows as
    // OPEN like 0.
    const std::pair<std::int32_t, const char *> shown[] = {
        {0, "OPEN"}, {1, "PRESET"}, {2, "DISABLED"}, {3, "Invalid From Reg"}, {7, ""}};
    for (const auto &[value, text] : shown) {
        type.SetAsInteger(value);
        EXPECT_EQ(type.DisplayText(), text);
    }
    type.Clear();
    EXPECT_EQ(type.DisplayText(), "OPEN");
    // Unknown text typed over a null stores 0, so the field is no longer null.
    type.SetText("X");
    EXPECT_EQ(type.AsInteger(), 0);
    EXPECT_FALSE(type.IsNull());
    // The order matters, for each text is typed over the result of the one before. The start of a
    // name is enough, whatever its case or the blanks around it. Unknown or empty text keeps the
    // value: "X" leaves the 2 of " dis ", "" leaves the 3 of "inv".
    const std::pair<const char *, std::int32_t> typed[] = {{"pre", 1}, {" dis ", 2}, {"X", 2}, {"inv", 3}, {"", 3},
                                                           {"o", 0}};
    for (const auto &[text, value] : typed) {
        type.SetText(text);
        EXPECT_EQ(type.AsInteger(), value) << text;
    }
    t.Cancel();

    // A new row starts as an all-zero record, stamped added now.
    t.Append();
    EXPECT_EQ(t.FieldByName("PluType").AsInteger(), 0);
    EXPECT_FALSE(t.FieldByName("Negative Item").AsBoolean());
    EXPECT_EQ(t.FieldByName("Descriptor").AsString(), "");
    // An exact comparison is possible because the manual clock does not move between the append
    // and the check.
    EXPECT_EQ(t.FieldByName("DtAdded").AsDateTime(), clock_.now());
    EXPECT_EQ(t.FieldByName("DtDeleted").AsDateTime(), 0);
    // The zero record gives the new row no Index: that column stays null, not 0.
    EXPECT_TRUE(t.FieldByName("Index").IsNull());
    t.Cancel();
    t.Close();
}

TEST_F(Sam6500Plu, ActiveSaleListsGiveTheirPriceTruncatedAndMarkThePluFiveMinutesOn)
{
    // The dates test both ends of the period. List 1 ended yesterday, list 2 ends at this very
    // moment and still counts, list 3 begins one second from now and does not. In the items text a
    // count comes first, then four lines per PLU: code, name and two amounts, the last being the
    // sale price.
    saleLists({{{"List Num", 1}, {"List Name", "OLD"}, {"List Begin Date", Value::DateTime(today() - 9)},
                {"List End Date", Value::DateTime(today() - 1)},
                {"List Items", Value::Bytes("1\r\n3\r\nC\r\n$1.00\r\n$0.10\r\n")}},
               {{"List Num", 2}, {"List Name", "MAY"}, {"List Begin Date", Value::DateTime(today())},
                {"List End Date", Value::DateTime(clock_.now())},
                {"List Items", Value::Bytes("3\r\n1\r\nA\r\n$1.00\r\n$1.009\r\n2\r\nB\r\n$9.00\r\n$1,234.50\r\n"
                                            "1\r\nA\r\n$1.00\r\n$0.99\r\n")}},
               {{"List Num", 3}, {"List Name", "SOON"}, {"List Begin Date", Value::DateTime(clock_.now() + 1.0 / 86400)},
                {"List End Date", Value::DateTime(today() + 3)},
                {"List Items", Value::Bytes("1\r\n3\r\nC\r\n$1.00\r\n$0.20\r\n")}}});
    tEcrPrg &p = prg("tEcrPrgSamPLU");
    fill(p.OpenPrgTable(), {plu(1, 1.25), plu(2, 9.0), plu(3, 1.00)});
    // PLU 1 stands twice in list 2 and the later entry wins, so 0.99 goes out and not 1.00. The
    // comma in $1,234.50 is accepted. PLU 3 appears just in the lists not running and goes out at
    // its own 1.00.
    EXPECT_EQ(sentPrices(p), (std::vector<Bytes>{hex("00 00 00 99"), hex("00 12 34 50"), hex("00 00 01 00")}));

    db::Table &t = p.OpenPrgTable();
    // A day has 288 spans of five minutes, so this is five minutes after the send.
    const double mark = clock_.now() + 1.0 / 288;
    for (t.First(); !t.Eof(); t.Next()) {
        SCOPED_TRACE(t.FieldByName("PLU_Code").AsString());
        // PLU 3 was not on sale and keeps the stamp from the fill, which is earlier than the mark.
        if (t.FieldByName("PLU_Code").AsInteger() == 3)
            EXPECT_LT(t.FieldByName("DtModified").AsDateTime(), mark - 1e-6);
        else
            EXPECT_NEAR(t.FieldByName("DtModified").AsDateTime(), mark, 1e-6);
        // The sale price goes into the sent record alone; writing it to the table would lose the
        // regular price once the sale ends.
        EXPECT_NE(t.FieldByName("Price").AsFloat(), 0.99);
    }
    t.Close();

    // A price line that is no amount fails the send naming the list and the PLU.
    saleLists({{{"List Num", 4}, {"List Name", "BAD"}, {"List Begin Date", Value::DateTime(today())},
                {"List End Date", Value::DateTime(today() + 1)},
                {"List Items", Value::Bytes("1\r\n2\r\nB\r\n$9.00\r\n$x\r\n")}}});
    try {
        p.PrgFlFromTbl(file("send"), true);
        ADD_FAILURE() << "no error";
    } catch (const EPrgConvertError &e) {
        EXPECT_EQ(e.Column, "Price");
        EXPECT_NE(std::string(e.what()).find("sale list 4 (BAD), PLU 2"), std::string::npos) << e.what();
    }
    // A sale price the register's price cannot take fails the send naming it.
    saleLists({{{"List Num", 4}, {"List Name", "LOW"}, {"List Begin Date", Value::DateTime(today())},
                {"List End Date", Value::DateTime(today() + 1)},
                {"List Items", Value::Bytes("1\r\n2\r\nB\r\n$9.00\r\n$-0.50\r\n")}}});
    // "-0.50" can be read as an amount, so it gets past the parsing that stopped "$x" and is
    // refused by the range of the price bytes instead. That is why the message gives the value and
    // its limits.
    try {
        p.PrgFlFromTbl(file("send"), true);
        ADD_FAILURE() << "no error";
    } catch (const EPrgConvertError &e) {
        EXPECT_EQ(e.Column, "Price");
        EXPECT_TRUE(std::string(e.what()).ends_with(": -0.50 is not between 0.00 and 999999.99")) << e.what();
    }
}

TEST_F(Sam6500Plu, ChangesOnlySendsWhatChangedSinceBothSendsAndWhatIsOnSale)
{
    tEcrPrg &full = prg("tEcrPrgSamPLU");
    tEcrPrg &changes = prg("tEcrPrgSamPLUCO");
    EXPECT_EQ(changes.PrgCapSet(), unsigned(EcrPrgSend | EcrPrgNotSendAll));
    const double t0 = clock_.now();
    // The changes program goes by the later of the two last sends, here its own of one day ago,
    // not the full send of two days ago.
    full.SetLastSnt(t0 - 2);
    changes.SetLastSnt(t0 - 1);
    db::Table &t = full.OpenPrgTable();
    fill(t, {plu(1, 1), plu(2, 2), plu(3, 3), plu(4, 4)});
    // The post stamps every row now: set the stamps a plain cursor would not change.
    t.Close();
    {
        db::Table raw;
        raw.SetDatabaseName(t.DatabaseName());
        raw.SetTableName(t.TableName());
        raw.Open();
        // One stamp per PLU in table order. PLU 1 lies exactly on the limit and still goes; PLU 2
        // is too old; PLU 3 is later than the full send but earlier than the changes send, so it
        // stays out. PLU 4 has no stamp at all and goes just for its sale.
        const double stamps[] = {t0 - 1, t0 - 2, t0 - 1.5, 0};
        int i = 0;
        for (raw.First(); !raw.Eof(); raw.Next(), ++i) {
            raw.Edit();
            if (stamps[i] > 0)
                raw.FieldByName("DtModified").SetAsDateTime(stamps[i]);
            else
                raw.FieldByName("DtModified").Clear();
            raw.Post();
        }
        raw.Close();
    }
    saleLists({{{"List Num", 1}, {"List Begin Date", Value::DateTime(today())},
                {"List End Date", Value::DateTime(today() + 1)},
                {"List Items", Value::Bytes("1\r\n4\r\nD\r\n$4.00\r\n$3.00\r\n")}}});

    // A send the register did not accept: the next one carries the same PLUs.
    EXPECT_EQ(sentCodes(changes), (std::vector<std::string>{testsupport::bytesText(hex("00 01")),
                                                            testsupport::bytesText(hex("00 04"))}));
    // Dropping the pending time leaves the last send at t0 - 1, so nothing counts as delivered and
    // the same two PLUs are chosen again.
    changes.DiscardPendingSnt();
    EXPECT_EQ(changes.LastSnt(), t0 - 1);
    EXPECT_EQ(sentCodes(changes).size(), 2u);
    changes.ConfirmSent();
    // Confirming takes over the time of the send, which is still t0 because the clock has not
    // moved.
    EXPECT_EQ(changes.LastSnt(), t0);
    // Accepted: only the sale-priced PLU (marked five minutes on) goes again.
    clock_.advanceMs(10 * 60 * 1000);
    // PLU 1, stamped t0 - 1, now lies before the last send. PLU 4 was marked t0 plus five minutes,
    // and its list runs until tomorrow.
    EXPECT_EQ(sentCodes(changes), (std::vector<std::string>{testsupport::bytesText(hex("00 04"))}));
    db::Table &work = changes.OpenPrgTable();
    EXPECT_TRUE(work.Eof());
    work.Close();
}

// A sale list whose price is no amount refuses a changes-only send as the
// full send refuses it, by program, PLU row and column, whether or not the
// PLU changed: the same value fails every try. The work table is left empty.
TEST_F(Sam6500Plu, ASalePriceThatIsNoAmountRefusesTheChangesToo)
{
    tEcrPrg &changes = prg("tEcrPrgSamPLUCO");
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "only on sale");
        // A last send of 0 makes both PLUs count as changed. One a day in the future makes neither
        // count, so PLU 2 is reached through its sale list alone.
        changes.SetLastSnt(changed ? 0 : clock_.now() + 1);
        fill(prg("tEcrPrgSamPLU").OpenPrgTable(), {plu(1, 1.0), plu(2, 9.0)});
        prg("tEcrPrgSamPLU").OpenPrgTable().Close();
        saleLists({{{"List Num", 4}, {"List Name", "BAD"}, {"List Begin Date", Value::DateTime(today())},
                    {"List End Date", Value::DateTime(today() + 1)},
                    {"List Items", Value::Bytes("1\r\n2\r\nB\r\n$9.00\r\n$x\r\n")}}});
        try {
            changes.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "no error";
        } catch (const EPrgConvertError &e) {
            // The row is the PLU's place in the PLU table. When nothing has changed PLU 2 would be
            // the first to go, yet it is still reported as row 2.
            EXPECT_EQ(e.Row, 2);
            EXPECT_EQ(e.Column, "Price");
            EXPECT_TRUE(std::string(e.what()).starts_with("Cannot convert PLU (Changes Only), row 2, column Price: "))
                << e.what();
            EXPECT_NE(std::string(e.what()).find("sale list 4 (BAD), PLU 2"), std::string::npos) << e.what();
        }
        // Rows left here after a failed send could mix with those of the next one.
        db::Table &work = changes.OpenPrgTable();
        EXPECT_TRUE(work.Eof());
        work.Close();
    }
}

TEST_F(Sam6500Plu, DuplicateCodesAllGoOut)
{
    tEcrPrg &changes = prg("tEcrPrgSamPLUCO");
    // Both rows carry code 5 and differ in Index, so the rows to send must not be collected by
    // code alone. The prices are compared because the codes could not tell the two records apart.
    fill(prg("tEcrPrgSamPLU").OpenPrgTable(),
         {{{"PLU_Code", 5}, {"Index", 0}, {"Price", 1.0}}, {{"PLU_Code", 5}, {"Index", 1}, {"Price", 2.0}}});
    EXPECT_EQ(sentPrices(changes), (std::vector<Bytes>{hex("00 00 01 00"), hex("00 00 02 00")}));
}

} // namespace
