// The PLU programs: sale prices from the sale lists, the M generation's sale
// stamp, and the changes-only selection with its send mark.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "framework/block_file.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/tests/sam5200_fixture.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

using namespace sam5200test;
using familytest::Row;

// The price bytes of record Index of a PLU block.
std::string priceOf(const std::string &Block, int Index, int RecSize, int PriceAt)
{
    return Block.substr(std::size_t(2 + Index * RecSize + PriceAt), 4);
}

db::Value items(std::initializer_list<std::pair<const char *, const char *>> CodeAndSale)
{
    std::string text = std::to_string(CodeAndSale.size());
    for (const auto &[code, sale] : CodeAndSale)
        text += std::string("\r\n") + code + "\r\nSOUP\r\n$1.25\r\n" + sale;
    return db::Value::Bytes(text);
}

class Sam5200Plu : public ModelTest {
protected:
    // Sale lists: (begin, end relative to now, the items).
    void lists(std::initializer_list<std::tuple<double, double, db::Value>> Lists)
    {
        const double now = plat::Now();
        std::vector<std::tuple<double, double, db::Value>> all(Lists);
        fillRows(prg("tEcrPrgSam5200PLUSale"), int(all.size()), [&](int n) {
            const auto &[begin, end, value] = all[std::size_t(n - 1)];
            return Row{{"List Num", n}, {"List Begin Date", now + begin}, {"List End Date", now + end},
                       {"List Items", value}};
        });
    }
};

