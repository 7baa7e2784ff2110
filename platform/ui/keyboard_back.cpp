#include "platform/ui/keyboard_back.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/ui/box_on_top.h"
#include "platform/ui/form.h"
#include "platform/ui/window_manager_activation.h"

namespace ui {

QWidget *backFrom(const QWidget &Window)
{
    QWidget *back = BoxOnTop::WindowOf(&Window);
    if (!back) back = QApplication::activeModalWidget();
    // A modal window is the innermost open until it has left.
    if (back == &Window) {
        const auto *form = qobject_cast<const Form *>(&Window);
        back = form ? form->ShownOver() : nullptr;
    }
    // With no modal window left open, the window it was opened from (a
    // window of his own beside the main window).
    if (!back && Window.parentWidget() && Window.parentWidget()->window()->isVisible())
        back = Window.parentWidget()->window();
    return back && !makesWayForOwnWork(*back) ? back : nullptr;
}

namespace {

// Whether the program's own work holds the keyboard (ownWorkHoldsTheKeyboard),
// by the windows that took it as the program heard it.
class OwnWorkHoldsTheKeyboard {
public:
    static OwnWorkHoldsTheKeyboard &instance()
    {
        static OwnWorkHoldsTheKeyboard watch;
        return watch;
    }

    bool holds = false;

private:
    OwnWorkHoldsTheKeyboard()
    {
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow *now) {
            for (const QWidget *window : QApplication::topLevelWidgets())
                if (now && window->windowHandle() == now && !makesWayForOwnWork(*window)) instance().holds = false;
        });
    }
};

} // namespace

bool ownWorkHoldsTheKeyboard() { return OwnWorkHoldsTheKeyboard::instance().holds; }

void comesForwardWithTheKeyboard(const QWidget &Window)
{
    if (!makesWayForOwnWork(Window)) return;
    // From another program: no window of the program's has the keyboard, by
    // the window system's word now (the program hears of his leaving a moment
    // late).
    const WindowManagerActivation *system = WindowManagerActivation::instance();
    if (system ? !system->KeyboardInTheProgram() : !QGuiApplication::focusWindow())
        OwnWorkHoldsTheKeyboard::instance().holds = true;
}

namespace {

// The mark of a window whose leaving is watched.
constexpr const char *kLeavingWatched = "ui_leavingWatched";

// A window the clerk can be in: a window, a dialog or a tool window, not a
// menu or a tip.
bool windowHeCanBeIn(const QWidget &Window)
{
    const Qt::WindowType type = Window.windowType();
    return Window.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

// The window the clerk is back in as Leaving leaves the screen, as
// watchTheKeyboardGoingBack has it.
QWidget *keyboardBackFrom(const QWidget &Leaving, const WindowManagerActivation &System)
{
    if (QWidget *back = backFrom(Leaving)) return back;
    if (QWidget *boxOwner = BoxOnTop::WindowOf(&Leaving)) return boxOwner;
    std::vector<QWidget *> standing;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &Leaving && windowHeCanBeIn(*window) && window->isVisible() && !window->isMinimized())
            standing.push_back(window);
    return System.TopOf(standing);
}

// Leaving, a window of the program's, leaves the screen (also as it is
// freed: only what its QWidget part holds is read).
void leaves(const QWidget &Leaving)
{
    const WindowManagerActivation *system = WindowManagerActivation::instance();
    if (!system || (makesWayForOwnWork(Leaving) && ownWorkHoldsTheKeyboard()) || !system->HasTheKeyboard(Leaving))
        return;
    QWidget *back = keyboardBackFrom(Leaving, *system);
    if (back && back->isVisible() && back->windowHandle()) system->GiveTheKeyboard(*back, Leaving);
}

// Watches every window of the program's leaving the screen, from its first
// showing on.
class LeavingWatch : public QObject {
public:
    explicit LeavingWatch(QObject &Application) : QObject(&Application)
    {
        Application.installEventFilter(this);
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible()) watch(*window);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) watch(*static_cast<QWidget *>(watched));
        return false;
    }

private:
    void watch(QWidget &Window)
    {
        QWindow *handle = Window.windowHandle();
        if (!windowHeCanBeIn(Window) || !handle || handle->property(kLeavingWatched).toBool()) return;
        handle->setProperty(kLeavingWatched, true);
        connect(handle, &QWindow::visibleChanged, this, [&Window](bool visible) {
            if (!visible) leaves(Window);
        });
    }
};

} // namespace

void watchTheKeyboardGoingBack()
{
    static QPointer<LeavingWatch> watch;
    if (!watch && WindowManagerActivation::instance()) watch = new LeavingWatch(*qApp);
}

} // namespace ui
