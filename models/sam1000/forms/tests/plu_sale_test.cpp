/*
 * Drives the sale list form under a German default locale and checks what it stores and what the
 * changes-only PLU send makes of it. Both tests start from editor(), which fills the PLU table
 * with two rows and then opens one sale list whose period surrounds the present moment. They type
 * prices and click the form's buttons, then read the outcome from the logged messages, the grid,
 * the stored "List Items" field or the blocks of the file that sent() writes and reads back.
 */
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/tests/plu_sale_steps.h"
#include "models/sam1000/forms/plu_sale.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/string_grid.h"

namespace {

// The machine's locale is German; sale prices are still written in the
// system's fixed format, which the PLU send reads back.
class Sam1000SaleList : public Sam1000Forms {
protected:
    Sam1000SaleList()
    {
        // Taken before setDefault, since a default-constructed QLocale copies whatever default
        // holds at that moment.
        previousLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~Sam1000SaleList() override
    {
        // Both locales belong to the whole process, so leaving them German would change how later
        // tests read and write numbers.
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(previousLocale_);
    }
    void plus(double SecondPrice)
    {
        fill("tEcrPrgSam1000Plu", {{{"Number", 1}, {"Code", 4711}, {"Descriptor", "COFFEE"}, {"Price1", 1.25}},
                                   {{"Number", 2}, {"Code", 4712}, {"Descriptor", "TEA"}, {"Price1", SecondPrice}}});
    }
    TfrmEcrPrgSam1000PLUSale &editor()
    {
        plus(2.0);
        // One clock reading serves both dates, so the list has begun and not yet ended when the
        // form opens.
        const double now = plat::Now();
        return static_cast<TfrmEcrPrgSam1000PLUSale &>(openDetail(
            "tEcrPrgSam1000PluSale",
            {{{"List Num", 1}, {"List Name", "WEEK"}, {"List Begin Date", now - 1}, {"List End Date", now + 1}}}));
    }
    // The blocks the PLU changes-only send builds now.
    std::vector<std::string> sent()
    {
        tEcrPrg &co = prg("tEcrPrgSam1000PluCO");
        co.PrgFlFromTbl("C:\\plu.prg", true);
        return ReadBlockFile("C:\\plu.prg").Blocks;
    }

    QLocale previousLocale_;
};

TEST_F(Sam1000SaleList, AddPriceChangeAndRemoveWithTheirMessages)
{
    TfrmEcrPrgSam1000PLUSale &f = editor();
    EXPECT_EQ(f.findChild<QLineEdit *>("edtRegPrice")->text(), "$1.25");
    fftest::findFirst(f, "Code", "4712");
    // The decimal comma is refused even though the default locale is German, and nothing joins the
    // list.
    f.edtSalesPrice->setText("1,5");
    f.btnAdd->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"You have not entered a valid sale price."});
    dialogs_.clear();
    f.edtSalesPrice->setText("1.5");
    f.btnAdd->click();
    // The second click meets the PLU just added; the single logged message shows that the first
    // click raised none.
    f.btnAdd->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"This PLU is already in the sale list."});
    fftest::findFirst(f, "Code", "4711");
    f.edtSalesPrice->setText("0.99");
    f.btnAdd->click();
    EXPECT_EQ(f.sgItems->Cells(3, 1), "$1.50");
    f.sgItems->setRow(2);
    f.edtSalesPrice->setText("0.89");
    f.btnPriceChange->click();
    EXPECT_EQ(f.sgItems->Cells(3, 2), "$0.89");
    f.sgItems->setRow(1);
    f.btnRemove->click();
    f.btnOK->click();
    table_->First();
    // The stored text is a count, then code, descriptor, regular price and sale price, each ended
    // by CR LF. With TEA removed, only COFFEE is left, at its changed price of 0.89.
    EXPECT_EQ(table_->FieldByName("List Items").AsBytes(), "1\r\n4711\r\nCOFFEE\r\n$1.25\r\n$0.89\r\n");
}

// A list saved in the form is sent at its sale price: the PLU on sale goes
// out with 1.75 (BCD 01 75) in place of its 2.00.
TEST_F(Sam1000SaleList, ASavedListIsSentAtItsSalePrice)
{
    TfrmEcrPrgSam1000PLUSale &f = editor();
    fftest::findFirst(f, "Code", "4712");
    f.edtSalesPrice->setText("1.75");
    f.btnAdd->click();
    f.btnOK->click();
    const std::vector<std::string> blocks = sent();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_NE(blocks[0].find("TEA"), std::string::npos);
    EXPECT_EQ(blocks[0].find("COFFEE"), std::string::npos);
    // The explicit length is needed because the bytes begin with a zero, which would end a plain C
    // string at once.
    EXPECT_NE(blocks[0].find(std::string("\x00\x01\x75", 3)), std::string::npos);
    EXPECT_EQ(blocks[0].find(std::string("\x00\x02\x00\x00", 4)), std::string::npos);
}

} // namespace
