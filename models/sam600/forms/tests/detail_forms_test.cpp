// The SAM600 detail forms, headless through their named controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/ecr_prg.h"
#include "models/sam600/forms/comm_options.h"
#include "models/sam600/forms/detail_forms.h"
#include "models/sam600/forms/print_options.h"
#include "models/sam600/forms/sys_options.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_edit.h"

namespace {

// A SAM600 machine of "3.4" under the SAM650 forms fixture.
class Sam600DetailForms : public Sam650Forms {
protected:
    // The classes and forms are registered before a model is chosen by name. Tests of other
    // firmware call useModel again and replace the "3.4" machine set here.
    Sam600DetailForms()
    {
        RegisterSam600Classes();
        RegisterSam600Forms();
        useModel("tEcrSam600V034");
    }
};

// The group's three numbers are corrected to 0 when left out of range,
// the first failure only; the four ports and their serial flags are shown.
TEST_F(Sam600DetailForms, TheGroupFormKeepsItsNumbersInRange)
{
    auto &form = static_cast<TfrmEcrPrgSam600Grp &>(
        open("tEcrPrgSam600Grp", {{{"Number", 1}, {"KV Color", 2}, {"KP Port 4 Ser", true}}}, true));
    // The row gives no age verification value, yet the edit shows: its visibility does not hang on
    // stored data.
    EXPECT_TRUE(control<QLineEdit>("dbeAgeVerification")->isVisibleTo(&form));
    EXPECT_TRUE(control<QCheckBox>("chkKPPort4Ser")->isChecked());
    ASSERT_NE(control<QCheckBox>("chkKPPort3"), nullptr);
    // A null message marks a value that must be accepted. The refused values lie just above their
    // limits, 9 over 8 and 6 over 5, and the final 5 is the limit itself.
    const struct {
        const char *edit, *column, *text;
        const char *message;
    } cases[] = {
        {"dbeKVColor", "KV Color", "9", "Valid Values are 0-8"},
        {"dbeKVGroupNum", "KV Group Num", "9", "Valid Values are 0-8"},
        {"dbeAgeVerification", "Age Verification", "6", "Valid Values are 0-5"},
        {"dbeAgeVerification", "Age Verification", "5", nullptr},
    };
    // The cases share one form. Each expects its own message alone, so an edit corrected in an
    // earlier pass must not fail again in a later one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        dialogs_.clear();
        control<QLineEdit>(c.edit)->setText(c.text);
        // Called directly, because setting the text from code does not move the focus out of the
        // edit.
        form.Validate();
        if (c.message) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(table_->FieldByName(c.column).AsInteger(), 0);
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
        }
    }
}

// One port at a time; each choice is stored into the shown port's row at once.
TEST_F(Sam600DetailForms, TheCommOptionsFormEditsThePortChosen)
{
    // Only port 3 holds a printer type and retry time, so showing the wrong row would be noticed
    // at once. Port 1 holds 2 as its receipt printer, a value that is neither of the two the check
    // box writes.
    std::vector<Row> ports;
    for (int n = 1; n <= 4; ++n)
        ports.push_back({{"Number", n}, {"Printer Type", n == 3 ? 16 : 0}, {"Retry Time", n == 3 ? 99 : 0},
                         {"Receipt Printer", n == 1 ? 2 : 0}, {"Device Function", 0}});
    auto &form = static_cast<TFrmEcrPrgSam600ComOpt &>(open("tEcrPrgSam600ComOpt", ports));
    // A stored 2 leaves the box clear; ticking it stores 1 and clearing it stores 0, as the clicks
    // below show.
    EXPECT_FALSE(form.chkPrinter->isChecked());
    EXPECT_FALSE(form.cbDevice->isEnabled());
    // The list counts from 0 and the ports from 1, so index 2 is port 3.
    form.cbPort->setCurrentIndex(2);
    EXPECT_EQ(form.cbPrinter->currentIndex(), 16);
    EXPECT_EQ(form.edtRetry->text(), "99");
    form.cbPrinter->setCurrentIndex(5);
    form.cbGuest->setCurrentIndex(50);
    form.chkPrinter->click();
    // Finds the row by its number, so the checks do not depend on which row the form left current.
    // No OK has been pressed at this point: the values must already be there.
    ASSERT_TRUE(table_->Locate("Number", {db::Value(3)}));
    EXPECT_EQ(table_->FieldByName("Printer Type").AsInteger(), 5);
    EXPECT_EQ(table_->FieldByName("Print Line On Guest Check").AsInteger(), 50);
    EXPECT_EQ(table_->FieldByName("Receipt Printer").AsInteger(), 1);
    // The second click has to write a 0, not just leave the field alone.
    form.chkPrinter->click();
    ASSERT_TRUE(table_->Locate("Number", {db::Value(3)}));
    EXPECT_EQ(table_->FieldByName("Receipt Printer").AsInteger(), 0);
    // Port 1 was shown first and must not have taken the printer type chosen for port 3.
    ASSERT_TRUE(table_->Locate("Number", {db::Value(1)}));
    EXPECT_EQ(table_->FieldByName("Printer Type").AsInteger(), 0);
}

