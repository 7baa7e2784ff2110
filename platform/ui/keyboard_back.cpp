#include "platform/ui/keyboard_back.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

#include "platform/core/handlers.h"
#include "platform/core/waits.h"
#include "platform/ui/box_on_top.h"
#include "platform/ui/form.h"
#include "platform/ui/window_manager_activation.h"

namespace ui {

bool ownedBy(const QWidget &Window, const QWidget &Owner)
{
    for (const QWidget *w = Window.parentWidget(); w; w = w->parentWidget())
        if (w == &Owner) return true;
    return false;
}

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

// A window the clerk can be in: a window, a dialog or a tool window, not a
// menu or a tip.
bool windowHeCanBeIn(const QWidget &Window)
{
    const Qt::WindowType type = Window.windowType();
    return Window.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

// The program shows a window the clerk could come back to. None before its
// first window shows (a box at its start answers his starting it: another
// tillhost runs on the root) or once its last has gone.
bool aWindowToComeBackTo()
{
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (windowHeCanBeIn(*window) && window->isVisible()) return true;
    return false;
}

// The program's window the window system names Window; none for another's.
QWidget *windowNamed(quint32 Window)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->internalWinId() && quint32(window->internalWinId()) == Window) return window;
    return nullptr;
}

// A window shown quietly (showQuietly) while the window manager maps it. A
// window manager may give it the keyboard for a moment as it maps it and
// give it back (icewm), which is no going of the clerk's there: the window he
// types in stays his until the window manager has done with the map, and
// where it gave the shown window the keyboard meanwhile, until the keyboard
// has left that window again; where he works in another program, the
// keyboard goes back there (Whereabouts).
class MapMoment : public QObject {
public:
    static void Begin(QWidget &Shown, QWidget *TypedIn);
    // The window of his Window, so shown, was shown beside, while it maps;
    // none for any other window.
    static QWidget *TypedIn(const QWidget &Window)
    {
        const MapMoment *moment = of(Window);
        QWidget *typedIn = moment ? moment->typedIn_.data() : nullptr;
        return typedIn && typedIn->isVisible() ? typedIn : nullptr;
    }
    // Window, the window system's, is one of the program's mapping now.
    static bool Mapping(quint32 Window)
    {
        const QWidget *window = windowNamed(Window);
        return window && of(*window);
    }

private:
    static constexpr QLatin1StringView kName{"ui_map_moment"};

    static const MapMoment *of(const QWidget &Window)
    {
        return static_cast<const MapMoment *>(Window.findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
    }

    MapMoment(QWidget &Shown, QWidget *TypedIn) : QObject(&Shown), shown_(Shown), typedIn_(TypedIn)
    {
        setObjectName(kName);
        if (TypedIn) {
            // Where the window manager gave it the keyboard, the window he
            // types in takes it back (Form::Show asks it to).
            connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) {
                if (now != shown_.windowHandle()) done();
            });
            return;
        }
        // Away: given back to the other program, the keyboard leaves it.
        WindowManagerActivation *system = WindowManagerActivation::instance();
        connect(system, &WindowManagerActivation::keyboardLeft, this, [this] { left(); });
        connect(system, &WindowManagerActivation::keyboardCame, this, [this](quint32 window) {
            if (window != quint32(shown_.internalWinId())) left();
        });
    }

    // The window manager has done with the map: where the clerk goes from
    // now on is his own going, but for a keyboard it left in the shown window
    // by then.
    void mapped();
    // The keyboard left the shown window, once the map is done.
    void left()
    {
        const WindowManagerActivation *system = WindowManagerActivation::instance();
        if (mapped_ && (!system || !system->HasTheKeyboard(shown_))) done();
    }
    void done()
    {
        typedIn_ = nullptr;
        disconnect(qGuiApp, nullptr, this, nullptr);
        disconnect(WindowManagerActivation::instance(), nullptr, this, nullptr);
        // No longer found on the window: the window manager's naming it from
        // now on is the clerk's going there.
        setObjectName(QString());
        deleteLater();
    }

    QWidget &shown_;
    QPointer<QWidget> typedIn_;
    bool mapped_ = false;
};

