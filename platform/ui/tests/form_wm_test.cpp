#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "platform/core/dialogs.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/events.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/tests/table_fixture.h"
#include "testsupport/pump.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/window_manager.h"

// The tests whose steps the window manager takes (it gives the activation
// back, it names the active window, it stacks the windows): without one they
// have nothing to check.
class FormUnderAWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::WindowManagerRuns()) GTEST_SKIP() << "no window manager runs";
    }
};

// Forms on a display under a window manager, as on a desktop: the window
// manager, not the program, gives the activation back as a box closes and
// moves it where the user picks.
namespace {

constexpr int kDeadlineMs = 30000;

// What a form's FormActivate warns with: one box, or two in a row.
const std::vector<std::string> kOneBox{"Range of Groups is 1-20"};
const std::vector<std::string> kTwoBoxes{"NO STOCK PLU", "You must assign the PLU to a Status Group that allows Stock"};

// Messages recorded and shown as the program shows them, each answered with
// Return once it is the active window and has the keyboard, as the user
// answers a box.
class AnsweredBoxes : public testsupport::RecordingDialogs {
public:
    AnsweredBoxes()
    {
        QObject::connect(&answer_, &QTimer::timeout, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeWindow());
            if (box && box == QApplication::activeModalWidget() && testsupport::HasInputFocus(*box))
                QTest::keyClick(box, Qt::Key_Return);
        });
        answer_.start(10);
    }

    int MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons,
                    const std::string &caption) override
    {
        RecordingDialogs::MessageText(text, type, buttons, caption);
        return ui::QtDialogs().MessageText(text, type, buttons, caption);
    }

private:
    QTimer answer_;
};

class WarningForm : public ui::Form {
public:
    WarningForm(QWidget *owner, const std::vector<std::string> &warning)
        : ui::Form(owner, "frmWarning", "Warning Form", 300, 120), warning_(warning)
    {
    }

    const std::vector<std::string> &warning() const { return warning_; }
    int activations = 0;

protected:
    void FormActivate() override
    {
        ++activations;
        for (const std::string &box : warning_)
            plat::dialogs().ShowMessage(box);
    }

private:
    std::vector<std::string> warning_;
};

// How an X tool's run ended, as a test says it.
::testing::AssertionResult ran(const testsupport::XToolRun &run)
{
    if (run) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << run.failure.toStdString();
}

// A plain window of the program, shown and made active through the window
// manager, as the window the user worked in before.
bool shownActive(QWidget &Window, const char *Title, int Width, int Height)
{
    Window.setWindowTitle(QString::fromLatin1(Title));
    Window.resize(Width, Height);
    Window.show();
    return testsupport::ActivateThroughWindowManager(Window);
}

// The window the user works in: Qt, the window manager and the keyboard say
// the same.
::testing::AssertionResult holdsTheActivation(const QWidget &window)
{
    const std::optional<unsigned long> named = testsupport::ActiveWindowNamedByWindowManager();
    if (window.isActiveWindow() && named == window.winId() && testsupport::HasInputFocus(window))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (window.isActiveWindow() ? "active" : "not active") << ", the window "
                                         << "manager names " << (named ? QString::number(*named, 16).toStdString() : "none")
                                         << " (the form " << QString::number(window.winId(), 16).toStdString() << ")"
                                         << (testsupport::HasInputFocus(window) ? ", the keyboard on it" : "");
}

// The window manager stacks the window above every other window of the
// program, but those of Over (windows of the program's own work it keeps
// above it as the window's own).
::testing::AssertionResult stackedOnTop(const QWidget &window, const std::vector<std::unique_ptr<ui::Form>> &over = {})
{
    const std::vector<unsigned long> stacking = testsupport::StackingNamedByWindowManager();
    const auto isOver = [&](const QWidget *ours) {
        return std::any_of(over.begin(), over.end(), [&](const auto &w) { return w.get() == ours; });
    };
    for (auto named = stacking.rbegin(); named != stacking.rend(); ++named) {
        for (const QWidget *ours : QApplication::topLevelWidgets()) {
            if (ours->internalWinId() != *named || isOver(ours)) continue;
            if (ours == &window) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure()
                   << "the window manager stacks \"" << ours->windowTitle().toStdString() << "\" on top";
        }
    }
    return ::testing::AssertionFailure() << "the window manager stacks no window of the program's";
}

// The window manager stacks the window of the program's under Other, another
// program's window.
::testing::AssertionResult stackedUnder(const QWidget &window, unsigned long other)
{
    const std::vector<unsigned long> stacking = testsupport::StackingNamedByWindowManager();
    const auto ours = std::find(stacking.begin(), stacking.end(), window.winId());
    const auto others = std::find(stacking.begin(), stacking.end(), other);
    if (ours != stacking.end() && others != stacking.end() && ours < others) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << window.windowTitle().toStdString() << "\" is not under the other "
                                         << "program's window";
}

// The form holds the activation again after its warning number Count was
// answered, and still does once the window manager has done all it was to
// do; no box is open, and no warning came after it.
::testing::AssertionResult activeAfterWarning(const WarningForm &form, const AnsweredBoxes &boxes, int count)
{
    const std::size_t shown = count * form.warning().size();
    const auto noBox = [] { return !qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); };
    const auto back = [&] { return boxes.messages().size() >= shown && form.isActiveWindow() && noBox(); };
    if (!testsupport::PumpUntil(back, kDeadlineMs))
        return ::testing::AssertionFailure() << "the form is not active again after warning " << count << ": "
                                             << boxes.messages().size() << " boxes shown, the form "
                                             << holdsTheActivation(form).message() << (noBox() ? "" : ", a box open");
    if (!testsupport::WindowManagerSettled(kDeadlineMs))
        return ::testing::AssertionFailure() << "the window manager did not answer";
    if (!testsupport::PumpUntil([&] { return back() && holdsTheActivation(form); }, kDeadlineMs))
        return ::testing::AssertionFailure() << "after warning " << count << " and the window manager settled, "
                                             << boxes.messages().size() << " boxes shown, the form "
                                             << holdsTheActivation(form).message() << (noBox() ? "" : ", a box open");
    if (boxes.messages().size() != shown || form.activations != count)
        return ::testing::AssertionFailure() << "warning " << count << " came with " << boxes.messages().size()
                                             << " boxes shown in " << form.activations << " warnings";
    return ::testing::AssertionSuccess();
}

// The form holds the activation after its warning number Count; with Late,
// the window manager then takes the activation to no window, for longer than
// the program waits for it to come back, and gives it back, as a busy
// machine's or one that animates a closing box may: the user made no new
// activation.
::testing::AssertionResult givenBack(const WarningForm &form, const AnsweredBoxes &boxes, int count, bool late)
{
    ::testing::AssertionResult back = activeAfterWarning(form, boxes, count);
    if (!back || !late) return back;
    {
        testsupport::WindowManagerPause pause;
        testsupport::FocusNoWindow();
        if (!testsupport::PumpUntil([] { return !QGuiApplication::focusWindow(); }, kDeadlineMs))
            return ::testing::AssertionFailure() << "the program still has the activation";
    }
    if (!testsupport::ActivateThroughWindowManager(form))
        return ::testing::AssertionFailure() << "the window manager did not give the activation back";
    // One that kept its own word of the form active while the keyboard went
    // (icewm) gives nothing back: the keyboard comes back the way it went.
    if (!testsupport::WindowManagerSettled(kDeadlineMs))
        return ::testing::AssertionFailure() << "the window manager did not answer";
    if (!testsupport::HasInputFocus(form)) testsupport::FocusWindow(form);
    return activeAfterWarning(form, boxes, count);
}

// Opens the form, goes to another window of the program and back, then to
// another program and back: the form warns once each time, all its boxes in
// order, and holds the activation after them.
void warnsOncePerActivation(WarningForm &form, QWidget &other, const AnsweredBoxes &boxes, bool late)
{
    ASSERT_TRUE(testsupport::ClickThroughWindowManager(form));
    ASSERT_TRUE(givenBack(form, boxes, 1, late));

    // To another window of the program and back.
    other.show();
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(other));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return other.isActiveWindow(); }, kDeadlineMs));
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(form));
    ASSERT_TRUE(givenBack(form, boxes, 2, late));

    // To another program and back.
    const testsupport::AnotherProgramsWindow program;
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(program.Window()));
    ASSERT_TRUE(testsupport::PumpUntil([] { return !QApplication::activeWindow(); }, kDeadlineMs));
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(form));
    ASSERT_TRUE(givenBack(form, boxes, 3, late));

    std::vector<std::string> warnings;
    for (int i = 0; i < 3; ++i)
        warnings.insert(warnings.end(), form.warning().begin(), form.warning().end());
    EXPECT_EQ(boxes.messages(), warnings);
}

// Each case: a warning of one box or of two, the activation given back at
// once or late.
struct Case {
    const std::vector<std::string> *warning;
    bool late;
};
const Case kCases[] = {{&kOneBox, false}, {&kOneBox, true}, {&kTwoBoxes, false}, {&kTwoBoxes, true}};

std::string traceOf(const Case &c)
{
    return std::to_string(c.warning->size()) + (c.late ? " box(es), given back late" : " box(es), given back at once");
}