// A port holds what a receive stores, one byte of 0 to 255, and a restore
// any value: one beyond a list shows as one more item, its number, stores
// nothing as it shows, and stays until the clerk picks another, which is
// stored; the next port shown has its own items.
TEST_F(Sam600DetailForms, ThePortShowsAValueBeyondAListAndKeepsIt)
{
    // Every value of port 1 but its number lies beyond its list or the usual two digits, while
    // those of port 2 all fit. Moving from one to the other shows whether anything is carried
    // over.
    const std::vector<Row> ports = {
        {{"Number", 1}, {"Initial Feeding Line", 25}, {"Print Line On Guest Check", 60}, {"Printer Type", 30},
         {"Device Function", 255}, {"Retry Time", 255}},
        {{"Number", 2}, {"Initial Feeding Line", 3}, {"Print Line On Guest Check", 4}, {"Printer Type", 5},
         {"Device Function", 9}, {"Retry Time", 0}}};
    auto &form = static_cast<TFrmEcrPrgSam600ComOpt &>(open("tEcrPrgSam600ComOpt", ports));
    // Showing such values must not raise a complaint.
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    EXPECT_EQ(form.cbInitRP->currentText(), "25");
    // The list has 21 items of its own, 0 to 20; the stored 25 adds one more at the end.
    EXPECT_EQ(form.cbInitRP->count(), 22);
    EXPECT_EQ(form.cbGuest->currentText(), "60");
    EXPECT_EQ(form.cbPrinter->currentText(), "30");
    EXPECT_EQ(form.cbDevice->currentText(), "255");
    EXPECT_EQ(form.edtRetry->text(), "255") << "the load goes on to the retry count, shown whole";

    // Index 20 is the last regular item, and picking it stores 20. The extra item stays in the
    // list, so the clerk can still go back to it.
    form.cbInitRP->setCurrentIndex(20);
    form.cbPrinter->setCurrentIndex(2);
    ASSERT_TRUE(table_->Locate("Number", {db::Value(1)}));
    EXPECT_EQ(table_->FieldByName("Initial Feeding Line").AsInteger(), 20);
    EXPECT_EQ(table_->FieldByName("Printer Type").AsInteger(), 2);
    // Index 21 is the extra item. It must store the number it shows, 25, and not its position, 21.
    form.cbInitRP->setCurrentIndex(21);
    ASSERT_TRUE(table_->Locate("Number", {db::Value(1)}));
    EXPECT_EQ(table_->FieldByName("Initial Feeding Line").AsInteger(), 25) << "picked back";

    form.cbPort->setCurrentIndex(1);
    // Back to 21 items: the one added for port 1's 25 is gone.
    EXPECT_EQ(form.cbInitRP->count(), 21);
    EXPECT_EQ(form.cbInitRP->currentText(), "3");
    EXPECT_EQ(form.cbPrinter->currentIndex(), 5);
    EXPECT_EQ(form.cbDevice->currentText(), "POLE");
    // The retry edit takes two digits here, although it showed the three of 255 for port 1.
    EXPECT_EQ(form.edtRetry->maxLength(), 2);
    // OK is pressed with port 2 on screen. The values of port 1 that nobody picked anew must come
    // through it unchanged, the ones beyond their lists included.
    form.btnOKClick(form.btnOK);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    ASSERT_TRUE(table_->Locate("Number", {db::Value(1)}));
    EXPECT_EQ(table_->FieldByName("Print Line On Guest Check").AsInteger(), 60);
    EXPECT_EQ(table_->FieldByName("Device Function").AsInteger(), 255);
    EXPECT_EQ(table_->FieldByName("Retry Time").AsInteger(), 255);
    // Port 2 was only shown, and showing it must not have written another value over its 3.
    ASSERT_TRUE(table_->Locate("Number", {db::Value(2)}));
    EXPECT_EQ(table_->FieldByName("Initial Feeding Line").AsInteger(), 3);
}