// Where the clerk works, as the window manager (without one, the window
// system) tells it: in another program from the moment it gives his keyboard
// to another program's window, back from the moment it gives it to a window
// of the program's, but for one mapping (MapMoment), or a window of the
// program's takes his click. While he is away, no key reaches the program.
class Whereabouts : public QObject {
public:
    static Whereabouts *instance()
    {
        static QPointer<Whereabouts> where;
        if (!where)
            if (WindowManagerActivation *system = WindowManagerActivation::instance())
                where = new Whereabouts(*system);
        return where;
    }

    bool away() const { return away_; }

    void whenBack(QObject &Context, std::function<void()> Then)
    {
        waiting_.emplace_back(&Context, std::move(Then));
    }

    // A window of the program's took the keyboard from the other program as
    // it mapped: the keyboard goes back.
    void handBack() const
    {
        if (away_ && other_) system_.GiveTheKeyboardBack(other_);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A click on a window of the program's, one the window manager is
        // still mapping too.
        if (away_ && event->type() == QEvent::MouseButtonPress && event->spontaneous()) cameBack();
        return QObject::eventFilter(watched, event);
    }

private:
    explicit Whereabouts(WindowManagerActivation &System) : QObject(qApp), system_(System)
    {
        connect(&System, &WindowManagerActivation::named, this, [this](bool ours, quint32 window) {
            if (!ours)
                wentTo(window);
            else
                tookTheKeyboard(window);
        });
        connect(&System, &WindowManagerActivation::keyboardCame, this, [this](quint32 window) {
            // With a window manager, its naming tells his coming back.
            if (MapMoment::Mapping(window))
                handBack();
            else if (!system_.WindowManagerRunning())
                tookTheKeyboard(window);
        });
        connect(&System, &WindowManagerActivation::keyboardLeft, this, [this] {
            if (system_.WindowManagerRunning()) return;
            const quint32 now = system_.KeyboardWindow();
            if (now && !system_.Ours(now)) wentTo(now);
        });
        qApp->installEventFilter(this);
        // Where he works as the program first looks (the window manager may
        // still name a window gone).
        const quint32 now = System.WindowManagerRunning() ? System.ActiveWindow() : System.KeyboardWindow();
        if (now && !System.Ours(now) && System.Viewable(now)) wentTo(now);
    }

    void wentTo(quint32 Other)
    {
        away_ = true;
        other_ = Other;
        system_.HoldKeys(true);
    }

    void tookTheKeyboard(quint32 Window)
    {
        if (!away_) return;
        if (MapMoment::Mapping(Window))
            handBack();
        else
            cameBack();
    }

    void cameBack()
    {
        away_ = false;
        other_ = 0;
        system_.HoldKeys(false);
        if (QGuiApplication::focusWindow()) {
            runWaiting();
            return;
        }
        // His click is told before the window system's activation of the
        // window he clicked: what waits for him runs once a window of the
        // program's has the keyboard (a box then belongs to that window).
        QObject::connect(
            qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow *now) {
                if (now && !away_) runWaiting();
            },
            Qt::SingleShotConnection);
    }

    void runWaiting()
    {
        // Once the program has taken in the window system's word.
        for (auto &[context, then] : std::exchange(waiting_, {}))
            if (context) QTimer::singleShot(0, context, std::move(then));
    }

    WindowManagerActivation &system_;
    bool away_ = false;
    // The other program's window he works in.
    quint32 other_ = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

void MapMoment::Begin(QWidget &Shown, QWidget *TypedIn)
{
    WindowManagerActivation *system = WindowManagerActivation::instance();
    if (!system) return;
    auto *moment = new MapMoment(Shown, TypedIn);
    system->AfterItHandled(*moment, [moment] { moment->mapped(); });
}

void MapMoment::mapped()
{
    if (objectName().isEmpty()) return;
    mapped_ = true;
    const WindowManagerActivation *system = WindowManagerActivation::instance();
    if (!system || !system->HadTheKeyboard(shown_)) {
        done();
        return;
    }
    if (!typedIn_)
        if (Whereabouts *where = Whereabouts::instance()) where->handBack();
}

