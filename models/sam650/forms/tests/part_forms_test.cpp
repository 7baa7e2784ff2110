/*
 * Checks the smaller Sam650 forms: PLU lookup, tare, miscellaneous, NLU, date and time,
 * communication port, descriptor grids, logo and macro. Each test opens a form through the fixture
 * on given rows, changes it through its controls or grid, and then compares the messages collected
 * in dialogs_ and the row read back from table_. Lookup tables have to be filled before the form
 * opens, because descriptions are expected right after opening. Where limits or slot counts differ
 * by firmware, a table of cases selects the model first.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include "models/sam650/forms/macro_form.h"
#include "models/sam650/forms/part_forms.h"
#include "models/sam650/forms/port_forms.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/radio_group.h"

namespace {

using Sam650PartForms = Sam650Forms;

TEST_F(Sam650PartForms, ThePluLookupShowsDescriptionsAndKeepsCodesThePluTableLacks)
{
    // lblDesc[0] belongs to "PLU Code 1", and so on. Code 11 is found and gives "TEA", 77 is not
    // in the PLU table and gives "Invalid PLU", and the third code is unset and gives an empty
    // label. An unknown code brings no message box, and OK keeps it.
    fill("tEcrPrgSam650Plu", {{{"Number", 1}, {"PLU Code", 11}, {"Description", "TEA"}}});
    auto &f = static_cast<TfrmEcrPrgSam650PLULookup &>(
        open("tEcrPrgSam650PLULookUp45", {{{"Number", 1}, {"PLU Code 1", 11}, {"PLU Code 2", 77}}}, true));
    EXPECT_EQ(f.lblDesc[0]->text(), "TEA");
    EXPECT_EQ(f.lblDesc[1]->text(), "Invalid PLU");
    EXPECT_EQ(f.lblDesc[2]->text(), "");
    EXPECT_TRUE(dialogs_.messages().empty());
    f.findChild<QPushButton *>("btnOK")->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("PLU Code 2").AsFloat(), 77);
}

TEST_F(Sam650PartForms, LimitsOfTareMiscellaneousAndTheNluDescription)
{
    // dialogs_ is not cleared between the three forms, so the check at the end sees their messages
    // in order: one from the tare form, two from the miscellaneous form and none from the NLU
    // form.
    auto &tare = static_cast<TfmEcrPrgSam650Tare &>(open("tEcrPrgSam650TareWt", {{{"Number", 1}}}, true));
    TypeText(tare.findChild<QLineEdit *>("edtWeight"), "12");
    tare.Validate();
    EXPECT_DOUBLE_EQ(table_->FieldByName("Tare Weight").AsFloat(), 9.999);
    delete form_.data();

    auto &misc = static_cast<TfrmEcrPrgSam650Misc &>(open("tEcrPrgSam650Misc43", {}));
    TypeText(misc.findChild<QLineEdit *>("edtDrawerLimit"), "1000000");
    TypeText(misc.findChild<QLineEdit *>("edtCheckChange"), "2000000");
    // A single call handles both edits here: each is cut to 999999.99 and each adds its own
    // message.
    misc.Validate();
    EXPECT_DOUBLE_EQ(table_->FieldByName("Drawer Limit").AsFloat(), 999999.99);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Check Change").AsFloat(), 999999.99);
    delete form_.data();

    fill("tEcrPrgSam650Plu", {{{"Number", 1}, {"PLU Code", 11}, {"Description", "TEA"}}});
    auto &nlu = static_cast<TfrmEcrPrgSam650NLU &>(open("tEcrPrgSam650NLU", {{{"Number", 3}, {"PLU Code", 11}}}, true));
    // The description is found by PLU code, not by row number: the NLU row is number 3, the PLU
    // row number 1, and both hold code 11.
    EXPECT_EQ(nlu.lblDesc1->text(), "TEA");
    EXPECT_EQ(dialogs_.messages(), (std::vector<std::string>{"Max Value is 9.999", "Max Value is 999999.99",
                                                             "Max Value is 999999.99"}));
}

// The register's clock is set to the minute: the time edit shows and
// stores no seconds.
TEST_F(Sam650PartForms, TheDateFormChoosesWhichTimeASendCarries)
{
    auto &f = static_cast<TfrmEcrPrgSam650DateTime &>(
        open("tEcrPrgSam650DtTm45", {{{"Date", plat::EncodeDate(2004, 5, 6)}, {"Computer", 0}}}));
    EXPECT_EQ(f.dtpDate->date(), QDate(2004, 5, 6));
    EXPECT_EQ(f.rgSend->ItemIndex(), 0);
    // With "Computer" at 0 the first choice is selected and the computer's date edit is disabled.
    EXPECT_FALSE(f.dtpCompDate->isEnabled());
    f.dtpDate->setDate(QDate(2006, 7, 8));
    EXPECT_EQ(f.dtpTime->displayFormat(), QStringLiteral("h:mm AP"));
    f.dtpTime->setTime(QTime(9, 15, 42));
    f.rgSend->setItemIndex(1);
    f.findChild<QPushButton *>("btnOK")->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("Computer").AsInteger(), 1);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Date").AsDateTime(), plat::EncodeDate(2006, 7, 8));
    // 9:15:42 was set, but 9:15:00 is stored. The tolerance only takes up floating-point rounding;
    // the 42 seconds would be far outside it.
    EXPECT_NEAR(table_->FieldByName("Time").AsDateTime(), plat::EncodeTime(9, 15, 0, 0), 1e-9);
}

} // namespace

namespace {

TEST_F(Sam650PartForms, PortListsStandForTheirIndexAndTheFirstLineOverItsLimitIsClamped)
{
    // The fields hold list indexes: 4 shows "19,200" and 11 shows "PDC". Printer type 30 has no
    // item, so nothing is selected, and OK leaves the 30 in the table.
    auto &f = static_cast<TfrmEcrPrgSam650ComOptPort &>(
        open("tEcrPrgSam650ComOptPort243", {{{"Baud Rate", 4}, {"Device Function", 11}, {"Printer Type", 30}}}));
    EXPECT_EQ(f.findChild<QComboBox *>("cbxBaud")->currentText(), "19,200");
    EXPECT_EQ(f.findChild<QComboBox *>("cbxFunc")->currentText(), "PDC");
    EXPECT_EQ(f.findChild<QComboBox *>("cbxPrinter")->currentIndex(), -1);
    f.findChild<QComboBox *>("cbxParity")->setCurrentIndex(2);
    TypeText(f.findChild<QLineEdit *>("edtEndingFeedingLine"), "25");
    TypeText(f.findChild<QLineEdit *>("edtPrintLine"), "60");
    // Two line edits were filled, yet this call brings one message, for the ending feeding line:
    // its 25 becomes 20.
    f.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value is 20"});
    f.findChild<QPushButton *>("btnOK")->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("Ending Feeding Line").AsInteger(), 20);
    EXPECT_EQ(table_->FieldByName("Parity").AsInteger(), 2);
    EXPECT_EQ(table_->FieldByName("Printer Type").AsInteger(), 30);
}

} // namespace

namespace {

// The financial and cashier descriptors of a firmware's record: the grid
// takes the number of its last slot and refuses the one after it, the row
// keeping its number.
TEST_F(Sam650PartForms, TheDescriptorGridsTakeTheNumbersOfTheFirmwaresSlots)
{
    // The last slot depends on model and program class together: the same tEcrPrgSam650FnclDesc
    // ends at 74 under V045 and at 82 under V055.
    const struct {
        const char *rom, *cls;
        int last;
    } cases[] = {{"tEcrSam650V045", "tEcrPrgSam650FnclDesc", 74},
                 {"tEcrSam650V055", "tEcrPrgSam650FnclDesc", 82},
                 {"tEcrSam650V016", "tEcrPrgSam650CshrDesc", 52},
                 {"tEcrSam650V045", "tEcrPrgSam650CshrDesc", 68}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.rom) + " " + c.cls);
        useModel(c.rom);
        TFrmEcrPrgMnt &f = open(c.cls, {{{"Number", 1}, {"Descriptor", "CASH"}}});
        auto *grid = f.findChild<ui::DBGrid *>("DBGrid1");
        ASSERT_NE(grid, nullptr);
        const QModelIndex number = grid->gridModel()->index(0, grid->ColumnOf("Number"));
        // The number past the end comes first, while the row still holds 1, so a refusal can be
        // seen by that 1 remaining. For last 74, 75 is refused and 74 is then stored.
        for (const int typed : {c.last + 1, c.last}) {
            const bool refused = typed > c.last;
            dialogs_.clear();
            grid->gridModel()->setData(number, QString::number(typed), Qt::EditRole);
            // CheckBrowseMode posts the pending edit, which is where the number is checked. It
            // runs inside guarded because the refusal is expected as a message in dialogs_, not as
            // an exception ending the test.
            ui::guarded([&] { table_->CheckBrowseMode(); });
            table_->First();
            EXPECT_EQ(dialogs_.messages(),
                      refused ? std::vector<std::string>{"Number must be between 1 and " + std::to_string(c.last)}
                              : std::vector<std::string>{});
            EXPECT_EQ(table_->FieldByName("Number").AsInteger(), refused ? 1 : c.last);
        }
    }
}

TEST_F(Sam650PartForms, TheLogoLinesAreAsLongAsTheFirmwaresLine)
{
    // width is the longest text a logo line may take: 32 characters for the Sam650 class and 26
    // for the Sam655 class.
    const struct {
        const char *rom, *cls;
        int width;
    } cases[] = {{"tEcrSam650V081", "tEcrPrgSam650Logo", 32}, {"tEcrSam655V012", "tEcrPrgSam655Logo", 26}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        useModel(c.rom);
        TFrmEcrPrgMnt &f = open(c.cls, {});
        EXPECT_EQ(f.findChild<QLineEdit *>("DBEdit18"), nullptr);
        auto *endorse10 = f.findChild<QLineEdit *>("DBEdit23");
        ASSERT_NE(endorse10, nullptr);
        EXPECT_EQ(endorse10->maxLength(), c.width);
        endorse10->setText("THANK YOU");
        // setText does not emit textEdited, so the signal is sent by hand to make the change count
        // as typed.
        emit endorse10->textEdited("THANK YOU");
        f.findChild<QPushButton *>("btnOK")->click();
        table_->First();
        EXPECT_EQ(table_->FieldByName("Endorse Desc 10").AsString(), "THANK YOU");
        delete form_.data();
    }
}

} // namespace

namespace {

TEST_F(Sam650PartForms, MacroStepsShowTenAtATimeAsCodeAndName)
{
    EXPECT_EQ(Sam650MacroKeyNames(false).size(), 188u);
    EXPECT_EQ(Sam650MacroKeyNames(true).size(), 192u);
    EXPECT_EQ(Sam650MacroKeyNames(false)[102], "Cash");
    EXPECT_EQ(Sam650MacroKeyNames(false)[181], "Validation");
    // inactive is the index of "Inactive", the last entry: 187 and 191 are one below the list
    // sizes 188 and 192 checked above.
    const struct {
        const char *rom, *cls;
        int inactive;
    } cases[] = {{"tEcrSam650V045", "tEcrPrgSam650Macro", 187}, {"tEcrSam650V081", "tEcrPrgSam650Macro56", 191}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        useModel(c.rom);
        auto &f = static_cast<TfrmEcrPrgSam650Macro &>(open(c.cls, {{{"Number", 1}, {"Key Code 12", 102}}}, true));
        // Pages count from 0, ten steps each, so slot i of page 1 is key 10 + i + 1: slot 1 shows
        // "Key Code 12" and slot 2 shows "Key Code 13".
        f.ShowPage(1);
        EXPECT_EQ(f.Labels[0]->text(), "Key 11");
        EXPECT_EQ(f.Labels[9]->text(), "Key 20");
        EXPECT_EQ(f.cbxNum[1]->currentText(), "102");
        EXPECT_EQ(f.cbxStr[1]->currentText(), "Cash");
        // The code list and the name list of a slot move together: choosing a name selects the
        // matching code, and OK stores that code.
        f.cbxStr[2]->setCurrentText("Inactive");
        EXPECT_EQ(f.cbxNum[2]->currentIndex(), c.inactive);
        f.findChild<QPushButton *>("btnOK")->click();
        table_->First();
        EXPECT_EQ(table_->FieldByName("Key Code 12").AsInteger(), 102);
        EXPECT_EQ(table_->FieldByName("Key Code 13").AsInteger(), c.inactive);
        // The step after the changed one was never set and reads 0, so OK does not spread a choice
        // to its neighbours.
        EXPECT_EQ(table_->FieldByName("Key Code 14").AsInteger(), 0);
        delete form_.data();
    }
}

} // namespace