// The retry count must be a whole number. The device is shown, never
// picked: an EFT (10) or PDC (11) that a receive or a restore stored on a
// "3.4" machine does not hold OK, which closes the window and keeps it, as
// it does on the firmware up to 2.4.
TEST_F(Sam600DetailForms, TheCommOptionsOkChecksTheRetryCountAndKeepsTheStoredDevice)
{
    // The window has to be really shown, since the test tells a closed form from an open one by
    // isVisible.
    showOnBind_ = true;
    const struct {
        const char *rom;
        int device;
        const char *retry;   // nullptr: a plain OK
        std::vector<std::string> messages;
        // The retry count expected in the row afterwards. It is 0 for the refused "x" too, because
        // a refusal leaves the stored value as it was.
        int stored;
    } cases[] = {
        {"tEcrSam600V034", 0, "x", {"'x' is not a valid integer value"}, 0},
        {"tEcrSam600V034", 10, nullptr, {}, 0},
        {"tEcrSam600V034", 11, nullptr, {}, 0},
        {"tEcrSam600V034", 10, "12", {}, 12},
        {"tEcrSam600V034", 9, "12", {}, 12},
        {"tEcrSam600V024", 11, nullptr, {}, 0},
        {"tEcrSam600V024", 11, "12", {}, 12},
        {"tEcrSam600V011", 10, nullptr, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.rom) + " " + std::to_string(c.device) + " " + (c.retry ? c.retry : "plain"));
        useModel(c.rom);
        // OK may close and destroy the form. The QPointer turns null in that case, so the check
        // after the click does not touch a dead object.
        QPointer<TFrmEcrPrgSam600ComOpt> form = &static_cast<TFrmEcrPrgSam600ComOpt &>(
            open("tEcrPrgSam600ComOpt", {{{"Number", 1}, {"Device Function", c.device}, {"Retry Time", 0}}}));
        // The device code is the item's index, so even 10 and 11 have items of their own and are
        // shown as such.
        EXPECT_EQ(form->cbDevice->currentIndex(), c.device);
        dialogs_.clear();
        if (c.retry)
            TypeText(form->edtRetry, c.retry);
        // Clicks the real button, so the path from the button to the closing of the window is
        // tested as well.
        form->btnOK->click();
        EXPECT_EQ(dialogs_.messages(), c.messages);
        // A null or hidden form counts as closed. Only the "x" case expects a message, and so only
        // there must the window still be open.
        EXPECT_EQ(form && form->isVisible(), !c.messages.empty()) << "closed only when nothing was refused";
        ASSERT_TRUE(table_->Locate("Number", {db::Value(1)}));
        EXPECT_EQ(table_->FieldByName("Device Function").AsInteger(), c.device);
        EXPECT_EQ(table_->FieldByName("Retry Time").AsInteger(), c.stored);
    }
}

