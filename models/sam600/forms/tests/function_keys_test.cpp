// The SAM600 function-key list forms and pattern forms, headless through
// their named controls, on the model's own 110-row function-key table.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/sorted_names.h"
#include "framework/forms/tests/pick_helpers.h"
#include "models/sam600/forms/function_keys.h"
#include "models/sam600/forms/key_patterns.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam650/forms/pattern_form.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_edit.h"

namespace {

// Bytes one key takes in the sent record, so key n starts at (n - 1) * 21. Within a slot the tests
// find Status1 at byte 16 and Status2 at byte 17; 110 slots end at byte 2310, where the look-up
// codes begin.
constexpr int kSlot = 21;

// Fixture over the SAM650 one, which supplies the open form, its table and the recorded dialogs.
// The helpers share that state: opening a form replaces what form_ and table_ refer to, so a
// reference from an earlier form must not be used afterwards.
class Sam600FunctionKeys : public Sam650Forms {
protected:
    Sam600FunctionKeys()
    {
        // Classes and forms are registered before a model is chosen by name. Firmware 3.4 is the
        // starting point; a test for another firmware calls useModel again.
        RegisterSam600Classes();
        RegisterSam600Forms();
        useModel("tEcrSam600V034");
    }
    TfrmEcrPrgSam650FuncKey &keys(const char *Cls)
    {
        table(Cls);
        // The form class comes from the program class itself, so a wrong pairing of the two shows
        // up in the tests. The cast is unchecked: Cls must name a class whose form derives from
        // the SAM650 function-key list.
        return static_cast<TfrmEcrPrgSam650FuncKey &>(openClass(prg(Cls).GetFormClass(), &prg(Cls)));
    }
    // The record of the sent block (after its count word).
    std::string sent(const char *Cls)
    {
        // The table is written to a program file and read back, so the tests look at the bytes
        // that leave the program and not at the fields. Dropping the two count bytes makes offset
        // 0 the first byte of key 1.
        prg(Cls).PrgFlFromTbl("C:\\keys.prg", true);
        return ReadBlockFile("C:\\keys.prg").Blocks.at(0).substr(2);
    }
    // Opens the pattern form of the class on key Key's row of the 3.4
    // function-key table, after setting R in that row.
    TfrmEcrPrgSam650FuncKeysPat &pattern(const char *FormClass, const Row &R = {}, int Key = 50)
    {
        // Looping tests open one form after another, so the previous one goes first. Pointers to
        // its controls are dead from here on; delete accepts null, so having no form open is fine
        // too.
        delete form_.data();
        db::Table &t = prg("tEcrPrgSam600Fnct23").OpenPrgTable();
        // An earlier form may have left the table in the middle of an edit, so it is brought back
        // to browse mode before the cursor moves to another row.
        t.CheckBrowseMode();
        EXPECT_TRUE(t.FindKey({Key}));
        t.Edit();
        // The five status bytes start at zero, so nothing an earlier case stored in this row can
        // pass for a result of the next one. The values in R are set afterwards and therefore win
        // over these zeros.
        for (int s = 1; s <= 5; ++s)
            t.FieldByName("Status" + std::to_string(s)).SetAsInteger(0);
        for (const auto &[column, value] : R)
            t.FieldByName(column).SetValue(value);
        // The row is posted before the form opens, so the form starts from stored values and not
        // from a half-finished edit.
        t.Post();
        return openPattern(FormClass, t, prg("tEcrPrgSam600Fnct23"), "Key");
    }
    void ok() { form_->findChild<QPushButton *>("btnOK")->click(); }
    std::int32_t status(const char *Field, int Key = 50)
    {
        // Reading goes through the stored row: the table leaves any edit, then moves to Key. The
        // cursor stays on that row after the call.
        table_->CheckBrowseMode();
        EXPECT_TRUE(table_->FindKey({Key}));
        return table_->FieldByName(Field).AsInteger();
    }
    // Focus enters the control and leaves it, as a user tabbing through.
    static void leave(QWidget *Control)
    {
        // Without a real window to tab through, the focus events are built by hand. sendEvent
        // delivers them at once, so whatever check runs on leaving the control has finished when
        // this function returns.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(Control, &in);
        QCoreApplication::sendEvent(Control, &out);
    }
};

TEST_F(Sam600FunctionKeys, EachFirmwareListsTheSam600CatalogueOnA110RowTable)
{
    const struct {
        const char *model, *cls, *form;
    } cases[] = {
        {"tEcrSam600V034", "tEcrPrgSam600Fnct23", "frmEcrPrgSam600FuncKey23"},
        {"tEcrSam600V024", "tEcrPrgSam600Fnct23", "frmEcrPrgSam600FuncKey23"},
        {"tEcrSam600V011", "tEcrPrgSam600Fnct33", "frmEcrPrgSam600FuncKey33"},
        {"tEcrSam600V019", "tEcrPrgSam600Fnct33", "frmEcrPrgSam600FuncKey33"},
    };
    // Two models share each program class, which shows that the list form follows the class. The
    // old form is deleted before the model under it is changed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        delete form_.data();
        useModel(c.model);
        TfrmEcrPrgSam650FuncKey &f = keys(c.cls);
        EXPECT_EQ(f.objectName(), c.form);
        EXPECT_EQ(f.Caption(), "Function Key");
        EXPECT_EQ(f.lbxFctnKeys->count(), 59);
        std::vector<std::string> titles;
        for (int row = 0; row < f.lbxFctnKeys->count(); ++row)
            titles.push_back(LineText(*f.lbxFctnKeys, row));
        // The list holds 59 functions, not one line per table row, so titles are looked up by text
        // and not by position. The second loop makes sure that level and macro entries are absent
        // from the SAM600 catalogue.
        for (const char *title : {"Not Assigned", "F/S Tend", "Print Check", "Validation Key", "Return"})
            EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
        for (const char *title : {"Level 1", "Level 5", "Macro 01", "Macro 10"})
            EXPECT_EQ(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
        EXPECT_EQ(table_->RecordCount(), 110);
    }
}

TEST_F(Sam600FunctionKeys, EveryPatternOfBothCataloguesHasARegisteredForm)
{
    for (int p = 1; p <= 28; ++p)
        for (TKeyPatternOf patternOf : {Sam600KeyPattern23, Sam600KeyPattern33}) {
            // Both look-ups must know patterns 1 to 28 and return the entry carrying the number
            // asked for. The ASSERT ends the test on null because the next lines dereference k.
            const TKeyPattern *k = patternOf(p);
            ASSERT_NE(k, nullptr) << p;
            EXPECT_EQ(k->Pattern, p);
            EXPECT_NE(FindPrgFormClass(k->FormClass), nullptr) << k->FormClass;
        }
    // The numbers just outside the range, 0 and 29, give null and no neighbouring entry.
    for (int p : {0, 29})
        EXPECT_EQ(Sam600KeyPattern23(p), nullptr) << p;
}

// The firmware's data module picks each pattern's form; "F/S Tend" gets its
// "Overtender" only from "2.3 - 2.4" on, and "Not Assigned" opens nothing.
TEST_F(Sam600FunctionKeys, MaintainOpensThePatternFormOfTheFirmware)
{
    // F/S Tend is listed under both classes and must open different forms, while Print Check must
    // open the same form under both. Rows expecting a SAM650 form cover the patterns that the
    // SAM600 takes over unchanged.
    const struct {
        const char *model, *cls, *title, *form;
    } cases[] = {
        {"tEcrSam600V034", "tEcrPrgSam600Fnct23", "F/S Tend", "frmEcrPrgSam600FuncKeysPat9"},
        {"tEcrSam600V011", "tEcrPrgSam600Fnct33", "F/S Tend", "frmEcrPrgSam650FuncKeysPat9"},
        {"tEcrSam600V034", "tEcrPrgSam600Fnct23", "Print Check", "frmEcrPrgSam600FuncKeysPat12"},
        {"tEcrSam600V011", "tEcrPrgSam600Fnct33", "Print Check", "frmEcrPrgSam600FuncKeysPat12"},
        {"tEcrSam600V011", "tEcrPrgSam600Fnct33", "Service", "frmEcrPrgSam600FuncKeysPat21"},
        {"tEcrSam600V034", "tEcrPrgSam600Fnct23", "Check Track", "frmEcrPrgSam600FuncKeysPat23"},
        {"tEcrSam600V034", "tEcrPrgSam600Fnct23", "Endorsement", "frmEcrPrgSam600FuncKeysPat25"},
        {"tEcrSam600V011", "tEcrPrgSam600Fnct33", "Validation Key", "frmEcrPrgSam600FuncKeysPat28"},
        {"tEcrSam600V034", "tEcrPrgSam600Fnct23", "No Sale", "frmEcrPrgSam650FuncKeysPat733"},
        {"tEcrSam600V011", "tEcrPrgSam600Fnct33", "Charge 1", "frmEcrPrgSam650FuncKeysPat1533"},
        {"tEcrSam600V034", "tEcrPrgSam600Fnct23", "Modifier 1", "frmEcrPrgSam650FuncKeysPat1733"},
        {"tEcrSam600V034", "tEcrPrgSam600Fnct23", "Cash", "frmEcrPrgSam650FuncKeysPat1"},
        {"tEcrSam600V011", "tEcrPrgSam600Fnct33", "Subtotal", "frmEcrPrgSam650FuncKeysPat26"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.title);
        delete form_.data();
        useModel(c.model);
        TfrmEcrPrgSam650FuncKey &f = keys(c.cls);
        fftest::selectLine(*f.lbxFctnKeys, c.title);
        std::string opened, caption;
        // The handler is set up before the click, because the click does not return until the
        // modal form is closed; Cancel closes it without storing. Both strings start empty, so a
        // form that never opens fails the comparisons below.
        whenModal<TfrmEcrPrgSam650FuncKeysPat>([&](TfrmEcrPrgSam650FuncKeysPat *pattern) {
            opened = pattern->objectName().toStdString();
            caption = pattern->Caption();
            pattern->findChild<QPushButton *>("btnCancel")->click();
        });
        f.btnMaintain->click();
        EXPECT_EQ(opened, c.form);
        EXPECT_EQ(caption, c.title);
    }
    delete form_.data();
    // No modal handler is set here: the click on "Not Assigned" has to come back by itself, and
    // without showing a message.
    fftest::selectLine(*keys("tEcrPrgSam600Fnct33").lbxFctnKeys, "Not Assigned");
    static_cast<TfrmEcrPrgSam650FuncKey &>(*form_).btnMaintain->click();
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(Sam600FunctionKeys, OvertenderIsStatus2Bit0OfTheFoodStampTenderAndIsSent)
{
    TfrmEcrPrgSam650FuncKey &f = keys("tEcrPrgSam600Fnct23");
    fftest::selectLine(*f.lbxFctnKeys, "F/S Tend");
    // The two boxes ticked here lie in different bytes: the compulsory validation box is bit 7 of
    // Status1 (0x80), Overtender is bit 0 of Status2 (1). Both are stored when OK is pressed.
    whenModal<TfrmEcrPrgSam650FuncKeysPat>([&](TfrmEcrPrgSam650FuncKeysPat *pattern) {
        auto *box = pattern->findChild<QCheckBox *>("chkOverTend");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Overtender");
        box->setChecked(true);
        pattern->findChild<QCheckBox *>("chkCompVal")->setChecked(true);
        pattern->findChild<QPushButton *>("btnOK")->click();
    });
    f.btnMaintain->click();
    // Key 34 is the row of F/S Tend, which is why the expectations on the table use 34 and those
    // on the record use slot 33.
    EXPECT_EQ(status("Status1", 34), 0x80);
    EXPECT_EQ(status("Status2", 34), 1);
    const std::string record = sent("tEcrPrgSam600Fnct23");
    // Slot 33 starts at 33 * 21 = 693, so Status1 is byte 709 and Status2 byte 710. The expected
    // values are cast to char because 0x80 can be negative as a char and would then never equal
    // the plain number 128.
    EXPECT_EQ(record[33 * kSlot + 16], char(0x80));
    EXPECT_EQ(record[33 * kSlot + 17], char(1));

    delete form_.data();
    useModel("tEcrSam600V016");
    fftest::selectLine(*keys("tEcrPrgSam600Fnct33").lbxFctnKeys, "F/S Tend");
    // Starts as true so that the test also fails if the form never opens and the handler does not
    // run. This class's form has 8 boxes, against 9 on the form with Overtender.
    bool overtender = true;
    whenModal<TfrmEcrPrgSam650FuncKeysPat>([&](TfrmEcrPrgSam650FuncKeysPat *pattern) {
        overtender = pattern->findChild<QCheckBox *>("chkOverTend") != nullptr;
        EXPECT_EQ(pattern->Boxes.size(), 8u);
        pattern->findChild<QPushButton *>("btnCancel")->click();
    });
    static_cast<TfrmEcrPrgSam650FuncKey &>(*form_).btnMaintain->click();
    EXPECT_FALSE(overtender);
}

TEST_F(Sam600FunctionKeys, OnlyFirmware34ShowsTheLanTranChoice)
{
    // Both models use the same program class and the same key, so a difference in what is shown
    // can come only from the model.
    for (const char *model : {"tEcrSam600V034", "tEcrSam600V024"}) {
        SCOPED_TRACE(model);
        delete form_.data();
        useModel(model);
        TfrmEcrPrgSam650FuncKey &f = keys("tEcrPrgSam600Fnct23");
        fftest::selectLine(*f.lbxFctnKeys, "Charge 2");
        bool shown = false;
        whenModal<TfrmEcrPrgSam650FuncKeysPat>([&](TfrmEcrPrgSam650FuncKeysPat *pattern) {
            // The form is activated by hand before the choice is inspected. isVisibleTo asks
            // whether the control would show along with its form, so the answer does not depend on
            // the form being on screen.
            pattern->FormActivate();
            shown = pattern->cbxSelect->isVisibleTo(pattern);
            pattern->findChild<QPushButton *>("btnCancel")->click();
        });
        f.btnMaintain->click();
        EXPECT_EQ(shown, std::string(model) == "tEcrSam600V034");
    }
}

// The look-ups live in row 110: the default 92 shows "Not Assigned", a
// chosen key goes back as its number + 92 and out at record offset 2310.
TEST_F(Sam600FunctionKeys, TheLookupsAreReadAndWrittenInRow110)
{
    useModel("tEcrSam600V013");
    TfrmEcrPrgSam650FuncKey &f = keys("tEcrPrgSam600Fnct33");
    whenModal<TfrmEcrPrgSam650FuncLookup>([](TfrmEcrPrgSam650FuncLookup *lookup) {
        // Only the first and the eighth box are changed. The second look-up is left alone and must
        // still hold 92 afterwards.
        EXPECT_EQ(lookup->cbx[0]->currentText(), "Not Assigned");
        lookup->cbx[0]->setCurrentText("Cash");
        lookup->cbx[7]->setCurrentText("Print Check");
        lookup->findChild<QPushButton *>("btnOK")->click();
    });
    f.Button1->click();
    // Cash is key 10 and Print Check key 68, so they are stored as 102 and 160.
    EXPECT_EQ(status("FL 1 Key 1", 110), 10 + 92);
    EXPECT_EQ(status("FL 1 Key 8", 110), 68 + 92);
    EXPECT_EQ(status("FL 2 Key 1", 110), 92);
    const std::string record = sent("tEcrPrgSam600Fnct33");
    // The 110 slots of 21 bytes fill 2310 bytes, and 16 look-up bytes bring the record to 2326.
    // The first look-up takes bytes 2310 to 2317, its eighth key being the last of them, and the
    // second starts at 2318.
    ASSERT_EQ(record.size(), 2326u);
    EXPECT_EQ(record[2310], char(102));
    EXPECT_EQ(record[2317], char(160));
    EXPECT_EQ(record[2318], char(92));
}

// The plain SAM600 class edits on the SAM650 list, whose catalogue has no
// "Not Assigned": a look-up of 92 shows no key and is kept unless chosen.
TEST_F(Sam600FunctionKeys, TheSam650ListKeepsLookupCodesItDoesNotList)
{
    // keys() would open the SAM600 list that the class asks for, so the SAM650 list is built and
    // bound by hand. table_ has to be set as well, because status() reads through it.
    db::Table &t = prg("tEcrPrgSam600Fnct23").OpenPrgTable();
    source_.setDataSet(&t);
    table_ = &t;
    auto &f = static_cast<TfrmEcrPrgSam650FuncKey &>(bind(new TfrmEcrPrgSam650FuncKey, &prg("tEcrPrgSam600Fnct23")));
    EXPECT_EQ(f.lbxFctnKeys->count(), 58);
    whenModal<TfrmEcrPrgSam650FuncLookup>([](TfrmEcrPrgSam650FuncLookup *lookup) {
        // An index of -1 means that the combo has no selection. OK is then pressed with this box
        // untouched, so the code it cannot show must survive the save, while the box beside it
        // takes Cash as 10 + 92 = 102.
        EXPECT_EQ(lookup->cbx[0]->currentIndex(), -1);
        lookup->cbx[1]->setCurrentText("Cash");
        lookup->findChild<QPushButton *>("btnOK")->click();
    });
    f.Button2->click();
    EXPECT_EQ(status("FL 2 Key 1", 110), 92);
    EXPECT_EQ(status("FL 2 Key 2", 110), 102);
}

// Each box sets its own bit of its status byte and leaves the others.
TEST_F(Sam600FunctionKeys, PatternBoxesSetTheirStatusBits)
{
    // Each row gives a box, the status byte it belongs to and its bit counted from 0. The caption
    // is checked too, since a box tied to the right bit under the wrong text would mislead the
    // user.
    const struct {
        const char *form, *box, *field;
        int bit;
        const char *caption;
    } cases[] = {
        {"TfrmEcrPrgSam600FuncKeysPat9", "chk5", "Status1", 4, "All Decimal Food Stamp Prog"},
        {"TfrmEcrPrgSam600FuncKeysPat9", "chkCompVal", "Status1", 7, "Compulsory Valid"},
        {"TfrmEcrPrgSam600FuncKeysPat9", "chkOverTend", "Status2", 0, "Overtender"},
        {"TfrmEcrPrgSam600FuncKeysPat12", "chk1", "Status2", 0, "Auto Service Check"},
        {"TfrmEcrPrgSam600FuncKeysPat12", "chk3", "Status2", 2, "Skip Prn Of Consec # On Check"},
        {"TfrmEcrPrgSam600FuncKeysPat21", "chk4", "Status1", 3, "Calc Tax 1"},
        {"TfrmEcrPrgSam600FuncKeysPat21", "chk8", "Status1", 7, "Validation Compulsory"},
        {"TfrmEcrPrgSam600FuncKeysPat23", "chk8", "Status1", 7, "Drive Thru Enabled"},
        {"TfrmEcrPrgSam600FuncKeysPat23", "chkScanCheck", "Status3", 0, "Scan Check#"},
        {"TfrmEcrPrgSam600FuncKeysPat23", "chk9", "Status3", 1, "Share Check File"},
        {"TfrmEcrPrgSam600FuncKeysPat23", "chk10", "Status3", 2, "Print Check To Server"},
        {"TfrmEcrPrgSam600FuncKeysPat23", "chk11", "Status3", 3, "Print Check to Satellite"},
        {"TfrmEcrPrgSam600FuncKeysPat25", "chk2", "Status1", 1, "Prn Chk Amt In Endorsement"},
        {"TfrmEcrPrgSam600FuncKeysPat25", "chkPrintDate", "Status1", 2, "Date"},
        {"TfrmEcrPrgSam600FuncKeysPat25", "chkPrintClerk", "Status1", 4, "Clerk"},
        {"TfrmEcrPrgSam600FuncKeysPat25", "chkConsNum", "Status1", 5, "Consecutive #"},
        {"TfrmEcrPrgSam600FuncKeysPat28", "chk1", "Status2", 0, "Key Disable"},
        {"TfrmEcrPrgSam600FuncKeysPat28", "chkMultValid", "Status2", 1, "Allow Multiple Valid"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.box);
        // Status4 and Status5 carry marker values that no box in the table is tied to; they must
        // come through OK unchanged.
        pattern(c.form, {{"Status4", 77}, {"Status5", 1}});
        auto *box = control<QCheckBox>(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), c.caption);
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
        ok();
        // The status bytes began at zero, so comparing the whole byte also proves that no other
        // bit was set: bit 7 must give exactly 128.
        EXPECT_EQ(status(c.field), 1 << c.bit);
        EXPECT_EQ(status("Status4"), 77);
        EXPECT_EQ(status("Status5"), 1);

        // The reverse pass starts with all eight bits set and clears one, so a save that drops
        // neighbouring bits is caught: clearing bit 4 must leave 255 - 16 = 239.
        pattern(c.form, {{c.field, 255}});
        EXPECT_TRUE(control<QCheckBox>(c.box)->isChecked());
        // The box is looked up anew because pattern() deleted the form that the earlier pointer
        // belonged to.
        control<QCheckBox>(c.box)->setChecked(false);
        ok();
        EXPECT_EQ(status(c.field), 255 - (1 << c.bit));
    }
}

TEST_F(Sam600FunctionKeys, PatternFormsShowTheirControls)
{
    const struct {
        const char *form;
        std::size_t boxes;
        const char *edit, *label;
        int length;
    } cases[] = {
        {"TfrmEcrPrgSam600FuncKeysPat9", 9, "DBEdit2", "Halo", 8},
        {"TfrmEcrPrgSam600FuncKeysPat12", 3, "DBEdit3", "Com Port (0-4)", 1},
        {"TfrmEcrPrgSam600FuncKeysPat21", 8, "DBEdit3", "Prn Port (0-4)", 1},
        {"TfrmEcrPrgSam600FuncKeysPat23", 12, "DBEdit3", "Length Of Check (0-9)", 1},
        {"TfrmEcrPrgSam600FuncKeysPat25", 6, "DBEdit2", "Comm. Port (0-4)", 1},
        {"TfrmEcrPrgSam600FuncKeysPat28", 2, "DBEdit3", "Com Port (0-4)", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        TfrmEcrPrgSam650FuncKeysPat &f = pattern(c.form);
        EXPECT_EQ(f.Boxes.size(), c.boxes);
        EXPECT_EQ(f.DBEdit1->maxLength(), 12);
        auto *edit = control<ui::DBEdit>(c.edit);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), c.length);
        bool labelled = false;
        // A label counts only if it is the buddy of this edit and has the right text, so the same
        // words beside another control do not satisfy the test.
        for (QLabel *l : f.findChildren<QLabel *>())
            labelled = labelled || (l->buddy() == edit && l->text() == c.label);
        EXPECT_TRUE(labelled);
        // The export and import buttons exist on these forms but must stay hidden.
        EXPECT_FALSE(control<QPushButton>("btnExport")->isVisibleTo(&f));
        EXPECT_FALSE(control<QPushButton>("btnImport")->isVisibleTo(&f));
    }
    pattern("TfrmEcrPrgSam600FuncKeysPat25");
    auto *group = control<QGroupBox>("grpPrintOptions");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Print Options");
    for (const char *box : {"chkPrintDate", "chkPrintTime", "chkPrintClerk", "chkConsNum"})
        EXPECT_EQ(control<QCheckBox>(box)->parentWidget(), group) << box;
    // A box outside the group shows that the group holds the print options and is not simply the
    // parent of all boxes.
    EXPECT_NE(control<QCheckBox>("chk1")->parentWidget(), group);
}

