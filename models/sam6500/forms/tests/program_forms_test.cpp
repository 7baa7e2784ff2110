// The SAM6500 record and schedule forms, the program listings, and a walk
// over every form the programs of a "V2.37 - 2.45" machine name.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "models/sam6500/forms/record_forms.h"
#include "models/sam6500/forms/tests/editing_fixture.h"
#include "models/sam6500/model.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/document.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "testsupport/reference_text.h"
#include "testsupport/typed_entry.h"

namespace {

// Checks the remaining forms and the listings through one shared fixture: a test fills a program's
// table, opens its form, types or clicks, and then reads the current row and the dialog messages.
// Several tests turn on one distinction, that a value out of range is refused when the clerk types
// it but left alone when it was already stored. Listings are prepared under a fixed clock and
// compared with reference texts. The last two tests walk the program lists of the machine models
// and check that the form names found there are registered and, for one model, that the forms
// open.
class Sam6500RecordForms : public Sam6500Editing {
protected:
    std::int32_t value(const std::string &Column) const { return table_->FieldByName(Column).AsInteger(); }
    std::vector<std::string> listing(const char *Cls, const std::vector<Row> &Rows)
    {
        plat::ManualClock clock(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0));
        // The clock must be set before the report is prepared and put back before this function
        // returns, because the object is local to it.
        plat::Clock *previous = plat::setClock(&clock);
        db::Table &t = fill(Cls, Rows);
        // The report class is looked up by the name the program itself gives, so a listing test
        // also covers that name's registration.
        const TGrdRptFormClass *make = FindGrdRptFormClass(prg(Cls).GetGrdRptForm());
        EXPECT_NE(make, nullptr) << prg(Cls).GetGrdRptForm();
        std::unique_ptr<TFrmEcrPrgMntGrdQr> report = (*make)();
        report->UseGridTable(t);
        // The lines are copied out, since the report that made them is destroyed on return.
        std::vector<std::string> lines = report->Prepare().lines();
        plat::setClock(previous);
        return lines;
    }
};

// A device typed above 16 becomes 16; one stored so and left as it was stays.
TEST_F(Sam6500RecordForms, AGroupDeviceAboveSixteenBecomesSixteen)
{
    fill("tEcrPrgSamGroup237", {{{"Number", 1}, {"Descriptor", "FOOD"}, {"KVDevice2", 20}, {"KPDevice5", 3}}});
    useModel("tEcrSam6500V0231");
    fill("tEcrPrgSamGroup",
         {{{"Number", 1}, {"Descriptor", "FOOD"}, {"KVDevice2", 3}, {"KVDevice4", 20}, {"KPDevice5", 3}}});
    auto &form = static_cast<TfrmEcrPrgSam6500Group &>(open("tEcrPrgSamGroup", true));
    form.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    type("dbeKVDevice2", "20");
    form.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value is 16"});
    EXPECT_EQ(value("KVDevice2"), 16);
    // The check goes column by column: correcting KVDevice2 does not touch the stored 20 beside
    // it, even within the same call.
    EXPECT_EQ(value("KVDevice4"), 20);
    EXPECT_EQ(value("KPDevice5"), 3);
}

TEST_F(Sam6500RecordForms, CashierLinkGroupsMustBeInOrder)
{
    struct LinkCase {
        std::vector<int> Stored;   // the link groups holding a group as received
        std::vector<int> Typed;    // and those the clerk gives one
        bool Saved;
    };
    // Links received with a gap and left as they were are no one's typing.
    const LinkCase cases[] = {{{}, {1, 2, 4}, false}, {{}, {}, true},     {{}, {1, 2, 3, 4, 5}, true},
                              {{}, {20}, false},      {{1, 2, 4}, {}, true}, {{1, 2}, {4}, false}};
    for (const LinkCase &c : cases) {
        // The table is filled anew for each case, so no links are carried over from the one
        // before.
        fill("tEcrPrgSamCashier", {});
        db::Table &t = *table_;
        t.Append();
        t.FieldByName("Number").SetAsInteger(1);
        // Column names carry two digits ("Link Group01") while the edits do not ("dbeLinkGroup1").
        // A link holding 0 counts as empty; 7 is just some group.
        for (int n = 1; n <= 20; ++n)
            t.FieldByName("Link Group" + std::string(n < 10 ? "0" : "") + std::to_string(n))
                .SetAsInteger(std::count(c.Stored.begin(), c.Stored.end(), n) ? 7 : 0);
        t.Post();
        auto &form = open("tEcrPrgSamCashier", true);
        for (int n : c.Typed)
            type(("dbeLinkGroup" + std::to_string(n)).c_str(), "7");
        // Clearing here leaves only what OK itself reports.
        dialogs_.clear();
        click("btnOK");
        // A refused OK must do both, keep the form from closing with mrOk and say why; a saved one
        // must stay silent.
        EXPECT_EQ(form.ModalResult() == plat::mrOk, c.Saved);
        EXPECT_EQ(dialogs_.messages().empty(), c.Saved);
        if (!c.Saved) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"You must enter Group Links in order"});
        }
    }
}

