// The SAM600 sale-list, look-up, stock and mix-and-match forms, headless
// through their named controls.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/tests/plu_sale_steps.h"
#include "models/sam600/forms/lookup_stock_mix.h"
#include "models/sam600/forms/plu_sale.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/string_grid.h"

namespace {

// A SAM600 machine of "3.4" whose PLU file holds a soup, a tea and a toast,
// at a fixed moment.
class Sam600PluSideForms : public Sam650Forms {
protected:
    Sam600PluSideForms() : clock_(plat::EncodeDate(2026, 12, 12) + plat::EncodeTime(10, 30, 0, 0))
    {
        previous_ = plat::setClock(&clock_);
        RegisterSam600Classes();
        RegisterSam600Forms();
        useModel("tEcrSam600V034");
        fill("tEcrPrgSam600Plu", {{{"Number", 1}, {"PLU Code", 101}, {"Description", "SOUP"}, {"Price 1", 1.25}},
                                  {{"Number", 2}, {"PLU Code", 102}, {"Description", "TEA"}, {"Price 1", 2.0}},
                                  {{"Number", 3}, {"PLU Code", 103}, {"Description", "TOAST"}, {"Price 1", 0.8}}});
    }
    ~Sam600PluSideForms() override { plat::setClock(previous_); }

    TfrmEcrPrgSam600PLUSale &saleEditor(const std::vector<Row> &Lists)
    {
        return static_cast<TfrmEcrPrgSam600PLUSale &>(open("tEcrPrgSam600PluSale", Lists, true));
    }
    // Replaces the text of an edit as the user types it.
    void type(const char *Edit, const char *Text)
    {
        auto *edit = control<QLineEdit>(Edit);
        edit->selectAll();
        QTest::keyClicks(edit, Text);
    }

    plat::ManualClock clock_;
    plat::Clock *previous_ = nullptr;
};

// Items are picked by PLU code from the SAM600 PLU file; a PLU already on
// the list and a price that is no number are refused, leaving the items.
TEST_F(Sam600PluSideForms, TheSaleListPicksPlusByCodeAndStoresFourLinesEach)
{
    TfrmEcrPrgSam600PLUSale &f = saleEditor({{{"List Num", 1}, {"List Name", "WEEK"}}});
    EXPECT_EQ(f.windowTitle().toStdString(), "PLU Sale");
    EXPECT_EQ(f.rgpSearchBy->Items(), (std::vector<std::string>{"Number", "PLU Code", "Description", "Group 1"}));
    EXPECT_EQ(f.edtRegularPrice->text(), "$1.25");
    fftest::findFirst(f, "PLU Code", "102");
    EXPECT_EQ(f.edtRegularPrice->text(), "$2.00");
    f.edtSalesPrice->setText("1.5");
    f.btnAdd->click();
    EXPECT_EQ(f.edtSalesPrice->text(), "");
    fftest::findFirst(f, "PLU Code", "101");
    f.edtSalesPrice->setText("0.99");
    f.btnAdd->click();

    fftest::findFirst(f, "PLU Code", "102");
    f.edtSalesPrice->setText("0.5");
    f.btnAdd->click();
    fftest::findFirst(f, "PLU Code", "103");
    f.edtSalesPrice->setText("cheap");
    f.btnAdd->click();
    EXPECT_EQ(dialogs_.messages(), (std::vector<std::string>{"This PLU is already in the sale list.",
                                                             "You have not entered a valid sale price."}));
    EXPECT_EQ(f.sgItems->RowCount(), 3);

    f.btnOK->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("List Items").AsBytes(),
              "2\r\n102\r\nTEA\r\n$2.00\r\n$1.50\r\n101\r\nSOUP\r\n$1.25\r\n$0.99\r\n");
}

