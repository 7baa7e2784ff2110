// Every check a form makes as an entry is left runs before every OK, however
// the clerk presses it: by the OK button's letter, by the form's Ctrl+O, by a
// click, and by a detail form's Next, Prev and Save short-cuts, which accept
// the row as OK does. The clerk clicks into an entry of a form opened as the program
// opens it, types a value its check refuses and presses OK: one box says why,
// the form stays with the focus on the entry, and the table is as it was
// (an entry the check corrected shows the corrected value, which a second OK
// stores); Enter presses nothing. Cancel, its letter, Escape and the close box
// then leave with no box and nothing stored or kept for a later post. A form
// whose check refuses nothing but corrects what was typed (a blank made 0, a
// file name given its extension) shows that OK stores the corrected value.
// Every form with such a check has its row.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/forms/schedule_forms.h"
#include "automation/schedules.h"
#include "comms/forms/comm_setup.h"
#include "foundation/obj_registry.h"
#include "foundation/settings.h"
#include "framework/forms/prg_mnt.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/prg_mnt_grd.h"
#include "platform/ui/db_grid.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/radio_group.h"
#include "shell/forms/preferences.h"
#include "shell/quit_on_signal.h"
#include "shell/tests/cancelled_entries.h"
#include "testsupport/pump.h"
#include "testsupport/qt_box_dialogs.h"
#include "testsupport/windowed_dialogs.h"

