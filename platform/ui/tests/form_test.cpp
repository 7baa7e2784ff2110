#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "platform/core/exception.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/form.h"
#include "platform/ui/loaded_entries.h"
#include "testsupport/pump.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/windowed_dialogs.h"

namespace {

class TestForm : public ui::Form {
public:
    explicit TestForm(QWidget *owner = nullptr) : ui::Form(owner, "frmTest", "Test Form", 300, 120)
    {
        auto *layout = new QVBoxLayout(this);
        edit = ui::newEdit(this, "edtValue");
        ok = ui::newButton(this, "btnOK", "&OK");
        cancel = ui::newButton(this, "btnCancel", "C&ancel");
        layout->addWidget(edit);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        setButtonModalResult(ok, plat::mrOk);
        setButtonModalResult(cancel, plat::mrCancel);
    }

    int shows = 0, activations = 0, closes = 0;
    bool refuseClose = false;
    // What FormActivate does besides counting.
    std::function<void()> onActivate;
    ui::CloseAction onClose = ui::CloseAction::Hide;
    QLineEdit *edit;
    QPushButton *ok, *cancel;
    // The row the form shows.
    QVariant row;
    QVariant RowShown() const override { return row; }

protected:
    void FormShow() override { ++shows; }
    void FormActivate() override
    {
        ++activations;
        if (onActivate)
            onActivate();
    }
    void FormCloseQuery(bool &canClose) override { canClose = !refuseClose; }
    void FormClose(ui::CloseAction &action) override
    {
        ++closes;
        action = onClose;
    }
};

// Runs `act` on the form once its modal loop is running.
void whenShown(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

TEST(Form, CarriesNameCaptionStartingSizeAndNamedControls)
{
    TestForm form;
    EXPECT_EQ(form.objectName(), QStringLiteral("frmTest"));
    EXPECT_EQ(form.Caption(), "Test Form");
    EXPECT_EQ(form.size(), QSize(300, 120));
    EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("btnOK")), form.ok);
    form.setCaption("Caf\xe9");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Caf\u00e9"));
}

TEST(Form, PlainLineEditsRefuseForeignTextOnceShown)
{
    TestForm form;
    auto *plain = new QLineEdit(&form);
    form.Show();
    plain->insert(QStringLiteral("a\u03a9"));
    EXPECT_EQ(plain->text(), QString());
    plain->insert(QStringLiteral("\u00e9"));
    EXPECT_EQ(plain->text(), QStringLiteral("\u00e9"));
}

TEST(Form, ButtonModalResultEndsShowModal)
{
    TestForm form;
    whenShown([&] { form.ok->click(); });
    EXPECT_EQ(form.ShowModal(), plat::mrOk);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.shows, 1);
    EXPECT_EQ(form.closes, 1);
}

// Closing the last window ends the event loop, and Qt posts a quit of its own
// as that window closes: a form shown modally once the loop has ended (as the
// program closes, or before the loop runs again) still runs until answered.
TEST(Form, AModalFormAfterTheEventLoopEndedRunsUntilAnswered)
{
    QWidget mainWindow;
    mainWindow.show();
    QTimer::singleShot(0, &mainWindow, [&] {
        mainWindow.close();
        plat::Application::Terminate();
    });
    EXPECT_EQ(plat::Application::Run(), 0);
    plat::Application::ProcessMessages();
    TestForm form;
    QTimer::singleShot(0, &form, [&] { form.ok->click(); });
    EXPECT_EQ(form.ShowModal(), plat::mrOk);
}

TEST(Form, HandlerThatResetsModalResultKeepsFormOpen)
{
    TestForm form;
    QPushButton *next = ui::newButton(&form, "btnNext", "&Next");
    bool stillOpenAfterNext = false;
    ui::onClick(next, [&] {
        form.ok->click();                       // the OK handler accepts the record ...
        EXPECT_EQ(form.ModalResult(), plat::mrOk);
        form.setModalResult(plat::mrNone);      // ... and Next keeps the form open
    });
    whenShown([&] {
        next->click();
        QTimer::singleShot(0, [&] {
            stillOpenAfterNext = form.isVisible();
            form.cancel->click();
        });
    });
    EXPECT_EQ(form.ShowModal(), plat::mrCancel);
    EXPECT_TRUE(stillOpenAfterNext);
}

