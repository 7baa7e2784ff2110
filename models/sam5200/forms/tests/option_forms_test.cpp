// The print and system option forms: controls by ROM version, combo boxes
// written by OK only, the range checks.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "models/sam5200/forms/option_forms.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Checks the option forms against the one table row they edit. A test picks a ROM, writes that
// row, opens the form, works its controls and then reads the row back or looks at the messages
// shown. The ROM must be chosen before the form opens, because the same form shows different
// controls on different ROMs. Combo boxes reach the table on OK, while the range checks are run by
// calling the exit handlers directly.
class Sam5200OptionForms : public Sam5200PrgForms {
protected:
    // Writes a single row, with fields missing from Values left unset, and opens the form on it.
    // The cast is unchecked, so Cls must name a program whose form is an options form.
    TSam5200OptionsForm &options(const char *Rom, const char *Cls, const Row &Values)
    {
        useModel(Rom);
        fill(Cls, {Values});
        return static_cast<TSam5200OptionsForm &>(open(Cls));
    }
    bool shown(const char *Name) const
    {
        QWidget *w = control<QWidget>(Name);
        EXPECT_NE(w, nullptr) << Name;
        // The failed EXPECT above does not stop the function, so w is tested again before use.
        return w && !w->isHidden();  // pages not on top hide their controls
    }
    void ok() const { control<QPushButton>("btnOK")->click(); }
    // Text in Edit as the clerk types it (a value merely shown is left unchecked).
    static void typeInto(QLineEdit *Edit, const char *Text)
    {
        // setText() alone does not emit textEdited, so the signal follows by hand.
        Edit->setText(Text);
        emit Edit->textEdited(Edit->text());
    }
};

TEST_F(Sam5200OptionForms, ControlsFollowTheRomVersion)
{
    // Some programs appear under two ROMs to show that the ROM decides, not the form:
    // PrintOptions27 hides lblAddress33 on tEcrSam520031 and shows it on tEcrSam5200M30.
    const struct {
        const char *rom, *cls;
        std::vector<const char *> shownNames, hiddenNames;
    } cases[] = {
        {"tEcrSam520020", "tEcrPrgSam5200PrintOptions", {"dbcPrnTaxSymbol", "dbeConv1"},
         {"lblAddress33", "dbcOpenChkTotOnFin", "dbeNumRcptCopies"}},
        {"tEcrSam520024", "tEcrPrgSam5200PrintOptions24", {"lblAddress33", "dbcOpenChkTotOnFin"}, {}},
        {"tEcrSam520031", "tEcrPrgSam5200PrintOptions27", {"dbcOpenChkTotOnFin", "dbeNumRcptCopies"},
         {"lblAddress33"}},
        {"tEcrSam5200M30", "tEcrPrgSam5200PrintOptions27", {"lblAddress33", "dbcOpenChkTotOnFin", "dbcPrintExpDate"},
         {}},
        {"tEcrSam520024", "tEcrPrgSam5200SysOptions", {"cbTaxCalc", "cbClockEntry"},
         {"lblAddress29", "cbDisplayType", "lblAddress30", "cbEmbeddedBarcodes", "cbEFTDraft"}},
        {"tEcrSam521527", "tEnvIgqJjc8865VqkJxoshil46", {"lblAddress29", "cbDisplayType"},
         {"lblAddress30", "cbEmbeddedBarcodes", "cbEFTDraft"}},
        {"tEcrSam5240M46", "tEtaOsfUle4133HnoOwvfibw06",
         {"lblAddress29", "cbDisplayType", "lblAddress30", "cbEmbeddedBarcodes", "cbEFTDraft"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.rom) + " " + c.cls);
        options(c.rom, c.cls, {});
        for (const char *name : c.shownNames)
            EXPECT_TRUE(shown(name)) << name;
        for (const char *name : c.hiddenNames)
            EXPECT_FALSE(shown(name)) << name;
        // Closed here because the next case changes the model and opens another form.
        closeForm();
    }
}