namespace {

// How the clerk presses OK: OK itself, or a detail form's short-cut that
// accepts the row as OK does (Next, Prev, Save).
enum class Press { Letter, ShortCut, Click, Next, Prev, Save, Enter };

const char *pressName(Press How)
{
    switch (How) {
    case Press::Letter: return "its letter";
    case Press::ShortCut: return "Ctrl+O";
    case Press::Click: return "a click";
    case Press::Next: return "Next's short-cut";
    case Press::Prev: return "Prev's short-cut";
    case Press::Save: return "Save's short-cut";
    case Press::Enter: return "Enter, which presses nothing";
    }
    return "";
}

// The action of a short-cut of the form's, when the form has it enabled with keys.
QAction *actionOf(ui::Form &Form, const char *Name)
{
    auto *action = Form.findChild<QAction *>(Name);
    return action && action->isEnabled() && !action->shortcut().isEmpty() ? action : nullptr;
}

// The short-cut a press other than OK's own goes through.
const char *shortCutName(Press How)
{
    switch (How) {
    case Press::ShortCut: return "OK1";
    case Press::Next: return "Next1";
    case Press::Prev: return "Prev1";
    case Press::Save: return "Save1";
    default: return nullptr;
    }
}

// How the clerk leaves without OK.
enum class Way { Cancel, CancelLetter, Escape, CloseBox };

const char *wayName(Way How)
{
    switch (How) {
    case Way::Cancel: return "Cancel";
    case Way::CancelLetter: return "Cancel's letter";
    case Way::Escape: return "Escape";
    case Way::CloseBox: return "the close box";
    }
    return "";
}

// The letter underlined in a button's text ("&OK", "Accep&t"); none when it has none.
QChar letterOf(const QAbstractButton &Button)
{
    const QString text = Button.text();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

// The ways the form's OK is pressed.
std::vector<Press> waysOfOK(ui::Form &Form, const QAbstractButton &OK)
{
    std::vector<Press> ways;
    if (!letterOf(OK).isNull())
        ways.push_back(Press::Letter);
    ways.push_back(Press::Click);
    ways.push_back(Press::Enter);
    for (const Press how : {Press::ShortCut, Press::Next, Press::Prev, Press::Save})
        if (actionOf(Form, shortCutName(how)))
            ways.push_back(how);
    return ways;
}

// Two texts of one value: equal as numbers where both are numbers.
bool sameValue(const std::string &Stored, const std::string &Shown)
{
    double stored = 0, shown = 0;
    if (plat::TryStrToFloat(Stored, stored) && plat::TryStrToFloat(Shown, shown))
        return stored == shown;
    return Stored == Shown;
}

// Brings Entry into view as the clerk does before clicking into it: its
// page of the form's tabs chosen, the form's scroll area scrolled to it.
void reveal(QWidget &Entry)
{
    for (QWidget *w = &Entry; w && !w->isWindow(); w = w->parentWidget()) {
        auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pages)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(pages->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            pages->setCurrentWidget(w);
    }
    for (QWidget *w = Entry.parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(&Entry);
    CancelledEntries::settle();
}

// One opening of a case's form: OK pressed How, then (when Out is set) the
// form left that way.
struct TRun {
    Press how;
    std::optional<Way> out;
};

// Presses Button by its letter.
void pressLetter(ui::Form &Form, QAbstractButton &Button)
{
    const QPointer<QAbstractButton> button(&Button);
    QTest::keyClick(Form.windowHandle(), Qt::Key(letterOf(Button).unicode()), Qt::AltModifier);
    // A button's letter clicks it from a timer, as the button comes up.
    testsupport::PumpUntil([&] { return !button || !button->isDown(); }, 30000);
    CancelledEntries::settle();
}

// Presses the form's OK button How.
void press(ui::Form &Form, QAbstractButton &OK, Press How)
{
    switch (How) {
    case Press::Letter:
        pressLetter(Form, OK);
        break;
    case Press::Click:
        CancelledEntries::click(OK);
        break;
    case Press::Enter:
        CancelledEntries::key(Form, Qt::Key_Return);
        break;
    default: {
        const QKeyCombination keys = actionOf(Form, shortCutName(How))->shortcut()[0];
        CancelledEntries::key(Form, keys.key(), keys.keyboardModifiers());
        break;
    }
    }
}

} // namespace

struct TOkCase {
    const char *what;
    // Opens the form as the program does, setting what the case keeps.
    CancelledEntries::TShow show;
    const char *entry;
    const char *typed;
    // The box's text; nil: the check corrects the entry without a box.
    const char *refusal;
    // What the entry shows once its check ran, when it corrected what was
    // typed (OK then stores it); nil: the entry keeps what was typed.
    const char *corrected = nullptr;
    // Where the corrected value is stored; nil: the entry's bound column.
    const char *column = nullptr;
    const char *ok = "btnOK";
    const char *cancel = "btnCancel";
};

namespace {

// Each way of OK once; an entry refused and not corrected, or refused by a
// short-cut that would go on to another row, is then left, and so is the form
// after Enter, which presses nothing: by each of the ways out (Outs) in turn,
// each at least once, after a click on OK refused the entry (or, where the
// check refuses nothing, straight after the typing). A check that refuses
// nothing is met by OK and Enter alone.
std::vector<TRun> runsOf(const TOkCase &Case, const std::vector<Press> &Ways, const std::vector<Way> &Outs)
{
    std::vector<TRun> runs;
    std::size_t left = 0;
    for (const Press how : Ways) {
        const bool movesOn = how == Press::Next || how == Press::Prev || how == Press::Save;
        if (movesOn && !Case.refusal)
            continue;
        runs.push_back({how, std::nullopt});
        if (how == Press::Enter || (Case.refusal && (!Case.corrected || movesOn)))
            runs.back().out = Outs[left++ % Outs.size()];
    }
    for (; left < Outs.size(); ++left)
        runs.push_back({Press::Click, Outs[left]});
    return runs;
}

// The ways out of a form whose Cancel button is Cancel.
std::vector<Way> waysOut(const QAbstractButton &Cancel)
{
    std::vector<Way> ways{Way::Cancel, Way::Escape, Way::CloseBox};
    if (!letterOf(Cancel).isNull())
        ways.insert(ways.begin() + 1, Way::CancelLetter);
    return ways;
}

// Runs Steps on the modal form shown over Under once it is the active one
// (call it before the code that shows it), not on Passed, a form shown
// before it; a form Steps leave open is closed.
void whenShownOver(const QWidget *Under, const CancelledEntries::TSteps &Steps, const QWidget *Passed = nullptr)
{
    QTimer::singleShot(0, [Under, &Steps, Passed] {
        auto *shown = qobject_cast<ui::Form *>(QApplication::activeModalWidget());
        if (!shown || shown == Under || shown == Passed) {
            whenShownOver(Under, Steps, Passed);
            return;
        }
        const QPointer<ui::Form> form(shown);
        CancelledEntries::settle();
        Steps(*shown);
        if (form && form->isVisible())
            form->close();
    });
}

// The user defaults of a PLU grid's Fill Blanks, its button Button: the
// dialog the steps run on.
CancelledEntries::TReach userDefaults(const char *Button)
{
    return [Button](ui::Form &Grid, const CancelledEntries::TSteps &Steps) {
        whenModal<TEcrPrgSam1000PLUFillerOpt>([&Grid, &Steps](TEcrPrgSam1000PLUFillerOpt *Options) {
            Options->rgOpts->setItemIndex(1);
            whenShownOver(&Grid, Steps, Options);
            Options->btnOK->click();
        });
        auto *fill = Grid.findChild<QAbstractButton *>(Button);
        ASSERT_NE(fill, nullptr) << Button;
        fill->click();
    };
}

} // namespace

CancelledEntries::TShow CancelledEntries::maintainedKey(const char *Family, const char *Cls, int Key, const char *Title)
{
    return [this, Family, Cls, Key, Title](const TSteps &Steps) {
        useFirmwareWith(Family, Cls);
        const std::string keyColumn = table(Cls).Fields(0).FieldName();
        maintained(Family, Cls, {{keyColumn.c_str(), Key}}, [Title](ui::Form &List, const TSteps &KeySteps) {
            auto *keys = List.findChild<QListWidget *>();
            ASSERT_NE(keys, nullptr);
            const QList<QListWidgetItem *> titled = keys->findItems(Title, Qt::MatchExactly);
            ASSERT_EQ(titled.size(), 1) << Title;
            keys->setCurrentItem(titled.front());
            whenShownOver(&List, KeySteps);
            List.findChild<QAbstractButton *>("btnMaintain")->click();
        })(Steps);
    };
}

void CancelledEntries::runOkCases(std::span<const TOkCase> Cases)
{
    for (const TOkCase &c : Cases) {
        std::vector<TRun> runs;
        for (std::size_t k = 0; k == 0 || k < runs.size(); ++k) {
            // Boxes as windows, each blocking the form (a few a run).
            testsupport::WindowedDialogs boxes;
            bool shown = false;
            c.show([&](ui::Form &Form) {
                shown = true;
                const QPointer<ui::Form> form(&Form);
                auto *entry = Form.findChild<QLineEdit *>(c.entry);
                auto *ok = Form.findChild<QAbstractButton *>(c.ok);
                auto *cancel = Form.findChild<QAbstractButton *>(c.cancel);
                ASSERT_NE(entry, nullptr) << c.what << ": " << c.entry;
                ASSERT_NE(ok, nullptr) << c.what << ": " << c.ok;
                ASSERT_NE(cancel, nullptr) << c.what << ": " << c.cancel;
                if (runs.empty())
                    runs = runsOf(c, waysOfOK(Form, *ok), waysOut(*cancel));
                const TRun run = runs[k];
                SCOPED_TRACE(std::string(c.what) + ", OK by " + pressName(run.how) +
                             (run.out ? std::string(", left by ") + wayName(*run.out) : ""));
                const std::vector<std::string> before = stored_();
                std::string column = c.column ? c.column : "";
                if (auto *bound = qobject_cast<ui::DBEdit *>(entry); bound && column.empty())
                    column = bound->DataField();
                reveal(*entry);
                click(*entry);
                ASSERT_EQ(QApplication::focusWidget(), entry);
                entry->selectAll();
                key(Form, Qt::Key_Backspace);
                type(Form, c.typed);
                boxes.clear();
                if (run.how == Press::Enter) {
                    // No OK: the form stays and stores nothing (an entry that
                    // takes Enter itself, a code looked up, may say so).
                    press(Form, *ok, run.how);
                    ASSERT_TRUE(form && form->isVisible()) << "Enter pressed OK";
                    EXPECT_EQ(stored_(), before);
                } else if (c.refusal) {
                    press(Form, *ok, run.how);
                    EXPECT_EQ(boxes.messages(), std::vector<std::string>{c.refusal});
                    ASSERT_TRUE(form && form->isVisible()) << "OK refused";
                    const QWidget *focus = QApplication::focusWidget();
                    EXPECT_EQ(focus, entry)
                        << "the focus on " << (focus ? focus->objectName().toStdString() : "nothing");
                    EXPECT_EQ(stored_(), before);
                    if (c.corrected) {
                        EXPECT_EQ(entry->text().toStdString(), c.corrected);
                    }
                } else if (!run.out) {
                    press(Form, *ok, run.how);
                }
                if (!run.out) {
                    // The corrected value, stored by this OK or, after a
                    // refusal, by the next.
                    if (c.refusal) {
                        boxes.clear();
                        press(Form, *ok, run.how);
                    }
                    EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
                    EXPECT_FALSE(form && form->isVisible()) << "OK stored";
                    // A key form keeps some values in bits of a column: those
                    // rows name no column.
                    if (!column.empty()) {
                        EXPECT_PRED2(sameValue, storedValue_(column), c.corrected) << column;
                    }
                    return;
                }
                // The program's table, which a grid the form stands over
                // posts from as it goes on.
                auto *program = dynamic_cast<TFrmEcrPrgMnt *>(&Form);
                db::Table *table = program ? program->tblToUse : nullptr;
                boxes.clear();
                switch (*run.out) {
                case Way::Cancel:
                    click(*cancel);
                    break;
                case Way::CancelLetter:
                    pressLetter(Form, *cancel);
                    break;
                case Way::Escape:
                    key(Form, Qt::Key_Escape);
                    break;
                case Way::CloseBox:
                    Form.windowHandle()->close();
                    settle();
                    break;
                }
                EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
                EXPECT_FALSE(form && form->isVisible()) << "left";
                EXPECT_EQ(stored_(), before);
                if (table && table->Active()) {
                    EXPECT_FALSE(table->Modified()) << "a change kept in the row, for the next post to store";
                }
            });
            settle();
            ASSERT_TRUE(shown) << c.what;
        }
    }
}

namespace {

TEST_F(CancelledEntries, EveryWayOfOKChecksTheEntryInHandFirstSam650)
{
    const Row plu = {{"Number", 1}, {"PLU Code", 1}, {"Group 1", 1}, {"Price 1", 2.5}};
    const Row tax = {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}};
    const TOkCase cases[] = {
        {"SAM650 System Options: Global Entry Limit",
         maintained("tEcrSam650", "tEcrPrgSam650Sys", {{"Global Entry Limit", 5}}, itself), "edtGlobalEntryLimit",
         "15", "Max Value is 14", "14"},
        {"SAM650 System Options 3.3: Global Entry Limit",
         maintained("tEcrSam650", "tEcrPrgSam650Sys033", {{"Global Entry Limit", 5}}, itself), "edtGlobalEntryLimit",
         "20", "Max Value is 14", "14"},
        {"SAM650 PLU detail: Price 1", maintained("tEcrSam650", "tEcrPrgSam650Plu", plu, detail), "dbePrice1",
         "99999999", "Max Value for Price is 99,999.99", "99999.99"},
        {"SAM650 Group detail: KV Color", maintained("tEcrSam650", "tEcrPrgSam650Grp", {{"Number", 1}}, detail),
         "dbeKVColor", "9", "Valid Values are 0-8", "0"},
        {"SAM650 Stock detail: Total",
         maintained("tEcrSam650", "tEcrPrgSam650Stk", {{"Number", 1}, {"Total", 5}}, detail),
         "DBEdit3", "10000", "Max Value is 9999.99", "9999.99"},
        {"SAM650 Comm Options Port: Initial Feeding Line",
         maintained("tEcrSam650", "tEcrPrgSam650ComOptPort1", {{"Initial Feeding Line", 1}}, itself),
         "edtInitialFeedingLine", "21", "Max Value is 20", "20"},
        {"SAM650 Comm Options Port 4.3: Retry Times",
         maintained("tEcrSam650", "tEcrPrgSam650ComOptPort143", {{"RetryTime", 3}}, itself), "edtRetryTime", "-1",
         "Min Amount is 0", "0"},
        {"SAM650 Tax detail: Tax Rate", maintained("tEcrSam650", "tEcrPrgSam650Tax", tax, detail), "edtTaxRate", "100",
         "Max Value is 99.999", "99.999", "Tax Rate"},
        {"SAM650 Tax detail 5.8: Tax Rate", maintained("tEcrSam650", "tEcrPrgSam650Tax058", tax, detail), "edtTaxRate",
         "100", "Max Value is 99.999", "99.999", "Tax Rate"},
        {"SAM650 Tare Weight detail: Tare Weight",
         maintained("tEcrSam650", "tEcrPrgSam650TareWt", {{"Number", 1}, {"Tare Weight", 1}}, detail), "edtWeight",
         "10", "Max Value is 9.999", "9.999"},
        {"SAM650 PLU Lookup detail: a code no PLU has",
         maintained("tEcrSam650", "tEcrPrgSam650PLULookUp", {{"Number", 1}}, detail), "edtCode1", "77", nullptr, "77"},
        {"SAM650 Miscellaneous: Drawer Limit",
         maintained("tEcrSam650", "tEcrPrgSam650Misc", {{"Drawer Limit", 5}}, itself), "edtDrawerLimit", "1000000",
         "Max Value is 999999.99", "999999.99"},
        {"SAM650 key pattern 1 (Cash): HALO", maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 10, "Cash"), "DBEdit2",
         "100000", "Max Amount is 99999.99", "99999.99"},
        {"SAM650 key pattern 2 (Check): Price", maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 21, "Check"),
         "DBEdit2", "-1", "Min Amount is 0", "0"},
        {"SAM650 key pattern 3 (%1): Rate", maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 2, "%1"), "DBEdit2", "100",
         "Max Percent is 99.999", "99.999"},
        {"SAM650 key pattern 4 (Cancel): Price/HALO", maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 9, "Cancel"),
         "DBEdit2", "100000", "Max Amount is 99999.99", "99999.99"},
        {"SAM650 key pattern 5 (Check Cashing): Price/HALO",
         maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 19, "Check Cashing"), "DBEdit2", "100000",
         "Max Amount is 99999.99", "99999.99"},
        {"SAM650 key pattern 9 (F/S Tend): Halo", maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 34, "F/S Tend"),
         "DBEdit2", "100000", "Max Amount is 99999.99", "99999.99"},
        {"SAM650 key pattern 12 (Print Check): Com Port",
         maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 68, "Print Check"), "DBEdit3", "3", "Valid Values are 0-2",
         "0"},
        {"SAM650 key pattern 16 (Conv 1): Num Of Dec", maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 25, "Conv 1"),
         "DBEdit3", "8", "Max Value is 7", "7"},
        {"SAM650 key pattern 21 (Service): Prn Port", maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 75, "Service"),
         "DBEdit3", "3", "Valid Values are 0-2", "0"},
        {"SAM650 key pattern 28 (Validation Key): Com Port",
         maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 89, "Validation Key"), "DBEdit3", "3",
         "Valid Values are 0-2", "0"},
        {"SAM650 3.3 key pattern 7 (No Sale): Max Digit",
         maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct33", 1, "No Sale"), "DBEdit3", "9", "Max Value is 8", "8"},
        {"SAM650 3.3 key pattern 15 (Charge 1): Price",
         maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct33", 11, "Charge 1"), "DBEdit2", "100000",
         "Max Amount is 99999.99", "99999.99"},
        {"SAM650 3.3 key pattern 17 (Modifier 1): Affect Digit",
         maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct33", 55, "Modifier 1"), "DBEdit3", "15", "Max Value is 14",
         "14"},
        {"SAM650 Tax detail: a Tax Rate beyond the register's decimals",
         maintained("tEcrSam650", "tEcrPrgSam650Tax", tax, detail), "edtTaxRate", "8.1234",
         "Tax Rate can have at most 3 decimals"},
        {"SAM650 key pattern 16 (Conv 1): a rate beyond its decimals",
         maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 25, "Conv 1"), "edtRate", "1.5",
         "Rate can have no decimals"},
        {"SAM650 Fill Blanks, user defaults: Price 1", maintained("tEcrSam650", "tEcrPrgSam650Plu", plu,
         userDefaults("btnFill")), "edtPrice1", "1.234", "Price 1 can have at most 2 decimals"},
    };
    runOkCases(cases);
}