TEST_F(FormUnderAWindowManager, AModelessFormWarnsOnceAsItOpensAndOnceEachTimeTheUserComesBack)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(traceOf(c));
        AnsweredBoxes boxes;
        QWidget other;
        other.setWindowTitle(QStringLiteral("Other Window"));
        other.resize(200, 100);
        WarningForm form(nullptr, *c.warning);
        form.Show();
        warnsOncePerActivation(form, other, boxes, c.late);
    }
}

TEST_F(FormUnderAWindowManager, AModalFormWarnsOnceAsItOpensAndOnceEachTimeTheUserComesBack)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(traceOf(c));
        AnsweredBoxes boxes;
        QWidget owner;
        ASSERT_TRUE(shownActive(owner, "Owner", 400, 300));
        WarningForm form(&owner, *c.warning);
        // A window of the form's own, which the form being modal leaves open to the user.
        QWidget other(&form, Qt::Window);
        other.setWindowTitle(QStringLiteral("Other Window"));
        other.resize(200, 100);
        QTimer::singleShot(0, &form, [&] {
            warnsOncePerActivation(form, other, boxes, c.late);
            form.close();
        });
        form.ShowModal();
    }
}

// A record's detail shown over the modal grid of its program, as the grid's
// Detail button shows it: going to the grid and back is going to another
// window of the program. The detail opens once the grid holds the activation
// (the user clicked Detail in it), or as the grid opens, while the window
// manager still moves the activation to it.
TEST_F(FormUnderAWindowManager, ADetailOverItsGridWarnsOnceAsItOpensAndOnceEachTimeTheUserComesBack)
{
    for (const bool asTheGridOpens : {false, true}) {
        for (const Case &c : kCases) {
            SCOPED_TRACE(traceOf(c) + (asTheGridOpens ? ", opened as the grid opens" : ", opened from the grid"));
            AnsweredBoxes boxes;
            ui::Form grid(nullptr, "frmGrid", "Grid", 500, 400);
            auto *rows = new QTableWidget(20, 3, &grid);
            (new QVBoxLayout(&grid))->addWidget(rows);
            rows->setFocus();
            QTimer::singleShot(0, &grid, [&] {
                WarningForm detail(&grid, *c.warning);
                if (asTheGridOpens || testsupport::ActivateThroughWindowManager(grid)) {
                    detail.Show();
                    warnsOncePerActivation(detail, grid, boxes, c.late);
                } else {
                    ADD_FAILURE() << "the grid did not take the activation";
                }
                detail.close();
                grid.close();
            });
            grid.ShowModal();
        }
    }
}

// A window freed on close, that the work behind it closes while the box one
// of its buttons opened is open (Print with no printer as the poll ends),
// stays on screen with its box until the user answers the box, and goes then.
TEST_F(FormUnderAWindowManager, AWindowClosedWhileItsBoxIsOpenStaysUntilTheUserAnswersIt)
{
    ui::QtDialogs dialogs;
    const plat::DialogsInstalled installed(dialogs);
    QWidget behind;
    ASSERT_TRUE(shownActive(behind, "Behind", 400, 300));
    QPointer<ui::Form> form = new ui::Form(nullptr, "frmPrinting", "Printing", 300, 120);
    form->setCloseAction(ui::CloseAction::Free);
    auto *print = new QPushButton(QStringLiteral("&Print"), form);
    (new QVBoxLayout(form))->addWidget(print);
    bool returned = false;
    ui::onClick(print, [&] {
        plat::dialogs().MessageDlg("There is no default printer currently selected", plat::MsgDlgType::Error,
                                   plat::mbOK);
        returned = true;
    });
    form->Show();
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(*form));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return testsupport::HasInputFocus(*form); }, kDeadlineMs));

    // The work ends once the box has the keyboard; the user answers the box then.
    bool heldOnScreen = false;
    QTimer work;
    QObject::connect(&work, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow() || !testsupport::HasInputFocus(*box))
            return;
        work.stop();
        form->Close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        heldOnScreen = !form.isNull() && box->isVisible() && box->parentWidget() == form;
        QTest::keyClick(box, Qt::Key_Return);
    });
    work.start(10);
    const QPoint middle = print->mapTo(form, print->rect().center());
    ASSERT_TRUE(ran(testsupport::ClickAt(form->winId(), middle.x(), middle.y())));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return returned; }, kDeadlineMs)) << "Print's box was answered";
    EXPECT_TRUE(heldOnScreen) << "closed, the window stays with its box";
    EXPECT_TRUE(testsupport::PumpUntil([&] { return form.isNull(); }, kDeadlineMs)) << "freed once the box was answered";
}

// A click of the user's on the middle of Control, through the window system.
::testing::AssertionResult clickThroughTheWindowSystem(const QWidget &Control)
{
    const QPoint middle = Control.mapTo(Control.window(), Control.rect().center());
    return ran(testsupport::ClickAt(Control.window()->winId(), middle.x(), middle.y()));
}

// Keys typed by the user, through the window system, to the window that has the keyboard.
::testing::AssertionResult typedThroughTheWindowSystem(const char *Tool, const char *Keys)
{
    return ran(testsupport::RunXTool(QStringLiteral("xdotool"), {QString::fromLatin1(Tool), QString::fromLatin1(Keys)}));
}

class GridAndDetail : public TableFixture {
protected:
    void SetUp() override
    {
        if (!testsupport::WindowManagerRuns()) GTEST_SKIP() << "no window manager runs";
        TableFixture::SetUp();
    }
};

// A detail that keeps its price in an entry of its own and writes it into the
// row as a post asks it to accept the row, refusing one above 100 with the
// focus on the entry, as a program's detail form accepts the row as its OK.
class AcceptingDetail : public ui::Form, public ui::RowAcceptor {
public:
    AcceptingDetail(QWidget *Owner, ui::DataSource &Source)
        : ui::Form(Owner, "frmDetail", "Detail", 300, 120), source_(Source), price(new QLineEdit(this))
    {
        price->setObjectName("edtPrice");
        (new QVBoxLayout(this))->addWidget(price);
    }

    const ui::DataSource *RowSource() const override { return &source_; }
    bool AcceptRow() override
    {
        if (price->text().toDouble() > 100) {
            plat::dialogs().ShowMessage("Max Value is 100");
            price->setFocus();
            return false;
        }
        source_.DataSet()->Edit();
        source_.DataSet()->FieldByName("Price").SetAsString(price->text().toStdString());
        return true;
    }

private:
    ui::DataSource &source_;

public:
    QLineEdit *price;
};

// A program grid's post (its Save, pressed in the grid) while the detail it
// opened holds a value typed into an entry and not left there that the
// detail refuses, by the entry's own check or as it accepts the row for the
// post: one box, standing over the detail and holding the keyboard; answered,
// the user is in the detail, on the entry, and nothing was posted. A value the
// detail takes, typed there, the same Save stores.
TEST_F(GridAndDetail, AGridsPostRefusedByItsDetailsEntryLeavesTheUserOnTheEntry)
{
    makeTable(2);
    ui::QtDialogs shown;
    const plat::DialogsInstalled installed(shown);
    for (const bool byAcceptance : {false, true}) {
        SCOPED_TRACE(byAcceptance ? "the detail's acceptance of the row" : "the entry's check");
        ui::Form grid(nullptr, "frmGrid", "Grid", 500, 300);
        (new QVBoxLayout(&grid))->addWidget(new ui::DBGrid(&grid, "DBGrid1", &source));
        // The grid's Save: a row in browse state is posted when its windows'
        // acceptance started an edit of it.
        grid.addShortCut("Save1", QKeySequence(Qt::CTRL | Qt::Key_S), [&] {
            if (table.State() == db::dsBrowse)
                source.AcceptRow();
            table.Post();
        });
        std::unique_ptr<ui::Form> detail;
        QLineEdit *price = nullptr;
        if (byAcceptance) {
            auto accepting = std::make_unique<AcceptingDetail>(&grid, source);
            price = accepting->price;
            detail = std::move(accepting);
        } else {
            detail = std::make_unique<ui::Form>(&grid, "frmDetail", "Detail", 300, 120);
            auto *bound = new ui::DBEdit(detail.get(), "DBEdit2", &source, "Price");
            (new QVBoxLayout(detail.get()))->addWidget(bound);
            ui::onExit(bound, [bound] {
                if (bound->text().toDouble() > 100) plat::dialogs().ShowMessage("Max Value is 100");
            });
            price = bound;
        }
        // The user answers each box once it holds the keyboard.
        int boxes = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !holdsTheActivation(*box)) return;
            ++boxes;
            EXPECT_EQ(box->parentWidget(), detail.get()) << "the box stands over the detail";
            EXPECT_TRUE(stackedOnTop(*box));
            QTest::keyClick(box, Qt::Key_Return);
        });
        answer.start(10);
        QTimer::singleShot(0, &grid, [&] {
            // Typed into the detail, then Save pressed in the grid.
            const auto typeAndSave = [&](const char *Typed) {
                ASSERT_TRUE(testsupport::ActivateThroughWindowManager(*detail));
                ASSERT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(*detail)); }, kDeadlineMs))
                    << "the detail " << holdsTheActivation(*detail).message();
                ASSERT_TRUE(clickThroughTheWindowSystem(*price));
                ASSERT_TRUE(testsupport::PumpUntil([&] { return price->hasFocus(); }, kDeadlineMs));
                price->selectAll();
                ASSERT_TRUE(typedThroughTheWindowSystem("type", Typed));
                ASSERT_TRUE(testsupport::PumpUntil(
                    [&] { return price->text() == QString::fromLatin1(Typed); }, kDeadlineMs));
                ASSERT_TRUE(testsupport::ActivateThroughWindowManager(grid));
                ASSERT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(grid)); }, kDeadlineMs));
                ASSERT_TRUE(typedThroughTheWindowSystem("key", "ctrl+s"));
            };
            const auto steps = [&] {
                detail->Show();
                ASSERT_TRUE(testsupport::ManagedByWindowManager(detail->winId()));
                typeAndSave("500");
                EXPECT_TRUE(testsupport::PumpUntil([&] { return boxes == 1; }, kDeadlineMs)) << "no box";
                EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
                EXPECT_TRUE(testsupport::PumpUntil(
                    [&] { return holdsTheActivation(*detail) && QApplication::focusWidget() == price; }, kDeadlineMs))
                    << "answered, the detail " << holdsTheActivation(*detail).message();
                EXPECT_EQ(boxes, 1);
                EXPECT_EQ(stored(1, "Price"), "1.5") << "nothing posted";

                typeAndSave("50");
                EXPECT_TRUE(testsupport::PumpUntil([&] { return stored(1, "Price") == "50"; }, kDeadlineMs))
                    << "stored: " << stored(1, "Price");
                EXPECT_EQ(boxes, 1);
            };
            steps();
            detail->close();
            table.Cancel();
            grid.close();
        });
        grid.ShowModal();
        table.First();
        table.Edit();
        table.FieldByName("Price").SetAsFloat(1.5);
        table.Post();
    }
}

} // namespace

