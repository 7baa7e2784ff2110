#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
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

// How an X tool's run ended: its output where it ended with status 0, else
// why not (the status it ended with, or the signal, with what it wrote; a
// tool that could not start; one that did not end in time).
struct XToolRun {
    bool ok = false;
    QString output;
    QString failure;
    explicit operator bool() const { return ok; }
};
// Runs an X tool to its end while delivering events.
XToolRun RunXTool(const QString &Program, const QStringList &Arguments, int Ms = 30000);

// A window manager runs on the display (scripts/with-window-manager.sh
// --window-manager=none starts none).
bool WindowManagerRuns();

// Makes the window the active one the way the user does, through the window
// manager, once it manages the window, and waits until the window manager
// names it active. Without one, the window takes the keyboard and the top, as
// a program gives them to its window the user clicks.
bool ActivateThroughWindowManager(unsigned long Window);
bool ActivateThroughWindowManager(const QWidget &Window);
// Asks the window manager to make the window just opened the active one, as
// the user clicks it, once it manages the window, and waits for nothing else: a window manager may leave a
// window that asks for the activation itself without the user's input
// before it (a test's) behind the active one. Asked while a modal window of
// its is open, the window manager activates that.
bool ClickThroughWindowManager(const QWidget &Window);
// A click of the user's at (X, Y) of Window, through the window system: it
// lands on whatever window stands there.
XToolRun ClickAt(unsigned long Window, int X, int Y);

// A window of another program's: one of a connection to the window system of
// its own, shown as the object is made and gone with it, at the top left of
// the screen, 400 by 300. It opens as a window of a program the user is not
// using does: it takes nothing from the window he is in as it maps. The user
// goes there through ActivateThroughWindowManager(Window()).
class AnotherProgramsWindow {
public:
    AnotherProgramsWindow();
    ~AnotherProgramsWindow();
    AnotherProgramsWindow(const AnotherProgramsWindow &) = delete;
    AnotherProgramsWindow &operator=(const AnotherProgramsWindow &) = delete;

    unsigned long Window() const { return window_; }
    // The keys the program was given since the last call, in the order
    // pressed, by the names the window system gives them ("a", "Tab",
    // "Shift_L", "space", "Return", "Escape").
    std::vector<std::string> KeysTyped();
    // The window system gives what the user types to the window now.
    bool HasTheKeyboard() const;

private:
    xcb_connection_t *connection_;
    unsigned long window_ = 0;
    // The keyboard's map: the symbols of each key, from the lowest key on.
    unsigned firstKey_ = 0;
    unsigned symbolsPerKey_ = 0;
    std::vector<std::uint32_t> symbols_;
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
