/*
 * Lets tests see and steer how windows fare on X11: what the window manager names on the root
 * window is read over xcb, and activations and clicks are made by running xdotool. Questions about
 * the program's windows go over Qt's own connection, while AnotherProgramsWindow opens a second
 * one and so counts as a different client. Waits run through PumpUntil with a limit in
 * milliseconds. Without a window manager, activation falls back to raising and focusing the window
 * directly.
 */
#include "testsupport/window_manager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <sys/types.h>
#include <xcb/xcb.h>

#include "platform/ui/window_manager_activation.h"
#include "testsupport/pump.h"

namespace testsupport {
namespace {

// The 0 asks the server to create the atom if it does not exist, so XCB_NONE comes back only when
// the request fails. Replies of xcb belong to the caller and are freed with free, which accepts
// null.
xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// Enough for every window a test makes.
constexpr uint32_t kManyWindows = 1024;

// The windows a property of the root window names, at most Count of them.
std::vector<unsigned long> windowsNamedOnRoot(const char *property, uint32_t count)
{
    // Null when Qt runs on another platform than X11, such as offscreen; the list is then empty.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return {};
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t named = atomNamed(connection, property);
    // The length is counted in units of 32 bits, which is one window each. A property that is not
    // set, or is of another type, gives a reply without a value and so an empty list.
    xcb_get_property_reply_t *value = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen->root, named, XCB_ATOM_WINDOW, 0, count), nullptr);
    std::vector<unsigned long> windows;
    if (value) {
        const auto *first = static_cast<const xcb_window_t *>(xcb_get_property_value(value));
        // The value's length is in bytes: 12 bytes are 3 windows.
        windows.assign(first, first + xcb_get_property_value_length(value) / int(sizeof(xcb_window_t)));
    }
    std::free(value);
    return windows;
}

} // namespace

// False when there is no activation object to ask, or when no answer came within Ms. In the second
// case the waiting events are still delivered before it returns.
bool WindowManagerSettled(int Ms)
{
    ui::WindowManagerActivation *system = ui::WindowManagerActivation::instance();
    if (!system) return false;
    QObject asking;
    bool answered = false;
    system->AfterItHandled(asking, [&answered] { answered = true; });
    const bool settled = PumpUntil([&answered] { return answered; }, Ms);
    // What the window system told the program along with the answer reaches
    // its windows.
    QCoreApplication::processEvents();
    // Handling the first round can post further events, which this round delivers.
    QCoreApplication::processEvents();
    return settled;
}

std::optional<unsigned long> ActiveWindowNamedByWindowManager()
{
    const std::vector<unsigned long> named = windowsNamedOnRoot("_NET_ACTIVE_WINDOW", 1);
    // A window manager may write 0 into the property to say that no window is active; that counts
    // as none, like a property not set.
    if (named.empty() || named.front() == XCB_NONE) return std::nullopt;
    return named.front();
}

// The property lists the windows from the bottom up, so the last one is the topmost.
std::vector<unsigned long> StackingNamedByWindowManager()
{
    return windowsNamedOnRoot("_NET_CLIENT_LIST_STACKING", kManyWindows);
}

// Waits until the window is viewable and, with a window manager running, also in its list of
// clients. False when Ms runs out first or the platform is not X11.
bool ManagedByWindowManager(unsigned long Window, int Ms)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return false;
    xcb_connection_t *connection = x11->connection();
    return PumpUntil(
        [&] {
            // Asked anew at each try, as the state changes while waiting. A window that does not
            // exist gives no reply and counts as not mapped.
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, xcb_window_t(Window)), nullptr);
            const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!mapped) return false;
            // Without a window manager, mapped is all there is.
            if (!WindowManagerRuns()) return true;
            const std::vector<unsigned long> managed = windowsNamedOnRoot("_NET_CLIENT_LIST", kManyWindows);
            return std::find(managed.begin(), managed.end(), Window) != managed.end();
        },
        Ms);
}

bool HasInputFocus(const QWidget &Window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The handles are checked before winId is called, which would otherwise create a native window
    // just for the question.
    if (!x11 || !Window.windowHandle() || !Window.windowHandle()->handle()) return false;
    xcb_connection_t *connection = x11->connection();
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    // True only for the very window: focus on another X window inside it does not count.
    const bool has = focus && focus->focus == Window.winId();
    std::free(focus);
    return has;
}