// A box open over a window whose work meanwhile closes it and opens another
// window of the program (the "Schedule Overdue" prompt whose count ends while
// a box is open over it runs its schedule, whose window opens with no owner,
// and closes), or only closes it: the box stays above every window of the
// program and holds the activation, and once the user answers it, the window
// left standing has the activation. A box told late (by the program's own
// work, not a handler of the window, as over a receive's "Save Progress") holds
// the window the same.
TEST_F(FormUnderAWindowManager, ABoxStaysAboveEveryWindowOfTheProgramWhenItsWindowClosesAndAnotherOpens)
{
    struct Case {
        const char *trace;
        bool opens;
        bool opensFirst;
        bool late;
    };
    const Case cases[] = {{"opens a window, then closes", true, true, false},
                          {"closes, then opens a window", true, false, false},
                          {"closes; the window it was shown over stands", false, false, false},
                          {"told late, closes; the window it was shown over stands", false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        ui::QtDialogs dialogs;
        const plat::DialogsInstalled installed(dialogs);
        QWidget behind;
        ASSERT_TRUE(shownActive(behind, "Behind", 500, 400));
        QPointer<ui::Form> form = new ui::Form(c.opens ? nullptr : &behind, "frmClosing", "Closing", 300, 120);
        form->setCloseAction(ui::CloseAction::Free);
        form->Show();
        ASSERT_TRUE(testsupport::ActivateThroughWindowManager(*form));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return form->isActiveWindow(); }, kDeadlineMs));

        std::unique_ptr<ui::Form> opened;
        const auto open = [&] {
            opened = std::make_unique<ui::Form>(nullptr, "frmOpened", "Opened", 600, 500);
            opened->Show();
        };
        // A handler of the window opens the box, or the program's own work;
        // the work runs in the box's loop once the box has the keyboard, and
        // the user answers it then.
        QObject *const handling = c.late ? static_cast<QObject *>(qApp) : form.data();
        bool answered = false;
        QTimer::singleShot(0, handling, [&] {
            QTimer::singleShot(0, handling, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box) return ADD_FAILURE() << "no box open";
                EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(*box)); }, kDeadlineMs))
                    << "the box " << holdsTheActivation(*box).message();
                if (c.opens && c.opensFirst) open();
                form->Close();
                if (c.opens && !c.opensFirst) open();
                const QWidget &standing = opened ? *opened : behind;
                EXPECT_TRUE(testsupport::ManagedByWindowManager(standing.winId()));
                EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
                EXPECT_TRUE(testsupport::PumpUntil(
                    [&] { return box->isVisible() && stackedOnTop(*box) && holdsTheActivation(*box); }, kDeadlineMs))
                    << "the box " << holdsTheActivation(*box).message() << "; " << stackedOnTop(*box).message();
                QTest::keyClick(box, Qt::Key_Return);
            });
            plat::dialogs().MessageDlg("Range of Groups is 1-20", plat::MsgDlgType::Warning, plat::mbOK);
            answered = true;
        });
        ASSERT_TRUE(testsupport::PumpUntil([&] { return answered; }, kDeadlineMs));

        const QWidget &standing = opened ? *opened : behind;
        EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(standing)); }, kDeadlineMs))
            << "answered, the window left standing " << holdsTheActivation(standing).message();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return form.isNull(); }, kDeadlineMs)) << "freed once answered";
    }
}

namespace {

// A window the program shows by itself, with no owner, while the clerk may be
// working in another window of his own: Polls when a poll then asks for it as
// it opens the line and runs its action (the focus) and as its watchdog finds
// it idle (the front), and brings it forward so once the clerk is back in the
// main window; Fails when that poll then fails, leaving the window with its
// Close shown; Ends when its work then ends while the clerk is still where he
// was, which closes and frees it.
struct ShownByTheProgram {
    const char *title;
    bool polls, fails, ends;
};

// Every such window: the calendar run's Schedule window, the "Schedule
// Overdue" prompt, a poll's Communicating window, and the window a failed
// poll leaves; and the prompt whose count runs out (the Schedule window of the
// run it starts comes next) and a poll that ends. The History window is not
// among them: only the clerk's menu opens it or brings it forward.
const ShownByTheProgram kShownByTheProgram[] = {
    {"Schedule Overdue (its count ran out)", false, false, true},
    {"Schedule", false, false, false},
    {"Schedule Overdue", false, false, false},
    {"Communicating", true, false, false},
    {"Communicating (its poll ended)", true, false, true},
    {"Communicating (failed)", true, true, false},
};

// The entry of Window's that holds its keyboard, where the clerk's keys land.
QLineEdit *typedInto(QWidget &Window)
{
    auto *typed = new QLineEdit(&Window);
    typed->setObjectName(QStringLiteral("edtTyped"));
    (new QVBoxLayout(&Window))->addWidget(typed);
    typed->setFocus();
    return typed;
}

// A window of the clerk's with an entry holding the keyboard.
class ClerksWindow : public ui::Form {
public:
    ClerksWindow(QWidget *owner, const char *title) : ui::Form(owner, title, title, 360, 200), typed(typedInto(*this)) {}

    QLineEdit *const typed;
};

// Runs Step as the work of a timer of no window's does (a poll's, a schedule
// run's), not as a handler of the window the clerk is in.
void asTheProgramsOwnWork(const std::function<void()> &step)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        step();
        ran = true;
    });
    EXPECT_TRUE(testsupport::PumpUntil([&] { return ran; }, kDeadlineMs));
}