// Removing the only item empties it and keeps its row; the list is then
// stored as no items. The pickers' date and time make each end.
TEST_F(Sam600PluSideForms, TheSaleListStoresItsEndsAndAnEmptyList)
{
    TfrmEcrPrgSam600PLUSale &f =
        saleEditor({{{"List Num", 1}, {"List Items", std::string("1\r\n103\r\nTOAST\r\n$0.80\r\n$0.50\r\n")}}});
    EXPECT_EQ(f.sgItems->Cells(0, 1), "103");
    f.sgItems->setRow(1);
    f.btnRemove->click();
    EXPECT_EQ(f.sgItems->RowCount(), 2);
    EXPECT_EQ(f.sgItems->Cells(1, 1), "");
    f.dtpBeginDate->setDate(QDate(2027, 3, 1));
    f.dtpBeginTime->setTime(QTime(8, 0));
    f.dtpEndDate->setDate(QDate(2027, 3, 31));
    f.dtpEndTime->setTime(QTime(20, 30));
    f.btnOK->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("List Items").AsBytes(), "0\r\n");
    EXPECT_EQ(table_->FieldByName("List Begin Date").AsDateTime(),
              plat::EncodeDate(2027, 3, 1) + plat::EncodeTime(8, 0, 0, 0));
    EXPECT_EQ(table_->FieldByName("List End Date").AsDateTime(),
              plat::EncodeDate(2027, 3, 31) + plat::EncodeTime(20, 30, 0, 0));
}

// Next stores the list's items before it shows the next list's.
TEST_F(Sam600PluSideForms, TheSaleListStoresItsItemsWhenWalkingToTheNextList)
{
    const std::string toast = "1\r\n103\r\nTOAST\r\n$0.80\r\n$0.50\r\n";
    TfrmEcrPrgSam600PLUSale &f = saleEditor({{{"List Num", 1}}, {{"List Num", 2}, {"List Items", toast}}});
    fftest::findFirst(f, "PLU Code", "101");
    f.edtSalesPrice->setText("1");
    f.btnAdd->click();
    f.btnNext->click();
    EXPECT_EQ(table_->FieldByName("List Num").AsInteger(), 2);
    EXPECT_EQ(f.sgItems->Cells(0, 1), "103");
    EXPECT_EQ(f.sgItems->Cells(3, 1), "$0.50");
    table_->First();
    EXPECT_EQ(table_->FieldByName("List Items").AsBytes(), "1\r\n101\r\nSOUP\r\n$1.25\r\n$1.00\r\n");
}

// Find Next matches in capitals, from the PLU after the current one.
TEST_F(Sam600PluSideForms, TheSaleListFindsTheNextPluContainingTheText)
{
    TfrmEcrPrgSam600PLUSale &f = saleEditor({{{"List Num", 1}}});
    f.rgpSearchBy->setItemIndex(fftest::searchItem(f, "Description"));
    f.edtSearchValue->setText("o");
    f.btnFindNext->click();
    EXPECT_EQ(f.edtRegularPrice->text(), "$0.80");
    f.btnFindNext->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Item not found"});
    f.edtSearchValue->setText("");
    f.btnFindFirst->click();
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back(), "Searching value is blank");
}

// What the form stores is what the SAM600 PLU send reads: a list active now
// puts its PLU, unchanged itself, into the changes-only file at the sale price.
TEST_F(Sam600PluSideForms, ASavedSaleListIsSentOnTheNextChangesOnlyBuild)
{
    TfrmEcrPrgSam600PLUSale &f = saleEditor({{{"List Num", 1}}});
    fftest::activeNow(f);
    fftest::findFirst(f, "PLU Code", "102");
    f.edtSalesPrice->setText("0.99");
    f.btnAdd->click();
    f.btnOK->click();

    prg("tEcrPrgSam600PluCO").PrgFlFromTbl("C:\\co.prg", true);
    const TBlockFileData data = ReadBlockFile("C:\\co.prg");
    ASSERT_EQ(data.Blocks.size(), 1u);
    const std::string &block = data.Blocks[0];
    ASSERT_EQ(block.size(), 2u + 58);
    EXPECT_EQ(block[2 + 4], char(102));
    EXPECT_EQ(block.substr(2 + 38, 4), std::string("\x63\x00\x00\x00", 4));
}

