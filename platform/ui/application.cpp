#include "platform/ui/application.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "platform/core/dialogs.h"
#include "platform/core/handlers.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace ui {
namespace {

ExceptionHandler &installed()
{
    static ExceptionHandler handler;
    return handler;
}

// A mouse press or a turn of the wheel on its way to a control: the focus it
// moves first may leave a control whose exit check opens a box. Such a press
// presses nothing: the box had the mouse as the user let go, so no release
// follows, and a button it pressed would stay down, taking the next Escape or
// click. Such a turn turns nothing: a list would show another item while the
// focus goes back to the entry refused.
class PressWatch : public QObject {
public:
    explicit PressWatch(QWidget *receiver) : receiver_(receiver), window_(receiver->window()->windowHandle())
    {
        receiver_->installEventFilter(this);
        if (window_) window_->installEventFilter(this);
    }
    ~PressWatch() override
    {
        if (receiver_) receiver_->removeEventFilter(this);
        if (window_) window_->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowBlocked) blocked_ = true;
        else if (watched == receiver_ && blocked_ &&
                 (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel))
            return true;
        return false;
    }

private:
    QPointer<QWidget> receiver_;
    QPointer<QWindow> window_;
    bool blocked_ = false;
};

// A button pressed by its letter: no focus moves, so the control in hand is
// left first, as a click's move of the focus leaves it, and a refusal presses
// nothing. A Cancel button leaves nothing.
bool letterRefused(QObject *receiver, QEvent *event)
{
    if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent *>(event)->isAmbiguous()) return false;
    auto *button = qobject_cast<QAbstractButton *>(receiver);
    return button && !isCancelButton(button) && !leaveEntryInHand(button->window());
}

} // namespace

void setExceptionHandler(ExceptionHandler handler) { installed() = std::move(handler); }

void handleException(const std::exception &error)
{
    if (dynamic_cast<const Abort *>(&error)) return;
    if (installed()) installed()(error);
    else plat::dialogs().MessageDlg(error.what(), plat::MsgDlgType::Error, plat::mbOK);
}

bool guarded(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception &error) {
        handleException(error);
    }
    return false;
}

bool guarded(const QObject *Of, const std::function<void()> &fn)
{
    const plat::HandlerScope scope(Of);
    return guarded(fn);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    std::optional<PressWatch> press;
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel) && event->spontaneous() &&
        receiver->isWidgetType())
        press.emplace(static_cast<QWidget *>(receiver));
    bool result = false;
    guarded(receiver, [&] { result = letterRefused(receiver, event) || QApplication::notify(receiver, event); });
    return result;
}

} // namespace ui