// The clerk's next key, typed through the window system, lands in the window
// he works in (its entry, typedInto).
::testing::AssertionResult takesTheNextKey(const QWidget &window, const char *key)
{
    const auto *typed = window.findChild<const QLineEdit *>(QStringLiteral("edtTyped"));
    if (!typed) return ::testing::AssertionFailure() << window.windowTitle().toStdString() << " has no entry";
    const QString before = typed->text();
    if (::testing::AssertionResult typed = typedThroughTheWindowSystem("type", key); !typed) return typed;
    const auto landed = [&] { return typed->text() == before + QLatin1String(key); };
    if (testsupport::WindowManagerSettled(kDeadlineMs) && testsupport::PumpUntil(landed, kDeadlineMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the key \"" << key << "\" did not reach "
                                         << window.windowTitle().toStdString() << ", which "
                                         << holdsTheActivation(window).message();
}

// The window manager stacks every window of the program's but those it
// showed by itself (Shown) under Other, another program's window.
::testing::AssertionResult nothingOfHisOver(unsigned long other, const std::vector<std::unique_ptr<ui::Form>> &shown)
{
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        const bool showing = std::any_of(shown.begin(), shown.end(), [&](const auto &s) { return s.get() == window; });
        if (window->isVisible() && !showing)
            if (::testing::AssertionResult under = stackedUnder(*window, other); !under) return under;
    }
    return ::testing::AssertionSuccess();
}

// Where the clerk works as the program shows its windows by itself.
enum class Where {
    // A window of his: it keeps the keyboard and the top, also as a window of
    // that work closes.
    InHisWindow,
    // The main window: each comes forward and takes both.
    InTheMainWindow,
    // Another program: it keeps the keyboard and the activation, each shows
    // quietly, and nothing else of the program's comes up over it.
    InAnotherProgram,
    // Another program, with a box of his left open in the program: the
    // windows wait off the screen for him to come back.
    InAnotherProgramWithABoxOpen,
};

// The windows the program shows by itself (kShownByTheProgram), one after
// another, and what their work then does with them, while the clerk works
// where Where says (Clerk: his window, or the main window). A window whose
// work ended is freed, its place in Shown empty.
void showTheRunsWindows(Where where, const QWidget *clerk, std::vector<std::unique_ptr<ui::Form>> &shown)
{
    std::optional<unsigned long> other;
    const bool away = where == Where::InAnotherProgram || where == Where::InAnotherProgramWithABoxOpen;
    const bool waiting = where == Where::InAnotherProgramWithABoxOpen;
    if (!away) {
        EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(*clerk)); }, kDeadlineMs))
            << "before the run, the clerk's window " << holdsTheActivation(*clerk).message();
    } else {
        EXPECT_TRUE(testsupport::PumpUntil([] { return !QApplication::activeWindow(); }, kDeadlineMs))
            << "before the run, a window of the program's is active";
        other = testsupport::ActiveWindowNamedByWindowManager();
        EXPECT_TRUE(other) << "before the run, no window is active";
    }
    for (const ShownByTheProgram &row : kShownByTheProgram) {
        SCOPED_TRACE(row.title);
        ui::Form *window = nullptr;
        asTheProgramsOwnWork([&] {
            window = shown.emplace_back(std::make_unique<ui::Form>(nullptr, row.title, row.title, 400, 300)).get();
            ui::makeWayForOwnWork(*window);
            auto *button = new QPushButton(QStringLiteral("Close"), window);
            button->setObjectName(QStringLiteral("btnClose"));
            button->setVisible(!row.fails);
            window->Show();
        });
        if (!waiting) {
            EXPECT_TRUE(testsupport::ManagedByWindowManager(window->winId()));
        }
        if (row.polls) {
            asTheProgramsOwnWork([&] {
                window->BringForward(false);
                window->BringForward(true);
                if (row.fails) window->findChild<QPushButton *>(QStringLiteral("btnClose"))->show();
            });
        }
        if (row.ends) {
            EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
            window->setCloseAction(ui::CloseAction::Free);
            const QPointer<ui::Form> ending(shown.back().release());
            asTheProgramsOwnWork([&] { ending->Close(); });
            EXPECT_TRUE(testsupport::PumpUntil([&] { return ending.isNull(); }, kDeadlineMs)) << "not freed";
        }
        EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
        if (other) {
            EXPECT_TRUE(nothingOfHisOver(*other, shown));
        }
        switch (where) {
        case Where::InTheMainWindow:
            if (row.ends) continue;
            EXPECT_TRUE(testsupport::PumpUntil(
                [&] { return holdsTheActivation(*window) && stackedOnTop(*window); }, kDeadlineMs))
                << "with the clerk in the main window, the window " << holdsTheActivation(*window).message() << "; "
                << stackedOnTop(*window).message();
            break;
        case Where::InAnotherProgram:
        case Where::InAnotherProgramWithABoxOpen:
            EXPECT_TRUE(testsupport::PumpUntil(
                [&] { return testsupport::ActiveWindowNamedByWindowManager() == other && !QApplication::activeWindow(); },
                kDeadlineMs))
                << "the other program's window is not active";
            if (!row.ends) {
                EXPECT_EQ(window->isVisible(), !waiting)
                    << (waiting ? "on screen before the clerk is back" : "not on screen");
            }
            break;
        case Where::InHisWindow: {
            const auto keeps = [&] { return holdsTheActivation(*clerk) && stackedOnTop(*clerk); };
            EXPECT_TRUE(testsupport::PumpUntil(keeps, kDeadlineMs))
                << "with the window shown and its work done, the clerk's window "
                << holdsTheActivation(*clerk).message() << "; " << stackedOnTop(*clerk).message();
            break;
        }
        }
    }
}

// Every window the program showed can be used while the clerk's modal form is
// open: a click on its button presses it.
void usable(const std::vector<std::unique_ptr<ui::Form>> &shown)
{
    for (const auto &window : shown) {
        if (!window) continue;
        auto *button = window->findChild<QPushButton *>(QStringLiteral("btnClose"));
        bool pressed = false;
        const QMetaObject::Connection seen = QObject::connect(button, &QPushButton::clicked, [&] { pressed = true; });
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        QObject::disconnect(seen);
        EXPECT_TRUE(pressed) << window->windowTitle().toStdString() << " is blocked";
    }
}

// The modal box open now, once it holds the activation.
QMessageBox *boxHoldingTheActivation()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) {
        ADD_FAILURE() << "no box open";
        return nullptr;
    }
    EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(*box)); }, kDeadlineMs))
        << "the box " << holdsTheActivation(*box).message();
    return box;
}

// The clerk answers the box with Return, through the window system.
void answeredWithReturn(QMessageBox &box)
{
    const QPointer<QMessageBox> open(&box);
    EXPECT_TRUE(typedThroughTheWindowSystem("key", "Return"));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !open || !open->isVisible(); }, kDeadlineMs))
        << "the box did not take the Return";
}

// The clerk is back in Window after a box or a modal window over it closed:
// it holds the activation and the top (but for the windows of Over, those of
// the program's own work that became its own) once the window manager is
// done, and takes his next key.
void backIn(const QWidget &window, const char *key, const std::vector<std::unique_ptr<ui::Form>> &over = {})
{
    EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return holdsTheActivation(window) && stackedOnTop(window, over); },
                                       kDeadlineMs))
        << window.windowTitle().toStdString() << " " << holdsTheActivation(window).message() << "; "
        << stackedOnTop(window, over).message();
    EXPECT_TRUE(takesTheNextKey(window, key));
}

// Where the clerk works over the main window as the program's own work shows
// its windows, and how he then leaves it.
enum class Beside {
    // The main window itself: there the windows come forward.
    TheMainWindow,
    // The Machine List.
    AModalForm,
    // A window of his own shown from the main window's menu, with no modal
    // window open (the History window).
    AWindowOfHisOwn,
    // A window of the program's own work shown earlier (a poll's
    // Communicating window) that he went to while the Machine List is open.
    AWindowOfTheWorkOverAModalForm,
    // A box of such a window of his own, answered with Return.
    ABoxOfAWindowOfHisOwn,
    // A box of the main window's.
    ABox,
    // A grid's detail: a window of its own that the modal grid owns.
    AModalGridsDetail,
    // The schedule editor's "Schedule ID required" and a box after it, each
    // answered with Return.
    AModalFormsBoxes,
    // Preferences over the Setup Menu (both the main window's, as Setup opens
    // them), closed one after the other.
    TwoNestedModalForms,
    // Another program, gone to with the Setup Menu left open: the windows
    // show quietly there, and the other program keeps the keyboard.
    AnotherProgramOverAModalForm,
    // Another program, gone to with a box of the main window's left open: the
    // windows go under the box, and the other program keeps the keyboard.
    AnotherProgramOverABox,
    // Another program, gone to from a grid's detail, where the windows show
    // quietly; back in the detail, he closes it with Escape.
    AnotherProgramFromAModalGridsDetail,
    // A trip to another program from a grid's detail and back to it, with no
    // window of the work shown, then closing it with Escape.
    ATripFromAModalGridsDetail,
    // A trip to another program from the History window and back to it, with
    // no window of the work shown, then closing a modal form of its and it
    // with Escape.
    ATripFromAWindowOfHisOwn,
    // A trip to another program from a modal form (System Options), where a
    // poll's window shows quietly; back in the form by the window manager's
    // switch, he closes it with Escape, and the poll's window, above the main
    // window, has the keyboard while the poll asks and stores, until it ends.
    ATripWhileAPollStarts,
    // A poll's window shown beside the History window, which he goes to by
    // the window manager's switch; the poll ends, then he closes the History
    // window with Escape.
    AWindowOfTheWorkHeWentToFromHisOwn,
};

struct BesideCase {
    const char *trace;
    Beside where;
};

const BesideCase kBeside[] = {
    {"the main window", Beside::TheMainWindow},
    {"a modal form", Beside::AModalForm},
    {"a window of his own, nothing modal open", Beside::AWindowOfHisOwn},
    {"a window of the work he went to over a modal form", Beside::AWindowOfTheWorkOverAModalForm},
    {"a box of a window of his own, answered", Beside::ABoxOfAWindowOfHisOwn},
    {"a box", Beside::ABox},
    {"a modal grid's detail", Beside::AModalGridsDetail},
    {"a modal form's boxes, answered", Beside::AModalFormsBoxes},
    {"two nested modal forms, closed one after the other", Beside::TwoNestedModalForms},
    {"another program, a modal form left open", Beside::AnotherProgramOverAModalForm},
    {"another program, a box left open", Beside::AnotherProgramOverABox},
    {"another program from a modal grid's detail, back in it", Beside::AnotherProgramFromAModalGridsDetail},
    {"a trip to another program from a modal grid's detail, closing it", Beside::ATripFromAModalGridsDetail},
    {"a trip to another program from a window of his own, closing it", Beside::ATripFromAWindowOfHisOwn},
    {"a trip to another program while a poll starts, closing his form, the poll ending", Beside::ATripWhileAPollStarts},
    {"a window of the work he went to from a window of his own, its work ending",
     Beside::AWindowOfTheWorkHeWentToFromHisOwn},
};

// The clerk, in Window, goes to Other, another program's window, where
// Meanwhile happens, and comes back to Window by a click of his.
void toAnotherProgramAndBack(const QWidget &window, const testsupport::AnotherProgramsWindow &other,
                             const std::function<void()> &meanwhile)
{
    EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(window)); }, kDeadlineMs))
        << window.windowTitle().toStdString() << " " << holdsTheActivation(window).message();
    EXPECT_TRUE(testsupport::ActivateThroughWindowManager(other.Window()));
    EXPECT_TRUE(testsupport::PumpUntil([] { return !QApplication::activeWindow(); }, kDeadlineMs));
    meanwhile();
    EXPECT_TRUE(testsupport::ActivateThroughWindowManager(window));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(window)); }, kDeadlineMs))
        << "back, " << window.windowTitle().toStdString() << " " << holdsTheActivation(window).message();
}