// The window the clerk works in now: the active window, but the window of his
// a window of the program's own work was shown beside while the window
// manager maps that one (MapMoment).
QWidget *clerksActiveWindow()
{
    QWidget *active = QApplication::activeWindow();
    QWidget *typedIn = active ? MapMoment::TypedIn(*active) : nullptr;
    return typedIn ? typedIn : active;
}

// The window of the clerk's in the program that keeps the keyboard and the
// top as the program's own work shows or brings forward Window: the window
// he works in now (clerksActiveWindow), whatever its modality (a modal form,
// a box, the detail a modal grid owns), unless it makes way for that work
// (the main window, a window of the work he went to), where a modal window
// open stands in for it; with no window of the program's active, a box left
// open, since a window shown under a box cannot take the keyboard. None where
// Window comes forward: no such window, Window's own (its box), one that owns
// Window (a grid its detail), or one handling the clerk's click or key
// (Setup's Exports).
QWidget *clerksWindowBeside(const QWidget &Window)
{
    QWidget *active = clerksActiveWindow();
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *in = active;
    if (!active)
        in = BoxOnTop::Holds(modal) ? modal : nullptr;
    else if (makesWayForOwnWork(*active))
        in = modal;
    if (!in || in == &Window || ownedBy(Window, *in) || ownedBy(*in, Window) || plat::HandlerRunningNow(in))
        return nullptr;
    return in;
}

} // namespace

bool clerkAway()
{
    const Whereabouts *where = Whereabouts::instance();
    return where && where->away();
}

Keyboard keyboardFor(const QWidget &Window, bool Modal)
{
    if (clerkAway()) {
        if (!Modal && !BoxOnTop::Holds(QApplication::activeModalWidget())) return {Keyboard::Quietly};
        // With no window of the program's he could come back to, the box is
        // all he sees of it: it shows at once.
        return {aWindowToComeBackTo() ? Keyboard::WhenHeIsBack : Keyboard::Takes};
    }
    if (Modal) return {Keyboard::Takes};
    if (QWidget *his = clerksWindowBeside(Window)) return {Keyboard::Beside, his, clerksActiveWindow()};
    return {Keyboard::Takes};
}

void showQuietly(QWidget &Window, QWidget *TypedIn)
{
    const bool mapping = !Window.isVisible() && (TypedIn || clerkAway());
    Window.setAttribute(Qt::WA_ShowWithoutActivating, true);
    Window.show();
    Window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (mapping) MapMoment::Begin(Window, TypedIn);
}

void takeTheKeyboard(QWidget &Window, bool Raise)
{
    if (clerkAway()) return;
    if (Raise) Window.raise();
    Window.activateWindow();
}

bool waitForTheClerk(const std::function<bool()> &Wanted)
{
    const Whereabouts *where = Whereabouts::instance();
    if (!where || !where->away() || !aWindowToComeBackTo()) return true;
    // Back in a window of the program's, or none left he could come back to.
    const auto back = [where] {
        return where->away() ? !aWindowToComeBackTo() : QGuiApplication::focusWindow() != nullptr;
    };
    const auto wanted = [&Wanted] { return !plat::Application::Terminated() && (!Wanted || Wanted()); };
    while (!back() && wanted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return back() && wanted();
}

void whenTheClerkIsBack(QObject &Context, std::function<void()> Then)
{
    if (Whereabouts *where = Whereabouts::instance(); where && where->away())
        where->whenBack(Context, std::move(Then));
    else
        QTimer::singleShot(0, &Context, std::move(Then));
}

namespace {

// The mark of a window whose leaving is watched.
constexpr const char *kLeavingWatched = "ui_leavingWatched";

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
    if (!system || !system->HasTheKeyboard(Leaving)) return;
    // Given the keyboard as it mapped, over another program.
    if (Whereabouts *where = Whereabouts::instance(); where && where->away()) {
        where->handBack();
        return;
    }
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
    if (!watch && WindowManagerActivation::instance()) {
        Whereabouts::instance();
        watch = new LeavingWatch(*qApp);
    }
}

} // namespace ui
