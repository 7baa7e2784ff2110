/*
 * Takes a sale list from picking PLUs in the editor to the stored item text, and on to the bytes
 * of a changes-only program file. A PLU is found by its code, a sale price is typed and Add puts
 * it on the list. OK writes the list to the table, which has to happen before the build can send
 * it.
 */
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/tests/plu_sale_steps.h"
#include "models/sam650/forms/plu_sale.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/string_grid.h"

namespace {

// The SAM650 sale-list editor is the families' shared one on the SAM650
// PLU columns: items by PLU code, descriptions and first prices.
class Sam650SaleList : public Sam650Forms {
protected:
    TfrmEcrPrgSam650PLUSale &editor(const std::vector<Row> &Lists)
    {
        fill("tEcrPrgSam650Plu", {{{"Number", 1}, {"PLU Code", 101}, {"Description", "SOUP"}, {"Price 1", 1.25}},
                                  {{"Number", 2}, {"PLU Code", 102}, {"Description", "TEA"}, {"Price 1", 2.0}}});
        return static_cast<TfrmEcrPrgSam650PLUSale &>(open("tEcrPrgSam650PluSale", Lists, true));
    }
};

TEST_F(Sam650SaleList, ItemsArePickedByPluCodeAndStoredFourLinesEach)
{
    TfrmEcrPrgSam650PLUSale &f = editor({{{"List Num", 1}, {"List Name", "WEEK"}}});
    EXPECT_EQ(f.edtRegularPrice->text(), "$1.25");
    fftest::findFirst(f, "PLU Code", "102");
    EXPECT_EQ(f.edtRegularPrice->text(), "$2.00");
    f.edtSalesPrice->setText("1.5");
    f.btnAdd->click();
    fftest::findFirst(f, "PLU Code", "101");
    f.edtSalesPrice->setText("0.99");
    f.btnAdd->click();
    EXPECT_EQ(f.sgItems->Cells(1, 2), "SOUP");
    f.btnOK->click();
    table_->First();
    // The first line is the item count. Each item then takes four lines: code, description,
    // regular price and sale price, with prices kept as text, so a typed 1.5 is stored as $1.50.
    EXPECT_EQ(table_->FieldByName("List Items").AsBytes(),
              "2\r\n102\r\nTEA\r\n$2.00\r\n$1.50\r\n101\r\nSOUP\r\n$1.25\r\n$0.99\r\n");
}

TEST_F(Sam650SaleList, ASavedListIsSentOnTheNextChangesOnlyBuild)
{
    TfrmEcrPrgSam650PLUSale &f = editor({{{"List Num", 1}}});
    fftest::activeNow(f);
    fftest::findFirst(f, "PLU Code", "102");
    f.edtSalesPrice->setText("0.99");
    f.btnAdd->click();
    f.btnOK->click();

    prg("tEcrPrgSam650PluCO").PrgFlFromTbl("C:\\co.prg", true);
    const TBlockFileData data = ReadBlockFile("C:\\co.prg");
    ASSERT_EQ(data.Blocks.size(), 1u);
    // Only the PLU on the list goes out (none changed), at its sale price.
    const std::string &block = data.Blocks[0];
    // Two bytes come before a single record of 57 bytes, so offsets into the record are written as
    // 2 plus the position.
    ASSERT_EQ(block.size(), 2u + 57);
    EXPECT_EQ(block[2 + 4], char(102));
    // The price is in cents, four bytes with the lowest first: 0.99 is 99, or hex 63. The regular
    // 2.00 would start with hex C8.
    EXPECT_EQ(block.substr(2 + 37, 4), std::string("\x63\x00\x00\x00", 4));
}

} // namespace