// The clerk's Escape, through the window system, closes Window.
void closedWithEscape(const QWidget &window)
{
    EXPECT_TRUE(typedThroughTheWindowSystem("key", "Escape"));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !window.isVisible(); }, kDeadlineMs))
        << window.windowTitle().toStdString() << " did not take the Escape";
}

// The clerk goes to another program from the detail of a modal grid, the
// run's windows coming forward there (RunMeanwhile) or none shown yet, and
// comes back to the detail by a click of his; his Escape closes it: he is back
// in the grid, which takes his next key, whatever window became its own. The
// windows that came forward there are the grid's own, and a window manager
// may keep them above it (icewm).
void backInAGridFromAnotherProgram(QWidget &main, std::vector<std::unique_ptr<ui::Form>> &shown, bool runMeanwhile)
{
    ClerksWindow grid(&main, "Soft Key Grid");
    ClerksWindow detail(&grid, "Soft Key Detail");
    QTimer::singleShot(0, &grid, [&] {
        detail.Show();
        {
            const testsupport::AnotherProgramsWindow other;
            toAnotherProgramAndBack(detail, other, [&] {
                if (runMeanwhile) showTheRunsWindows(Where::InAnotherProgram, nullptr, shown);
            });
            closedWithEscape(detail);
            backIn(grid, "k", shown);
        }
        if (!runMeanwhile) showTheRunsWindows(Where::InHisWindow, &grid, shown);
        usable(shown);
        grid.Close();
    });
    grid.ShowModal();
}

// A poll's window, shown by the poll as it starts: a window of its own, as the
// Communicating window is, not a dialog of the program's windows.
std::unique_ptr<ClerksWindow> aPollsWindowShown(const char *Title)
{
    std::unique_ptr<ClerksWindow> window;
    asTheProgramsOwnWork([&] {
        window = std::make_unique<ClerksWindow>(nullptr, Title);
        window->setWindowFlags(Qt::Window);
        ui::makeWayForOwnWork(*window);
        window->Show();
    });
    return window;
}

// The clerk works where the case says while the program shows its windows,
// then leaves everything he opened.
void clerkWorksBeside(Beside where, QWidget &main, std::vector<std::unique_ptr<ui::Form>> &shown)
{
    switch (where) {
    case Beside::TheMainWindow:
        showTheRunsWindows(Where::InTheMainWindow, &main, shown);
        return;
    case Beside::AModalForm: {
        ClerksWindow list(&main, "Machine List");
        QTimer::singleShot(0, &list, [&] {
            showTheRunsWindows(Where::InHisWindow, &list, shown);
            EXPECT_TRUE(takesTheNextKey(list, "a"));
            usable(shown);
            list.Close();
        });
        list.ShowModal();
        return;
    }
    case Beside::AWindowOfHisOwn: {
        // Shown as the main window's menu shows it, in a handler of its.
        ClerksWindow history(nullptr, "History");
        history.Show();
        showTheRunsWindows(Where::InHisWindow, &history, shown);
        EXPECT_TRUE(takesTheNextKey(history, "f"));
        history.Close();
        return;
    }
    case Beside::ABoxOfAWindowOfHisOwn: {
        ClerksWindow history(nullptr, "History");
        history.Show();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(history)); }, kDeadlineMs))
            << "the History window " << holdsTheActivation(history).message();
        // A handler of the window opens the box.
        bool answered = false;
        QTimer::singleShot(0, &history, [&] {
            QTimer::singleShot(0, &history, [&] {
                if (QMessageBox *box = boxHoldingTheActivation()) {
                    showTheRunsWindows(Where::InHisWindow, box, shown);
                    answeredWithReturn(*box);
                }
            });
            plat::dialogs().MessageDlg("Delete this event?", plat::MsgDlgType::Confirmation, plat::mbOK);
            answered = true;
        });
        EXPECT_TRUE(testsupport::PumpUntil([&] { return answered; }, kDeadlineMs));
        backIn(history, "h");
        history.Close();
        return;
    }
    case Beside::AWindowOfTheWorkOverAModalForm: {
        ClerksWindow list(&main, "Machine List");
        std::unique_ptr<ClerksWindow> earlier;
        QTimer::singleShot(0, &list, [&] {
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(list)); }, kDeadlineMs))
                << "the Machine List " << holdsTheActivation(list).message();
            asTheProgramsOwnWork([&] {
                earlier = std::make_unique<ClerksWindow>(nullptr, "Communicating (an earlier poll)");
                ui::makeWayForOwnWork(*earlier);
                earlier->Show();
            });
            EXPECT_TRUE(testsupport::ActivateThroughWindowManager(*earlier));
            showTheRunsWindows(Where::InHisWindow, earlier.get(), shown);
            EXPECT_TRUE(takesTheNextKey(*earlier, "g"));
            usable(shown);
            list.Close();
        });
        list.ShowModal();
        return;
    }
    case Beside::ABox:
        QTimer::singleShot(0, &main, [&] {
            if (QMessageBox *box = boxHoldingTheActivation()) {
                showTheRunsWindows(Where::InHisWindow, box, shown);
                answeredWithReturn(*box);
            }
        });
        plat::dialogs().MessageDlg("Range of Groups is 1-20", plat::MsgDlgType::Warning, plat::mbOK);
        return;
    case Beside::AModalGridsDetail: {
        ClerksWindow grid(&main, "Soft Key Grid");
        ClerksWindow detail(&grid, "Soft Key Detail");
        QTimer::singleShot(0, &grid, [&] {
            // As the grid's Detail button shows it.
            detail.Show();
            showTheRunsWindows(Where::InHisWindow, &detail, shown);
            EXPECT_TRUE(takesTheNextKey(detail, "b"));
            usable(shown);
            // The clerk's Escape closes the detail: he is back in the grid.
            closedWithEscape(detail);
            backIn(grid, "i");
            usable(shown);
            grid.Close();
        });
        grid.ShowModal();
        return;
    }
    case Beside::AModalFormsBoxes: {
        ClerksWindow editor(&main, "Schedule Maintenance");
        QTimer::singleShot(0, &editor, [&] {
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(editor)); }, kDeadlineMs))
                << "the editor " << holdsTheActivation(editor).message();
            for (int i = 0; i < 2; ++i) {
                QTimer::singleShot(0, &editor, [&, i] {
                    QMessageBox *box = boxHoldingTheActivation();
                    if (!box) return;
                    EXPECT_EQ(box->parentWidget(), &editor) << "box " << i + 1 << " belongs to the editor";
                    if (i == 0) showTheRunsWindows(Where::InHisWindow, box, shown);
                    EXPECT_TRUE(stackedOnTop(*box)) << "box " << i + 1;
                    answeredWithReturn(*box);
                });
                plat::dialogs().MessageDlg(i == 0 ? "Schedule ID required" : "This Schedule Id is already in use.",
                                           plat::MsgDlgType::Warning, plat::mbOK);
            }
            backIn(editor, "c");
            usable(shown);
            editor.Close();
        });
        editor.ShowModal();
        return;
    }
    case Beside::TwoNestedModalForms: {
        ClerksWindow setup(&main, "Setup Menu");
        ClerksWindow preferences(&main, "Preferences");
        QTimer::singleShot(0, &setup, [&] {
            QTimer::singleShot(0, &preferences, [&] {
                showTheRunsWindows(Where::InHisWindow, &preferences, shown);
                EXPECT_TRUE(takesTheNextKey(preferences, "d"));
                usable(shown);
                preferences.Close();
            });
            preferences.ShowModal();
            backIn(setup, "e");
            usable(shown);
            setup.Close();
        });
        setup.ShowModal();
        return;
    }
    case Beside::AnotherProgramOverABox:
        QTimer::singleShot(0, &main, [&] {
            QMessageBox *box = boxHoldingTheActivation();
            if (!box) return;
            const testsupport::AnotherProgramsWindow other;
            EXPECT_TRUE(testsupport::ActivateThroughWindowManager(other.Window()));
            showTheRunsWindows(Where::InAnotherProgramWithABoxOpen, nullptr, shown);
            // What he types for the other program answers nothing of his.
            const QPointer<QMessageBox> open(box);
            EXPECT_TRUE(typedThroughTheWindowSystem("key", "Return"));
            EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
            if (!open || !open->isVisible()) return ADD_FAILURE() << "the Return for the other program answered the box";
            EXPECT_EQ(testsupport::ActiveWindowNamedByWindowManager(), other.Window()) << "after the Return";
            EXPECT_FALSE(QApplication::activeWindow()) << "after the Return, a window of the program's is active";
            // Back in the box, it stands above the windows shown meanwhile, and he answers it.
            EXPECT_TRUE(testsupport::ActivateThroughWindowManager(*box));
            if (boxHoldingTheActivation() != box) return;
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(stackedOnTop(*box)); }, kDeadlineMs))
                << stackedOnTop(*box).message();
            answeredWithReturn(*box);
        });
        plat::dialogs().MessageDlg("Range of Groups is 1-20", plat::MsgDlgType::Warning, plat::mbOK);
        return;
    case Beside::AnotherProgramOverAModalForm: {
        ClerksWindow setup(&main, "Setup Menu");
        ClerksWindow prompt(&main, "Select Program");
        std::unique_ptr<ClerksWindow> earlier;
        std::optional<testsupport::AnotherProgramsWindow> other;
        QTimer::singleShot(0, &setup, [&] {
            // A poll's prompt over the Setup Menu, with the poll's window
            // shown while the clerk is in it; he goes to another program,
            // and the poll's watchdog closes the prompt meanwhile.
            QTimer::singleShot(0, &prompt, [&] {
                EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(prompt)); }, kDeadlineMs))
                    << "the prompt " << holdsTheActivation(prompt).message();
                asTheProgramsOwnWork([&] {
                    earlier = std::make_unique<ClerksWindow>(nullptr, "Communicating (an earlier poll)");
                    ui::makeWayForOwnWork(*earlier);
                    earlier->Show();
                });
                other.emplace();
                EXPECT_TRUE(testsupport::ActivateThroughWindowManager(other->Window()));
                EXPECT_TRUE(testsupport::PumpUntil([] { return !QApplication::activeWindow(); }, kDeadlineMs));
                asTheProgramsOwnWork([&] { prompt.Close(); });
            });
            prompt.ShowModal();
            EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
            EXPECT_TRUE(nothingOfHisOver(other->Window(), shown)) << "as the prompt closed";
            EXPECT_EQ(testsupport::ActiveWindowNamedByWindowManager(), other->Window()) << "as the prompt closed";
            showTheRunsWindows(Where::InAnotherProgram, nullptr, shown);
            EXPECT_FALSE(setup.isActiveWindow());
            // Back in the Setup Menu, his keys go there.
            EXPECT_TRUE(testsupport::ActivateThroughWindowManager(setup));
            EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(setup)); }, kDeadlineMs))
                << "back, the Setup Menu " << holdsTheActivation(setup).message();
            EXPECT_TRUE(takesTheNextKey(setup, "j"));
            usable(shown);
            setup.Close();
        });
        setup.ShowModal();
        if (earlier) earlier->Close();
        return;
    }
    case Beside::AnotherProgramFromAModalGridsDetail:
    case Beside::ATripFromAModalGridsDetail:
        backInAGridFromAnotherProgram(main, shown, where == Beside::AnotherProgramFromAModalGridsDetail);
        return;
    case Beside::ATripFromAWindowOfHisOwn: {
        ClerksWindow history(nullptr, "History");
        history.Show();
        {
            const testsupport::AnotherProgramsWindow other;
            toAnotherProgramAndBack(history, other, [] {});
            // A modal form of the History window's, closed with Escape, leaves
            // him in the History window.
            ClerksWindow event(&history, "History Event");
            QTimer::singleShot(0, &event, [&] {
                EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(event)); }, kDeadlineMs))
                    << "the History window's form " << holdsTheActivation(event).message();
                EXPECT_TRUE(typedThroughTheWindowSystem("key", "Escape"));
            });
            event.ShowModal();
            backIn(history, "m");
            closedWithEscape(history);
            // Back in the main window, nothing of the work's up.
            backIn(main, "l");
        }
        showTheRunsWindows(Where::InTheMainWindow, &main, shown);
        return;
    }
    case Beside::ATripWhileAPollStarts: {
        // A program form, shown with no owner as Maintain shows it.
        ClerksWindow options(nullptr, "System Options");
        std::unique_ptr<ClerksWindow> polling;
        {
            const testsupport::AnotherProgramsWindow other;
            QTimer::singleShot(0, &options, [&] {
                toAnotherProgramAndBack(options, other, [&] {
                    // The calendar's poll starts: its window shows, and the
                    // other program keeps the keyboard.
                    polling = aPollsWindowShown("Communicating (the calendar's poll)");
                    EXPECT_TRUE(testsupport::ManagedByWindowManager(polling->winId()));
                    EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
                    EXPECT_TRUE(testsupport::PumpUntil(
                        [&] {
                            return testsupport::ActiveWindowNamedByWindowManager() == other.Window() &&
                                   !QApplication::activeWindow();
                        },
                        kDeadlineMs))
                        << "over the other program, the poll's window " << holdsTheActivation(*polling).message();
                });
                closedWithEscape(options);
            });
            options.ShowModal();
            // None of his windows left, the poll's window above the main
            // window has the keyboard; as the poll ends, he is back in the
            // main window, not in the other program.
            EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(*polling)); }, kDeadlineMs))
                << "his form closed, the poll's window " << holdsTheActivation(*polling).message();
            // The poll goes on as a poll does: it takes the keyboard as it
            // asks the register, and its store shows its progress and lets it
            // go. Neither is a going of the work's to another program.
            asTheProgramsOwnWork([&] { polling->BringForward(false); });
            const std::unique_ptr<ClerksWindow> saving = aPollsWindowShown("Saving the report");
            EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
            asTheProgramsOwnWork([&] { saving->Close(); });
            EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(*polling)); }, kDeadlineMs))
                << "its progress gone, the poll's window " << holdsTheActivation(*polling).message();
            asTheProgramsOwnWork([&] { polling->Close(); });
            backIn(main, "o");
        }
        showTheRunsWindows(Where::InTheMainWindow, &main, shown);
        return;
    }
    case Beside::AWindowOfTheWorkHeWentToFromHisOwn: {
        ClerksWindow history(nullptr, "History");
        history.Show();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(history)); }, kDeadlineMs))
            << "the History window " << holdsTheActivation(history).message();
        const std::unique_ptr<ClerksWindow> polling = aPollsWindowShown("Communicating (the poll he watches)");
        EXPECT_TRUE(testsupport::ActivateThroughWindowManager(*polling));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(*polling)); }, kDeadlineMs))
            << "gone to, the poll's window " << holdsTheActivation(*polling).message();
        // As the poll ends he is back in the window he sees himself in.
        asTheProgramsOwnWork([&] { polling->Close(); });
        backIn(history, "r");
        closedWithEscape(history);
        backIn(main, "s");
        showTheRunsWindows(Where::InTheMainWindow, &main, shown);
        return;
    }
    }
}

} // namespace