TEST(Form, ClosingOrEscapeAnswersCancelAndCloseQueryCanRefuse)
{
    TestForm form;
    whenShown([&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), plat::mrCancel);

    bool refused = false;
    form.refuseClose = true;
    whenShown([&] {
        QTest::keyClick(&form, Qt::Key_Escape);
        refused = form.isVisible();
        form.refuseClose = false;
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(form.ShowModal(), plat::mrCancel);
    EXPECT_TRUE(refused);
}

TEST(Form, CloseActionFreeDeletesTheForm)
{
    QPointer<TestForm> form = new TestForm;
    form->onClose = ui::CloseAction::Free;
    form->Show();
    form->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

// The events a box's loop delivers while it is open, closed forms' deferred
// deletes among them.
void deliverAsABoxDoes()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A form freed on close that the work behind it closes while a handler of
// one of its controls waits in a box stands until that handler has returned,
// and goes then; so does one closed while a work of the form runs, whoever
// started the work (the queue's refresh of a window, say).
TEST(Form, AFormClosedUnderItsOwnHandlerIsFreedOnceTheHandlerReturns)
{
    testsupport::RecordingDialogs dialogs;
    QPointer<TestForm> form = new TestForm;
    form->onClose = ui::CloseAction::Free;
    QPushButton *print = ui::newButton(form, "btnPrint", "&Print");
    form->Show();
    bool inTheBox = false, afterTheBox = false;
    ui::onClick(print, [&] {
        plat::dialogs().MessageDlg("There is no default printer currently selected", plat::MsgDlgType::Error,
                                   plat::mbOK);
        afterTheBox = !form.isNull();
        form->edit->setText("the handler goes on with its form");
    });
    dialogs.whileNextShown([&] {
        QTimer::singleShot(0, [&] { form->Close(); });
        deliverAsABoxDoes();
        inTheBox = !form.isNull();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(inTheBox) << "closed, but its handler's box is open";
    EXPECT_TRUE(afterTheBox);
    deliverAsABoxDoes();
    EXPECT_TRUE(form.isNull()) << "freed once its handler returned";

    QPointer<TestForm> refreshed = new TestForm;
    refreshed->onClose = ui::CloseAction::Free;
    refreshed->Show();
    {
        const ui::FormWork work(*refreshed);
        QTimer::singleShot(0, [&] { refreshed->Close(); });
        deliverAsABoxDoes();
        EXPECT_TRUE(work.Ended());
        EXPECT_FALSE(refreshed.isNull()) << "held while the work runs";
    }
    deliverAsABoxDoes();
    EXPECT_TRUE(refreshed.isNull());
}

TEST(Form, ShowActivatesAndAcceleratorsAndShortCutsWork)
{
    TestForm form;
    int shortCuts = 0;
    QAction *action = form.addShortCut("OK1", QKeySequence(Qt::CTRL | Qt::Key_R), [&] { ++shortCuts; });
    EXPECT_EQ(action->objectName(), QStringLiteral("OK1"));
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_GE(form.activations, 1);
    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(shortCuts, 1);
    EXPECT_EQ(form.ok->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
    EXPECT_EQ(form.cancel->shortcut(), QKeySequence(Qt::ALT | Qt::Key_A));
    // Return in an edit clicks no button by itself.
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
}

TEST(Form, AnEnabledShortCutWinsOverTheFocusedControlsOwnKey)
{
    TestForm form;
    int shortCuts = 0;
    QAction *action = form.addShortCut("Cancel1", QKeySequence(Qt::CTRL | Qt::Key_A), [&] { ++shortCuts; });
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.edit->setText(QStringLiteral("abc"));
    form.edit->setFocus();
    form.edit->deselect();
    QTest::keyClick(form.edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shortCuts, 1);
    EXPECT_FALSE(form.edit->hasSelectedText());

    action->setEnabled(false);
    QTest::keyClick(form.edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shortCuts, 1);
    EXPECT_EQ(form.edit->selectedText(), QStringLiteral("abc"));
}

// Enter clicks a form's default button and moves no focus: the entry in hand
// is left first, as for the button's letter, and its check refusing presses
// nothing. Without a default button Enter presses nothing and checks nothing.
TEST(Form, EnterOnADefaultButtonLeavesTheEntryInHandFirst)
{
    const struct {
        const char *trace;
        bool withDefault;
        const char *typed;
        std::vector<std::string> said;
        int result;   // none: the form stays open
    } cases[] = {
        {"a refused value", true, "15", {"Max Value is 14"}, -1},
        {"a value taken", true, "14", {}, plat::mrOk},
        {"no default button", false, "15", {}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trace);
        testsupport::RecordingDialogs dialogs;
        TestForm form;
        form.ok->setDefault(c.withDefault);
        ui::onExit(form.edit, [&] {
            if (form.edit->text().toInt() > 14)
                plat::dialogs().ShowMessage("Max Value is 14");
        });
        int result = -1;
        bool open = false;
        whenShown([&] {
            EXPECT_TRUE(testsupport::PumpUntil([&] { return form.isActiveWindow(); }, 30000));
            form.edit->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(form.edit, QString::fromLatin1(c.typed));
            QTest::keyClick(form.windowHandle(), Qt::Key_Return);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogs.messages(), c.said);
            open = form.isVisible();
            if (open)
                form.cancel->click();
        });
        const int answer = form.ShowModal();
        if (!open)
            result = answer;
        EXPECT_EQ(result, c.result);
    }
}

TEST(Form, AClosedFormRunsNoFormActivate)
{
    TestForm form;
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Close();
    ASSERT_FALSE(form.isVisible());
    const int activations = form.activations;
    // The window system still reports the closed form as activated.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(form.isActiveWindow());
    EXPECT_EQ(form.activations, activations);
    QApplication::setActiveWindow(nullptr);
}

// Runs Act once Form is the active window again, no window over it, after
// the first box: once the window system gave it back its activation.
void whenActiveAfterABox(TestForm &Form, const testsupport::RecordingDialogs &Boxes, std::function<void()> Act)
{
    QTimer::singleShot(0, &Form, [&Form, &Boxes, Act] {
        if (!Boxes.messages().empty() && Form.isActiveWindow() && QApplication::activeModalWidget() == &Form)
            Act();
        else
            whenActiveAfterABox(Form, Boxes, Act);
    });
}

// A FormActivate that warns (with one box or two), or raises, shows each box
// once: the activation a box gives back as it closes runs no FormActivate,
// and Cancel and the close box close the form.
TEST(Form, AFormActivateThatWarnsOrRaisesShowsItsBoxOnce)
{
    const struct {
        const char *what;
        std::vector<std::string> boxes;
        bool raises;
    } cases[] = {
        {"warns", {"Range of Groups is 1-20"}, false},
        {"warns twice", {"NO STOCK PLU", "You must assign the PLU to a Status Group that allows Stock"}, false},
        {"raises", {"Range of Groups is 1-20"}, true},
    };
    for (const auto &c : cases) {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (closeBox ? ", close box" : ", Cancel"));
            testsupport::WindowedDialogs boxes;
            TestForm form;
            form.onActivate = [&c] {
                if (c.raises)
                    throw plat::Exception(c.boxes.front());
                for (const std::string &box : c.boxes)
                    plat::dialogs().ShowMessage(box);
            };
            whenActiveAfterABox(form, boxes, [&] {
                if (closeBox)
                    form.close();
                else
                    form.cancel->click();
            });
            EXPECT_EQ(form.ShowModal(), plat::mrCancel);
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(boxes.messages(), c.boxes);
            EXPECT_EQ(form.activations, 1);
        }
    }
}

// A modeless form warns once for each activation the user makes: going to
// another window and back warns again.
TEST(Form, AModelessFormWarnsOnceForEachActivationTheUserMakes)
{
    testsupport::WindowedDialogs boxes;
    QWidget other;
    other.show();
    TestForm form;
    form.onActivate = [] { plat::dialogs().ShowMessage("NO STOCK PLU"); };
    const auto activeAfterBoxes = [&](std::size_t Count) {
        return boxes.messages().size() >= Count && form.isActiveWindow() && !QApplication::activeModalWidget();
    };
    form.Show();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return activeAfterBoxes(1); }));
    other.activateWindow();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return other.isActiveWindow(); }));
    form.activateWindow();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return activeAfterBoxes(2); }));
    EXPECT_EQ(boxes.messages(), (std::vector<std::string>{"NO STOCK PLU", "NO STOCK PLU"}));
    EXPECT_EQ(form.activations, 2);
    form.close();
    EXPECT_FALSE(form.isVisible());
}