// Leaving an edit runs its check: the value typed, the message, the value kept.
// One box for one value: the form's own limit speaks before the column's
// range (a price of -1 is the form's "Min Amount is 0", not the column's).
TEST_F(Sam600FunctionKeys, PortsAreHeldTo0To4AndTheHaloTo99999_99)
{
    // A null message means that the typed value is accepted. Otherwise stored is the limit the
    // value is moved to: 100000 becomes 99999.99, and a port of 5 becomes 0, not the nearest
    // allowed 4.
    const struct {
        const char *form, *edit, *typed, *message, *field;
        double stored;
    } cases[] = {
        {"TfrmEcrPrgSam600FuncKeysPat9", "DBEdit2", "100000", "Max Amount is 99999.99", "Price", 99999.99},
        {"TfrmEcrPrgSam600FuncKeysPat9", "DBEdit2", "-1", "Min Amount is 0", "Price", 0},
        {"TfrmEcrPrgSam600FuncKeysPat9", "DBEdit2", "12.5", nullptr, "Price", 12.5},
        {"TfrmEcrPrgSam600FuncKeysPat12", "DBEdit3", "5", "Valid Values are 0-4", "Status1", 0},
        {"TfrmEcrPrgSam600FuncKeysPat12", "DBEdit3", "4", nullptr, "Status1", 4},
        {"TfrmEcrPrgSam600FuncKeysPat21", "DBEdit3", "5", "Valid Values are 0-4", "Status2", 0},
        {"TfrmEcrPrgSam600FuncKeysPat21", "DBEdit3", "3", nullptr, "Status2", 3},
        {"TfrmEcrPrgSam600FuncKeysPat25", "DBEdit2", "5", "Valid Values are 0-4", "Status2", 0},
        {"TfrmEcrPrgSam600FuncKeysPat25", "DBEdit2", "4", nullptr, "Status2", 4},
        {"TfrmEcrPrgSam600FuncKeysPat28", "DBEdit3", "5", "Valid Values are 0-4", "Status1", 0},
        {"TfrmEcrPrgSam600FuncKeysPat28", "DBEdit3", "0", nullptr, "Status1", 0},
        {"TfrmEcrPrgSam600FuncKeysPat23", "DBEdit3", "9", nullptr, "Status2", 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.typed);
        // The field starts at 1, a value that no case expects in the end, so a stored 0 must have
        // been written and cannot be left over.
        pattern(c.form, {{c.field, 1}});
        dialogs_.clear();
        auto *edit = control<ui::DBEdit>(c.edit);
        ASSERT_NE(edit, nullptr);
        edit->setText(c.typed);
        // setText does not emit textEdited, which Qt reserves for typing by the user. The signal
        // is sent by hand so that the edit treats the text as user input before focus leaves it.
        emit edit->textEdited(c.typed);
        leave(edit);
        EXPECT_EQ(dialogs_.messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        if (c.message) {
            // The text is compared as a number, so the way the edit formats its decimals does not
            // matter.
            EXPECT_EQ(edit->text().toDouble(), c.stored);
        }
        // The value is read back from the row after OK, which shows that the corrected value is
        // stored and not merely displayed.
        ok();
        table_->CheckBrowseMode();
        ASSERT_TRUE(table_->FindKey({50}));
        EXPECT_DOUBLE_EQ(table_->FieldByName(c.field).AsFloat(), c.stored);
    }
}

// What the endorsement form writes back to its key's row goes out in the key's slot.
TEST_F(Sam600FunctionKeys, TheEndorsementKeysRowIsWrittenBackAndSent)
{
    TfrmEcrPrgSam650FuncKey &f = keys("tEcrPrgSam600Fnct23");
    fftest::selectLine(*f.lbxFctnKeys, "Endorsement");
    whenModal<TfrmEcrPrgSam650FuncKeysPat>([&](TfrmEcrPrgSam650FuncKeysPat *pattern) {
        pattern->FormActivate();
        auto *description = pattern->findChild<ui::DBEdit *>("DBEdit1");
        // Endorsement sits on key 20, whose description has not been changed yet.
        EXPECT_EQ(description->text(), "Key 20");
        description->setText("ENDORSE");
        emit description->textEdited("ENDORSE");
        auto *port = pattern->findChild<ui::DBEdit *>("DBEdit2");
        port->setText("3");
        emit port->textEdited("3");
        leave(port);
        pattern->findChild<QCheckBox *>("chkPrintDate")->setChecked(true);
        pattern->findChild<QCheckBox *>("chkConsNum")->setChecked(true);
        pattern->findChild<QPushButton *>("btnOK")->click();
    });
    f.btnMaintain->click();
    // Port 3 lies within 0 to 4, so leaving the edit must not bring up a message.
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    table_->CheckBrowseMode();
    ASSERT_TRUE(table_->FindKey({20}));
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "ENDORSE");
    // Date is bit 2 (4) and Consecutive # is bit 5 (32); together they make 36, or 0x24. The port
    // goes to Status2, apart from the boxes.
    EXPECT_EQ(status("Status1", 20), 0x24);
    EXPECT_EQ(status("Status2", 20), 3);
    // Key 20 starts at 19 * 21 = 399. The description opens the slot, and the same two status
    // values must turn up at bytes 16 and 17.
    const std::string slot = sent("tEcrPrgSam600Fnct23").substr(19 * kSlot, kSlot);
    EXPECT_EQ(slot.substr(0, 7), "ENDORSE");
    EXPECT_EQ(slot[16], char(0x24));
    EXPECT_EQ(slot[17], char(3));
}

} // namespace