TEST_F(CancelledEntries, EveryWayOfOKChecksTheEntryInHandFirstSam600)
{
    const TOkCase cases[] = {
        {"SAM600 Comm Options: Retry Time, no number",
         maintained("tEcrSam600", "tEcrPrgSam600ComOpt", {{"Number", 1}, {"Retry Time", 3}}, itself), "edtRetry", "x",
         "'x' is not a valid integer value"},
        {"SAM600 Comm Options: Retry Time, beyond its byte",
         maintained("tEcrSam600", "tEcrPrgSam600ComOpt", {{"Number", 1}, {"Retry Time", 3}}, itself), "edtRetry", "-1",
         "Retry Time must be between 0 and 255"},
        {"SAM600 System Options: Global Entry Limit",
         maintained("tEcrSam600", "tEcrPrgSam600Sys", {{"Global Entry Limit", 5}}, itself), "DBEdit4", "15",
         "Max Value is 14", "14"},
        {"SAM600 System Options 2.3: Global Entry Limit",
         maintained("tEcrSam600", "tEcrPrgSam600Sys23", {{"Global Entry Limit", 5}}, itself), "DBEdit4", "15",
         "Max Value is 14", "14"},
        {"SAM600 PLU detail: Group 1",
         maintained("tEcrSam600", "tEcrPrgSam600Plu", {{"Number", 1}, {"PLU Code", 1}, {"Group 1", 1}}, detail),
         "dbeGroup1", "0", "Valid Values for Group 1 are 1-99", "1"},
        {"SAM600 Group detail: KV Group Num", maintained("tEcrSam600", "tEcrPrgSam600Grp", {{"Number", 1}}, detail),
         "dbeKVGroupNum", "9", "Valid Values are 0-8", "0"},
        {"SAM600 Stock detail: Total",
         maintained("tEcrSam600", "tEcrPrgSam600Stk", {{"Number", 1}, {"Total", 5}}, detail),
         "DBEdit3", "10000", "Max Value is 9999.99", "9999.99"},
        {"SAM600 PLU Lookup detail: a code no PLU has",
         maintained("tEcrSam600", "tEcrPrgSam600PLULookUp", {{"Number", 1}}, detail), "edtCode1", "77", "Invalid PLU",
         "0"},
        {"SAM600 2.3 key pattern 9 (F/S Tend): Halo",
         maintainedKey("tEcrSam600", "tEcrPrgSam600Fnct23", 34, "F/S Tend"), "DBEdit2", "100000",
         "Max Amount is 99999.99", "99999.99"},
        {"SAM600 key pattern 12 (Print Check): Com Port",
         maintainedKey("tEcrSam600", "tEcrPrgSam600Fnct33", 68, "Print Check"), "DBEdit3", "5", "Valid Values are 0-4",
         "0"},
        {"SAM600 key pattern 21 (Service): Prn Port", maintainedKey("tEcrSam600", "tEcrPrgSam600Fnct33", 75, "Service"),
         "DBEdit3", "5", "Valid Values are 0-4", "0"},
        {"SAM600 key pattern 25 (Endorsement): Comm. Port",
         maintainedKey("tEcrSam600", "tEcrPrgSam600Fnct33", 20, "Endorsement"), "DBEdit2", "5",
         "Valid Values are 0-4", "0"},
        {"SAM600 key pattern 28 (Validation Key): Com Port",
         maintainedKey("tEcrSam600", "tEcrPrgSam600Fnct33", 89, "Validation Key"), "DBEdit3", "5",
         "Valid Values are 0-4", "0"},
        {"SAM600 Tare Weights: Tare Weight 1",
         maintained("tEcrSam600", "tEcrPrgSam600TareWt", {{"Number", 1}, {"Tare Weight", 0.5}}, itself), "edtTare1",
         "-1", "Tare Weight must be between 0.000 and 4294967.295"},
        {"SAM600 Miscellaneous: a schedule that is no time",
         maintained("tEcrSam600", "tEcrPrgSam600Misc", {{"Drawer Limit", 5}}, itself), "edtSchedule", "2500",
         "'2500' is not a valid time"},
        {"SAM600 Fill Blanks, user defaults: Mix & Match",
         maintained("tEcrSam600", "tEcrPrgSam600Plu", {{"Number", 1}, {"PLU Code", 1}}, userDefaults("btnFill")),
         "edtMixMatch", "-1", "MixMatch must be between 0 and 255"},
    };
    runOkCases(cases);
}

TEST_F(CancelledEntries, EveryWayOfOKChecksTheEntryInHandFirstSam5200)
{
    const TOkCase cases[] = {
        {"SAM5200 Print Options: pre-feed lines",
         maintained("tEcrSam5200", "tEcrPrgSam5200PrintOptions", {{"NoPreFeedLines", 1}}, itself), "dbeNoPreFeedLines",
         "6", "Pre-feed lines must be between 0 and 5"},
        {"SAM5200 System Options: Decimal Place",
         maintained("tEcrSam5200", "tEcrPrgSam5200SysOptions", {{"DecimalPlace", 2}}, itself), "dbeDecimalPlace", "4",
         "Decimal Place is limited to 0, 1, 2, 3"},
        {"SAM5200 PLU Stock detail: Count",
         maintained("tEcrSam5200", "tEcrPrgSam5200PluStock", {{"Number", 1}, {"PLU Code", 1}, {"Count", 5}}, detail),
         "dbeCount", "10000", "Max Value is 9999.99", "9999.99"},
        {"SAM5200 No Sale key: Max Number of Digits",
         maintainedKey("tEcrSam5200", "tEcrPrgSam5200FunctionKeys", 1, "No Sale"), "edtMaxDigits", "9",
         "Maximum digits must be between 0 and 8."},
        {"SAM5200 Check # key: Length of Check, no number made 0",
         maintainedKey("tEcrSam5200", "tEcrPrgSam5200FunctionKeys", 22, "Check #"), "edtChkLength", "x", nullptr, "0",
         "Status1"},
        {"SAM5200 Tare Weight: Tare Weight 1",
         maintained("tEcrSam5200", "tEcrPrgSam5200Tare160", {{"Number", 1}, {"Tare Weight", 0.5}}, itself),
         "edtTare1", "10", "Tare Weight can not be greater than 9.999"},
        {"SAM5200 Miscellaneous: Drawer Limit",
         maintained("tEcrSam5200", "tEcrPrgSam5200Misc160", {{"Drawer Limit", 5}}, itself), "edtDrawerLimit",
         "-0.01", "Drawer Limit must be between 0.00 and 42949672.95"},
        {"SAM5200 Charge 1 key: HALO", maintainedKey("tEcrSam5200", "tEcrPrgSam5200FunctionKeys", 11, "Charge 1"),
         "edtHalo", "1.234", "HALO can have at most 2 decimals"},
        {"SAM5200 Fill Blanks, user defaults: Price",
         maintained("tEcrSam5200", "tEcrPrgSam5200PLU", {{"PLU Code", 1}}, userDefaults("btnFill")), "edtPrice",
         "1.234", "Price can have at most 2 decimals"},
    };
    runOkCases(cases);
}

