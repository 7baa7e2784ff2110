// The SAM6500 P-mode, print and S-mode option forms: check boxes and edits
// on their columns, and the lists that stand for coded columns.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>

#include "models/sam6500/forms/option_forms.h"
#include "models/sam6500/forms/tests/editing_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Each program's options are a single row. options() fills that row and opens its form, the tests
// work the controls and click btnOK, and column() reads the stored value back as text.
class Sam6500OptionForms : public Sam6500Editing {
protected:
    TFrmEcrPrgMnt &options(const char *Cls, const Row &Values)
    {
        db::Table &t = table(Cls);
        // The table may have no row yet, so the first call adds one and later calls change it.
        // Columns not named in Values keep what an earlier case stored.
        if (t.IsEmpty())
            t.Append();
        else
            t.Edit();
        for (const auto &[column, value] : Values)
            t.FieldByName(column).SetValue(value);
        // The row is posted even when Values is empty, so the form has a record to open on.
        t.Post();
        return open(Cls);
    }
    std::string column(const char *Name)
    {
        // Ends an edit that OK may have left open, then returns to the first row, where the
        // options are.
        table_->CheckBrowseMode();
        table_->First();
        return table_->FieldByName(Name).AsString();
    }
    // With no item chosen the text is empty, which is how a stored code outside the list shows up
    // in the tests.
    std::string shown(const char *List) { return control<QComboBox>(List)->currentText().toStdString(); }
    void choose(const char *List, int Index) { control<QComboBox>(List)->setCurrentIndex(Index); }
};

// Written is compared as text, so a yes/no column is expected as "True" or "False" and a number as
// its digits.
struct CodedCase {
    const char *Program;
    const char *List;
    const char *Column;
    db::Value Stored;
    const char *Shown;
    int Chosen;
    const char *Written;
};

TEST_F(Sam6500OptionForms, CodedListsShowAndStoreTheirColumns)
{
    // The text shown is not always the stored code: Dec Pos 2 shows "0". What is stored is the
    // item's place, so choosing item 3 writes 3. For a yes/no column item 0 is False and item 1
    // True: Time Period true shows "48", and item 0 makes it False. The code 7 matches no item,
    // shows nothing and must survive OK.
    const CodedCase cases[] = {
        {"tEcrPrgSamPModeOptns231", "cbxClrkSgnOn", "ClrkSignOn", 3, "Real Clerk Key", 0, "0"},
        {"tEcrPrgSamPModeOptns231", "cbxCalcRndng", "PercentCalcRound", 1, "Up", 2, "2"},
        {"tEcrPrgSamPModeOptns231", "cbxChargeTax", "WhenChargeTax", false, "Amt Past Non-Tax Amt", 1, "True"},
        {"tEcrPrgSamPrntOptns231", "cbxGuestTax", "TaxLastItems", true, "SubTotal", 0, "False"},
        {"tEcrPrgSamSModeOptns223", "cbxDecPos", "Dec Pos", 2, "0", 3, "3"},
        {"tEcrPrgSamSModeOptns223", "cbxPLUPriceType", "PLU Price Type", 1, "Type 1", 2, "2"},
        {"tEcrPrgSamSModeOptns223", "cbxTimePeriod", "Time Period", true, "48", 0, "False"},
        {"tEcrPrgSamSModeOptns223", "cbxTimeFormat", "Time Format", false, "24 HR", 1, "True"},
        // no item chosen: the column stays
        {"tEcrPrgSamSModeOptns223", "cbxDecPos", "Dec Pos", 1, "1", -1, "1"},
        {"tEcrPrgSamPModeOptns231", "cbxClrkSgnOn", "ClrkSignOn", 7, "", -1, "7"},
    };
    for (const CodedCase &c : cases) {
        SCOPED_TRACE(std::string(c.Program) + " " + c.List);
        // The column is stored afresh for each case, because several cases share a row and the one
        // before has changed it.
        options(c.Program, {{c.Column, c.Stored}});
        EXPECT_EQ(shown(c.List), c.Shown);
        choose(c.List, c.Chosen);
        click("btnOK");
        EXPECT_EQ(column(c.Column), c.Written);
    }
}

TEST_F(Sam6500OptionForms, MaxDigitsAboveFourteenIsCorrected)
{
    auto &form = static_cast<TfrmEcrPrgSam6500PModeOptns &>(options("tEcrPrgSamPModeOptns231", {{"MaxDigits", 8}}));
    type("edtMaxDigits", "20");
    // Validate is called directly, so the correction can be seen in the edit before OK stores it.
    // The 20 typed is replaced by 14 and not merely refused, and OK then stores 14.
    form.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value is 14"});
    EXPECT_EQ(control<QLineEdit>("edtMaxDigits")->text().toStdString(), "14");
    click("btnOK");
    EXPECT_EQ(column("MaxDigits"), "14");
}

