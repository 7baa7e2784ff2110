#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;
struct xcb_connection_t;

// For test programs run on a virtual display under a window manager
// (tillhost_tests WINDOW_MANAGER), where the window manager, not the program,
// moves the activation among windows as on a desktop. Each wait ends as soon
// as what it waits for holds, or fails after its deadline.
namespace testsupport {

// Delivers events until the window manager has handled everything that
// reached it before the call, and the program every event that came of it:
// after a window closes, the activation is then where the window manager
// leaves it, however many steps it took.
bool WindowManagerSettled(int Ms = 30000);

// The window the window manager names active (the root window's
// _NET_ACTIVE_WINDOW); none when it names none.
std::optional<unsigned long> ActiveWindowNamedByWindowManager();

// The windows the window manager manages, in the order it stacks them,
// bottom first (the root window's _NET_CLIENT_LIST_STACKING).
std::vector<unsigned long> StackingNamedByWindowManager();

// Delivers events until the window is mapped and the window manager manages
// it: only then does the window manager act on a request about it (one for a
// window it does not manage yet it drops).
bool ManagedByWindowManager(unsigned long Window, int Ms = 30000);

// The window has the keyboard: the window system gives it what the user types.
bool HasInputFocus(const QWidget &Window);

// Takes the keyboard from every window, as a window manager may for a moment.
void FocusNoWindow();
// Gives the keyboard to Window, behind the window manager's back.
void FocusWindow(const QWidget &Window);

// Runs an X tool to its end while delivering events; its output when it
// ended with status 0.
std::optional<QString> RunXTool(const QString &Program, const QStringList &Arguments, int Ms = 30000);

// Makes the window the active one the way the user does, through the window
// manager, once it manages the window, and waits until the window manager
// names it active.
bool ActivateThroughWindowManager(unsigned long Window);
bool ActivateThroughWindowManager(const QWidget &Window);
// Asks the window manager to make the window just opened the active one, as
// the user clicks it, once it manages the window, and waits for nothing else: a window manager may leave a
// window that asks for the activation itself without the user's input
// before it (a test's) behind the active one. Asked while a modal window of
// its is open, the window manager activates that.
bool ClickThroughWindowManager(const QWidget &Window);

// A window of another program's: one of a connection to the window system of
// its own, shown as the object is made and gone with it. It opens as a window
// of a program the user is not using does: it takes nothing from the window
// he is in as it maps. The user goes there through
// ActivateThroughWindowManager(Window()).
class AnotherProgramsWindow {
public:
    AnotherProgramsWindow();
    ~AnotherProgramsWindow();
    AnotherProgramsWindow(const AnotherProgramsWindow &) = delete;
    AnotherProgramsWindow &operator=(const AnotherProgramsWindow &) = delete;

    unsigned long Window() const { return window_; }

private:
    xcb_connection_t *connection_;
    unsigned long window_ = 0;
};

// Holds the window manager still for its lifetime, or until Resume(): what
// reaches it meanwhile it handles late, as a busy machine's or one that
// animates a closing window does.
class WindowManagerPause {
public:
    WindowManagerPause();
    ~WindowManagerPause() { Resume(); }
    WindowManagerPause(const WindowManagerPause &) = delete;
    WindowManagerPause &operator=(const WindowManagerPause &) = delete;

    bool Paused() const { return pid_ > 0; }
    void Resume();

private:
    long pid_ = 0;
};

} // namespace testsupport