TEST_F(CancelledEntries, EveryWayOfOKChecksTheEntryInHandFirstSam6500)
{
    const TOkCase cases[] = {
        {"SAM6500 Group detail: KP Device 1", maintained("tEcrSam6500", "tEcrPrgSamGroup", {{"Number", 1}}, detail),
         "dbeKPDevice1", "17", "Max Value is 16", "16"},
        {"SAM6500 Cashier detail: Drawer", maintained("tEcrSam6500", "tEcrPrgSamCashier", {{"Number", 1}}, detail),
         "dbeDrawer", "4", "Valid Values are 0-3", "0"},
        {"SAM6500 Cashier detail: Link Group 3 over an empty Link Group 2",
         maintained("tEcrSam6500", "tEcrPrgSamCashier", {{"Number", 1}, {"Link Group01", 3}}, detail),
         "dbeLinkGroup3", "5", "You must enter Group Links in order"},
        {"SAM6500 String Report detail: Report",
         maintained("tEcrSam6500", "tEcrPrgSamStrRpt", {{"Report Number", 1}}, detail), "edtReport", "1001",
         "Max Amount is 1000", "0"},
        {"SAM6500 Time Schedule: a string's number",
         maintained("tEcrSam6500", "tEcrPrgSamTimSch", {{"String_Num01", 1}}, itself), "edtNum", "3",
         "The value for this field must be 1 or 2"},
        {"SAM6500 P-Mode Options: Max Digits",
         maintained("tEcrSam6500", "tEcrPrgSamPModeOptns", {{"MaxDigits", 5}}, itself), "edtMaxDigits", "15",
         "Max Value is 14", "14"},
        {"SAM6500 P-Mode Options 2.23: Max Digits",
         maintained("tEcrSam6500", "tEcrPrgSamPModeOptns223", {{"MaxDigits", 5}}, itself), "edtMaxDigits", "15",
         "Max Value is 14", "14"},
        {"SAM6500 P-Mode Options 2.31: Max Digits",
         maintained("tEcrSam6500", "tEcrPrgSamPModeOptns231", {{"MaxDigits", 5}}, itself), "edtMaxDigits", "15",
         "Max Value is 14", "14"},
        {"SAM6500 PLU detail: a code that is no number",
         maintained("tEcrSam6500", "tEcrPrgSamPLU", {{"Index", 1}, {"PLU_Code", 1}, {"Descriptor", "PLU 1"}}, detail),
         "edtPLU_Code", "1-2", "Invalid value for PLU Code", "1", "PLU_Code"},
        {"SAM6500 Currency 1 key: HALO", maintainedKey("tEcrSam6500", "tEcrPrgSamFnctKys", 12, "Currency 1"),
         "edtHaloText", "x", "Invalid HALO value."},
        {"SAM6500 % Key 1: HALO / Amount", maintainedKey("tEcrSam6500", "tEcrPrgSamFnctKys", 14, "% Key  1"),
         "edtHaloText", "x", "Invalid HALO value."},
        {"SAM6500 % Key 1: HALO / Amount beyond its bytes",
         maintainedKey("tEcrSam6500", "tEcrPrgSamFnctKys", 14, "% Key  1"), "edtHaloText", "100000",
         "HALO / Amount must be between 0.000 and 99999.999"},
        {"SAM6500 Comm Ports: Max Lines",
         maintained("tEcrSam6500", "tEcrPrgSamCommPorts", {{"PortNum", 1}, {"MaxLines", 40}}, itself), "edtMaxLines",
         "150", "MaxLines must be between 0 and 99"},
        {"SAM6500 Comm Ports: Feeds Before",
         maintained("tEcrSam6500", "tEcrPrgSamCommPorts", {{"PortNum", 1}, {"PreFeeds", 3}}, itself), "edtPreFeeds",
         "150", "PreFeeds must be between 0 and 99"},
        {"SAM6500 Comm Ports: Feeds After",
         maintained("tEcrSam6500", "tEcrPrgSamCommPorts", {{"PortNum", 1}, {"PostFeeds", 3}}, itself),
         "edtPostFeeds", "150", "PostFeeds must be between 0 and 99"},
        {"SAM6500 Comm Ports: Number of Retries",
         maintained("tEcrSam6500", "tEcrPrgSamCommPorts", {{"PortNum", 1}, {"RetrySeconds", 3}}, itself),
         "edtRetrySeconds", "10000", "RetrySeconds must be between 0 and 9999"},
        {"SAM6500 Comm Ports: Max Lines, no number",
         maintained("tEcrSam6500", "tEcrPrgSamCommPorts", {{"PortNum", 1}, {"MaxLines", 40}}, itself), "edtMaxLines",
         "x", "'x' is not a valid integer value."},
        {"SAM6500 KP/KV Device Table: Register #",
         maintained("tEcrSam6500", "tEcrPrgSamKpKvDevices", {{"Device Number", 1}}, itself), "edtPReg", "17",
         "The number must be between 0 and 16."},
        {"SAM6500 Fill Blanks, user defaults: Price",
         maintained("tEcrSam6500", "tEcrPrgSamPLU", {{"Index", 1}, {"PLU_Code", 1}}, userDefaults("btnFill")),
         "edtPrice", "1.234", "Price can have at most 2 decimals"},
    };
    runOkCases(cases);
}

TEST_F(CancelledEntries, EveryWayOfOKChecksTheEntryInHandFirstSam1000DeclaredForms)
{
    const TOkCase cases[] = {
        {"SAM1000 Employee detail: Linked Drawer",
         maintained("tEcrSam1000", "tEcrPrgSam1000Employee", {{"Number", 1}}, detail), "edtLnkdDrawer", "4",
         "Max Value is 3", "3"},
        {"SAM1000 Cash Drawer Option: Cash Limit",
         maintained("tEcrSam1000", "tEcrPrgSam1000CashDrwrOption", {{"Cash Limit", 5}}, itself), "dbeCashLimit",
         "100000.5", "Max Value is 99999.99", "99999.99"},
        {"SAM1000 Time Keeping Option: OT Factor",
         maintained("tEcrSam1000", "tEcrPrgSam1000TimeKeepOption", {{"OT Factor", 1}}, itself), "dbeOTFactor", "10",
         "Max Value is 9.9", "9.9"},
        {"SAM1000 Validation / Subtotal Print Option: Port",
         maintained("tEcrSam1000", "tEcrPrgSam1000ValidSubttlOption", {{"Port", 1}}, itself), "edtPort", "8",
         "Max Value is 7", "7"},
        {"SAM1000 3.24 PLU Status Group detail: Auto Tare",
         maintained("tEcrSam1000", "tEcrPrgSam1000PluStatusGrp324", {{"Number", 1}}, detail), "dbeAutoTare", "21",
         "Valid Values are 0-20", "0"},
        {"SAM1000 PLU Stock detail: Count",
         maintained("tEcrSam1000", "tEcrPrgSam1000PluStock", {{"Number", 1}, {"Count", 5}}, detail), "edtCount",
         "10000", "Max Value is 9999.99", "9999.99"},
        {"SAM1000 PLU Stock Minimum Level detail: Count",
         maintained("tEcrSam1000", "tEcrPrgSam1000PluStkMinimum", {{"Number", 1}, {"Count", 5}}, detail), "edtCount",
         "10000", "Max Value is 9999.99", "9999.99"},
        {"SAM1000 Memory Allocation to send: Price Levels",
         maintained("tEcrSam1000", "tEcrPrgSam1000MemAllocSend", {{"Price Lvls", 5}}, itself), "dbePriceLvls", "6",
         "Valid Values are 1-5", "5"},
        {"SAM1000 3.24 Memory Allocation to send: Report Total Digits",
         maintained("tEcrSam1000", "tEcrPrgSam1000MemAllocSend324", {{"Digit Rpt Totals", 8}}, itself),
         "dbeDigitRptTotals", "11", "Valid Values are 8-10", "8"},
        {"SAM1000 Detail Printer Routing detail: Printer 1",
         maintained("tEcrSam1000", "tEcrPrgSam1000DetailRouting", {{"Number", 1}}, detail), "dbePrinter1", "41",
         "Max Value is 40", "40"},
        {"SAM1000 System Printer Configuration detail: Main REG Num",
         maintained("tEcrSam1000", "tEcrPrgSam1000SysPrintConfig", {{"Number", 1}}, detail), "dbeMainREGNum", "33",
         "Max Value is 32", "32"},
        {"SAM1000 Ingredient detail: Cost",
         maintained("tEcrSam1000", "tEcrPrgSam1000Ingredient", {{"Number", 1}}, detail), "edtCost", "1000",
         "Max Value is 999.999", "999.999"},
        {"SAM1000 Employee Card Read Format: Col Of ID Digit",
         maintained("tEcrSam1000", "tEcrPrgSam1000EmployeeCardRead", {{"Col Of ID Digit", 1}}, itself), "DBEdit3",
         "11", "Max Value is 10", "10"},
    };
    runOkCases(cases);
}