// No firmware lets the clerk pick a device: the list of every port stays
// disabled, and a key or a click on it changes neither the list nor the row.
TEST_F(Sam600DetailForms, TheDeviceListIsShownOnlyOnEveryFirmware)
{
    // Device 9 has further items below it (10 and 11 are used above), so a down key that got
    // through would move the list and be seen.
    std::vector<Row> ports;
    for (int n = 1; n <= 4; ++n)
        ports.push_back({{"Number", n}, {"Device Function", 9}});
    for (const char *rom : {"tEcrSam600V011", "tEcrSam600V013", "tEcrSam600V016", "tEcrSam600V019", "tEcrSam600V024",
                            "tEcrSam600V034"}) {
        SCOPED_TRACE(rom);
        useModel(rom);
        auto &form = static_cast<TFrmEcrPrgSam600ComOpt &>(open("tEcrPrgSam600ComOpt", ports));
        // The port is changed inside the loop because loading another port could enable the list
        // again; index 0 to 3 stands for port 1 to 4.
        for (int port = 0; port < 4; ++port) {
            form.cbPort->setCurrentIndex(port);
            EXPECT_FALSE(form.cbDevice->isEnabled());
            QTest::keyClick(form.cbDevice, Qt::Key_Down);
            QTest::mouseClick(form.cbDevice, Qt::LeftButton);
            EXPECT_EQ(form.cbDevice->currentIndex(), 9);
            // Reads the row of the port on show, since a choice in this form is stored at once and
            // would not wait for OK.
            ASSERT_TRUE(table_->Locate("Number", {db::Value(port + 1)}));
            EXPECT_EQ(table_->FieldByName("Device Function").AsInteger(), 9);
        }
    }
}

// What shows follows the firmware: the modem on "1.1", the logo and
// up/down flags after it, the line find from "1.9", the datatran fields on "3.4".
TEST_F(Sam600DetailForms, ThePrintOptionsFormShowsEachFirmwaresFields)
{
    // The program class changes with the firmware as well: "1.1" and "1.6" share one, while "1.9"
    // and "3.4" each have their own. All of them open a form that is used through the same type.
    const struct {
        const char *rom, *cls;
        bool modem, lineFind, datatran;
    } cases[] = {{"tEcrSam600V011", "tEcrPrgSam600Prnt", true, false, false},
                 {"tEcrSam600V016", "tEcrPrgSam600Prnt", false, false, false},
                 {"tEcrSam600V019", "tEcrPrgSam600Prnt19", false, true, false},
                 {"tEcrSam600V034", "tEcrPrgSam600Prnt34", false, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rom);
        useModel(c.rom);
        auto &form = static_cast<TfrmEcrPrgSam600PrnOpt &>(
            open(c.cls, {{{"RcptPrntColRange", 40}, {"RcptPrntLSpceCol", 0}, {"DisableLineFind", true},
                          {"Report Port", 3}, {"GrandTotal", true}}}));
        EXPECT_EQ(control<QCheckBox>("chkUseModem")->isVisibleTo(&form), c.modem);
        // The up/down flag shows exactly where the modem does not.
        EXPECT_EQ(control<QCheckBox>("chkPrntPRGUpDown")->isVisibleTo(&form), !c.modem);
        EXPECT_EQ(form.chkDisableLineFind->isVisibleTo(&form), c.lineFind);
        // The row holds true in every case, but a box the firmware does not show is not loaded
        // from it and stays clear.
        EXPECT_EQ(form.chkDisableLineFind->isChecked(), c.lineFind);
        EXPECT_EQ(form.edtCopyDataTran->isVisibleTo(&form), c.datatran);
        EXPECT_EQ(form.cbxReportPort->currentIndex(), 3);
        // A stored true shows as "Net"; the item at index 1, picked below, stores false.
        EXPECT_EQ(form.cbxGrandTotal->currentText(), "Net");
        form.chkDisableLineFind->setChecked(false);
        form.cbxGrandTotal->setCurrentIndex(1);
        form.btnOKClick(form.btnOK);
        EXPECT_FALSE(table_->FieldByName("GrandTotal").AsBoolean());
        // The box is clear in every case by now. Where it shows, OK stores that false; where it is
        // hidden, OK must leave the stored true alone, so "1.1" still reads true and "1.9" reads
        // false.
        EXPECT_EQ(table_->FieldByName("DisableLineFind").AsBoolean(), !c.lineFind);
    }
}

