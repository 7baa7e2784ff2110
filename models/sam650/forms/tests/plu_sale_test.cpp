#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/sale_lists.h"
#include "models/sam650/forms/plu_sale.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_date_time_edit.h"

namespace {

class Sam650SaleList : public Sam650Forms {
protected:
    TfrmEcrPrgSam650PLUSale &editor(const std::vector<Row> &Lists)
    {
        fill("tEcrPrgSam650Plu", {{{"Number", 1}, {"PLU Code", 101}, {"Description", "SOUP"}, {"Price 1", 1.25}},
                                  {{"Number", 2}, {"PLU Code", 102}, {"Description", "TEA"}, {"Price 1", 2.0}},
                                  {{"Number", 3}, {"PLU Code", 103}, {"Description", "Green TEA"}, {"Price 1", 3.0}}});
        return static_cast<TfrmEcrPrgSam650PLUSale &>(open("tEcrPrgSam650PluSale", Lists, true));
    }
    // Moves the PLU grid to the PLU of the code through the search.
    void pick(TfrmEcrPrgSam650PLUSale &F, const char *Code)
    {
        F.cbxSearchBy->setCurrentText("PLU Code");
        F.edtSearch->setText(Code);
        F.btnSearch->click();
    }
    static std::string cell(const TfrmEcrPrgSam650PLUSale &F, int Row, int Col)
    {
        const QTableWidgetItem *item = F.grdItems->item(Row, Col);
        return item ? item->text().toStdString() : "";
    }
};

TEST_F(Sam650SaleList, ItemsArePickedPricedAndStoredFourLinesEach)
{
    TfrmEcrPrgSam650PLUSale &f = editor({{{"List Num", 1}, {"List Name", "WEEK"}}});
    EXPECT_EQ(f.grdItems->rowCount(), 1);
    EXPECT_EQ(f.edtRegPrice->text(), "$1.25");
    pick(f, "102");
    EXPECT_EQ(f.edtRegPrice->text(), "$2.00");
    f.edtSalePrice->setText("abc");
    f.btnAdd->click();
    f.edtSalePrice->setText("1.5");
    f.btnAdd->click();
    f.edtSalePrice->setText("1");
    f.btnAdd->click();
    EXPECT_EQ(dialogs_.messages(), (std::vector<std::string>{"You have not entered a valid sale price.",
                                                             "This PLU is already in the sale list."}));
    EXPECT_EQ(f.grdItems->rowCount(), 1);
    EXPECT_EQ(cell(f, 0, 3), "$1.50");
    pick(f, "101");
    f.edtSalePrice->setText("0.99");
    f.btnAdd->click();
    pick(f, "103");
    f.edtSalePrice->setText("2");
    f.btnAdd->click();
    ASSERT_EQ(f.grdItems->rowCount(), 3);
    f.grdItems->setCurrentCell(2, 0);
    f.btnDelete->click();
    f.grdItems->setCurrentCell(0, 0);
    f.edtSalePrice->setText("1.1");
    f.btnPriceChange->click();
    f.btnOK->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("List Items").AsBytes(),
              "2\r\n102\r\nTEA\r\n$2.00\r\n$1.10\r\n101\r\nSOUP\r\n$1.25\r\n$0.99\r\n");
}

TEST_F(Sam650SaleList, RemovingTheLastItemEmptiesItsRow)
{
    TfrmEcrPrgSam650PLUSale &f = editor({{{"List Num", 1}, {"List Items", db::Value::Bytes("1\r\n101\r\nSOUP\r\n$1.25\r\n$1.00\r\n")}}});
    EXPECT_EQ(cell(f, 0, 1), "SOUP");
    f.btnDelete->click();
    EXPECT_EQ(f.grdItems->rowCount(), 1);
    EXPECT_EQ(cell(f, 0, 0), "");
    f.edtSalePrice->setText("1");
    f.btnPriceChange->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"There are no PLUs in your sale to edit"});
    f.btnOK->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("List Items").AsBytes(), "0\r\n");
}

TEST_F(Sam650SaleList, TheSearchFindsFirstAndNext)
{
    TfrmEcrPrgSam650PLUSale &f = editor({{{"List Num", 1}}});
    f.btnSearch->click();
    f.btnSearchNext->click();
    f.cbxSearchBy->setCurrentText("Description");
    f.edtSearch->setText("tea");
    f.btnSearch->click();
    EXPECT_EQ(f.edtRegPrice->text(), "$2.00");
    f.btnSearchNext->click();
    EXPECT_EQ(f.edtRegPrice->text(), "$3.00");
    f.btnSearchNext->click();
    f.edtSearch->setText("coffee");
    f.btnSearch->click();
    EXPECT_EQ(dialogs_.messages(), (std::vector<std::string>{"Searching value is blank", "Searching value is blank",
                                                             "Item not found", "Item Not Found"}));
    EXPECT_EQ(f.edtRegPrice->text(), "$3.00");
}

TEST_F(Sam650SaleList, ASavedListIsSentOnTheNextChangesOnlyBuild)
{
    TfrmEcrPrgSam650PLUSale &f = editor({{{"List Num", 1}}});
    const plat::TDateTime now = plat::Now();
    const QDateTime begin = ui::toQDateTime(now - 1), end = ui::toQDateTime(now + 1);
    f.dtpBeginDate->setDate(begin.date());
    f.dtpBeginTime->setTime(begin.time());
    f.dtpEndDate->setDate(end.date());
    f.dtpEndTime->setTime(end.time());
    pick(f, "102");
    f.edtSalePrice->setText("0.99");
    f.btnAdd->click();
    f.btnOK->click();

    const std::string file = "C:\\co.prg";
    prg("tEcrPrgSam650PluCO").PrgFlFromTbl(file, true);
    const TBlockFileData data = ReadBlockFile(file);
    ASSERT_EQ(data.Blocks.size(), 1u);
    // Only the PLU on the list goes out (none changed), at its sale price.
    const std::string &block = data.Blocks[0];
    ASSERT_EQ(block.size(), 2u + 57);
    EXPECT_EQ(block[2 + 4], char(102));
    EXPECT_EQ(block.substr(2 + 37, 4), std::string("\x63\x00\x00\x00", 4));
}

} // namespace
