#include "platform/ui/events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <utility>
#include <vector>

#include "platform/core/dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/keyboard_back.h"
#include "platform/ui/qt_dialogs.h"

namespace ui {
namespace {

// One filter per hooked event of a widget, owned by the widget.
class Hook : public QObject {
public:
    Hook(QWidget *widget, std::function<bool(QEvent *)> handle) : QObject(widget), handle_(std::move(handle))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        bool swallow = false;
        guarded([&] { swallow = handle_(event); });
        return swallow;
    }

private:
    std::function<bool(QEvent *)> handle_;
};

// Enter and exit as the forms library had them: each window knows the control
// that was entered last; focus arriving at another control first exits that
// one, and focus that leaves and comes back with its window exits nothing.
// Focus taken from every control (Qt's clearFocus, as a control loses it when
// it, or the panel holding it, is freed, hidden or disabled with no other
// control to go to) exits nothing at once: the control is left when the
// focus next arrives at another control of its window, and never once it is
// freed, so that a form's destruction runs no exit check over its half-freed
// controls. Focus going to a Cancel button of the window exits nothing
// either: the clerk leaves what was typed rather than finishing it. The
// control is left when the focus moves on from the button to another control
// of the window. A window that closes (hides, not minimised) forgets the
// control entered in it: closing leaves nothing.
//
// An exit writes the control's bound value, then runs its checks, and stops
// at the first check that opens a box: that one refused. A write that fails
// is said only once every check let the value through, so that a form's own
// limit, narrower than its column's, is the one said. After a refusal the
// focus goes back to the control unless the check put it elsewhere.
class FocusTracker : public QObject {
public:
    static FocusTracker *of(QWidget *widget)
    {
        if (FocusTracker *t = find(widget)) return t;
        return new FocusTracker(widget);
    }
    static FocusTracker *find(QWidget *widget)
    {
        return static_cast<FocusTracker *>(widget->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
    }
    // The control entered last in Window, if it is still there.
    static QWidget *enteredIn(QWidget *window) { return enteredControls().value(window); }

    std::vector<std::function<void()>> enters, exits, writes;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != widget_) {
            // The window of the control entered, closed (not minimised: the
            // window system's own hide).
            if (event->type() == QEvent::Hide && !event->spontaneous()) forget();
            return false;
        }
        if (event->type() == QEvent::FocusIn) focusIn();
        else if (event->type() == QEvent::FocusOut) focusOut(static_cast<QFocusEvent *>(event)->reason());
        return false;
    }

    // Leaves the control where the focus stays (a button's letter or a
    // short-cut pressed in it, or a post of another window's): its exit runs,
    // and a control that still has the focus afterwards is entered still, as
    // is one refused that its window's focus goes back to, active or not.
    // False when the exit refused.
    bool leaveInPlace()
    {
        const QPointer<FocusTracker> self(this);
        const bool passed = exit();
        if (self && !entered() &&
            (widget_->hasFocus() || (!passed && widget_->window()->focusWidget() == widget_)))
            enter();
        return passed;
    }

private:
    static constexpr QLatin1StringView kName{"ui_focus_tracker"};

    explicit FocusTracker(QWidget *widget) : QObject(widget), widget_(widget)
    {
        setObjectName(kName);
        widget->installEventFilter(this);
    }

    QPointer<QWidget> &entered() { return enteredControls()[widget_->window()]; }

    static QHash<QWidget *, QPointer<QWidget>> &enteredControls()
    {
        static QHash<QWidget *, QPointer<QWidget>> controls;
        return controls;
    }

    void focusIn()
    {
        stopWaiting();
        QPointer<QWidget> &current = entered();
        if (current == widget_) return;
        if (current) {
            if (FocusTracker *previous = find(current)) previous->exit();
        }
        enter();
        for (const auto &handler : enters) guarded(handler);
    }

    void focusOut(Qt::FocusReason reason)
    {
        if (isWindowFocusChange(reason)) return;
        QWidget *now = QApplication::focusWidget();
        if (reason == Qt::OtherFocusReason && !now) waitForAnotherControl();
        else if (now && now->window() == widget_->window() && isCancelButton(now)) holdForCancel();
        else exit();
    }

    // The control is the one entered in its window, until it is left or the
    // window closes.
    void enter()
    {
        entered() = widget_;
        if (window_ == widget_->window()) return;
        unwatchWindow();
        window_ = widget_->window();
        window_->installEventFilter(this);
    }

    void unwatchWindow()
    {
        if (window_) std::exchange(window_, nullptr)->removeEventFilter(this);
    }