TEST_F(CancelledEntries, EveryWayOfOKChecksTheEntryInHandFirstSam1000)
{
    const TOkCase cases[] = {
        {"SAM1000 3.75 Employee Group detail: a blank group made 0",
         maintained("tEcrSam1000", "tEcrPrgSam1000EmployeeGroup", {{"EmployeeID", "1"}}, detail), "edtGroup1", "",
         nullptr, "0"},
        {"SAM1000 PLU detail: a code beyond the edit's range",
         maintained("tEcrSam1000", "tEcrPrgSam1000Plu", {{"Number", 1}, {"Code", 1}}, detail), "edtCode", "-",
         "'-' is not a valid floating point value"},
        {"SAM1000 NLU detail: a PLU number below the link's",
         maintained("tEcrSam1000", "tEcrPrgSam1000Nlu", {{"NLU Num", 1}}, detail), "edtPLUWLU", "-1",
         "PLU Code WLU Num must be between 0 and 99999999999999"},
        {"SAM1000 Error Correct key: Halo",
         maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 52, "Error Correct"),
         "edtHalo", "100000", "Max Value is 99999.99", "99999.99"},
        {"SAM1000 Check Cash key: Halo", maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 22, "Check Cash"),
         "edtHalo", "100000", "Max Value is 99999.99", "99999.99"},
        {"SAM1000 Modifier 1 key: affected digit",
         maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 136, "Modifier  1"), "Edit1", "15",
         "Max Value is 14", "14"},
        {"SAM1000 Recall Check 1 key: check length",
         maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 197, "Recall Check 1"), "Edit1", "11",
         "Max Value is 10", "10"},
        {"SAM1000 Cash key: coin changer port", maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 18, "Cash"),
         "edtPort", "8", "Max Value is 7", "7"},
        {"SAM1000 FD/S Tend key: Halo", maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 55, "FD/S Tend"),
         "edtHalo", "100000", "Max Value is 99999.99", "99999.99"},
        {"SAM1000 Currency Conversion 1 key: rate",
         maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 26, "Currency Conversion 1"), "edtRate",
         "100000000", "Max Value is 99,999,999", "99999999"},
        {"SAM1000 Tip 1 key: amount", maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 232, "Tip 1"),
         "edtHaloPerc", "100000", "Max Amount is 99999.99", "99999.99", "Halo"},
        {"SAM1000 Tip 1 key: an amount beyond the cent",
         maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 232, "Tip 1"), "edtHaloPerc", "1.234",
         "Halo can have at most 2 decimals"},
        {"SAM1000 % 1 key: a percent beyond its bytes",
         maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 157, "% 1"), "edtHalo", "100000",
         "Halo must be between 0.000 and 99999.999"},
        {"SAM1000 Currency Conversion 1 key: a rate beyond seven decimals",
         maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 26, "Currency Conversion 1"), "edtRate",
         ".12345678", "The rate can have at most 7 decimals."},
        {"SAM1000 Fill Blanks, user defaults: PLU Price 1",
         maintained("tEcrSam1000", "tEcrPrgSam1000Plu", {{"Number", 1}, {"Code", 1}}, userDefaults("btnFill")),
         "edtPrice1", "1.234", "Price1 can have at most 2 decimals"},
    };
    runOkCases(cases);
}

TEST_F(CancelledEntries, EveryWayOfOKChecksTheEntryInHandFirstSam5100)
{
    const TOkCase cases[] = {
        {"SAM5100 PLU detail: a PLU number beyond the program's",
         maintained("tEcrSam5100", "tEcrPrgSam5100PLU", {{"PLU Number", 1}, {"Descriptor", "PLU1"}}, detail),
         "edtPLUNumber", "2000", "PLU Number must be between 1 and 1000", "1", "PLU Number"},
        {"SAM5100 Tax detail: a Tax Rate beyond the register's decimals",
         maintained("tEcrSam5100", "tEcrPrgSam5100TaxTable", {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}},
                    detail),
         "edtTaxRate", "8.1234", "Tax Rate can have at most 3 decimals"},
        {"SAM5100 Cash key: HALO", maintainedKey("tEcrSam5100", "tEcrPrgSam5100FunctionKeys", 2, "Cash"), "Edit1",
         "1.234", "HALO can have at most 2 decimals"},
        {"SAM5100 Fill Blanks, user defaults: Price",
         maintained("tEcrSam5100", "tEcrPrgSam5100PLU", {{"PLU Number", 1}}, userDefaults("btnFillBlanks")),
         "edtPrice", "1.234", "Price can have at most 2 decimals"},
    };
    runOkCases(cases);
}

TEST_F(CancelledEntries, EveryWayOfOKChecksTheEntryInHandFirstSetupForms)
{
    // The retry counts as the settings and the event queue keep them.
    const auto retries = [] {
        return std::vector<std::string>{OpenSettings("History")->ReadString("InitRetry", "(none)"),
                                        std::to_string(HistoryManager().GetInitRetry())};
    };
    std::unique_ptr<tSchedule> night;
    const TOkCase cases[] = {
        {"Preferences: Initial Retries",
         [&](const TSteps &Steps) {
             stored_ = retries;
             TfrmFiles files;
             whenShownModal<TfrmFiles>(Steps);
             files.ShowModal();
         },
         "edtInitRetry", "-5", "The number must be between 0 and 99."},
        {"Communications Setup: Initial Retries",
         [&](const TSteps &Steps) {
             stored_ = retries;
             // Shown as the setup menu shows it: a window of its own, freed as it closes.
             const QPointer<TfmCommSetup> setup = new TfmCommSetup(nullptr);
             setup->Show();
             QApplication::setActiveWindow(setup);
             settle();
             Steps(*setup);
             if (setup && setup->isVisible())
                 setup->close();
             settle();
         },
         "edtInitRetry", "-5", "The number must be between 0 and 99.", nullptr, nullptr, "btnAccept"},
        {"Schedule Maintenance: an export file name given its extension",
         [&](const TSteps &Steps) {
             night.reset(CreateComponent<tSchedule>(nullptr));
             night->ScheduleId = "Night";
             night->AutoExport = true;
             night->FileName = "polls.csv";
             night->Events->Add(CreateComponent<tSchEvent>(night.get()));
             stored_ = [&] { return std::vector<std::string>{night->FileName}; };
             storedValue_ = [&](const std::string &) { return night->FileName; };
             TfmScheduleMaint form(*night, {"Night"});
             whenShownModal<TfmScheduleMaint>(Steps);
             form.ShowModal();
         },
         "edtFileName", "night", nullptr, "night.txt", nullptr, "btnAcpt"},
    };
    runOkCases(cases);
}

// A rule across entries that refuses puts the clerk back on the entry that
// breaks it, however it is asked: the SAM6500 cashier's link group typed over
// an empty group below it, left by Tab into the next group or by a click into
// a later one, is one box, the focus back on that group and nothing stored;
// the group corrected, Tab goes on without a word.
TEST_F(CancelledEntries, ARuleAcrossEntriesPutsTheClerkBackOnTheEntryThatBreaksIt)
{
    enum class Leave { Tab, ClickLater };
    for (const Leave leave : {Leave::Tab, Leave::ClickLater}) {
        SCOPED_TRACE(leave == Leave::Tab ? "Tab" : "a click into Link Group 5");
        testsupport::WindowedDialogs boxes;
        bool shown = false;
        maintained("tEcrSam6500", "tEcrPrgSamCashier", {{"Number", 1}, {"Link Group01", 3}},
                   detail)([&](ui::Form &Detail) {
            shown = true;
            const std::vector<std::string> before = stored_();
            auto *group3 = Detail.findChild<QLineEdit *>("dbeLinkGroup3");
            auto *group4 = Detail.findChild<QLineEdit *>("dbeLinkGroup4");
            auto *group5 = Detail.findChild<QLineEdit *>("dbeLinkGroup5");
            ASSERT_TRUE(group3 && group4 && group5);
            const auto typeInto = [&](QLineEdit &Group, const char *Typed) {
                click(Group);
                ASSERT_EQ(QApplication::focusWidget(), &Group);
                Group.selectAll();
                key(Detail, Qt::Key_Backspace);
                type(Detail, Typed);
                boxes.clear();
                if (leave == Leave::Tab)
                    key(Detail, Qt::Key_Tab);
                else
                    click(*group5);
            };
            typeInto(*group3, "5");
            EXPECT_EQ(boxes.messages(), std::vector<std::string>{"You must enter Group Links in order"});
            const QWidget *focus = QApplication::focusWidget();
            EXPECT_EQ(focus, group3) << "the focus on " << (focus ? focus->objectName().toStdString() : "nothing");
            EXPECT_EQ(stored_(), before);

            typeInto(*group3, "0");
            EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
            EXPECT_EQ(QApplication::focusWidget(), leave == Leave::Tab ? group4 : group5);
        });
        settle();
        ASSERT_TRUE(shown);
    }
}