// Unknown codes are reported once and kept; a code the user types that
// names no PLU becomes 0. The PLU program's own table is left as it was.
TEST_F(Sam600PluSideForms, TheLookupWarnsOfUnknownPlusAndClearsOnlyTypedOnes)
{
    db::Table &plus = prg("tEcrPrgSam600Plu").OpenPrgTable();
    const std::string index = plus.IndexName();
    auto &f = static_cast<TfrmEcrPrgSam600PLULookup &>(open(
        "tEcrPrgSam600PLULookUp", {{{"Number", 1}, {"PLU Code 1", 102}, {"PLU Code 2", 77}, {"PLU Code 3", 0}}}, true));
    EXPECT_EQ(f.windowTitle().toStdString(), "PLU LookUp");
    EXPECT_EQ(control<QLabel>("lblDesc1")->text(), "TEA");
    EXPECT_EQ(control<QLabel>("lblDesc2")->text(), "Invalid PLU");
    EXPECT_EQ(control<QLabel>("lblDesc3")->text(), "");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Invalid PLU"});

    dialogs_.clear();
    f.CodeExit(1);  // left untouched: kept
    type("edtCode3", "101");
    f.CodeExit(2);
    type("edtCode4", "88");
    f.CodeExit(3);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Invalid PLU"});
    EXPECT_EQ(control<QLabel>("lblDesc3")->text(), "SOUP");
    EXPECT_EQ(control<QLineEdit>("edtCode4")->text(), "0");
    EXPECT_EQ(control<QLabel>("lblDesc4")->text(), "");

    f.btnOK->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("PLU Code 2").AsFloat(), 77);
    EXPECT_EQ(table_->FieldByName("PLU Code 3").AsFloat(), 101);
    EXPECT_EQ(table_->FieldByName("PLU Code 4").AsFloat(), 0);
    EXPECT_EQ(plus.IndexName(), index);
}

// The stock row's PLU is described from the SAM600 PLU file, also while the
// code is typed; the total is capped on leaving and refused above it on OK.
TEST_F(Sam600PluSideForms, TheStockFormDescribesThePluAndCapsTheTotal)
{
    auto &f = static_cast<TfrmEcrPrgSam600Stk &>(
        open("tEcrPrgSam600Stk", {{{"Number", 2}, {"Code", 102}, {"Total", 5}}}, true));
    auto *description = control<QLabel>("lblDesc1");
    EXPECT_EQ(description->text(), "TEA");
    auto *code = control<QLineEdit>("DBEdit2");
    code->clear();
    QTest::keyClicks(code, "103");
    EXPECT_EQ(description->text(), "TOAST");
    QTest::keyClick(code, Qt::Key_9);
    EXPECT_EQ(description->text(), "");

    auto *total = control<QLineEdit>("DBEdit3");
    TypeText(total, "12345");
    f.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value is 9999.99"});
    EXPECT_EQ(total->text(), "9999.99");
    dialogs_.clear();
    TypeText(total, "10000");
    f.btnOKClick(f.btnOK);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Total can;t be greater than 9999.99"});
    TypeText(total, "9999.99");
    f.btnOKClick(f.btnOK);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Code").AsFloat(), 1039);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Total").AsFloat(), 9999.99);
}

// The mix-and-match edits show every value the record holds and store what
// is typed.
TEST_F(Sam600PluSideForms, TheMixAndMatchFormEditsItsRow)
{
    auto &f = static_cast<TFrmEcrPrgSam600MixMatch &>(open(
        "tEcrPrgSam600MixMatch", {{{"Number", 4}, {"Description", "3 FOR 2"}, {"Count", 255}, {"Amount", 655.35}}},
        true));
    EXPECT_EQ(f.windowTitle().toStdString(), "Mix & Match");
    EXPECT_EQ(control<QLineEdit>("edtCount")->text(), "255");
    EXPECT_EQ(control<QLineEdit>("edtAmount")->text(), "655.35");
    type("edtDescription", "2 FOR 1");
    type("edtCount", "2");
    type("edtAmount", "2.5");
    f.btnOK->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "2 FOR 1");
    EXPECT_EQ(table_->FieldByName("Count").AsInteger(), 2);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Amount").AsFloat(), 2.5);
}

} // namespace
