#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/qt_dialogs.h"
#include "testsupport/pump.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/window_manager.h"

// Forms on a display under a window manager, as on a desktop: the window
// manager, not the program, gives the activation back as a box closes and
// moves it where the user picks.
namespace {

constexpr int kDeadlineMs = 30000;
constexpr const char *kWarning = "Range of Groups is 1-20";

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
    explicit WarningForm(QWidget *owner = nullptr) : ui::Form(owner, "frmWarning", "Warning Form", 300, 120) {}

    int activations = 0;

protected:
    void FormActivate() override
    {
        ++activations;
        plat::dialogs().ShowMessage(kWarning);
    }
};

// The form is active again after its warning number Count was answered, and
// stays so once the window manager has done all it was to do.
::testing::AssertionResult activeAfterWarning(const WarningForm &form, const AnsweredBoxes &boxes, std::size_t count)
{
    const auto noBox = [&] {
        const QWidget *modal = QApplication::activeModalWidget();
        return !modal || modal == &form;
    };
    const auto back = [&] { return boxes.messages().size() >= count && form.isActiveWindow() && noBox(); };
    if (!testsupport::PumpUntil(back, kDeadlineMs))
        return ::testing::AssertionFailure() << "the form is not active again after warning " << count << ": "
                                             << boxes.messages().size() << " shown, the form "
                                             << (form.isActiveWindow() ? "active" : "not active")
                                             << (noBox() ? "" : ", a box open")
                                             << (testsupport::HasInputFocus(form) ? ", the keyboard on it" : "");
    if (!testsupport::WindowManagerSettled(kDeadlineMs))
        return ::testing::AssertionFailure() << "the window manager did not answer";
    if (!testsupport::PumpUntil(back, kDeadlineMs))
        return ::testing::AssertionFailure() << "the form is not active again after the window manager settled";
    return ::testing::AssertionSuccess();
}

// The form is active after its warning number Count; with Late, the window
// manager then takes the activation to no window, for longer than the program
// waits for it to come back, and gives it back, as a busy machine's or one
// that animates a closing box may: the user made no new activation.
::testing::AssertionResult givenBack(const WarningForm &form, const AnsweredBoxes &boxes, std::size_t count, bool late)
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
    return activeAfterWarning(form, boxes, count);
}

// Opens the form, goes to another window of the program and back, then to
// another program and back: the form warns once each time.
void warnsOncePerActivation(WarningForm &form, QWidget &other, const AnsweredBoxes &boxes, bool late)
{
    ASSERT_TRUE(testsupport::ClickThroughWindowManager(form));
    ASSERT_TRUE(givenBack(form, boxes, 1, late));
    EXPECT_EQ(form.activations, 1);

    // To another window of the program and back.
    other.show();
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(other));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return other.isActiveWindow(); }, kDeadlineMs));
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(form));
    ASSERT_TRUE(givenBack(form, boxes, 2, late));
    EXPECT_EQ(form.activations, 2);

    // To another program and back.
    QProcess program;
    program.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("anotherProgram"),
                                              QStringLiteral("Another program")});
    const std::optional<QString> window = testsupport::RunXTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--classname"), QStringLiteral("anotherProgram")});
    ASSERT_TRUE(window);
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(window->section(QLatin1Char('\n'), 0, 0).toULong()));
    ASSERT_TRUE(testsupport::PumpUntil([] { return !QApplication::activeWindow(); }, kDeadlineMs));
    ASSERT_TRUE(testsupport::ActivateThroughWindowManager(form));
    ASSERT_TRUE(givenBack(form, boxes, 3, late));
    EXPECT_EQ(form.activations, 3);
    EXPECT_EQ(boxes.messages(), std::vector<std::string>(3, kWarning));
    program.kill();
    program.waitForFinished();
}

TEST(FormUnderAWindowManager, AModelessFormWarnsOnceAsItOpensAndOnceEachTimeTheUserComesBack)
{
    for (const bool lateHandBack : {false, true}) {
        SCOPED_TRACE(lateHandBack ? "given back late" : "given back at once");
        AnsweredBoxes boxes;
        QWidget other;
        other.setWindowTitle(QStringLiteral("Other Window"));
        other.resize(200, 100);
        WarningForm form;
        form.Show();
        warnsOncePerActivation(form, other, boxes, lateHandBack);
    }
}

TEST(FormUnderAWindowManager, AModalFormWarnsOnceAsItOpensAndOnceEachTimeTheUserComesBack)
{
    for (const bool lateHandBack : {false, true}) {
        SCOPED_TRACE(lateHandBack ? "given back late" : "given back at once");
        AnsweredBoxes boxes;
        QWidget owner;
        owner.setWindowTitle(QStringLiteral("Owner"));
        owner.resize(400, 300);
        owner.show();
        ASSERT_TRUE(testsupport::ActivateThroughWindowManager(owner));
        WarningForm form(&owner);
        // A window of the form's own, which the form being modal leaves open to the user.
        QWidget other(&form, Qt::Window);
        other.setWindowTitle(QStringLiteral("Other Window"));
        other.resize(200, 100);
        QTimer::singleShot(0, &form, [&] {
            warnsOncePerActivation(form, other, boxes, lateHandBack);
            form.close();
        });
        form.ShowModal();
    }
}

} // namespace