TEST_F(Sam5200Plu, SalePricesComeFromTheFirstActiveListThatHoldsThePlu)
{
    lists({{-9, -1, items({{"1", "$0.10"}})},
           {-1, 1, items({{"1", "$0.99"}, {"2", "$0.50"}, {"2", "$0.70"}})},
           {-1, 1, items({{"1", "$0.20"}, {"3", "$1,500.00"}})},
           {1, 9, items({{"4", "$0.01"}})}});
    tEcrPrg &plu = prg("tEcrPrgSam5200MPLU");
    fillRows(plu, 5, [](int n) { return Row{{"PLU Code", n}, {"Price", 2.5}}; });
    const double before = plat::Now();
    plu.PrgFlFromTbl(file("plu.prg"), true);
    const TBlockFileData data = ReadBlockFile(file("plu.prg"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    const std::string &b = data.Blocks[0];
    EXPECT_EQ(priceOf(b, 0, 48, 44), std::string("\x63\x00\x00\x00", 4));   // 0.99: the lower list
    EXPECT_EQ(priceOf(b, 1, 48, 44), std::string("\x46\x00\x00\x00", 4));   // 0.70: the later entry
    EXPECT_EQ(priceOf(b, 2, 48, 44), std::string("\xF0\x49\x02\x00", 4));   // 1,500.00
    EXPECT_EQ(priceOf(b, 3, 48, 44), std::string("\xFA\x00\x00\x00", 4));   // not begun: its own 2.50
    EXPECT_EQ(priceOf(b, 4, 48, 44), std::string("\xFA\x00\x00\x00", 4));
    // The M PLUs sent on sale are stamped five minutes on; the others are not.
    db::Table &t = plu.OpenPrgTable();
    int stamped = 0;
    for (t.First(); !t.Eof(); t.Next())
        if (!t.FieldByName("DtModified").IsNull()) {
            ++stamped;
            EXPECT_GE(t.FieldByName("DtModified").AsDateTime(), before + 4.9 / 1440);
        }
    t.Close();
    EXPECT_EQ(stamped, 3);
}

class Sam5200PlainPlu : public Sam5200Plu {
protected:
    Sam5200PlainPlu() { model_.reset(static_cast<tEcr *>(CreateComponent(tEcrSam520031::ClassRef(), nullptr))); }
};

TEST_F(Sam5200PlainPlu, APlainPluOnSaleGoesOutAtTheSalePriceAndIsNotStamped)
{
    lists({{-1, 1, items({{"300", "$0.99"}})}});
    tEcrPrg &plu = prg("tEcrPrgSam5200PLU");
    fillRows(plu, 2, [](int n) { return Row{{"PLU Code", n * 300}, {"Description", "ABC"}, {"Price", 19.99}}; });
    plu.PrgFlFromTbl(file("plu.prg"), true);
    const TBlockFileData data = ReadBlockFile(file("plu.prg"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    EXPECT_EQ(priceOf(data.Blocks[0], 0, 30, 26), std::string("\x63\x00\x00\x00", 4));
    EXPECT_EQ(priceOf(data.Blocks[0], 1, 30, 26), std::string("\xCF\x07\x00\x00", 4));
    db::Table &t = plu.OpenPrgTable();
    EXPECT_TRUE(t.FieldByName("DtModified").IsNull());
    t.Close();
}

TEST_F(Sam5200Plu, ChangesOnlySelectsByBothSendMarksAndKeepsThemOnAFailedSend)
{
    tEcrPrg &plu = prg("tEcrPrgSam5200MPLU");
    tEcrPrg &changes = prg("tEcrPrgSam5200MPluCO");
    const double now = plat::Now();
    plu.SetLastSnt(now - 2);
    changes.SetLastSnt(now - 1);
    fillRows(plu, 5, [&](int n) {
        Row r{{"PLU Code", n}, {"Price", 1.0}};
        switch (n) {
        case 1: r.push_back({"DtModified", now - 1}); break;       // at this program's mark: selected
        case 2: r.push_back({"DtModified", now - 0.5}); break;     // after both: selected
        case 3: r.push_back({"DtModified", now - 1.5}); break;     // before this program's mark
        case 4: break;                                             // never modified
        default: r.push_back({"DtModified", now - 2}); break;      // at the PLU file's mark
        }
        return r;
    });
    changes.PrgFlFromTbl(file("co.prg"), true);
    TBlockFileData data = ReadBlockFile(file("co.prg"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    ASSERT_EQ(data.Blocks[0].size(), 2u + 2 * 48);
    EXPECT_EQ(data.Blocks[0][2 + 4], 1);
    EXPECT_EQ(data.Blocks[0][2 + 48 + 4], 2);
    // The scratch table is empty again; the send was not confirmed, so the
    // marks stay and the same rows come back next time.
    db::Table &scratch = changes.OpenPrgTable();
    EXPECT_EQ(scratch.RecordCount(), 0);
    scratch.Close();
    EXPECT_EQ(changes.LastSnt(), now - 1);
    changes.DiscardPendingSnt();
    changes.PrgFlFromTbl(file("again.prg"), true);
    EXPECT_EQ(ReadBlockFile(file("again.prg")).Blocks, data.Blocks);
    // Confirmed, the mark moves and nothing is left to send.
    changes.ConfirmSent();
    EXPECT_GT(changes.LastSnt(), now - 1);
    changes.PrgFlFromTbl(file("none.prg"), true);
    EXPECT_EQ(ReadBlockFile(file("none.prg")).Count, 0);
}

// The changes-only send reads the sale lists before any block: a sale
// price a list keeps in a form that is no amount refuses it by program, row
// and column (a value: every try would fail alike); sale lists another
// program holds open alone fail it as a table, to be tried again. Neither
// writes the transfer file, and the scratch table is left empty.
TEST_F(Sam5200Plu, AChangesOnlySaleListThatFailsRefusesAValueAndRetriesATable)
{
    tEcrPrg &plu = prg("tEcrPrgSam5200MPLU");
    tEcrPrg &changes = prg("tEcrPrgSam5200MPluCO");
    fillRows(plu, 3, [](int n) { return Row{{"PLU Code", n}, {"Price", 1.0}}; });
    lists({{-1, 1, items({{"3", "$abc"}})}});
    const std::string name = file("co.prg");
    try {
        changes.PrgFlFromTbl(name, true);
        ADD_FAILURE() << "sent";
    } catch (const EPrgConvertError &e) {
        EXPECT_EQ(e.PrgName, "PLU (Changes Only)");
        EXPECT_EQ(e.Row, 3);
        EXPECT_EQ(e.Column, "Price");
    }
    EXPECT_FALSE(plat::FileExists(name));

    lists({{-1, 1, items({{"3", "$0.99"}})}});
    db::Table &saleLists = prg("tEcrPrgSam5200PLUSale").OpenPrgTable();
    db::Table other;
    other.SetDatabaseName(saleLists.DatabaseName());
    other.SetTableName(saleLists.TableName());
    saleLists.Close();
    other.SetExclusive(true);
    other.Open();
    EXPECT_THROW(changes.PrgFlFromTbl(name, true), db::EDatabaseError);
    EXPECT_FALSE(plat::FileExists(name));
    other.Close();
    db::Table &scratch = changes.OpenPrgTable();
    EXPECT_EQ(scratch.RecordCount(), 0);
    scratch.Close();
    EXPECT_FALSE(changes.HasPendingSnt());
}

} // namespace