// The windows the program shows by itself (kShownByTheProgram) while the
// clerk works in a window of his other than the main window (kBeside), and
// what their work then does with them, closing some: the window he is in
// keeps the keyboard and the top, whatever its modality, and takes his next
// key; a box stays above them and, answered, leaves him in its own window; a
// modal form leaves them usable (a click on one of their buttons presses it);
// and once the last of his windows closes, they stand above the main window.
// In the main window, each comes forward as it shows, and a poll's asking
// brings its window forward.
TEST_F(FormUnderAWindowManager, ARunsWindowsTakeNothingFromTheClerksWindowAndStandAboveTheMainWindowOnceHeLeavesIt)
{
    for (const BesideCase &c : kBeside) {
        SCOPED_TRACE(c.trace);
        ui::QtDialogs dialogs;
        const plat::DialogsInstalled installed(dialogs);
        QWidget main;
        ui::makeWayForOwnWork(main);
        typedInto(main);
        ASSERT_TRUE(shownActive(main, "Main", 700, 500));
        std::vector<std::unique_ptr<ui::Form>> shown;
        bool left = false;
        QTimer::singleShot(0, &main, [&] {
            clerkWorksBeside(c.where, main, shown);
            left = true;
        });
        ASSERT_TRUE(testsupport::PumpUntil([&] { return left; }, kDeadlineMs));
        ASSERT_EQ(shown.size(), std::size(kShownByTheProgram));
        EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
        const auto above = [&] {
            const std::vector<unsigned long> stacking = testsupport::StackingNamedByWindowManager();
            const auto at = [&](const QWidget &w) { return std::find(stacking.begin(), stacking.end(), w.winId()); };
            return std::all_of(shown.begin(), shown.end(), [&](const auto &w) {
                return !w || (w->isVisible() && at(*w) != stacking.end() && at(*w) > at(main));
            });
        };
        EXPECT_TRUE(testsupport::PumpUntil(above, kDeadlineMs)) << "a window the program showed is under the main window";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const ShownByTheProgram &row = kShownByTheProgram[i];
            if (!row.polls || row.fails || row.ends) continue;
            SCOPED_TRACE(row.title);
            ui::Form &window = *shown[i];
            asTheProgramsOwnWork([&] { window.BringForward(false); });
            EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(holdsTheActivation(window)); }, kDeadlineMs))
                << "with the clerk in the main window, the poll's window " << holdsTheActivation(window).message();
        }
    }
}

namespace {

// The keys the clerk types for the program he works in, as the window system
// is asked to type them (letters, Tab, Shift+Tab, Space, Return, Escape), and
// as that program is given them.
const QStringList kKeysForHisProgram{QStringLiteral("a"),      QStringLiteral("Tab"),    QStringLiteral("shift+Tab"),
                                     QStringLiteral("space"),  QStringLiteral("Return"), QStringLiteral("Escape"),
                                     QStringLiteral("z")};
const std::vector<std::string> kKeysHisProgramGets{"a", "Tab", "Shift_L", "Tab", "space", "Return", "Escape", "z"};

QStringList typing(const QStringList &Keys) { return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("15")} + Keys; }

// A window the program's own work shows, with the controls the real one
// has: a button of the clerk's pressed by a key is recorded.
class WorksWindow : public ui::Form {
public:
    struct Button {
        const char *name;
        const char *caption;
    };