TEST_F(Sam6500RecordForms, CashierEnabledIsTheInverseOfDisabledAndTheDrawerIsChecked)
{
    fill("tEcrPrgSamCashier", {{{"Number", 1}, {"Description", "ANN"}, {"Disabled", false}, {"Drawer Num", 5}}});
    auto &form = static_cast<TfrmEcrPrgSam6500Cshr &>(open("tEcrPrgSamCashier", true));
    auto *enabled = control<QCheckBox>("chkEnabled");
    EXPECT_TRUE(enabled->isChecked());
    // The box starts ticked because "Disabled" is false; this click unticks it, and OK should then
    // store true.
    enabled->click();
    // A drawer stored beyond 3 is no one's typing; one typed so is refused.
    form.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    EXPECT_EQ(value("Drawer Num"), 5);
    // The stored 5 passed the check above, but a typed 4 does not. The refusal also resets the
    // drawer to 0, which is why the OK that follows goes through and 0 is what the row holds.
    type("dbeDrawer", "4");
    form.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Valid Values are 0-3"});
    click("btnOK");
    table_->First();
    EXPECT_TRUE(table_->FieldByName("Disabled").AsBoolean());
    EXPECT_EQ(value("Drawer Num"), 0);

    // An empty "Disabled" stays empty when the box is left alone.
    fill("tEcrPrgSamCashier", {{{"Number", 2}, {"Description", "BOB"}, {"Disabled", nullptr}}});
    open("tEcrPrgSamCashier", true);
    // OK without a click on the box must not turn null into false, or merely opening and closing
    // the form would change the record.
    click("btnOK");
    table_->First();
    EXPECT_TRUE(table_->FieldByName("Disabled").IsNull());
}

// A cashier number is a place of the register's cashier file: as many as
// the memory allocation of the last logon reserves, else what the column
// keeps. One beyond is refused as the clerk leaves the edit and again at OK
// (the application's handler shows it), the form stays with the typed
// number, and Cancel leaves the row as stored.
TEST_F(Sam6500RecordForms, TheCashierNumberIsOneTheMemoryReserves)
{
    struct NumberCase {
        std::int32_t Reserved;
        const char *Typed;
        const char *Says;   // nothing: taken
    };
    // With 3 places reserved both ends are tried, 4 and 0. With none reserved the upper limit is
    // the largest signed 32-bit number, and 0 is still too low. The last case shows that the limit
    // itself is allowed: 40 of 40.
    const NumberCase cases[] = {{3, "4", "Number must be between 1 and 3"},
                                {3, "0", "Number must be between 1 and 3"},
                                {0, "0", "Number must be between 1 and 2147483647"},
                                {40, "40", nullptr}};
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.Reserved) + " reserved, " + c.Typed + " typed");
        // The cast to a reference throws if the model is of another class, so a wrong setup stops
        // the test here.
        dynamic_cast<tEcrSam6500 &>(*model_).CashiersReserved = c.Reserved;
        fill("tEcrPrgSamCashier", {{{"Number", 1}, {"Description", "ANN"}}, {{"Number", 2}, {"Description", "BOB"}}});
        auto &form = open("tEcrPrgSamCashier", true);
        dialogs_.clear();
        enterText(*control<QLineEdit>("dbeNumber"), c.Typed);
        // The messages from leaving the edit are kept apart from those of OK, so that each of the
        // two checks must report on its own.
        const std::vector<std::string> onExit = dialogs_.messages();
        dialogs_.clear();
        // The refusal at OK arrives as an exception; the guard passes it to the handler, which
        // shows it, instead of letting it escape into the test.
        ui::guarded([&] { click("btnOK"); });
        if (!c.Says) {
            EXPECT_EQ(onExit, std::vector<std::string>{});
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
            EXPECT_EQ(form.ModalResult(), plat::mrOk);
            table_->First();
            EXPECT_EQ(value("Number"), 2);   // the first row, now the last
            continue;
        }
        EXPECT_EQ(onExit, std::vector<std::string>{c.Says});
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.Says});
        EXPECT_NE(form.ModalResult(), plat::mrOk);
        // The rejected text stays in the edit for the clerk to correct, while the row itself is
        // untouched, as the checks after Cancel show.
        EXPECT_EQ(control<QLineEdit>("dbeNumber")->text().toStdString(), c.Typed);
        click("btnCancel");
        table_->First();
        EXPECT_EQ(value("Number"), 1);
        EXPECT_EQ(table_->FieldByName("Description").AsString(), "ANN");
    }
}