// A form that loads its entries as it is activated: what the clerk typed
// into one stays as he comes back to the form on the row he left, changed
// still, the entry in hand as he left it; an entry he left as loaded shows
// the row as stored now. A form whose row moved meanwhile, or shown anew,
// shows its row as stored.
TEST(Form, WhatTheClerkTypedStaysAsHeComesBackToTheRowHeLeft)
{
    QWidget other;
    other.show();
    TestForm form;
    auto *second = ui::newEdit(&form, "edtSecond");
    form.layout()->addWidget(second);
    ui::LoadedEntries loaded;
    std::string stored = "5", storedSecond = "2";
    form.onActivate = [&] {
        loaded.clear();
        ui::setTextOf(form.edit, stored);
        ui::setTextOf(second, storedSecond);
        loaded.loaded({form.edit, second});
    };
    // Meanwhile: what another window does while the clerk is there.
    const auto awayAndBack = [&](const std::function<void()> &Meanwhile = {}) {
        const int before = form.activations;
        other.activateWindow();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return other.isActiveWindow(); }));
        if (Meanwhile)
            Meanwhile();
        form.activateWindow();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return form.activations == before + 1; }));
    };
    form.Show();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return form.activations == 1; }));
    form.edit->setFocus();
    form.edit->selectAll();
    QTest::keyClicks(form.edit, "7");
    stored = "6";
    storedSecond = "3";
    awayAndBack();
    EXPECT_EQ(form.edit->text(), "7");
    EXPECT_TRUE(form.edit->isModified()) << "typed still";
    EXPECT_TRUE(loaded.changed(form.edit));
    EXPECT_EQ(second->text(), "3") << "left as loaded: the row as stored now";
    EXPECT_FALSE(loaded.changed(second));
    // Back once more: the change stays a change of the value first loaded.
    awayAndBack();
    EXPECT_EQ(form.edit->text(), "7");
    EXPECT_TRUE(loaded.changed(form.edit));
    ui::setTextOf(form.edit, "5");
    EXPECT_FALSE(loaded.changed(form.edit)) << "the change undone";

    ui::setTextOf(form.edit, "8");
    awayAndBack([&] { form.row = 2; });
    EXPECT_EQ(form.edit->text(), "6") << "another row shows as stored";
    EXPECT_FALSE(loaded.changed(form.edit));

    ui::setTextOf(form.edit, "9");
    form.hide();
    other.activateWindow();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return other.isActiveWindow(); }));
    form.Show();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return form.activations == 5; }));
    EXPECT_EQ(form.edit->text(), "6") << "shown anew, as stored";
    form.close();
}

TEST(Form, ExceptionOfAHandlerReachesTheErrorHandler)
{
    testsupport::RecordingDialogs dialogs;
    TestForm form;
    ui::onClick(form.ok, [] { throw plat::Exception("Key violation"); });
    form.ok->click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Key violation"});

    std::vector<std::string> handled;
    ui::setExceptionHandler([&](const std::exception &e) {
        handled.push_back(std::string("This program has generated an error - ") + e.what());
    });
    form.ok->click();
    ui::setExceptionHandler(nullptr);
    EXPECT_EQ(handled, std::vector<std::string>{"This program has generated an error - Key violation"});
}

} // namespace