    WorksWindow(const char *Name, const char *Title, std::initializer_list<Button> Buttons) : ui::Form(nullptr, Name, Title, 324, 260)
    {
        ui::makeWayForOwnWork(*this);
        setCloseAction(ui::CloseAction::Free);
        layout_ = new QVBoxLayout(this);
        auto *buttons = new QHBoxLayout;
        layout_->addLayout(buttons);
        for (const Button &b : Buttons) {
            QPushButton *button = ui::newButton(this, b.name, b.caption);
            connect(button, &QPushButton::clicked, this, [this, b] { pressed.emplace_back(b.name); });
            buttons->addWidget(button);
        }
        // Clear of the other program's window, where the clerk's click lands.
        move(760, 120);
    }

    QPushButton *button(const char *Name) const { return findChild<QPushButton *>(QString::fromLatin1(Name)); }

    // The buttons pressed, in order.
    std::vector<std::string> pressed;
    // Its work lets it close (a poll's window only with its poll, or as
    // tillhost closes).
    bool closes = true;

protected:
    void FormCloseQuery(bool &CanClose) override { CanClose = closes || plat::Application::Terminated(); }

    // What the window shows above its buttons.
    void above(QWidget *Shown, int Stretch = 0) { layout_->insertWidget(0, Shown, Stretch); }

private:
    QVBoxLayout *layout_;
};

// A poll's Communicating window: its progress lines, Cancel, Cancel All,
// Print, and Close once the poll failed.
class Communicating : public WorksWindow {
public:
    Communicating()
        : WorksWindow("frmCommunicate", "Communicating with: Store 1",
                      {{"btnCancel", "Cancel"}, {"btnCancelAll", "Cancel All"}, {"btPrint", "Print"}, {"btnClose", "Close"}}),
          log(new QPlainTextEdit(this))
    {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
        ui::staysUsableUnderHisForms(*this);
        log->setObjectName(QStringLiteral("mmoProgress"));
        log->setReadOnly(true);
        log->setPlainText(QStringLiteral("Initiating Communications"));
        above(log, 1);
        button("btnClose")->hide();
        // While its poll runs, Escape and every close of the clerk's do nothing.
        closes = false;
    }

    // The poll ended: the window goes with it.
    void ended()
    {
        closes = true;
        Close();
    }
    // The poll failed: the window outlives it, saying so, with its Close.
    void failed()
    {
        closes = true;
        button("btnCancel")->setEnabled(false);
        button("btnCancelAll")->setEnabled(false);
        button("btnClose")->show();
    }

    QPlainTextEdit *const log;
};

// A calendar run's Schedule window: its events, Print and Cancel.
class ScheduleWindow : public WorksWindow {
public:
    ScheduleWindow() : WorksWindow("fmSchedule", "Schedule", {{"btnPrint", "&Print"}, {"btnCancel", "&Cancel"}}), list(new QListWidget(this))
    {
        list->setObjectName(QStringLiteral("lbSchedule"));
        list->addItems({QStringLiteral("08:04 Store 1 Daily"), QStringLiteral("08:10 Store 2 Daily")});
        above(list, 1);
    }

    QListWidget *const list;
};

// The "Schedule Overdue" prompt: Run, which has the focus, and Do Not Run.
class OverduePrompt : public WorksWindow {
public:
    OverduePrompt() : WorksWindow("frmOvedueSched", "Schedule Overdue", {{"btnYes", "Run"}, {"btnNo", "Do Not Run"}})
    {
        above(new QLabel(QStringLiteral("This schedule will automatically run unless 'Do Not Run' is pressed."), this));
    }
};

// The clerk works in Window of the program's: it is active, has the
// keyboard, and the window manager, where one runs, names it active.
::testing::AssertionResult heIsIn(const QWidget &Window)
{
    const bool named = !testsupport::WindowManagerRuns() || testsupport::ActiveWindowNamedByWindowManager() == Window.winId();
    if (Window.isActiveWindow() && testsupport::HasInputFocus(Window) && named) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Window.windowTitle().toStdString() << (Window.isActiveWindow() ? " active" : " not active")
                                         << (testsupport::HasInputFocus(Window) ? ", the keyboard on it" : ", the keyboard elsewhere")
                                         << (named ? "" : ", the window manager names another window");
}

// The clerk works in Other, another program's window: it has the keyboard,
// the window manager, where one runs, names it active, and no window of the
// program's is active.
::testing::AssertionResult heIsIn(const testsupport::AnotherProgramsWindow &Other)
{
    const std::optional<unsigned long> named = testsupport::ActiveWindowNamedByWindowManager();
    const bool namedThere = !testsupport::WindowManagerRuns() || named == Other.Window();
    if (Other.HasTheKeyboard() && namedThere && !QApplication::activeWindow()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the other program " << (Other.HasTheKeyboard() ? "has" : "has not") << " the keyboard"
                                         << (namedThere ? "" : ", the window manager names another window")
                                         << (QApplication::activeWindow()
                                                 ? ", \"" + QApplication::activeWindow()->windowTitle().toStdString() + "\" is active"
                                                 : std::string());
}

// The clerk answers the first box that opens while it lives, with Return,
// once he is in it: it says Text.
class AnswersTheBox {
public:
    explicit AnswersTheBox(QString Text) : text_(std::move(Text))
    {
        QObject::connect(&look_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) return;
            look_.stop();
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(heIsIn(*box)); }, kDeadlineMs)) << heIsIn(*box).message();
            EXPECT_EQ(box->text(), text_);
            answeredWithReturn(*box);
        });
        look_.start(10);
    }

private:
    const QString text_;
    QTimer look_;
};

// The clerk in another program while the program's own work shows its
// windows, the main window left standing.
struct InAnotherProgram {
    ui::QtDialogs dialogs;
    const plat::DialogsInstalled installed{dialogs};
    QWidget main;
    testsupport::AnotherProgramsWindow other;
    // The windows of the work up now.
    std::vector<QPointer<WorksWindow>> works;

    // Window, shown by the program's own work while keys he types for his
    // program fall: none of them acts in the program, whichever window got it
    // as the window manager mapped the window (one is at worst lost).
    template <class Window>
    QPointer<Window> shown(std::unique_ptr<Window> Made)
    {
        const QPointer<Window> window = Made.release();
        works.emplace_back(window.data());
        QProcess typist;
        typist.start(QStringLiteral("xdotool"), typing(kKeysForHisProgram));
        asTheProgramsOwnWork([&] { window->Show(); });
        EXPECT_TRUE(testsupport::PumpUntil([&] { return typist.state() == QProcess::NotRunning; }, kDeadlineMs));
        EXPECT_EQ(typist.exitCode(), 0) << "xdotool: " << typist.readAllStandardError().toStdString();
        nothingActed("as it mapped");
        if (window) {
            EXPECT_TRUE(testsupport::ManagedByWindowManager(window->winId()));
        }
        other.KeysTyped();
        return window;
    }

    // No button of the work's windows was pressed, and tillhost still runs.
    void nothingActed(const char *Step)
    {
        for (const QPointer<WorksWindow> &window : works)
            if (window) {
                EXPECT_EQ(window->pressed, std::vector<std::string>{})
                    << Step << ": a key pressed a button of " << window->windowTitle().toStdString();
            }
        EXPECT_TRUE(main.isVisible()) << Step << ": tillhost ended";
    }

    // Once the window manager is done, he is still in his program, and every
    // key he types reaches it, none the program.
    void keysStayInHisProgram(const char *Step)
    {
        SCOPED_TRACE(Step);
        EXPECT_TRUE(testsupport::WindowManagerSettled(kDeadlineMs));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(heIsIn(other)); }, kDeadlineMs)) << heIsIn(other).message();
        other.KeysTyped();
        EXPECT_TRUE(ran(testsupport::RunXTool(QStringLiteral("xdotool"), typing(kKeysForHisProgram))));
        std::vector<std::string> got;
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] {
                const std::vector<std::string> more = other.KeysTyped();
                got.insert(got.end(), more.begin(), more.end());
                return got.size() >= kKeysHisProgramGets.size();
            },
            kDeadlineMs));
        EXPECT_EQ(got, kKeysHisProgramGets);
        EXPECT_TRUE(heIsIn(other));
        nothingActed(Step);
    }
};

// What the program's own work does while the clerk works in another program.
struct AwayRow {
    const char *trace;
    std::function<void(InAnotherProgram &)> run;
};

// A window of the work's still up, as its work left it; a failure where a key
// closed it meanwhile.
#define STILL_UP(window) ASSERT_TRUE(window) << "a key closed " #window