TEST_F(Sam6500RecordForms, AStringReportModeBindsItsColumns)
{
    table("tEcrPrgSamStrRpt");
    auto &form = static_cast<TfrmEcrPrgSam6500StrRpt &>(open("tEcrPrgSamStrRpt", true));
    EXPECT_EQ(form.edtReport->DataField(), "Report Number 01");
    // List rows count from 0 and the columns from 1 with two digits, so row 6 binds "Mode 07" and
    // "Report Number 07".
    form.lbxModeNum->setCurrentRow(6);
    // Selecting a row from code is no click, so the handler that rebinds the edits is called
    // directly.
    form.lbxModeNumClick();
    EXPECT_EQ(form.cbxMode->DataField(), "Mode 07");
    type("edtReport", "2000");
    form.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Amount is 1000"});
    EXPECT_EQ(value("Report Number 07"), 0);
    // The negative number is written straight to the field, past the edit, to reach the lower
    // limit. Both limits answer in the same way, with a message and a reset to 0.
    table_->FieldByName("Report Number 07").SetAsInteger(-5);
    form.Validate();
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back(), "Min Amount is 0");
    EXPECT_EQ(value("Report Number 07"), 0);
    form.cbxMode->setCurrentIndex(2);
    // As with a real pick, the signal is what makes the combo box store its value; item 2 reads
    // "Z".
    emit form.cbxMode->activated(2);
    type("edtReport", "12");
    click("btnOK");
    table_->First();
    EXPECT_EQ(table_->FieldByName("Mode 07").Text(), "Z");
    EXPECT_EQ(value("Report Number 07"), 12);
}

TEST_F(Sam6500RecordForms, TheTimeScheduleChecksItsNumbersAndStoresPickedTimes)
{
    table("tEcrPrgSamTimSch");
    auto &form = static_cast<TfrmEcrPrgSam6500TimSched &>(open("tEcrPrgSamTimSch"));
    // The list holds strings first and then macros: row 0 is String_Num01 and row 87, the last, is
    // Macro_Num40.
    ASSERT_EQ(form.lbxList->count(), 88);
    EXPECT_EQ(form.edtNum->DataField(), "String_Num01");
    struct NumberCase {
        int Entry;
        const char *Typed;
        const char *Message;
    };
    // The permitted range depends on the row: row 4, which is String_Num05, takes 1 or 2, while
    // row 50 takes 1 to 5. So 3 is refused in the one and would be fine in the other.
    const NumberCase cases[] = {{50, "6", "The value for this field must be between 1 and 5"},
                                {4, "3", "The value for this field must be 1 or 2"},
                                {4, "x", "A valid number must be entered."},
                                {50, "5", nullptr},
                                {4, "2", nullptr}};
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.Typed);
        dialogs_.clear();
        form.lbxList->setCurrentRow(c.Entry);
        form.lbxListClick();
        type("edtNum", c.Typed);
        // The check runs when the edit is left, so the handler is called once the text is in.
        form.edtNumExit();
        EXPECT_EQ(dialogs_.messages(), c.Message ? std::vector<std::string>{c.Message} : std::vector<std::string>{});
    }
    form.lbxList->setCurrentRow(87);
    form.lbxListClick();
    EXPECT_EQ(form.edtTime->DataField(), "Macro_Time40");
    form.edtTime2->setTime(QTime(14, 35));
    // The change handler is what carries the picked time into the bound column, so it is called
    // explicitly after the time is set.
    form.edtTime2Change();
    type("edtNum", "3");
    click("btnOK");
    table_->First();
    EXPECT_EQ(value("Macro_Num40"), 3);
    // The column holds a time as a fraction of a day, with no date part. The tolerance of 1e-9 day
    // is under a tenth of a millisecond.
    EXPECT_NEAR(table_->FieldByName("Macro_Time40").AsDateTime(), plat::EncodeTime(14, 35, 0, 0), 1e-9);
    // The 2 typed in row 4 has survived the move to another row and the OK, so rebinding the edit
    // does not lose earlier entries.
    EXPECT_EQ(value("String_Num05"), 2);
}