// A program grid's own post while its detail is open with a value typed into
// an entry and not left there, and the detail's own Save: the grid's Save, its
// Next, a click on a cell of another row, the detail's Ctrl+S. Each accepts
// the row as the detail's OK does first. A value the detail refuses, by the
// entry's check or by its OK's rule across entries (a link group that leaves a
// gap below it), is one box, nothing posted, the grid on its row, and the
// clerk back on the entry in the detail. A value the detail takes, typed there
// (or a box ticked), the same press then stores as the detail's OK stores it,
// also one the detail writes into the row by its own code.
TEST_F(CancelledEntries, AGridsPostChecksTheEntryInHandInItsOpenDetailFirst)
{
    enum class Post { GridSave, GridNext, RowMove, DetailSave };
    const struct {
        const char *what;
        TShow show;
        const char *entry;
        const char *refused, *refusal;   // typed first and refused so; nil: no value refused
        const char *accepted;            // then typed (nil: the check box clicked) and stored
        const char *column, *stored;     // in column as stored (nil: as accepted)
    } cases[] = {
        {"SAM650 PLU: Price 1",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Plu",
                        {{{"Number", 1}, {"PLU Code", 1}, {"Group 1", 1}, {"Price 1", 2.5}},
                         {{"Number", 2}, {"PLU Code", 2}, {"Group 1", 1}, {"Price 1", 3.5}}},
                        itself),
         "dbePrice1", "200000", "Max Value for Price is 99,999.99", "12.5", "Price 1", nullptr},
        {"SAM5200 PLU Stock: Count",
         maintainedRows("tEcrSam5200", "tEcrPrgSam5200PluStock",
                        {{{"Number", 1}, {"PLU Code", 1}, {"Count", 5}},
                         {{"Number", 2}, {"PLU Code", 2}, {"Count", 6}}},
                        itself),
         "dbeCount", "10000", "Max Value is 9999.99", "12.5", "Count", nullptr},
        {"SAM1000 PLU Stock: Count",
         maintainedRows("tEcrSam1000", "tEcrPrgSam1000PluStock",
                        {{{"Number", 1}, {"Count", 5}}, {{"Number", 2}, {"Count", 6}}}, itself),
         "edtCount", "10000", "Max Value is 9999.99", "12.5", "Count", nullptr},
        // Link group 3, stored out of order over an empty group 2, typed anew.
        {"SAM6500 Cashier: Link Group 3 over an empty Link Group 2",
         maintainedRows("tEcrSam6500", "tEcrPrgSamCashier",
                        {{{"Number", 1}, {"Link Group01", 3}, {"Link Group02", 0}, {"Link Group03", 4}},
                         {{"Number", 2}}},
                        itself),
         "dbeLinkGroup3", "5", "You must enter Group Links in order", "0", "Link Group03", nullptr},
        // Entries the detail writes into the row by its own code on OK.
        {"SAM650 Tax: Tax Rate",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Tax",
                        {{{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}},
                         {{"Tax Num", 2}, {"Tax Type", 0}, {"Tax Rate", 6}}},
                        itself),
         "edtTaxRate", "100", "Max Value is 99.999", "21.5", "Tax Rate", nullptr},
        {"SAM6500 Cashier: Enabled",
         maintainedRows("tEcrSam6500", "tEcrPrgSamCashier", {{{"Number", 1}, {"Disabled", false}}, {{"Number", 2}}},
                        itself),
         "chkEnabled", nullptr, nullptr, nullptr, "Disabled", "True"},
        {"SAM1000 Recipe: an ingredient's number",
         maintainedRows("tEcrSam1000", "tEcrPrgSam1000Recipe", {{{"Number", 1}}, {{"Number", 2}}}, itself), "edtNum1",
         nullptr, nullptr, "5", "Ingred Num01", nullptr},
    };
    const auto postName = [](Post How) {
        switch (How) {
        case Post::GridSave: return ", the grid's Save";
        case Post::GridNext: return ", the grid's Next";
        case Post::RowMove: return ", a click on another row of the grid";
        case Post::DetailSave: return ", the detail's Save";
        }
        return "";
    };
    for (const auto &c : cases) {
        for (const Post post : {Post::GridSave, Post::GridNext, Post::RowMove, Post::DetailSave}) {
            SCOPED_TRACE(std::string(c.what) + postName(post));
            testsupport::WindowedDialogs boxes;
            bool shown = false;
            c.show([&](ui::Form &Shown) {
                shown = true;
                auto &grid = static_cast<TFrmEcrPrgMntGrd &>(Shown);
                const std::vector<std::string> before = stored_();
                click(*grid.btnDetail);
                TFrmEcrPrgMnt *detail = grid.DetailForm();
                ASSERT_NE(detail, nullptr);
                ASSERT_TRUE(detail->isActiveWindow());
                auto *entry = detail->findChild<QWidget *>(c.entry);
                ASSERT_NE(entry, nullptr) << c.entry;
                // The value typed into the detail (the box clicked), then the post.
                const auto typeAndPost = [&](const char *Typed) {
                    reveal(*entry);
                    // A box on its mark, which its label may not reach to its middle.
                    click(*entry, Typed ? QPoint() : QPoint(6, entry->height() / 2));
                    if (Typed) {
                        ASSERT_EQ(QApplication::focusWidget(), entry);
                        static_cast<QLineEdit *>(entry)->selectAll();
                        key(*detail, Qt::Key_Backspace);
                        type(*detail, Typed);
                    }
                    if (post != Post::DetailSave) {
                        // To the grid, as the clerk's click on its frame.
                        grid.activateWindow();
                        settle();
                        ASSERT_TRUE(grid.isActiveWindow());
                    }
                    boxes.clear();
                    switch (post) {
                    case Post::GridSave:
                        key(grid, Qt::Key_S, Qt::ControlModifier);
                        break;
                    case Post::GridNext:
                        key(grid, Qt::Key_N, Qt::ControlModifier);
                        break;
                    case Post::RowMove: {
                        // Another column of the next row than the one the clerk is in.
                        QAbstractItemModel *rows = grid.DBGrid1->model();
                        click(*grid.DBGrid1->viewport(), grid.DBGrid1->visualRect(rows->index(1, 1)).center());
                        break;
                    }
                    case Post::DetailSave:
                        key(*detail, Qt::Key_S, Qt::ControlModifier);
                        break;
                    }
                };
                if (c.refused) {
                    const QModelIndex cellBefore = grid.DBGrid1->currentIndex();
                    typeAndPost(c.refused);
                    EXPECT_EQ(boxes.messages(), std::vector<std::string>{c.refusal});
                    EXPECT_EQ(stored_(), before);
                    EXPECT_EQ(grid.tblToUse->RecNo(), 1) << "the grid stays on its row";
                    // The grid's current cell and its highlight where the clerk
                    // was, as he comes back to the grid too.
                    const auto highlightKept = [&] {
                        EXPECT_EQ(grid.DBGrid1->currentIndex(), cellBefore);
                        EXPECT_EQ(grid.DBGrid1->selectionModel()->selectedIndexes(), QModelIndexList{cellBefore});
                    };
                    highlightKept();
                    ASSERT_TRUE(detail->isVisible());
                    EXPECT_TRUE(detail->isActiveWindow()) << "the clerk is taken to the detail";
                    const QWidget *focus = QApplication::focusWidget();
                    EXPECT_EQ(focus, entry) << "the focus on "
                                            << (focus ? focus->objectName().toStdString() : "nothing");
                    grid.activateWindow();
                    settle();
                    highlightKept();
                    detail->activateWindow();
                    settle();
                }

                typeAndPost(c.accepted);
                EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
                EXPECT_PRED2(sameValue, storedValue_(c.column), c.stored ? c.stored : c.accepted) << c.column;
                if (post == Post::GridNext || post == Post::RowMove) {
                    EXPECT_EQ(grid.tblToUse->RecNo(), 2) << "the grid on the next row";
                } else {
                    EXPECT_TRUE(detail->isVisible()) << "the detail stays open";
                }
            });
            settle();
            ASSERT_TRUE(shown) << c.what;
        }
    }

    // Cells typed in the grid while the detail is open on their row (a
    // value typed in the detail first), then the grid's Save or the
    // detail's. The detail shows the row as the grid left it, and its OK
    // works on that row: a cell it would store otherwise (a rate tax has no
    // first amount), or a value typed in the detail it would drop because of
    // the grid's change, is one box naming the column, nothing posted, the
    // grid's cells keeping what was typed; otherwise each cell is stored as
    // typed, with what the OK derives from it.
    using TCells = std::vector<std::pair<const char *, const char *>>;
    const Row rateTax = {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}, {"First Amount", 7}};
    const Row tableTax = {{"Tax Num", 1},        {"Tax Type", 1},         {"Non Taxable Amount", 1},
                          {"First Amount", 0.1}, {"Tax Rate", 0},         {"Non Repeat Break Count", 2},
                          {"Break 1", 10},       {"Break 2", 20},         {"Non Repeat Break Total", 1.3}};
    const struct {
        const char *what;
        TShow show;
        const char *entry, *typed;   // typed in the detail first; nil: nothing
        TCells cells;                // typed in the grid
        const char *refusal;         // nil: stored
        TCells stored;
    } typedInGrid[] = {
        {"SAM650 Tax: First Amount of a rate tax",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Tax", {rateTax, {{"Tax Num", 2}}}, itself), nullptr, nullptr,
         {{"First Amount", "5"}},
         "First Amount typed in the grid as $5.00 cannot be stored: the Tax window stores $0.00 there for the row as "
         "it shows it.",
         {}},
        {"SAM6500 Tax Table: No Tax Amt of a %-Add On tax",
         maintainedRows("tEcrSam6500", "tEcrPrgSamTaxTbl",
                        {{{"Number", 1}, {"Type", 0}, {"Rate", 5}, {"No Tax Amt", 7}}, {{"Number", 2}}}, itself),
         nullptr, nullptr, {{"No Tax Amt", "5"}},
         "No Tax Amt typed in the grid as 5 cannot be stored: the Tax Table window stores 0 there for the row as it "
         "shows it.",
         {}},
        {"SAM1000 Tax Table: First Tax Amt of a %-Add On tax",
         maintainedRows("tEcrSam1000", "tEcrPrgSam1000Tax",
                        {{{"Number", 1}, {"Type", 0}, {"Rate", 5}, {"First Tax Amt", 7}}, {{"Number", 2}}}, itself),
         nullptr, nullptr, {{"First Tax Amt", "5"}},
         "First Tax Amt typed in the grid as 5 cannot be stored: the Tax Table window stores 0 there for the row as "
         "it shows it.",
         {}},
        {"SAM650 Tax: a rate tax made a table tax with its amounts",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Tax", {rateTax, {{"Tax Num", 2}}}, itself), nullptr, nullptr,
         {{"Tax Type", "1"}, {"Non Taxable Amount", "2"}, {"First Amount", "3"}}, nullptr,
         {{"Tax Type", "1"}, {"Non Taxable Amount", "2"}, {"First Amount", "3"}, {"Tax Rate", "0"}}},
        {"SAM1000 Tax Table: a %-Add On tax made a VAT tax",
         maintainedRows("tEcrSam1000", "tEcrPrgSam1000Tax", {{{"Number", 1}, {"Type", 0}, {"Rate", 5}}, {{"Number", 2}}},
                        itself),
         nullptr, nullptr, {{"Type", "2"}}, nullptr, {{"Type", "2"}, {"Rate", "5"}}},
        {"SAM650 Tax: a table tax's break",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Tax", {tableTax, {{"Tax Num", 2}}}, itself), nullptr, nullptr,
         {{"Break 2", "25"}}, nullptr, {{"Break 1", "10"}, {"Break 2", "25"}, {"Non Repeat Break Total", "1.35"}}},
        {"SAM6500 Tax Table: a table tax's break",
         maintainedRows("tEcrSam6500", "tEcrPrgSamTaxTbl",
                        {{{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 2}, {"Break 01", 10}, {"Break 02", 20}},
                         {{"Number", 2}}},
                        itself),
         nullptr, nullptr, {{"Break 02", "25"}}, nullptr, {{"Break 02", "25"}, {"No Repeat Ttl", "35"}}},
        {"SAM650 Tax: a Tax Rate typed in the detail, Tax Type in the grid",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Tax", {rateTax, {{"Tax Num", 2}}}, itself), "edtTaxRate", "8",
         {{"Tax Type", "1"}}, "Tax Rate typed in the Tax window cannot be stored with Tax Type as typed in the grid.",
         {}},
        {"SAM650 Tax: a table tax's First Amount typed in both windows",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Tax", {tableTax, {{"Tax Num", 2}}}, itself), "edtFirstTax", "0.30",
         {{"First Amount", "0.5"}},
         "First Amount typed in the grid as $0.50 cannot be stored: the Tax window stores $0.30 there for the row as "
         "it shows it.",
         {}},
        {"SAM6500 Tax Table: a Rate typed in the detail, Type in the grid",
         maintainedRows("tEcrSam6500", "tEcrPrgSamTaxTbl", {{{"Number", 1}, {"Type", 0}, {"Rate", 5}}, {{"Number", 2}}},
                        itself),
         "edtTaxPercent", "8", {{"Type", "1"}},
         "Rate typed in the Tax Table window as 8 cannot be stored: with Type as typed in the grid it stores 0 there.",
         {}},
    };
    for (const auto &c : typedInGrid) {
        for (const Post post : {Post::GridSave, Post::DetailSave}) {
            SCOPED_TRACE(std::string(c.what) + postName(post));
            testsupport::WindowedDialogs boxes;
            bool shown = false;
            c.show([&](ui::Form &Shown) {
                shown = true;
                auto &grid = static_cast<TFrmEcrPrgMntGrd &>(Shown);
                const std::vector<std::string> before = stored_();
                click(*grid.btnDetail);
                TFrmEcrPrgMnt *detail = grid.DetailForm();
                ASSERT_NE(detail, nullptr);
                if (c.entry) {
                    auto *entry = detail->findChild<QLineEdit *>(c.entry);
                    ASSERT_NE(entry, nullptr) << c.entry;
                    click(*entry);
                    entry->selectAll();
                    key(*detail, Qt::Key_Backspace);
                    type(*detail, c.typed);
                }
                grid.activateWindow();
                settle();
                ui::DBGrid &cells = *grid.DBGrid1;
                for (const auto &[column, typed] : c.cells) {
                    // Clicked, its editor opened by F2, typed over and left by Return.
                    const int at = cells.ColumnOf(column);
                    ASSERT_GE(at, 0) << column;
                    const QModelIndex cell = cells.model()->index(0, at);
                    cells.scrollTo(cell);
                    click(*cells.viewport(), cells.visualRect(cell).center());
                    key(grid, Qt::Key_F2);
                    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                    ASSERT_NE(editor, nullptr) << column << ": no cell editor";
                    editor->selectAll();
                    type(grid, typed);
                    key(grid, Qt::Key_Return);
                }
                boxes.clear();
                if (post == Post::GridSave) {
                    key(grid, Qt::Key_S, Qt::ControlModifier);
                } else {
                    detail->activateWindow();
                    settle();
                    key(*detail, Qt::Key_S, Qt::ControlModifier);
                }
                if (c.refusal) {
                    EXPECT_EQ(boxes.messages(), std::vector<std::string>{c.refusal});
                    EXPECT_EQ(stored_(), before);
                    for (const auto &[column, typed] : c.cells)
                        EXPECT_PRED2(sameValue, grid.tblToUse->FieldByName(column).AsString(), typed)
                            << column << ": the cell keeps what was typed";
                    if (c.entry) {
                        EXPECT_EQ(detail->findChild<QLineEdit *>(c.entry)->text().toStdString(), c.typed)
                            << "the detail keeps what was typed";
                    }
                    return;
                }
                EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
                for (const auto &[column, value] : c.stored)
                    EXPECT_PRED2(sameValue, storedValue_(column), value) << column;
            });
            settle();
            ASSERT_TRUE(shown) << c.what;
        }
    }
}