const AwayRow kAwayRows[] = {
    {"a poll's Communicating window, at each of its steps",
     [](InAnotherProgram &at) {
         const QPointer<Communicating> window = at.shown(std::make_unique<Communicating>());
         at.keysStayInHisProgram("shown");
         for (const char *step : {"opening the line", "retrying the logon", "running the action"}) {
             STILL_UP(window);
             asTheProgramsOwnWork([&] { window->BringForward(false); });
             at.keysStayInHisProgram(step);
         }
         STILL_UP(window);
         asTheProgramsOwnWork([&] { window->BringForward(true); });
         at.keysStayInHisProgram("its watchdog finding it idle");
         // Its store shows its progress and lets it go.
         const QPointer<WorksWindow> saving = at.shown(std::make_unique<WorksWindow>(
             "fmSaveProgress", "Save Progress", std::initializer_list<WorksWindow::Button>{}));
         at.keysStayInHisProgram("its store showing its progress");
         STILL_UP(saving);
         asTheProgramsOwnWork([&] { saving->Close(); });
         at.keysStayInHisProgram("its store done");
         STILL_UP(window);
         EXPECT_TRUE(window->isVisible()) << "the poll's window left";
         asTheProgramsOwnWork([&] { window->ended(); });
         at.keysStayInHisProgram("the poll ended");
     }},
    {"a poll failing, its window left on screen",
     [](InAnotherProgram &at) {
         const QPointer<Communicating> window = at.shown(std::make_unique<Communicating>());
         STILL_UP(window);
         asTheProgramsOwnWork([&] { window->BringForward(false); });
         asTheProgramsOwnWork([&] { window->failed(); });
         at.keysStayInHisProgram("failed");
         STILL_UP(window);
         EXPECT_TRUE(window->isVisible()) << "the failed poll's window left";
     }},
    {"a box the work opens over its window",
     [](InAnotherProgram &at) {
         const QPointer<Communicating> window = at.shown(std::make_unique<Communicating>());
         at.keysStayInHisProgram("shown");
         STILL_UP(window);
         // The box waits for him while the program goes on; once he is back
         // (a click on the Communicating window), it opens, its text kept,
         // and he answers it.
         const QString text = QStringLiteral("There is no default printer currently selected");
         const auto noBox = [] { return !qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); };
         QTimer::singleShot(0, [&] {
             EXPECT_TRUE(noBox()) << "the box opened while he is away";
             at.keysStayInHisProgram("a box waiting");
             EXPECT_TRUE(noBox()) << "the box opened while he is away";
             if (window) {
                 EXPECT_TRUE(clickThroughTheWindowSystem(*window->log));
             }
         });
         const AnswersTheBox answer(text);
         EXPECT_EQ(plat::dialogs().MessageText(text, plat::MsgDlgType::Error, plat::mbOK), plat::mrOk);
         at.nothingActed("the box answered");
         STILL_UP(window);
         EXPECT_TRUE(window->isVisible());
     }},
    {"tillhost closing while a box the work opened waits",
     [](InAnotherProgram &at) {
         const QPointer<Communicating> window = at.shown(std::make_unique<Communicating>());
         at.keysStayInHisProgram("shown");
         // The box is never shown, and the step that opened it goes on.
         int answer = -1;
         bool boxShown = false;
         QTimer::singleShot(0, [&] {
             QTimer::singleShot(0, [&] {
                 at.keysStayInHisProgram("a box waiting");
                 boxShown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                 plat::Application::Terminate();
             });
             answer = plat::dialogs().MessageDlg("Error releasing session", plat::MsgDlgType::Error, plat::mbOK);
         });
         // Its loop's quit closes every window.
         EXPECT_EQ(plat::Application::Run(), 0);
         EXPECT_FALSE(boxShown) << "the box opened while he is away";
         EXPECT_EQ(answer, plat::mrCancel);
         EXPECT_FALSE(at.main.isVisible());
     }},
    {"a question the work asks over its window, which its watchdog gives up",
     [](InAnotherProgram &at) {
         const QPointer<Communicating> window = at.shown(std::make_unique<Communicating>());
         at.keysStayInHisProgram("shown");
         STILL_UP(window);
         // As a poll asks for the next action: a modal form of its window's,
         // which waits for him; the watchdog, finding the poll idle, cancels it.
         WorksWindow question("fmActnSelect", "Select Action", {{"btnOk", "OK"}, {"btnCancel", "Cancel"}});
         question.setParent(window, Qt::Dialog);
         question.setCloseAction(ui::CloseAction::Hide);
         QTimer::singleShot(0, [&] {
             at.keysStayInHisProgram("a question waiting");
             EXPECT_TRUE(question.Showing() && !question.isVisible()) << "the question not waiting off the screen";
             static_cast<QDialog &>(question).reject();
         });
         EXPECT_EQ(question.ShowModal(), plat::mrCancel);
         EXPECT_EQ(question.pressed, std::vector<std::string>{});
         EXPECT_FALSE(question.isVisible());
         at.keysStayInHisProgram("the question given up");
     }},
    {"a calendar run's Schedule window",
     [](InAnotherProgram &at) {
         const QPointer<ScheduleWindow> window = at.shown(std::make_unique<ScheduleWindow>());
         at.keysStayInHisProgram("shown");
         // An event reports back: the list is repainted and given the focus.
         STILL_UP(window);
         asTheProgramsOwnWork([&] { window->list->setFocus(); });
         at.keysStayInHisProgram("an event reporting back");
         STILL_UP(window);
         asTheProgramsOwnWork([&] { window->Close(); });
         at.keysStayInHisProgram("its run ended");
     }},
    {"the \"Schedule Overdue\" prompt, its count running out",
     [](InAnotherProgram &at) {
         const QPointer<OverduePrompt> prompt = at.shown(std::make_unique<OverduePrompt>());
         at.keysStayInHisProgram("shown");
         // Its count runs out: it runs the schedule, whose window opens, and goes.
         at.shown(std::make_unique<ScheduleWindow>());
         STILL_UP(prompt);
         asTheProgramsOwnWork([&] { prompt->Close(); });
         at.keysStayInHisProgram("its schedule run");
     }},
    {"he clicks the Communicating window: Cancel by Space",
     [](InAnotherProgram &at) {
         const QPointer<Communicating> window = at.shown(std::make_unique<Communicating>());
         at.keysStayInHisProgram("shown");
         STILL_UP(window);
         EXPECT_TRUE(clickThroughTheWindowSystem(*window->log));
         EXPECT_TRUE(testsupport::PumpUntil([&] { return heIsIn(*window) && window->log->hasFocus(); }, kDeadlineMs))
             << "clicked, " << heIsIn(*window).message();
         EXPECT_TRUE(ran(testsupport::RunXTool(QStringLiteral("xdotool"), typing({QStringLiteral("Tab"), QStringLiteral("space")}))));
         EXPECT_TRUE(testsupport::PumpUntil([&] { return !window || !window->pressed.empty(); }, kDeadlineMs));
         STILL_UP(window);
         EXPECT_EQ(window->pressed, std::vector<std::string>{"btnCancel"});
         EXPECT_EQ(at.other.KeysTyped(), std::vector<std::string>{}) << "his keys went to the other program";
     }},
};

#undef STILL_UP

} // namespace

// While the clerk works in another program, no window the program's own work
// shows or brings forward (kAwayRows) takes his keyboard, and no key he types
// acts in the program: his program keeps the keyboard and the activation as
// each shows, each key he types once it has mapped reaches his program, the
// work goes on untouched, and a box it opens waits for him. A click of his on
// one of its windows is his coming back: its keys act again. Under any window
// manager and under none.
TEST(TheWorksWindowsBesideAnotherProgram, TakeNoKeyboardAndActOnNoKeyUntilHeComesBack)
{
    for (const AwayRow &row : kAwayRows) {
        SCOPED_TRACE(row.trace);
        InAnotherProgram at;
        ui::makeWayForOwnWork(at.main);
        typedInto(at.main);
        ASSERT_TRUE(shownActive(at.main, "Main", 700, 500));
        ASSERT_TRUE(testsupport::ActivateThroughWindowManager(at.other.Window()));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return bool(heIsIn(at.other)); }, kDeadlineMs)) << heIsIn(at.other).message();
        row.run(at);
        // He comes back to the main window (where tillhost still runs); the
        // work's windows left go.
        if (at.main.isVisible()) {
            EXPECT_TRUE(testsupport::ActivateThroughWindowManager(at.main));
            EXPECT_TRUE(testsupport::PumpUntil([&] { return bool(heIsIn(at.main)); }, kDeadlineMs))
                << heIsIn(at.main).message();
        }
        for (const QPointer<WorksWindow> &window : at.works)
            if (window) {
                window->closes = true;
                window->Close();
            }
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] { return std::all_of(at.works.begin(), at.works.end(), [](const auto &w) { return w.isNull(); }); },
            kDeadlineMs))
            << "a window of the work's not freed";
    }
}

// A box of the program's while it shows no window (a second start told that
// another tillhost runs on the root) shows at once and takes his answer,
// wherever he worked as it came: there is no window of the program's for him
// to come back to first.
TEST(AProgramShowingNoWindow, ShowsItsBoxAtOnceWhereverTheClerkWorks)
{
    ui::QtDialogs dialogs;
    const plat::DialogsInstalled installed{dialogs};
    testsupport::AnotherProgramsWindow other;
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(other.Window()));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return bool(heIsIn(other)); }, kDeadlineMs)) << heIsIn(other).message();
    const QString text = QStringLiteral("Another tillhost runs on the data root.  Program will terminate.");
    bool waited = false;
    const AnswersTheBox answer(text);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) return;
        waited = true;
        plat::Application::Terminate();
    });
    deadline.start(kDeadlineMs);
    EXPECT_EQ(plat::dialogs().MessageText(text, plat::MsgDlgType::Error, plat::mbOK), plat::mrOk);
    EXPECT_FALSE(waited) << "the box waited for a window of the program's";
    // The program's loop, asked to end by the deadline, leaves no quit behind.
    if (waited) plat::Application::Run();
}