TEST_F(Sam6500RecordForms, MacroStepsOfferEveryKeyNameAndStoreItsCode)
{
    EXPECT_EQ(MacroKeyNames().size(), 254u);
    EXPECT_EQ(MacroKeyNames().front(), "% Key1");
    EXPECT_EQ(MacroKeyNames().back(), "X/Time");
    fill("tEcrPrgSamMacro", {{{"Macro_Num", 1}, {"FctnKey_01", 1}, {"FctnKey_50", 0}}});
    open("tEcrPrgSamMacro", true);
    auto *step = control<ui::DBComboBox>("dbcFctnKey01");
    EXPECT_EQ(step->count(), 254);
    // The column stores a key code, not a place in the list: code 1 is "Cash", while the list
    // begins with "% Key1". Subtotal is therefore looked up by name, and code 55 is what must be
    // stored.
    EXPECT_EQ(step->currentText().toStdString(), "Cash");
    const int subtotal = step->findText("Subtotal");
    step->setCurrentIndex(subtotal);
    emit step->activated(subtotal);
    click("btnOK");
    table_->First();
    EXPECT_EQ(value("FctnKey_01"), 55);
}

TEST_F(Sam6500RecordForms, NluKeysAndTheMemoryRecord)
{
    table("tEcrPrgSamNLU");
    open("tEcrPrgSamNLU");
    auto *book = control<QTabWidget>("Notebook");
    EXPECT_EQ(book->count(), 3);
    EXPECT_EQ(book->tabText(2).toStdString(), "NLU 91-130");
    // Fourteen digits do not fit a 32-bit integer, but a double holds whole numbers exactly up to
    // 2^53, about 9.0e15, so the value can be compared without loss.
    type("edtNlu130", "12345678901234");
    click("btnOK");
    table_->First();
    EXPECT_DOUBLE_EQ(table_->FieldByName("NluNumber130").AsFloat(), 12345678901234.0);

    table("tEcrPrgSamMem");
    open("tEcrPrgSamMem");
    // The first and the twelfth edit of the memory record are tried: the form shows these values
    // but does not let the clerk change them.
    EXPECT_TRUE(control<QLineEdit>("dbe1")->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>("dbe12")->isReadOnly());
}