TEST_F(Sam5200OptionForms, CombosAreWrittenByOkOnly)
{
    auto &form = options("tEcrSam521527", "tEnvIgqJjc8865VqkJxoshil46",
                         {{"TaxCalc", 1}, {"DateFormat", 2}, {"DisplayType", 1}, {"Clock Entry", 0}});
    // The stored number is the item's index: 1 selects the second TaxCalc item, 2 the third
    // DateFormat item.
    EXPECT_EQ(form.combo("TaxCalc")->currentText().toStdString(), "Always Round up");
    EXPECT_EQ(form.combo("DateFormat")->currentText().toStdString(), "YMD");
    form.combo("TaxCalc")->setCurrentIndex(2);
    // Activating the form loads the combos from the row again, so index 2 falls back to the stored
    // 1.
    form.FormActivate();  // a change not yet accepted is lost
    EXPECT_EQ(form.combo("TaxCalc")->currentIndex(), 1);
    EXPECT_EQ(table_->FieldByName("TaxCalc").AsInteger(), 1);
    // Chosen again, since the activation above dropped the first choice.
    form.combo("TaxCalc")->setCurrentIndex(2);
    form.combo("DisplayType")->setCurrentIndex(0);
    form.combo("Clock Entry")->setCurrentIndex(1);
    ok();
    EXPECT_EQ(table_->FieldByName("TaxCalc").AsInteger(), 2);
    EXPECT_EQ(table_->FieldByName("DisplayType").AsInteger(), 0);
    EXPECT_EQ(table_->FieldByName("Clock Entry").AsInteger(), 1);
    // A combo nobody touched writes back the value it was loaded with.
    EXPECT_EQ(table_->FieldByName("DateFormat").AsInteger(), 2);

    // The same rule holds on the print form.
    auto &print = options("tEcrSam520027", "tEcrPrgSam5200PrintOptions27", {{"VolumeUnit", 0}});
    print.combo("VolumeUnit")->setCurrentIndex(1);
    ok();
    EXPECT_EQ(table_->FieldByName("VolumeUnit").AsInteger(), 1);
}

TEST_F(Sam5200OptionForms, EmbeddedBarcodesStoreTheirTypeNumbers)
{
    // What is stored is the number in the item's name, with 0 for Disabled.
    const struct {
        const char *item;
        int stored;
    } types[] = {{"Type 7", 7}, {"Type 1", 1}, {"Disabled", 0}, {"Type 4", 4}};
    for (const auto &t : types) {
        SCOPED_TRACE(t.item);
        // Each case starts from Type 3, which is none of the types tried, so a choice that was not
        // stored would be noticed.
        auto &form = options("tEcrSam5240M46", "tEtaOsfUle4133HnoOwvfibw06", {{"Embedded Barcodes", 3}});
        EXPECT_EQ(form.combo("Embedded Barcodes")->currentText().toStdString(), "Type 3");
        form.combo("Embedded Barcodes")->setCurrentText(t.item);
        form.combo("EFT Draft")->setCurrentText("DATATRAN");
        form.combo("DisplayType")->setCurrentIndex(1);
        ok();
        EXPECT_EQ(table_->FieldByName("Embedded Barcodes").AsInteger(), t.stored);
        // On this program EFT Draft and DisplayType are read as yes/no fields; the second item of
        // DisplayType stands for true.
        EXPECT_TRUE(table_->FieldByName("EFT Draft").AsBoolean());
        EXPECT_TRUE(table_->FieldByName("DisplayType").AsBoolean());
        // Opened without options(), which would write the row anew. The type number must lead back
        // to the same item text.
        auto &again = static_cast<TSam5200OptionsForm &>(open("tEtaOsfUle4133HnoOwvfibw06"));
        EXPECT_EQ(again.combo("Embedded Barcodes")->currentText().toStdString(), t.item);
        EXPECT_EQ(again.combo("EFT Draft")->currentText().toStdString(), "DATATRAN");
        closeForm();
    }
}

