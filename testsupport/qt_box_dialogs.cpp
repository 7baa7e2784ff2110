/*
 * Puts up the real message box and answers it from the script. RecordingDialogs first records the
 * call and supplies the answer; a timer started before the box opens then fires in the box's own
 * loop, runs the pending action and presses the matching button.
 */
#include "testsupport/qt_box_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "platform/ui/qt_dialogs.h"

namespace testsupport {
namespace {

// The button of the box that gives Answer, or none.
QAbstractButton *buttonFor(QMessageBox &Box, int Answer)
{
    constexpr std::pair<int, QMessageBox::StandardButton> kAnswers[] = {
        {plat::mrOk, QMessageBox::Ok},       {plat::mrCancel, QMessageBox::Cancel}, {plat::mrYes, QMessageBox::Yes},
        {plat::mrNo, QMessageBox::No},       {plat::mrAbort, QMessageBox::Abort},   {plat::mrRetry, QMessageBox::Retry},
        {plat::mrIgnore, QMessageBox::Ignore},
    };
    for (const auto &[answer, button] : kAnswers)
        if (answer == Answer)
            return Box.button(button);
    return nullptr;
}

} // namespace

int QtBoxDialogs::MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons,
                              const std::string &caption)
{
    // Taken before the base call, which would otherwise run the action before the box is up.
    const std::function<void()> open = takeWhileShown();
    const int answer = RecordingDialogs::MessageText(text, type, buttons, caption);
    // A box already open underneath must not be taken for the new one.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    QTimer up;
    QObject::connect(&up, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == before)
            return;
        up.stop();
        // The action may destroy the box; the guarded pointer then turns null and nothing is
        // pressed.
        const QPointer<QMessageBox> shown(box);
        if (open)
            open();
        if (!shown)
            return;
        if (QAbstractButton *button = buttonFor(*shown, answer))
            button->click();
        else
            shown->reject();
    });
    // A zero timer fires only from an event loop.
    up.start(0);
    return ui::QtDialogs().MessageText(text, type, buttons, caption);
}

} // namespace testsupport