TEST_F(Sam6500RecordForms, TheListingsPrintTheirReferenceLines)
{
    // The first three entries must stay in this order, because the second group below is a copy
    // whose number, descriptor and flag are replaced by position.
    Row group{{"Number", 1}, {"Descriptor", "FOOD"}, {"NONAddToGrpTtl", true}, {"KV", false}, {"KP", true},
              {"KVNum", 2}, {"AgeVerif", 1}};
    for (int n = 1; n <= 7; ++n) {
        // The conditional chain yields string literals, which live as long as the program; a name
        // put together at run time would need an owner for as long as the row is used.
        group.emplace_back(n == 1 ? "KPDevice1" : n == 2 ? "KPDevice2" : n == 3 ? "KPDevice3" : n == 4 ? "KPDevice4"
                           : n == 5 ? "KPDevice5" : n == 6 ? "KPDevice6" : "KPDevice7", 0);
        group.emplace_back(n == 1 ? "KVDevice1" : n == 2 ? "KVDevice2" : n == 3 ? "KVDevice3" : n == 4 ? "KVDevice4"
                           : n == 5 ? "KVDevice5" : n == 6 ? "KVDevice6" : "KVDevice7", 0);
    }
    Row drinks = group;
    drinks[0] = {"Number", 2};
    drinks[1] = {"Descriptor", "DRINKS"};
    drinks[2] = {"NONAddToGrpTtl", false};
    EXPECT_REFERENCE(listing("tEcrPrgSamGroup237", {group, drinks}), "sam6500_group_listing.txt");
    EXPECT_REFERENCE(listing("tEcrPrgSamCashier", {{{"Number", 1}, {"Description", "ANN"}, {"Secret Code", 1234},
                                                    {"Drawer Num", 1}, {"Labor Group", 2}, {"Disabled", false},
                                                    {"Link Group01", 3}, {"Link Group20", 9}}}),
                     "sam6500_cashier_listing.txt");
    EXPECT_REFERENCE(listing("tEcrPrgSam6500GstChk223", {{{"Check Number", 101}, {"Table Number", 4},
                                                          {"Guest Number", 2}, {"Clerk Number", 3}, {"Count", 5},
                                                          {"Amount", 12.5}, {"NonTaxTotal", 2.25}}}),
                     "sam6500_guest_check_listing.txt");
    EXPECT_REFERENCE(listing("tEcrPrgSamMacro", {{{"Macro_Num", 1}, {"FctnKey_01", 1}, {"FctnKey_07", 55},
                                                  {"FctnKey_50", 100}}}),
                     "sam6500_macro_listing.txt");
    Row nlu{{"NluNumber001", 987}, {"NluNumber034", 34}, {"NluNumber130", 5}};
    EXPECT_REFERENCE(listing("tEcrPrgSamNLU", {nlu}), "sam6500_nlu_listing.txt");
    // A program without rows gives an empty listing, with no heading lines.
    for (const char *empty : {"tEcrPrgSamCashier", "tEcrPrgSamGroup237", "tEcrPrgSamMacro"})
        EXPECT_TRUE(listing(empty, {}).empty()) << empty;
}

TEST_F(Sam6500RecordForms, EveryFirmwaresProgramsNameRegisteredForms)
{
    for (const char *rom : {"tEcrSam6500V0134", "tEcrSam6500V0172", "tEcrSam6500V0175", "tEcrSam6500V0176",
                            "tEcrSam6500V0205", "tEcrSam6500V0209", "tEcrSam6500V0223", "tEcrSam6500V0231"}) {
        useModel(rom);
        // Programs are numbered from 1 up to and including PrgCount.
        for (int i = 1; i <= model_->PrgCount(); ++i) {
            tEcrPrg *p = model_->Prg(i);
            // A program may have no form of its own or no detail form, so an empty name is
            // accepted; any other must be found in the registry.
            for (const std::string &name : {p->GetFormClass(), p->GetDetailForm()})
                EXPECT_TRUE(name.empty() || FindPrgFormClass(name)) << rom << " " << p->ClassName() << " " << name;
        }
    }
}

TEST_F(Sam6500RecordForms, EveryFormOfTheMachinesProgramsOpens)
{
    // With an empty program list the loop would check nothing and still pass, so this is tested
    // first.
    ASSERT_GT(model_->PrgCount(), 0);
    for (int i = 1; i <= model_->PrgCount(); ++i) {
        tEcrPrg *p = model_->Prg(i);
        SCOPED_TRACE(p->ClassName());
        for (const std::string &name : {p->GetFormClass(), p->GetDetailForm()}) {
            // The general grid class is left out of the opening walk, but its listing is still
            // checked further down.
            if (name.empty() || name == "TFrmEcrPrgMntGrd")
                continue;
            SCOPED_TRACE(name);
            EXPECT_NE(FindPrgFormClass(name), nullptr);
            // The failure is already recorded; moving on lets the walk report the remaining
            // programs too instead of opening a form that does not exist.
            if (!FindPrgFormClass(name))
                continue;
            table(p->ClassName().c_str());
            openClass(name.c_str(), p);
            // Opening a form may leave the row in edit, so any pending change is dropped before
            // the next table is set up.
            table_->Cancel();
        }
        // A listing is printed from the grid form.
        const bool grid = p->GetFormClass() == "TFrmEcrPrgMntGrd" || p->GetFormClass() == "TfrmEcrPrgSam6500PluGrd";
        // Only the two grid classes print a listing, so a report name is looked up for them alone,
        // and an empty name means there is no listing.
        if (grid && !p->GetGrdRptForm().empty()) {
            EXPECT_NE(FindGrdRptFormClass(p->GetGrdRptForm()), nullptr) << p->GetGrdRptForm();
        }
    }
}

} // namespace