namespace {

// Gives the keyboard to Window (none: to no window), behind the window manager's back.
void focusBehindTheWindowManager(xcb_window_t Window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_POINTER_ROOT, Window, XCB_CURRENT_TIME);
    // Requests wait in a buffer, and no reply is fetched here that would send them, so without the
    // flush the change could come late.
    xcb_flush(x11->connection());
}

} // namespace

void FocusNoWindow() { focusBehindTheWindowManager(XCB_NONE); }

void FocusWindow(const QWidget &Window) { focusBehindTheWindowManager(xcb_window_t(Window.winId())); }

XToolRun RunXTool(const QString &Program, const QStringList &Arguments, int Ms)
{
    XToolRun run;
    const QString called = Program + u' ' + Arguments.join(u' ');
    QProcess tool;
    tool.start(Program, Arguments);
    // The events of this program must go on being handled while the tool runs, since the tool may
    // be waiting for one of this program's windows to react. A tool that cannot start is not
    // running either, so the wait ends at once.
    if (!PumpUntil([&tool] { return tool.state() == QProcess::NotRunning; }, Ms)) {
        tool.kill();
        // Lets the killed process end before its QProcess is destroyed.
        tool.waitForFinished();
        run.failure = called + QStringLiteral(": did not end in %1 ms").arg(Ms);
        return run;
    }
    run.output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    const QString errors = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
    // Asked first: a tool that never started still has a normal exit status and exit code 0, and
    // would pass for a success below.
    if (tool.error() == QProcess::FailedToStart)
        run.failure = called + QStringLiteral(": could not start: ") + tool.errorString();
    else if (tool.exitStatus() != QProcess::NormalExit)
        run.failure = called + QStringLiteral(": ended by a signal");
    else if (tool.exitCode() != 0)
        run.failure = called + QStringLiteral(": exit status %1").arg(tool.exitCode());
    else
        run.ok = true;
    // Both outputs are added to the failure, so that the message of a failed test tells what the
    // tool complained of.
    if (!run.ok && !(run.output.isEmpty() && errors.isEmpty()))
        run.failure += QStringLiteral("; it wrote: ") + (QStringList{run.output, errors}.join(u' ')).trimmed();
    return run;
}

bool WindowManagerRuns()
{
    const ui::WindowManagerActivation *system = ui::WindowManagerActivation::instance();
    return system && system->WindowManagerRunning();
}

bool ActivateThroughWindowManager(unsigned long Window)
{
    // xdotool is run only once the window is mapped and managed, for before that there is nothing
    // the window manager could activate.
    if (!ManagedByWindowManager(Window)) return false;
    const QString window = QString::number(Window);
    // windowactivate is a request to the window manager, so it needs one running. --sync makes
    // xdotool wait until the window is active.
    if (WindowManagerRuns())
        return bool(RunXTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}));
    // Without a window manager the X server is told directly; xdotool takes both commands in one
    // run, raising first and then focusing.
    return bool(RunXTool(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), window, QStringLiteral("windowfocus"),
                                                     QStringLiteral("--sync"), window}));
}

// X and Y count from the window's top left corner. The click goes to whatever window lies on top
// at that point, so a covered window does not get it.
XToolRun ClickAt(unsigned long Window, int X, int Y)
{
    return RunXTool(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(Window), QString::number(X),
                     QString::number(Y), QStringLiteral("click"), QStringLiteral("1")});
}