// OK refuses a column range outside 30 to 50 or a left space outside 0 to 15, and a refusal stores
// nothing at all. The report port, changed in every case, tells whether the rest of the form was
// written.
TEST_F(Sam600DetailForms, ThePrintOptionsOkKeepsTheReceiptColumnsInRange)
{
    // Takes the values just outside each upper or lower limit, 29, 51 and 16, and then the limits
    // themselves, 50 with 15 and 30 with 0. A null message means that OK goes through.
    const struct {
        const char *range, *space;
        const char *message;
    } cases[] = {{"29", "0", "Receipt Printer column range must be between 30 and 50"},
                 {"51", "0", "Receipt Printer column range must be between 30 and 50"},
                 {"30", "16", "Receipt Printer left space column must be between 0 and 15"},
                 {"50", "15", nullptr},
                 {"30", "0", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.range) + " " + c.space);
        // Opened again for each case, so the report port starts from 0 and a 4 can only come from
        // this pass.
        auto &form = static_cast<TfrmEcrPrgSam600PrnOpt &>(
            open("tEcrPrgSam600Prnt34", {{{"RcptPrntColRange", 40}, {"RcptPrntLSpceCol", 5}, {"Report Port", 0}}}));
        dialogs_.clear();
        form.cbxReportPort->setCurrentIndex(4);
        TypeText(form.edtColRange, c.range);
        TypeText(form.edtSpaceCol, c.space);
        form.btnOKClick(form.btnOK);
        table_->First();
        if (c.message) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
            // The port picked above was valid, but it must not be stored when a column is refused.
            EXPECT_EQ(table_->FieldByName("Report Port").AsInteger(), 0);
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
            EXPECT_EQ(table_->FieldByName("Report Port").AsInteger(), 4);
        }
    }
}

// The limits checked on leaving an edit; the lists stored by OK, a value
// no item holds left as it is; the datatran controls on "3.4" only.
// The bold headings stand right above their first boxes, each group in one
// column, on the forms of every firmware.
TEST_F(Sam600DetailForms, SystemOptionHeadingsStandBoldAboveTheirBoxes)
{
    struct Group {
        const char *Heading, *Caption;
        std::vector<std::string> Boxes;
    };
    // Repeats the names, captions and box counts of the form's own groups, so a change to a
    // heading there has to be made here too.
    const Group groups[] = {
        {"lblResetZ", "Reset Z Counter After:",
         {"DBCheckBox19", "DBCheckBox20", "DBCheckBox21", "DBCheckBox22", "DBCheckBox23", "DBCheckBox24"}},
        {"lblDisableLevel", "Disable Price Level Key",
         {"DBCheckBox29", "DBCheckBox30", "DBCheckBox31", "DBCheckBox32", "DBCheckBox33"}},
        {"lblSwedish", "Swedish Rounding", {"chkSwedishSBTL", "chkSwedishCash"}},
    };
    // The two programs open different forms, and the second has one box more. That box must not
    // upset the headings.
    for (const auto &[rom, cls] : {std::pair{"tEcrSam600V034", "tEcrPrgSam600Sys34"},
                                   std::pair{"tEcrSam600V024", "tEcrPrgSam600Sys23"}}) {
        SCOPED_TRACE(cls);
        useModel(rom);
        TFrmEcrPrgMnt &form = open(cls, {});
        for (const Group &g : groups) {
            const auto *heading = form.findChild<QLabel *>(g.Heading);
            ASSERT_NE(heading, nullptr) << g.Heading;
            EXPECT_EQ(heading->text().toStdString(), g.Caption);
            EXPECT_TRUE(heading->font().bold()) << g.Heading;
            EXPECT_TRUE(heading->isVisibleTo(&form)) << g.Heading;
            // Checks the placing of the boxes, which the checks on the heading's text and font do
            // not cover.
            ExpectGroupInOneColumn(form, g.Heading, g.Boxes);
        }
    }
}