    // Exits when the focus next arrives at another control of the window;
    // nothing while it is nowhere or in another window (a message box), nor,
    // held for a Cancel button, while it is on that button, and nothing when
    // it comes back to this control. The wait ends with the control, whose
    // child this tracker is.
    void waitForAnotherControl()
    {
        if (waiting_) return;
        waiting_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (!now || now->window() != widget_->window() || (held_ && isCancelButton(now))) return;
            stopWaiting();
            if (now != widget_) exit();
        });
    }

    // The focus went to the window's Cancel button: left as the focus moves
    // on from it, or not at all when the window closes first.
    void holdForCancel()
    {
        waitForAnotherControl();
        held_ = true;
    }

    // The window closed: the control entered in it was never left.
    void forget()
    {
        stopWaiting();
        QPointer<QWidget> &current = entered();
        if (current == widget_) current = nullptr;
        unwatchWindow();
    }

    void stopWaiting()
    {
        if (waiting_) disconnect(std::exchange(waiting_, {}));
        held_ = false;
    }

    // False when the control's write or a handler refused.
    bool exit()
    {
        stopWaiting();
        QPointer<QWidget> &current = entered();
        if (current != widget_) return true;
        current = nullptr;
        unwatchWindow();
        QWidget *window = widget_->window();
        const QPointer<QWidget> focusBefore = window->focusWidget();
        const auto refused = [&] {
            if (window->focusWidget() == focusBefore)
                QTimer::singleShot(0, widget_, [c = widget_] { c->setFocus(Qt::OtherFocusReason); });
            return false;
        };
        // A handler may add handlers, or close the window and so free this.
        const QPointer<FocusTracker> self(this);
        std::exception_ptr writeRefused;
        for (const auto &write : std::vector(writes)) {
            try {
                write();
            } catch (const std::exception &) {
                writeRefused = std::current_exception();
                break;
            }
        }
        for (const auto &handler : std::vector(exits)) {
            plat::BoxCount boxes;
            guarded(handler);
            if (!self) return false;
            if (boxes.Count() > 0) return refused();
        }
        if (!writeRefused) return true;
        guarded([&] { std::rethrow_exception(writeRefused); });
        return self && refused();
    }

    QMetaObject::Connection waiting_;
    QWidget *widget_;
    // The window watched for its close while the control is entered in it.
    QPointer<QWidget> window_;
    // Waiting while the focus is on the window's Cancel button.
    bool held_ = false;
};

// A modal window is open that Window neither is nor belongs to (the detail
// a modal grid opened belongs to the grid).
bool blockedByAModalWindow(const QWidget &Window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    for (const QWidget *w = &Window; w; w = w->parentWidget())
        if (w == modal) return false;
    return modal != nullptr;
}

} // namespace

bool isWindowFocusChange(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void onClick(QAbstractButton *button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [button, handler] { guarded(button, handler); });
}

void onDblClick(QWidget *widget, std::function<void()> handler)
{
    new Hook(widget, [handler](QEvent *e) {
        if (e->type() == QEvent::MouseButtonDblClick) handler();
        return false;
    });
}

void onEnter(QWidget *widget, std::function<void()> handler)
{
    FocusTracker::of(widget)->enters.push_back(std::move(handler));
}

void onExit(QWidget *widget, std::function<void()> handler)
{
    FocusTracker::of(widget)->exits.push_back(std::move(handler));
}

void onExitWrite(QWidget *widget, std::function<void()> handler)
{
    FocusTracker::of(widget)->writes.push_back(std::move(handler));
}

QWidget *entryInHand(QWidget *window) { return window ? FocusTracker::enteredIn(window) : nullptr; }

bool leaveEntryInHand(QWidget *window)
{
    QWidget *control = window ? FocusTracker::enteredIn(window) : nullptr;
    const QPointer<FocusTracker> tracker = control ? FocusTracker::find(control) : nullptr;
    if (!tracker) return true;
    return checkInWindow(window, [&tracker] { return !tracker || tracker->leaveInPlace(); });
}

bool checkInWindow(QWidget *window, const std::function<bool()> &check)
{
    if (!window || window == QApplication::activeWindow()) return check();
    // A window the clerk is not in: the box of a refusal stands over it, and
    // the clerk is taken there.
    const QPointer<QWidget> held(window);
    bool passed = true;
    {
        const BoxesBelongTo boxes(*window);
        passed = check();
    }
    if (!passed && held && held->isVisible() && !blockedByAModalWindow(*held)) takeTheKeyboard(*held, true);
    return passed;
}

void onKeyPress(QWidget *widget, std::function<void(QChar &key)> handler)
{
    new Hook(widget, [handler](QEvent *e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->text().size() != 1) return false;
        QChar key = k->text().at(0);
        handler(key);
        return key.isNull();
    });
}

void onKeyDown(QWidget *widget, std::function<void(int &key, Qt::KeyboardModifiers shift)> handler)
{
    new Hook(widget, [handler](QEvent *e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        int key = k->key();
        handler(key, k->modifiers());
        return key == 0;
    });
}

void onKeyUp(QWidget *widget, std::function<void(int &key, Qt::KeyboardModifiers shift)> handler)
{
    new Hook(widget, [handler](QEvent *e) {
        if (e->type() != QEvent::KeyRelease) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        int key = k->key();
        handler(key, k->modifiers());
        return false;
    });
}

} // namespace ui
