/*
 * Opens the print-option and system-option forms through the shared fixture and checks which
 * controls a program class shows, what they display for stored values, and what the table holds
 * afterwards. A case selects the register model where that matters, opens the form on given rows,
 * works the controls, then clicks OK or calls Validate and reads the first row of table_ again.
 * The visibility tests run through tables of cases. A stored value that a list cannot show, or
 * whose box is hidden, must come through OK unchanged.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

#include "models/sam650/forms/print_options.h"
#include "models/sam650/forms/sys_options.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_edit.h"

namespace {

using Sam650OptionForms = Sam650Forms;

// One case of the visibility tests: the register model to select, the program class to open, the
// form class expected for it, and the object names of controls with whether each is shown.
// Controls left out of the map go unchecked.
struct TVisibility {
    const char *rom, *cls, *form;
    std::map<std::string, bool> shown;
};

// Finds the controls by object name under the form. A missing one trips ASSERT_NE, which returns
// from this helper only: the rest of that case is skipped, while the calling loop goes on to its
// next case. Wrapping the expected class name in std::string makes the check compare text and not
// pointers.
void expectShown(const QWidget &Form, const TVisibility &Case)
{
    EXPECT_EQ(Form.metaObject()->className(), std::string(Case.form));
    for (const auto &[name, shown] : Case.shown) {
        auto *w = Form.findChild<QWidget *>(QString::fromStdString(name));
        ASSERT_NE(w, nullptr) << name;
        // isVisibleTo tells whether the control would show if the form were shown, so it works
        // without putting the form on screen, where isVisible would be false.
        EXPECT_EQ(w->isVisibleTo(&Form), shown) << name;
    }
}

// One form class serves several program classes and hides what a class lacks:
// TfrmEcrPrgSam650PrnOpt hides the EJ controls for tEcrPrgSam650Prnt, shows them for Prnt020 and
// adds cbxNoPrint for Prnt023. The numbers of model and program class need not agree, as V064 with
// Prnt070 shows.
TEST_F(Sam650OptionForms, PrintOptionControlsShowByProgramClass)
{
    const TVisibility cases[] = {
        {"tEcrSam650V016", "tEcrPrgSam650Prnt", "TfrmEcrPrgSam650PrnOpt",
         {{"edtEJ", false}, {"lblReport", false}, {"cbxPrintEJ", false}, {"cbxNoPrint", false}}},
        {"tEcrSam650V020", "tEcrPrgSam650Prnt020", "TfrmEcrPrgSam650PrnOpt",
         {{"edtEJ", true}, {"lblReport", true}, {"cbxPrintEJ", true}, {"cbxNoPrint", false}}},
        {"tEcrSam650V023", "tEcrPrgSam650Prnt023", "TfrmEcrPrgSam650PrnOpt",
         {{"edtEJ", true}, {"lblReport", true}, {"cbxPrintEJ", true}, {"cbxNoPrint", true}}},
        {"tEcrSam650V027", "tEcrPrgSam650Prnt033", "TfrmEcrPrgSam650PrnOpt33",
         {{"cbxEJPort", true}, {"cbxNoPrint", true}, {"chkPrintPLU", true}}},
        {"tEcrSam650V043", "tEcrPrgSam650Prnt043", "TfrmEcrPrgSam650PrnOpt43",
         {{"cbxGrandTotal", true}, {"chkPrintPLU", true}}},
        {"tEcrSam650V045", "tEcrPrgSam650Prnt045", "TfrmEcrPrgSam650PrnOpt45",
         {{"chkSendOrderKP", true}, {"chkPrntDateOnServ", false}, {"chkWholeCard", false}, {"chkExpDate", false},
          {"edtDataTranRcpt", false}, {"Label7", false}}},
        {"tEcrSam650V064", "tEcrPrgSam650Prnt070", "TfrmEcrPrgSam650PrnOpt45",
         {{"chkPrntDateOnServ", true}, {"chkWholeCard", false}, {"edtDataTranRcpt", false}}},
        {"tEcrSam650V081", "tEcrPrgSam650Prnt081", "TfrmEcrPrgSam650PrnOpt45",
         {{"chkPrntDateOnServ", true}, {"chkWholeCard", true}, {"chkExpDate", true}, {"edtDataTranRcpt", true},
          {"Label7", true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        // The model is selected before open, so that the form is built under it.
        useModel(c.rom);
        expectShown(open(c.cls, {}), c);
    }
}

TEST_F(Sam650OptionForms, AnEmptyPrintOptionTableOpensOnANewRow)
{
    // No rows are given, yet the lists show an entry and not a blank, while the check box is clear
    // and the text edit empty.
    open("tEcrPrgSam650Prnt081", {});
    EXPECT_EQ(control<QComboBox>("cbxVolumeUnit")->currentText(), "Gallon");
    EXPECT_EQ(control<QComboBox>("cbxEJPort")->currentText(), "0");
    EXPECT_EQ(control<QComboBox>("cbxReportPort")->currentText(), "0");
    EXPECT_EQ(control<QComboBox>("cbxGrandTotal")->currentText(), "Gross");
    EXPECT_FALSE(control<QCheckBox>("chkPrintDate")->isChecked());
    EXPECT_EQ(control<QLineEdit>("edtHomeCurrSymbol")->text(), "");
}

TEST_F(Sam650OptionForms, PrintOptionListsAndPlainBoxesAreStoredOnOk)
{
    TFrmEcrPrgMnt &form = open("tEcrPrgSam650Prnt081", {{{"Volume Unit", 0}, {"EJ Port", 1}, {"Report Port", 7},
                                                         {"GrandTotal", false}, {"PrntWholeCardNo", false}}});
    // The list has no item for the stored 7, so nothing is selected; OK must not write that -1
    // back.
    EXPECT_EQ(control<QComboBox>("cbxReportPort")->currentIndex(), -1);
    control<QComboBox>("cbxVolumeUnit")->setCurrentIndex(1);
    // setEditText selects no item, so the "5" does not reach the field and the stored 1 stays.
    control<QComboBox>("cbxEJPort")->setEditText("5");
    // The field is boolean and item 0 stands for true, so the index cannot be taken as the value.
    control<QComboBox>("cbxGrandTotal")->setCurrentIndex(0);
    control<QCheckBox>("chkWholeCard")->setChecked(true);
    // Key clicks make the edit emit textEdited as a clerk's typing does; setText would not.
    QTest::keyClicks(control<QLineEdit>("edtDataTranRcpt"), "12");
    form.findChild<QPushButton *>("btnOK")->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("Volume Unit").AsInteger(), 1);
    // A list left without a selection keeps the stored value (never -1, which the register takes as 255).
    EXPECT_EQ(table_->FieldByName("EJ Port").AsInteger(), 1);
    EXPECT_EQ(table_->FieldByName("Report Port").AsInteger(), 7);
    EXPECT_TRUE(table_->FieldByName("GrandTotal").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("PrntWholeCardNo").AsBoolean());
    EXPECT_EQ(table_->FieldByName("CopyDataTranRcpt").AsInteger(), 12);
}

TEST_F(Sam650OptionForms, The45FormLeavesTheFieldsItHidesAndExportStoresTheGrandTotal)
{
    useModel("tEcrSam650V045");
    // The three Prnt fields start as true and their boxes are hidden for this class. If OK wrote
    // hidden boxes back, a clear one would turn its field to false.
    TFrmEcrPrgMnt &form = open("tEcrPrgSam650Prnt045", {{{"PrntDateOnServ", true}, {"PrntWholeCardNo", true},
                                                         {"PrntExpireDate", true}, {"GrandTotal", false}}});
    control<QComboBox>("cbxGrandTotal")->setCurrentIndex(0);
    form.findChild<QPushButton *>("btnExport")->click();
    EXPECT_TRUE(table_->FieldByName("GrandTotal").AsBoolean());
    // Export has put the choice into the row without posting it: the table is still out of browse
    // state, and the OK below finishes the edit.
    EXPECT_NE(table_->State(), db::dsBrowse);
    form.findChild<QPushButton *>("btnOK")->click();
    table_->First();
    for (const char *column : {"PrntDateOnServ", "PrntWholeCardNo", "PrntExpireDate"})
        EXPECT_TRUE(table_->FieldByName(column).AsBoolean()) << column;
}

// The same scheme as for the print options: TfrmEcrPrgSam650Sys serves the classes up to Sys027
// here and TfrmEcrPrgSam650Sys33 those from Sys033, each showing more controls for the later
// classes.
TEST_F(Sam650OptionForms, SystemOptionControlsShowByProgramClass)
{
    const TVisibility cases[] = {
        {"tEcrSam650V016", "tEcrPrgSam650Sys", "TfrmEcrPrgSam650Sys",
         {{"lblPriceBar", false}, {"cbxPrcLvlMgr", false}, {"cbxDispAdd", false}, {"cbxBarCodeType", true}}},
        {"tEcrSam650V020", "tEcrPrgSam650Sys020", "TfrmEcrPrgSam650Sys",
         {{"lblPriceBar", true}, {"cbxPrcLvlMgr", true}, {"cbxDispAdd", false}}},
        {"tEcrSam650V027", "tEcrPrgSam650Sys027", "TfrmEcrPrgSam650Sys",
         {{"lblPriceBar", true}, {"cbxPrcLvlMgr", true}, {"cbxDispAdd", true}}},
        {"tEcrSam650V033", "tEcrPrgSam650Sys033", "TfrmEcrPrgSam650Sys33",
         {{"cbxDispAdd", true}, {"chkPgmDescByCode", false}, {"chkEftDraft", false}, {"chkMsrConnected", false}}},
        {"tEcrSam650V064", "tEcrPrgSam650Sys070", "TfrmEcrPrgSam650Sys33",
         {{"chkPgmDescByCode", true}, {"chkEftDraft", false}, {"chkMsrConnected", false}}},
        {"tEcrSam650V081", "tEcrPrgSam650Sys081", "TfrmEcrPrgSam650Sys33",
         {{"chkPgmDescByCode", true}, {"chkEftDraft", true}, {"chkMsrConnected", true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        useModel(c.rom);
        expectShown(open(c.cls, {}), c);
    }
}

// Each group's heading stands right above its first box and its boxes in
// the heading's column, on both forms.
TEST_F(Sam650OptionForms, SystemOptionHeadingsStandAboveTheirBoxesInOneColumn)
{
    const std::vector<std::string> reset = {"chkResetZCntAfterFnclZ1", "chkResetZCntAfterTimeZ1",
                                            "chkResetZCntAfterPLUZ1",  "chkResetZCntAfterClkZ1",
                                            "chkResetZCntAfterGrpZ1",  "chkResetZCntAfterDlyZ2"};
    const std::vector<std::string> levels = {"chkDisableLevel1", "chkDisableLevel2", "chkDisableLevel3",
                                             "chkDisableLevel4", "chkDisableLevel5"};
    // One program class for each of the two form classes: Sys027 opens TfrmEcrPrgSam650Sys, Sys081
    // opens TfrmEcrPrgSam650Sys33.
    for (const auto &[rom, cls] : {std::pair{"tEcrSam650V027", "tEcrPrgSam650Sys027"},
                                   std::pair{"tEcrSam650V081", "tEcrPrgSam650Sys081"}}) {
        SCOPED_TRACE(cls);
        useModel(rom);
        TFrmEcrPrgMnt &form = open(cls, {});
        ExpectGroupInOneColumn(form, "lblResetZ", reset);
        ExpectGroupInOneColumn(form, "lblDisableLevel", levels);
        // The Swedish boxes are checked for Sys081 only. cls is a plain char pointer, so it is
        // made a string to compare its text.
        if (std::string(cls) == "tEcrPrgSam650Sys081")
            ExpectGroupInOneColumn(form, "lblSwedish", {"chkSwedishSBTL", "chkSwedishCash"});
    }
}

// A code the list lacks shows "0"; left so by the clerk, it stays as stored.
TEST_F(Sam650OptionForms, TheBarCodeTypeMapsItsFiveValuesAndOtherListsKeepTheirValue)
{
    // The item's index is not its code: choosing item 3 stores 4, choosing item 4 stores 7. Stored
    // 9 has no item and shows "0", but with nothing chosen 9 is what the table keeps.
    const struct {
        int stored;
        const char *shown;
        int choose;   // item chosen before OK, -1 none
        int kept;
    } cases[] = {{4, "4", -1, 4}, {7, "7", -1, 7}, {9, "0", -1, 9}, {4, "4", 4, 7}, {0, "0", 3, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        TFrmEcrPrgMnt &form = open("tEcrPrgSam650Sys081", {{{"Embeded price CODE", c.stored}, {"Decimal Place", 9},
                                                            {"Date Format", 1}, {"EftDraft", 1}}});
        auto *bar = control<QComboBox>("cbxBarCodeType");
        EXPECT_EQ(bar->currentText(), c.shown);
        // Unlike the bar code list, this one selects nothing for a value it lacks, and the 9 is
        // still there after OK.
        EXPECT_EQ(control<QComboBox>("cbxDecimalPlace")->currentIndex(), -1);
        EXPECT_EQ(control<QComboBox>("cbxDateFormat")->currentText(), "DMY");
        EXPECT_TRUE(control<QCheckBox>("chkEftDraft")->isChecked());
        if (c.choose >= 0)
            bar->setCurrentIndex(c.choose);
        control<QCheckBox>("chkEftDraft")->setChecked(false);
        form.findChild<QPushButton *>("btnOK")->click();
        table_->First();
        EXPECT_EQ(table_->FieldByName("Embeded price CODE").AsInteger(), c.kept);
        EXPECT_EQ(table_->FieldByName("Decimal Place").AsInteger(), 9);
        EXPECT_EQ(table_->FieldByName("Date Format").AsInteger(), 1);
        EXPECT_EQ(table_->FieldByName("EftDraft").AsInteger(), 0);
        // Ends this case's form before the next turn opens another with its own row.
        delete form_.data();
    }
}

TEST_F(Sam650OptionForms, TheEntryLimitAndTheClerkKeyAreCapped)
{
    std::vector<Row> clerks;
    for (int n = 1; n <= 5; ++n)
        clerks.push_back({{"Number", n}});
    // The clerks must be in their table before the form opens, since ClerkRowCount is read
    // straight after and must already be 5.
    fill("tEcrPrgSam650Clrk", clerks);
    auto &form = static_cast<TfrmEcrPrgSam650Sys33 &>(open("tEcrPrgSam650Sys081", {}));
    EXPECT_EQ(TfrmEcrPrgSam650Sys33::ClerkRowCount, 5);
    form.edtGlobalEntryLimit->setText("20");
    form.edtClerkAssign->setText("9");
    // Both edits are over their limits, but one call reports and corrects only the first: 20
    // becomes 14, and the clerk's 9 waits for the next call.
    form.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value is 14"});
    EXPECT_EQ(table_->FieldByName("Global Entry Limit").AsInteger(), 14);
    dialogs_.clear();
    // With the entry limit now at 14, the second call gets as far as the clerk edit and cuts 9 to
    // the five clerks filled in above.
    form.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Clerks set up is 5"});
    EXPECT_EQ(table_->FieldByName("Clerk Assig On Clk Key").AsInteger(), 5);
}

TEST_F(Sam650OptionForms, WithoutAClerkProgramTheClerkKeyIsNotCapped)
{
    fill("tEcrPrgSam650Sys081", {});
    // The form is constructed here and handed to bind, not opened by its program class. The same 9
    // that the test above cuts to 5 stays in the edit without a message.
    auto &form = static_cast<TfrmEcrPrgSam650Sys33 &>(bind(new TfrmEcrPrgSam650Sys33));
    form.edtClerkAssign->setText("9");
    form.Validate();
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(form.edtClerkAssign->text(), "9");
}

} // namespace
