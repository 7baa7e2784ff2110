/*
 * Runs the sale list editor, where PLUs from the machine's program are picked into a list with a
 * sale price and a period. The tests search for a PLU, add, reprice or remove items in the grid,
 * then press OK or Next and read the list back from table_. Two rows matter at a time: the current
 * PLU, which Add uses, and the selected row of sgItems, which Price Change and Remove use. The
 * items are stored as text in one field, and SaleItemsText, ParseSaleItems and FindSalePrice are
 * used on that same format.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include "framework/sale_lists.h"
#include "models/sam5100/forms/plu_sale.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "models/sam5100/programs/sale_lists.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/text.h"

namespace {

// Opens the editor on a single list with three PLUs to pick from, and turns the item grid and the
// messages of a click into plain strings that can be compared whole.
class Sam5100PluSale : public Sam5100Forms {
protected:
    // The machine's PLUs, then the sale list Items opened in the editor.
    TfrmEcrPrgSam5100PLUSale &edit(const std::string &Items)
    {
        // The PLUs go in before the editor opens, since it shows the first of them, COLA at $2.50,
        // right away.
        fill("tEcrPrgSam5100PLU", {{{"PLU Number", 7}, {"Descriptor", "COLA"}, {"Price", 2.5}},
                                   {{"PLU Number", 12}, {"Descriptor", "TEA"}, {"Price", 1}},
                                   {{"PLU Number", 30}, {"Descriptor", "Iced Tea"}, {"Price", 1.5}}});
        return static_cast<TfrmEcrPrgSam5100PLUSale &>(open(
            "tEcrPrgSam5100PLUSale", {{{"List Num", 1}, {"List Name", "SPRING"}, {"List Items", Items},
                                       {"List Begin Date", plat::EncodeDate(2008, 2, 1)},
                                       {"List End Date", plat::EncodeDate(2008, 2, 2)}}}));
    }

    // The item grid's rows below its titles, cells joined by "|".
    static std::vector<std::string> items(const TfrmEcrPrgSam5100PLUSale &Form)
    {
        std::vector<std::string> rows;
        // Row 0 holds the titles. A list without items still has one empty row below them, which
        // comes out as "|||".
        for (int row = 1; row < Form.sgItems->RowCount(); ++row) {
            std::string text;
            for (int c = 0; c < 4; ++c)
                text += (c ? "|" : "") + Form.sgItems->Cells(c, row);
            rows.push_back(text);
        }
        return rows;
    }

    // The messages are cleared first, so the result belongs to this click alone and an empty one
    // means that nothing was said.
    std::vector<std::string> click(QPushButton *Button)
    {
        dialogs_.clear();
        Button->click();
        return dialogs_.messages();
    }

    static void type(QLineEdit *Edit, const char *Text) { Edit->setText(Text); }
};

using Messages = std::vector<std::string>;

TEST_F(Sam5100PluSale, PlusPickedIntoTheListAreStoredForTheSend)
{
    TfrmEcrPrgSam5100PLUSale &form = edit(SaleItemsText({{"12", "TEA", "$1.00", "$0.75"}}));
    EXPECT_EQ(items(form), (Messages{"12|TEA|$1.00|$0.75"}));
    EXPECT_EQ(form.sgItems->Cells(3, 0), "Sale Price");
    EXPECT_EQ(ui::fromQt(form.edtRegularPrice->text()), "$2.50");
    EXPECT_EQ(form.rgpSearchBy->Items(), (Messages{"PLU Number", "Descriptor"}));
    EXPECT_EQ(form.dtpBeginDate->date(), QDate(2008, 2, 1));

    EXPECT_EQ(click(form.btnFindFirst), Messages{"Searching value is blank"});
    EXPECT_EQ(dialogs_.calls().at(0).type, plat::MsgDlgType::Information);
    type(form.edtSearchValue, "12");
    EXPECT_EQ(click(form.btnFindFirst), Messages{});
    EXPECT_EQ(ui::fromQt(form.edtRegularPrice->text()), "$1.00");
    // A valid price, so that the refusal can come just from PLU 12 being in the list already.
    type(form.edtSalesPrice, "0.5");
    EXPECT_EQ(click(form.btnAdd), Messages{"This PLU is already in the sale list."});
    type(form.edtSearchValue, "99");
    EXPECT_EQ(click(form.btnFindFirst), Messages{"Item Not Found"});

    form.rgpSearchBy->setItemIndex(1);
    // Lower case finds COLA, so the descriptor search ignores case.
    type(form.edtSearchValue, "cola");
    EXPECT_EQ(click(form.btnFindFirst), Messages{});
    type(form.edtSalesPrice, "abc");
    EXPECT_EQ(click(form.btnAdd), Messages{"You have not entered a valid sale price."});
    type(form.edtSalesPrice, "1.5");
    EXPECT_EQ(click(form.btnAdd), Messages{});
    // The new item goes to the end, not into number order, and the typed 1.5 is shown as $1.50.
    EXPECT_EQ(items(form), (Messages{"12|TEA|$1.00|$0.75", "7|COLA|$2.50|$1.50"}));
    EXPECT_TRUE(form.edtSalesPrice->text().isEmpty());

    form.dbgPLUTitleClick(1);
    EXPECT_EQ(prg("tEcrPrgSam5100PLU").OpenPrgTable().IndexName(), "Name") << "the descriptor column's index";
    form.dbgPLUTitleClick(2);
    EXPECT_EQ(prg("tEcrPrgSam5100PLU").OpenPrgTable().IndexName(), "Name") << "the price has no index";
    form.dbgPLUTitleClick(0);
    EXPECT_EQ(prg("tEcrPrgSam5100PLU").OpenPrgTable().IndexName(), "");

    // Find Next looks for the text inside the descriptors of the rows after the current one.
    type(form.edtSearchValue, "tea");
    // The search starts after COLA, the current row: TEA is found first, then Iced Tea, which
    // holds the text in the middle. The third click finds nothing, as the search does not start
    // over at the top.
    EXPECT_EQ(click(form.btnFindNext), Messages{});
    EXPECT_EQ(ui::fromQt(form.edtRegularPrice->text()), "$1.00");
    EXPECT_EQ(click(form.btnFindNext), Messages{});
    EXPECT_EQ(ui::fromQt(form.edtRegularPrice->text()), "$1.50");
    EXPECT_EQ(click(form.btnFindNext), Messages{"Item not found"});

    // Selects TEA in the item grid. The current PLU is Iced Tea by now, so the changed row shows
    // that the new price goes to the selected item.
    form.sgItems->setRow(1);
    type(form.edtSalesPrice, ".5");
    EXPECT_EQ(click(form.btnPriceChange), Messages{});
    EXPECT_EQ(items(form), (Messages{"12|TEA|$1.00|$0.50", "7|COLA|$2.50|$1.50"}));

    // Date and time sit in separate controls but are stored as one value: the day plus a fraction
    // of it, 8:30 adding 8.5/24.
    form.dtpBeginDate->setDate(QDate(2008, 3, 1));
    form.dtpBeginTime->setTime(QTime(8, 30));
    form.dtpEndDate->setDate(QDate(2008, 3, 31));
    form.dtpEndTime->setTime(QTime(23, 0));
    form.btnOK->click();

    db::Table &lists = *table_;
    ASSERT_TRUE(lists.FindKey({1}));
    EXPECT_EQ(lists.FieldByName("List Begin Date").AsDateTime(),
              plat::EncodeDate(2008, 3, 1) + plat::EncodeTime(8, 30, 0, 0));
    // First the number of items, then four lines for each: number, descriptor, regular price and
    // sale price. Two items make nine lines.
    EXPECT_EQ(lists.FieldByName("List Items").AsBytes(),
              "2\r\n12\r\nTEA\r\n$1.00\r\n$0.50\r\n7\r\nCOLA\r\n$2.50\r\n$1.50\r\n");
    // This day lies in the March period just entered and outside the February one the list was
    // opened with, so a price found proves that the new dates were stored.
    const plat::TDateTime midMarch = plat::EncodeDate(2008, 3, 15);
    EXPECT_EQ(sam5100::FindSalePrice(lists, 7, midMarch), plat::Currency::FromUnits(150, 2));
    EXPECT_EQ(sam5100::FindSalePrice(lists, 12, midMarch), plat::Currency::FromUnits(50, 2));
    EXPECT_EQ(sam5100::FindSalePrice(lists, 30, midMarch), std::nullopt);
}

TEST_F(Sam5100PluSale, RemovingItemsMovesTheRestUpAndTheLastLeavesAnEmptyList)
{
    TfrmEcrPrgSam5100PLUSale &form =
        edit(SaleItemsText({{"7", "COLA", "$2.50", "$2.00"}, {"12", "TEA", "$1.00", "$0.75"}}));
    form.sgItems->setRow(1);
    click(form.btnRemove);
    EXPECT_EQ(items(form), (Messages{"12|TEA|$1.00|$0.75"}));
    // Row 1 again: TEA moved up into it when COLA was removed.
    form.sgItems->setRow(1);
    click(form.btnRemove);
    EXPECT_EQ(items(form), (Messages{"|||"}));

    type(form.edtSalesPrice, "2");
    EXPECT_EQ(click(form.btnPriceChange), Messages{"There are no PLUs in your sale to edit"});
    // The refused change leaves the typed price in the edit, whereas a successful Add empties it.
    EXPECT_EQ(ui::fromQt(form.edtSalesPrice->text()), "2");

    // Added to the emptied list, a PLU takes the first item row.
    type(form.edtSalesPrice, "2");
    click(form.btnAdd);
    EXPECT_EQ(items(form), (Messages{"7|COLA|$2.50|$2.00"}));
    form.sgItems->setRow(1);
    click(form.btnRemove);
    form.btnOK->click();
    ASSERT_TRUE(table_->FindKey({1}));
    // An emptied list is stored with its count of 0, not as an empty field, and parses back to no
    // items.
    EXPECT_EQ(table_->FieldByName("List Items").AsBytes(), "0\r\n");
    EXPECT_TRUE(ParseSaleItems(table_->FieldByName("List Items").AsBytes()).empty());
}

TEST_F(Sam5100PluSale, NextStoresTheListAndShowsTheNextOnesItems)
{
    TfrmEcrPrgSam5100PLUSale &form = edit(SaleItemsText({{"12", "TEA", "$1.00", "$0.75"}}));
    db::Table &lists = *table_;
    // The second list is added through the table behind the form's back. Append leaves it current,
    // so list 1 is found again and FormActivate() makes the form load that row.
    lists.Append();
    lists.FieldByName("List Num").SetAsInteger(2);
    lists.FieldByName("List Items").SetAsBytes(SaleItemsText({{"30", "Iced Tea", "$1.50", "$1.25"}}));
    lists.Post();
    ASSERT_TRUE(lists.FindKey({1}));
    form.FormActivate();
    EXPECT_EQ(form.findChild<QLineEdit *>("dbeListName")->maxLength(), 20) << "the field's size";

    // Adds COLA, the current PLU, to list 1 but does not press OK; the move by Next has to store
    // it.
    type(form.edtSalesPrice, "2");
    click(form.btnAdd);
    form.btnNext->click();
    EXPECT_EQ(lists.FieldByName("List Num").AsInteger(), 2);
    EXPECT_EQ(items(form), (Messages{"30|Iced Tea|$1.50|$1.25"}));
    ASSERT_TRUE(lists.FindKey({1}));
    // TEA from the start and the COLA just added.
    EXPECT_EQ(ParseSaleItems(lists.FieldByName("List Items").AsBytes()).size(), 2u);
    EXPECT_EQ(dialogs_.messages(), Messages{});
}

} // namespace