TEST_F(Sam6500OptionForms, EachFirmwaresFormShowsItsOwnBoxes)
{
    struct BoxCase {
        const char *Rom;
        const char *Program;
        const char *Box;
        bool Present;
    };
    const BoxCase cases[] = {
        {"tEcrSam6500V0237", "tEcrPrgSamPModeOptns231", "chkDiscOnlyNewOnGC", true},
        {"tEcrSam6500V0223", "tEcrPrgSamPModeOptns223", "chkSwedishRound", true},
        {"tEcrSam6500V0223", "tEcrPrgSamPModeOptns223", "chkAutoScale", false},
        {"tEsvEki6940A5889", "tEcrPrgSamPModeOptns", "chkSwedishRound", false},
        {"tEcrSam6500V0237", "tEcrPrgSamPrntOptns231", "chkCutReceipt", true},
        {"tEsvEki6940A5889", "tEcrPrgSamPrntOptns075", "chkCutReceipt", false},
        {"tEcrSam6500V0237", "tEcrPrgSamSModeOptns223", "chkOneVoid", true},
        {"tEsvEki6940A5889", "tEcrPrgSamSModeOptns", "chkOneVoid", false},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(std::string(c.Rom) + " " + c.Box);
        // The model is switched first, so that the program is opened under the firmware it is
        // listed with.
        useModel(c.Rom);
        options(c.Program, {});
        // findChild gives null for a box that was not created, and for half of these cases that is
        // the expected answer.
        EXPECT_EQ(form_->findChild<QCheckBox *>(c.Box) != nullptr, c.Present);
    }
    useModel("tEcrSam6500V0237");
    options("tEcrPrgSamPrntOptns231", {{"PLUCode", false}});
    for (const char *heading : {"lblPrintonReceipt", "lblKitchenPrinter/Video", "lblMisc", "lblUnclassified"})
        EXPECT_NE(form_->findChild<QLabel *>(heading), nullptr) << heading;
    // The column was stored as false just above, so one click ticks the box and True must be
    // written.
    control<QCheckBox>("chkPLUCode")->click();
    click("btnOK");
    EXPECT_EQ(column("PLUCode"), "True");
}

// An edit of a column the firmware's record does not carry is shown no
// more than its label: the 19-byte S-mode options have no Z1 or X password,
// the 30-byte print options neither printer port, the 31-byte ones no slip
// port.
TEST_F(Sam6500OptionForms, AColumnTheRecordDoesNotCarryIsShownNowhere)
{
    const struct {
        const char *Rom, *Program, *Edit;
        bool Shown;
    } cases[] = {
        {"tEizRhb3917N1472", "tEbsDjkLsmMEmdrVwblq351", "edtZ1Password", false},
        {"tEizRhb3917N1472", "tEbsDjkLsmMEmdrVwblq351", "edtXPassword", false},
        {"tEizRhb3917N1472", "tEbsDjkLsmMEmdrVwblq351", "edtZ2Password", true},
        {"tEsvEki6940A5889", "tEcrPrgSamSModeOptns", "edtZ1Password", true},
        {"tEizRhb3917N1472", "tEcrPrgSamPrntOptns", "edtRemotePrinterPort", false},
        {"tEizRhb3917N1472", "tEcrPrgSamPrntOptns", "edtSlipPort", false},
        {"tEcrSam6500V0172", "tEcrPrgSamPrntOptns072", "edtRemotePrinterPort", true},
        {"tEcrSam6500V0172", "tEcrPrgSamPrntOptns072", "edtSlipPort", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Program) + " " + c.Edit);
        useModel(c.Rom);
        options(c.Program, {});
        // Unlike the boxes of the test before, an edit without a column still exists on the form
        // and is only hidden, so it can be looked up in every case.
        auto *edit = control<QLineEdit>(c.Edit);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->isVisibleTo(form_), c.Shown);
        // The label is found through its buddy link and must be hidden or shown with its edit. The
        // count then makes sure that a label was really checked: with no buddy at all the loop
        // would pass without testing anything.
        int labels = 0;
        for (const QLabel *label : form_->findChildren<QLabel *>())
            if (label->buddy() == edit) {
                ++labels;
                EXPECT_EQ(label->isVisibleTo(form_), c.Shown);
            }
        EXPECT_EQ(labels, 1);
    }
}

} // namespace