AnotherProgramsWindow::AnotherProgramsWindow() : connection_(xcb_connect(nullptr, nullptr))
{
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for; the destructor disconnects it in either case.
    if (xcb_connection_has_error(connection_)) return;
    const xcb_setup_t *setup = xcb_get_setup(connection_);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    const xcb_window_t window = xcb_generate_id(connection_);
    constexpr std::uint16_t kWidth = 400, kHeight = 300;
    // The values must stand in the order of their mask bits, the background before the events.
    // Without the key press mask KeysTyped would receive nothing.
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    static constexpr char kTitle[] = "Another Program";
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof kTitle - 1, kTitle);
    // Where the user put it: the window manager places it there.
    uint32_t sizeHints[18] = {};
    // The hints are 18 words: the flags first, then x, y, width and height at 1 to 4. x and y stay
    // 0, so the position asked for is the top left corner of the screen.
    constexpr uint32_t kUserPosition = 1, kUserSize = 2;
    sizeHints[0] = kUserPosition | kUserSize;
    sizeHints[3] = kWidth;
    sizeHints[4] = kHeight;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        18, sizeHints);
    // No user input came with it: a window manager gives it no keyboard as it
    // maps it, and the window the user is in keeps it.
    const uint32_t noUserTime = 0;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atomNamed(connection_, "_NET_WM_USER_TIME"),
                        XCB_ATOM_CARDINAL, 32, 1, &noUserTime);
    firstKey_ = setup->min_keycode;
    if (xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            connection_,
            xcb_get_keyboard_mapping(connection_, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1),
            nullptr)) {
        // The mapping is a table with one row of symbolsPerKey_ symbols for each key code,
        // starting at firstKey_. It is copied, as the reply is freed.
        symbolsPerKey_ = map->keysyms_per_keycode;
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
        symbols_.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(map));
        std::free(map);
    }
    // Mapped last, because a window manager reads the title, size hints and user time as it takes
    // the window on.
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
    window_ = window;
}

AnotherProgramsWindow::~AnotherProgramsWindow()
{
    // Its connection closed, the window system takes its window away.
    xcb_disconnect(connection_);
}

namespace {

// The name the window system gives a key's symbol, for the keys tests type.
std::string symbolName(std::uint32_t symbol)
{
    // The symbols of these letters have the same values as their ASCII codes.
    if (symbol >= 'a' && symbol <= 'z') return std::string(1, char(symbol));
    switch (symbol) {
    case 0x20: return "space";
    case 0xff09: return "Tab";
    case 0xff0d: return "Return";
    case 0xff1b: return "Escape";
    case 0xffe1: return "Shift_L";
    case 0xffe2: return "Shift_R";
    default: return "symbol " + std::to_string(symbol);
    }
}

} // namespace

// Gives the keys that have arrived since the last call, oldest first, and does not wait for more.
// Each event is taken off the queue, so a key is reported once.
std::vector<std::string> AnotherProgramsWindow::KeysTyped()
{
    std::vector<std::string> keys;
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
        // The top bit only marks events another client sent, so it is masked out.
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
            // With a first key code of 8 and 7 symbols per key, key code 38 is at (38 - 8) * 7 =
            // 210, the symbol without Shift. A capital A therefore comes as "Shift_L", "a". If no
            // mapping was read, the table is empty and the key is named by its code.
            const std::size_t at = std::size_t(press->detail - firstKey_) * symbolsPerKey_;
            keys.push_back(at < symbols_.size() ? symbolName(symbols_[at]) : "key " + std::to_string(press->detail));
        }
        std::free(event);
    }
    return keys;
}

bool AnotherProgramsWindow::HasTheKeyboard() const
{
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    const bool has = focus && focus->focus == window_;
    std::free(focus);
    return has;
}

WindowManagerPause::WindowManagerPause()
{
    const char *pid = std::getenv("TILLHOST_WINDOW_MANAGER_PID");
    // atol gives 0 for text that is no number, and kill with 0 would stop the test's own process
    // group. pid_ is set only when the stop succeeded, so Resume does not signal a process that
    // was not stopped here.
    if (pid && std::atol(pid) > 0 && ::kill(pid_t(std::atol(pid)), SIGSTOP) == 0) pid_ = std::atol(pid);
}

void WindowManagerPause::Resume()
{
    if (pid_ > 0) ::kill(pid_t(pid_), SIGCONT);
    // Makes a second call do nothing.
    pid_ = 0;
}

bool ActivateThroughWindowManager(const QWidget &Window) { return ActivateThroughWindowManager(Window.winId()); }

// With a window manager this sends an activation request in place of a pointer click, and without
// --sync: true means that xdotool ended well, not that the window is active yet.
bool ClickThroughWindowManager(const QWidget &Window)
{
    if (!WindowManagerRuns()) return ActivateThroughWindowManager(Window);
    return ManagedByWindowManager(Window.winId()) &&
           RunXTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(Window.winId())});
}

} // namespace testsupport