// A refusal's box open while the press that met the refusal is in hand: a
// grid's Save or a click on another of its rows that left the entry of its
// open detail, a detail's Next, a form's OK by its letter, the Comm Ports'
// port chooser turned by the wheel to store the port it shows. Meanwhile
// (the box's own loop runs) comes tillhost's end as its main window's close
// runs it (every window closes), a termination signal, the same press again,
// or Escape in the window of the press. Nothing is stored and no window is
// freed under the press (the sanitized build); the end and the signal end
// the event loop with the normal status, every window gone; the same press
// and Escape meet a window the box blocks and do nothing: one box, and once
// it is answered the clerk is on the entry, which holds what he typed.
TEST_F(CancelledEntries, WhatComesWhileARefusalsBoxIsOpenStoresNothing)
{
    shell::QuitOnTerminationSignals();
    enum class Meanwhile { End, Signal, SamePress, Escape };
    const std::pair<Meanwhile, const char *> meanwhiles[] = {
        {Meanwhile::End, "tillhost's end"},
        {Meanwhile::Signal, "a termination signal"},
        {Meanwhile::SamePress, "the same press again"},
        {Meanwhile::Escape, "Escape"}};
    const Row plu1 = {{"Number", 1}, {"PLU Code", 1}, {"Group 1", 1}, {"Price 1", 2.5}};
    const Row plu2 = {{"Number", 2}, {"PLU Code", 2}, {"Group 1", 1}, {"Price 1", 3.5}};
    // The window the entry is typed in, from the one the program showed.
    const auto openDetail = [](ui::Form &Shown) -> ui::Form & {
        auto &grid = static_cast<TFrmEcrPrgMntGrd &>(Shown);
        click(*grid.btnDetail);
        return *grid.DetailForm();
    };
    const auto shownItself = [](ui::Form &Shown) -> ui::Form & { return Shown; };
    // The press, in the window the program showed (Shown) or the one typed in (Typed).
    using TPress = std::function<void(ui::Form &Shown, ui::Form &Typed)>;
    const TPress gridSave = [](ui::Form &Shown, ui::Form &) {
        Shown.activateWindow();
        settle();
        key(Shown, Qt::Key_S, Qt::ControlModifier);
    };
    const TPress gridRowMove = [](ui::Form &Shown, ui::Form &) {
        auto &grid = static_cast<TFrmEcrPrgMntGrd &>(Shown);
        grid.activateWindow();
        settle();
        click(*grid.DBGrid1->viewport(), grid.DBGrid1->visualRect(grid.DBGrid1->model()->index(1, 0)).center());
    };
    const TPress detailNext = [](ui::Form &, ui::Form &Typed) { key(Typed, Qt::Key_N, Qt::ControlModifier); };
    const TPress tab = [](ui::Form &, ui::Form &Typed) { key(Typed, Qt::Key_Tab); };
    const TPress okLetter = [](ui::Form &, ui::Form &Typed) {
        pressLetter(Typed, *Typed.findChild<QAbstractButton *>("btnOK"));
    };
    // A turn of the wheel over the port chooser; the window system gives
    // none to a window a box blocks.
    const TPress portWheel = [](ui::Form &, ui::Form &Typed) {
        if (QApplication::activeModalWidget() != &Typed)
            return;
        auto *chooser = Typed.findChild<QComboBox *>("cbxGetPort");
        const QPointF at = chooser->rect().center();
        QWheelEvent turn(at, chooser->mapToGlobal(at), {}, {0, -QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(chooser, &turn);
        settle();
    };
    const struct {
        const char *what;
        TShow show;
        std::function<ui::Form &(ui::Form &Shown)> typedIn;
        const char *entry, *typed, *refusal;
        TPress press;
        // What the entry holds once the box is answered: what was typed,
        // unless the check corrected it.
        const char *shows = nullptr;
        // The entry is a grid of breaks, typed into this row's cell.
        int cell = -1;
    } cases[] = {
        {"SAM650 PLU grid's Save, the detail's Price 1",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Plu", {plu1, plu2}, itself), openDetail, "dbePrice1", "200000",
         "Max Value for Price is 99,999.99", gridSave, "99999.99"},
        {"SAM650 PLU grid's click on another row, the detail's Price 1",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Plu", {plu1, plu2}, itself), openDetail, "dbePrice1", "200000",
         "Max Value for Price is 99,999.99", gridRowMove, "99999.99"},
        {"SAM650 PLU detail's Next", maintainedRows("tEcrSam650", "tEcrPrgSam650Plu", {plu1, plu2}, detail),
         shownItself, "dbePrice1", "200000", "Max Value for Price is 99,999.99", detailNext, "99999.99"},
        {"SAM650 System Options' OK", maintained("tEcrSam650", "tEcrPrgSam650Sys", {{"Global Entry Limit", 5}}, itself),
         shownItself, "edtGlobalEntryLimit", "15", "Max Value is 14", okLetter, "14"},
        {"SAM6500 Comm Ports' port chooser, Max Lines",
         maintainedRows("tEcrSam6500", "tEcrPrgSamCommPorts",
                        {{{"PortNum", 1}, {"MaxLines", 40}}, {{"PortNum", 2}, {"MaxLines", 40}}}, itself),
         shownItself, "edtMaxLines", "150", "MaxLines must be between 0 and 99", portWheel},
        {"SAM6500 Comm Ports' Max Lines left by Tab",
         maintained("tEcrSam6500", "tEcrPrgSamCommPorts", {{"PortNum", 1}, {"MaxLines", 40}}, itself), shownItself,
         "edtMaxLines", "150", "MaxLines must be between 0 and 99", tab},
        // The break's refusal from the grid's commit of its cell; the cell is
        // made current again once the grid has done with the key.
        {"SAM1000 Tax Table detail's break left by Tab",
         maintained("tEcrSam1000", "tEcrPrgSam1000Tax",
                    {{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 00", 0.15}}, detail),
         shownItself, "strgrdNonRepeat", "0.105", "Break 00 can have at most 2 decimals", tab, nullptr, 0},
        {"SAM6500 Tax Table detail's break left by Tab",
         maintained("tEcrSam6500", "tEcrPrgSamTaxTbl",
                    {{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 01", 5}}, detail),
         shownItself, "strgrdNonRepeat", "70000", "Break 01 must be between 0 and 65535", tab, nullptr, 1},
    };
    for (const auto &c : cases) {
        for (const auto &[meanwhile, meanwhileName] : meanwhiles) {
            SCOPED_TRACE(std::string(c.what) + ", " + meanwhileName);
            shell::ForgetTerminationSignal();
            testsupport::QtBoxDialogs boxes;
            std::vector<std::string> before;
            bool boxUp = false, reached = false;
            QTimer::singleShot(0, [&] {
                c.show([&](ui::Form &Shown) {
                    before = stored_();
                    const QPointer<ui::Form> shown(&Shown);
                    ui::Form &typedIn = c.typedIn(Shown);
                    const QPointer<ui::Form> window(&typedIn);
                    QWidget *entry = typedIn.findChild<QWidget *>(c.entry);
                    ASSERT_NE(entry, nullptr) << c.entry;
                    reveal(*entry);
                    // The cell's editor, opened by F2 once the cell is current.
                    const auto editor = [&]() -> QLineEdit * {
                        auto *cells = static_cast<QTableWidget *>(entry);
                        auto *open = qobject_cast<QLineEdit *>(typedIn.focusWidget());
                        return open && cells->isAncestorOf(open) ? open : nullptr;
                    };
                    const bool inCell = c.cell >= 0;
                    if (inCell) {
                        auto *cells = static_cast<QTableWidget *>(entry);
                        click(*cells->viewport(), cells->visualRect(cells->model()->index(c.cell, 0)).center());
                        key(typedIn, Qt::Key_F2);
                        ASSERT_NE(editor(), nullptr);
                        editor()->selectAll();
                    } else {
                        click(*entry);
                        static_cast<QLineEdit *>(entry)->selectAll();
                    }
                    type(typedIn, c.typed);
                    boxes.whileNextShown([&] {
                        boxUp = true;
                        switch (meanwhile) {
                        case Meanwhile::End:
                            // What the main window's close runs.
                            shell::QuitMessageLoop();
                            break;
                        case Meanwhile::Signal:
                            ::raise(SIGTERM);
                            testsupport::PumpUntil([] { return plat::Application::Terminated(); }, 30000);
                            break;
                        case Meanwhile::SamePress:
                            c.press(*shown, *window);
                            break;
                        case Meanwhile::Escape:
                            key(*window, Qt::Key_Escape);
                            break;
                        }
                    });
                    c.press(Shown, typedIn);
                    if (meanwhile == Meanwhile::End || meanwhile == Meanwhile::Signal)
                        return;
                    reached = true;
                    ASSERT_FALSE(window.isNull());
                    EXPECT_TRUE(window->isVisible()) << "the window stays";
                    const std::string holds =
                        inCell ? static_cast<QTableWidget *>(entry)->item(c.cell, 0)->text().toStdString()
                               : static_cast<QLineEdit *>(entry)->text().toStdString();
                    EXPECT_EQ(holds, c.shows ? c.shows : c.typed);
                    settle();
                    QWidget *focus = window->focusWidget();
                    EXPECT_TRUE(focus == entry || entry->isAncestorOf(focus)) << "the clerk is on the entry";
                    if (inCell) {
                        EXPECT_EQ(static_cast<QTableWidget *>(entry)->currentRow(), c.cell);
                    }
                });
                QCoreApplication::exit(0);
            });
            EXPECT_EQ(shell::RunMessageLoop(), 0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(boxUp);
            EXPECT_EQ(reached, meanwhile == Meanwhile::SamePress || meanwhile == Meanwhile::Escape);
            EXPECT_EQ(boxes.messages(), std::vector<std::string>{c.refusal}) << "one box";
            EXPECT_FALSE(before.empty());
            EXPECT_EQ(stored_(), before) << "nothing stored";
            for (const QWidget *window : QApplication::topLevelWidgets())
                EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
        }
    }
    shell::ForgetTerminationSignal();
}

// A termination signal while the box of a refusal that a key pressing OK met
// is open (its check ran inside the key's handling: OK's letter, Ctrl+O, a
// detail's Next): the box and the form close as cancelled, the event loop
// ends with the normal status, and nothing typed is stored.
TEST_F(CancelledEntries, ASignalWhileTheBoxOfAKeyPressingOKIsOpenEndsWithNothingStored)
{
    shell::QuitOnTerminationSignals();
    ui::QtDialogs dialogs;
    const plat::DialogsInstalled installed(dialogs);
    const Row plu = {{"Number", 1}, {"PLU Code", 1}, {"Group 1", 1}, {"Price 1", 2.5}};
    const struct {
        const char *what;
        TShow show;
        const char *entry, *typed;
    } cases[] = {
        {"SAM650 System Options", maintained("tEcrSam650", "tEcrPrgSam650Sys", {{"Global Entry Limit", 5}}, itself),
         "edtGlobalEntryLimit", "15"},
        {"SAM650 PLU detail", maintained("tEcrSam650", "tEcrPrgSam650Plu", plu, detail), "dbePrice1", "99999999"},
    };
    for (const auto &[c, how] : {std::pair{cases[0], Press::Letter}, std::pair{cases[0], Press::ShortCut},
                                 std::pair{cases[1], Press::Letter}, std::pair{cases[1], Press::Next}}) {
        SCOPED_TRACE(std::string(c.what) + ", " + pressName(how));
        shell::ForgetTerminationSignal();
        std::vector<std::string> before;
        bool boxUp = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                watch.stop();
                boxUp = true;
                ::raise(SIGTERM);
            }
        });
        QTimer::singleShot(0, [&] {
            c.show([&](ui::Form &Form) {
                before = stored_();
                auto *entry = Form.findChild<QLineEdit *>(c.entry);
                ASSERT_NE(entry, nullptr);
                click(*entry);
                entry->selectAll();
                type(Form, c.typed);
                watch.start(1);
                press(Form, *Form.findChild<QAbstractButton *>("btnOK"), how);
            });
        });
        EXPECT_EQ(shell::RunMessageLoop(), 0);
        watch.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxUp);
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(stored_(), before);
        for (const QWidget *window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    shell::ForgetTerminationSignal();
}

} // namespace
