#include "platform/ui/window_manager_activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace ui {
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace

WindowManagerActivation *WindowManagerActivation::instance()
{
    static QPointer<WindowManagerActivation> watch;
    if (!watch && qGuiApp) {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // The offscreen platform may answer for X11 too, with windows of its own.
        if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb"))
            watch = new WindowManagerActivation(x11->connection());
    }
    return watch;
}

WindowManagerActivation::WindowManagerActivation(xcb_connection_t *connection)
    : QObject(qGuiApp), connection_(connection)
{
    static constexpr char kActiveWindow[] = "_NET_ACTIVE_WINDOW";
    const auto atom = owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof kActiveWindow - 1, kActiveWindow), nullptr));
    if (atom) activeWindowAtom_ = atom->atom;
    // The window manager changes the property on the root window: the
    // program hears of it where it hears of the root window's properties.
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem;
         xcb_screen_next(&it)) {
        const xcb_window_t root = it.data->root;
        roots_.push_back(root);
        const auto attributes =
            owned(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root), nullptr));
        if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
            const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        }
    }
    if (!roots_.empty()) namedActive_ = activeOn(roots_.front());
    xcb_flush(connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

std::uint32_t WindowManagerActivation::activeOn(std::uint32_t root) const
{
    if (!activeWindowAtom_) return XCB_NONE;
    const auto value = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root, activeWindowAtom_, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!value || xcb_get_property_value_length(value.get()) < int(sizeof(xcb_window_t))) return XCB_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(value.get()));
}

bool WindowManagerActivation::WindowManagerRunning() const
{
    static constexpr char kSupportingCheck[] = "_NET_SUPPORTING_WM_CHECK";
    const auto atom = owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof kSupportingCheck - 1, kSupportingCheck), nullptr));
    if (!atom || roots_.empty()) return false;
    const auto value = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, roots_.front(), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return value && xcb_get_property_value_length(value.get()) >= int(sizeof(xcb_window_t));
}

bool WindowManagerActivation::HasTheKeyboard(const QWidget &Window) const
{
    const auto focus = owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return focus && Window.internalWinId() && focus->focus == xcb_window_t(Window.internalWinId());
}

void WindowManagerActivation::GiveTheKeyboard(QWidget &Window, const QWidget &From) const
{
    const bool managed = WindowManagerRunning();
    if (!managed) Window.raise();
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, xcb_window_t(Window.winId()), XCB_CURRENT_TIME);
    if (managed && activeWindowAtom_ && !roots_.empty()) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = xcb_window_t(Window.winId());
        request.type = activeWindowAtom_;
        request.data.data32[0] = 1; // asked by the program itself
        request.data.data32[1] = XCB_CURRENT_TIME;
        request.data.data32[2] = xcb_window_t(From.internalWinId());
        xcb_send_event(connection_, 0, roots_.front(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&request));
    }
    xcb_flush(connection_);
}

QWidget *WindowManagerActivation::NamedActive() const
{
    if (namedActive_ == XCB_NONE) return nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->internalWinId() == namedActive_) return window;
    return nullptr;
}

QWidget *WindowManagerActivation::TopOf(const std::vector<QWidget *> &Windows) const
{
    if (roots_.empty()) return nullptr;
    std::vector<xcb_window_t> stacking;
    if (WindowManagerRunning()) {
        static constexpr char kStacking[] = "_NET_CLIENT_LIST_STACKING";
        const auto atom = owned(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof kStacking - 1, kStacking), nullptr));
        // Enough for every window of a desktop.
        constexpr std::uint32_t kManyWindows = 4096;
        const auto value = owned(atom ? xcb_get_property_reply(connection_,
                                                                xcb_get_property(connection_, 0, roots_.front(),
                                                                                 atom->atom, XCB_ATOM_WINDOW, 0,
                                                                                 kManyWindows),
                                                                nullptr)
                                      : nullptr);
        if (value) {
            const auto *first = static_cast<const xcb_window_t *>(xcb_get_property_value(value.get()));
            stacking.assign(first, first + xcb_get_property_value_length(value.get()) / int(sizeof(xcb_window_t)));
        }
    } else if (const auto tree = owned(
                   xcb_query_tree_reply(connection_, xcb_query_tree(connection_, roots_.front()), nullptr))) {
        const xcb_window_t *first = xcb_query_tree_children(tree.get());
        stacking.assign(first, first + xcb_query_tree_children_length(tree.get()));
    }
    for (auto named = stacking.rbegin(); named != stacking.rend(); ++named)
        for (QWidget *window : Windows)
            if (window->internalWinId() == *named) return window;
    return nullptr;
}

bool WindowManagerActivation::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !activeWindowAtom_) return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change->atom != activeWindowAtom_ || std::find(roots_.begin(), roots_.end(), change->window) == roots_.end())
        return false;
    // The window named now: a later change is told again.
    const xcb_window_t active = activeOn(change->window);
    namedActive_ = active;
    // Every window the program makes, those closed since too, carries its
    // connection's part of the identifiers.
    const xcb_setup_t *setup = xcb_get_setup(connection_);
    if (active != XCB_NONE) emit named((active & ~setup->resource_id_mask) == setup->resource_id_base);
    return false;
}

} // namespace ui