TEST_F(Sam5200OptionForms, OpenCheckTotalsOnTheNumericLayoutKeepsAnUnshownValue)
{
    // This layout holds a number, but the form has only a check box for it. Any change made by OK
    // alone would destroy the 5, so an untouched box must leave it; unticking stores 0 and ticking
    // stores 1.
    options("tEcrSam520024", "tEcrPrgSam5200PrintOptions24", {{"OpenChkTotOnFin", 5}});
    EXPECT_TRUE(control<QCheckBox>("dbcOpenChkTotOnFin")->isChecked());
    ok();
    EXPECT_EQ(table_->FieldByName("OpenChkTotOnFin").AsInteger(), 5);
    // Opened on the row as the last OK left it, so the three steps build on each other: 5, then 0,
    // then 1.
    open("tEcrPrgSam5200PrintOptions24");
    control<QCheckBox>("dbcOpenChkTotOnFin")->setChecked(false);
    ok();
    EXPECT_EQ(table_->FieldByName("OpenChkTotOnFin").AsInteger(), 0);
    open("tEcrPrgSam5200PrintOptions24");
    control<QCheckBox>("dbcOpenChkTotOnFin")->setChecked(true);
    ok();
    EXPECT_EQ(table_->FieldByName("OpenChkTotOnFin").AsInteger(), 1);

    // The later layout is checked as a yes/no field, where ticking gives true.
    options("tEcrSam520027", "tEcrPrgSam5200PrintOptions27", {{"OpenChkTotOnFin", false}});
    control<QCheckBox>("dbcOpenChkTotOnFin")->setChecked(true);
    ok();
    EXPECT_TRUE(table_->FieldByName("OpenChkTotOnFin").AsBoolean());
}

TEST_F(Sam5200OptionForms, RangeChecksSayTheirLimits)
{
    auto &print = static_cast<TfrmEcrPrgSam5200PrintOptions &>(
        options("tEcrSam520027", "tEcrPrgSam5200PrintOptions27", {{"NoPreFeedLines", 0}}));
    // An empty message means the text is accepted. The cases sit on both sides of the upper limit,
    // 5 and 6, and on the lower limit 0.
    const struct {
        const char *edit, *text, *message;
        // The exit handler is called through this pointer, so the check does not depend on
        // keyboard focus moving between controls.
        void (TfrmEcrPrgSam5200PrintOptions::*leave)();
    } cases[] = {
        {"dbeNoPreFeedLines", "6", "Pre-feed lines must be between 0 and 5",
         &TfrmEcrPrgSam5200PrintOptions::edtPreFeedExit},
        {"dbeNoPreFeedLines", "5", "", &TfrmEcrPrgSam5200PrintOptions::edtPreFeedExit},
        {"dbeNoPostFeedLines", "6", "Post-feed lines must be between 0 and 5",
         &TfrmEcrPrgSam5200PrintOptions::edtPostFeedExit},
        {"dbeNoPostFeedLines", "0", "", &TfrmEcrPrgSam5200PrintOptions::edtPostFeedExit},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        // Messages add up over the cases, so they are cleared before each one to compare exactly
        // one or none.
        dialogs_.clear();
        typeInto(control<QLineEdit>(c.edit), c.text);
        (print.*c.leave)();
        EXPECT_EQ(dialogs_.messages(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    auto &sys = static_cast<TfrmEcrPrgSam5200SysOptions &>(
        options("tEcrSam521527", "tEnvIgqJjc8865VqkJxoshil46", {{"DecimalPlace", 2}}));
    // 3 is the last value accepted and 4 the first refused.
    for (const auto &[text, refused] : std::vector<std::pair<const char *, bool>>{{"4", true}, {"3", false}}) {
        dialogs_.clear();
        typeInto(control<QLineEdit>("dbeDecimalPlace"), text);
        sys.edtDecimalPlaceExit();
        EXPECT_EQ(dialogs_.messages().size(), refused ? 1u : 0u) << text;
    }
    EXPECT_EQ(dialogs_.messages().size(), 0u);
    // The last pass left no messages, so this one refusal must be the whole list, and its wording
    // can be compared.
    typeInto(control<QLineEdit>("dbeDecimalPlace"), "4");
    sys.edtDecimalPlaceExit();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Decimal Place is limited to 0, 1, 2, 3"});
}

} // namespace
