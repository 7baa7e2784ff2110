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
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return {};
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t named = atomNamed(connection, property);
    xcb_get_property_reply_t *value = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen->root, named, XCB_ATOM_WINDOW, 0, count), nullptr);
    std::vector<unsigned long> windows;
    if (value) {
        const auto *first = static_cast<const xcb_window_t *>(xcb_get_property_value(value));
        windows.assign(first, first + xcb_get_property_value_length(value) / int(sizeof(xcb_window_t)));
    }
    std::free(value);
    return windows;
}

} // namespace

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
    QCoreApplication::processEvents();
    return settled;
}

std::optional<unsigned long> ActiveWindowNamedByWindowManager()
{
    const std::vector<unsigned long> named = windowsNamedOnRoot("_NET_ACTIVE_WINDOW", 1);
    if (named.empty() || named.front() == XCB_NONE) return std::nullopt;
    return named.front();
}

std::vector<unsigned long> StackingNamedByWindowManager()
{
    return windowsNamedOnRoot("_NET_CLIENT_LIST_STACKING", kManyWindows);
}

bool ManagedByWindowManager(unsigned long Window, int Ms)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return false;
    xcb_connection_t *connection = x11->connection();
    return PumpUntil(
        [&] {
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, xcb_window_t(Window)), nullptr);
            const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!mapped) return false;
            const std::vector<unsigned long> managed = windowsNamedOnRoot("_NET_CLIENT_LIST", kManyWindows);
            return std::find(managed.begin(), managed.end(), Window) != managed.end();
        },
        Ms);
}

bool HasInputFocus(const QWidget &Window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !Window.windowHandle() || !Window.windowHandle()->handle()) return false;
    xcb_connection_t *connection = x11->connection();
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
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
    xcb_flush(x11->connection());
}

} // namespace

void FocusNoWindow() { focusBehindTheWindowManager(XCB_NONE); }

void FocusWindow(const QWidget &Window) { focusBehindTheWindowManager(xcb_window_t(Window.winId())); }

std::optional<QString> RunXTool(const QString &Program, const QStringList &Arguments, int Ms)
{
    QProcess tool;
    tool.start(Program, Arguments);
    if (!PumpUntil([&tool] { return tool.state() == QProcess::NotRunning; }, Ms)) {
        tool.kill();
        tool.waitForFinished();
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) return std::nullopt;
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

bool ActivateThroughWindowManager(unsigned long Window)
{
    return ManagedByWindowManager(Window) &&
           RunXTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                                QString::number(Window)})
        .has_value();
}

AnotherProgramsWindow::AnotherProgramsWindow() : connection_(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(connection_)) return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t window = xcb_generate_id(connection_);
    const uint32_t background = screen->white_pixel;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 640, 480, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    static constexpr char kTitle[] = "Another Program";
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof kTitle - 1, kTitle);
    // No user input came with it: a window manager gives it no keyboard as it
    // maps it, and the window the user is in keeps it.
    const uint32_t noUserTime = 0;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atomNamed(connection_, "_NET_WM_USER_TIME"),
                        XCB_ATOM_CARDINAL, 32, 1, &noUserTime);
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
    window_ = window;
}

AnotherProgramsWindow::~AnotherProgramsWindow()
{
    // Its connection closed, the window system takes its window away.
    xcb_disconnect(connection_);
}

WindowManagerPause::WindowManagerPause()
{
    const char *pid = std::getenv("TILLHOST_WINDOW_MANAGER_PID");
    if (pid && std::atol(pid) > 0 && ::kill(pid_t(std::atol(pid)), SIGSTOP) == 0) pid_ = std::atol(pid);
}

void WindowManagerPause::Resume()
{
    if (pid_ > 0) ::kill(pid_t(pid_), SIGCONT);
    pid_ = 0;
}

bool ActivateThroughWindowManager(const QWidget &Window) { return ActivateThroughWindowManager(Window.winId()); }

bool ClickThroughWindowManager(const QWidget &Window)
{
    return ManagedByWindowManager(Window.winId()) &&
           RunXTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(Window.winId())})
               .has_value();
}

} // namespace testsupport