TEST_F(Sam600DetailForms, TheSystemOptionsFormChecksItsLimitsAndKeepsUnlistedValues)
{
    // Filled before the form opens, because the form counts the clerk rows as it is activated; the
    // count of 5 is the limit tested below.
    std::vector<Row> clerks;
    for (int n = 1; n <= 5; ++n)
        clerks.push_back({{"Number", n}});
    fill("tEcrPrgSam600Clrk", clerks);
    auto &form = static_cast<TfrmEcrPrgSam600Sys &>(
        open("tEcrPrgSam600Sys34", {{{"Embeded price CODE", 2}, {"Date Format", 1}, {"EFTDraft", 1}}}));
    EXPECT_TRUE(control<QComboBox>("cbxEFTDraft")->isVisibleTo(&form));
    EXPECT_EQ(control<QComboBox>("cbxEFTDraft")->currentIndex(), 1);
    // The stored 2 is not one of the codes 0, 1, 3, 4 and 7, so no item is selected.
    EXPECT_EQ(control<QComboBox>("cbxBarCodeType")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("cbxDateFormat")->currentText(), "DMY");
    // In the first case only the entry limit fails. In the second, 14 is just allowed and the
    // check goes on to clerk 6, which is cut to 5. In the third, clerk 5 equals the count and
    // passes.
    const struct {
        const char *limit, *clerk;
        const char *message;
        const char *column;
        int stored;
    } cases[] = {{"15", "1", "Max Value is 14", "Global Entry Limit", 14},
                 {"14", "6", "Max Clerks set up is 5", "Clerk Assig On Clk Key", 5},
                 {"3", "5", nullptr, nullptr, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.limit);
        dialogs_.clear();
        TypeText(control<QLineEdit>("DBEdit4"), c.limit);
        TypeText(control<QLineEdit>("DBEdit1"), c.clerk);
        form.Validate();
        if (c.message) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(table_->FieldByName(c.column).AsInteger(), c.stored);
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
        }
    }
    // Both picks are third items: "YMD" is stored as 2, and so is "Register", whose list belongs
    // to the datatran ones and is written only on this firmware.
    control<QComboBox>("cbxDateFormat")->setCurrentIndex(2);
    control<QComboBox>("cbxMSRConnected")->setCurrentIndex(2);
    form.btnOKClick(form.btnOK);
    table_->First();
    // Nobody touched the bar code list, so OK must leave the 2 there and not write the empty
    // selection over it.
    EXPECT_EQ(table_->FieldByName("Embeded price CODE").AsInteger(), 2);
    EXPECT_EQ(table_->FieldByName("Date Format").AsInteger(), 2);
    EXPECT_EQ(table_->FieldByName("MSRConnect").AsInteger(), 2);

    useModel("tEcrSam600V024");
    auto &form23 = open("tEcrPrgSam600Sys23", {{{"MMTaxable", true}, {"EFTDraft", 1}}});
    // The row does hold an EFT draft value; the firmware alone keeps the list hidden.
    EXPECT_FALSE(control<QComboBox>("cbxEFTDraft")->isVisibleTo(&form23));
    EXPECT_FALSE(control<QCheckBox>("cbxDatatranConnServer")->isVisibleTo(&form23));
    // This box exists only on the form made with the extra box, and it shows the stored flag.
    EXPECT_TRUE(control<QCheckBox>("DBCheckBox25")->isChecked());
}


// Every program of every firmware names forms and a listing that are
// registered, and each of its forms opens on the program's table as it
// stands in a new data folder.
TEST_F(Sam600DetailForms, EveryMaintainedProgramOfEveryFirmwareOpensItsForms)
{
    // The lower bound keeps the test from passing when the walk finds few forms or none.
    EXPECT_GT(walkMaintainedForms().forms, 30);
    // No form may raise a dialog merely by opening on a new table.
    EXPECT_TRUE(dialogs_.calls().empty());
}

} // namespace
