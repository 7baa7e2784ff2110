/*
 * Follows and steers the keyboard focus and the active window over the application's own X11
 * connection. The constructor selects property changes on the root windows, reads the present
 * focus and installs the object as a native event filter, which from then on turns focus and
 * property events into signals and keeps keyboardIn_ current. Queries such as KeyboardWindow wait
 * for a fresh reply from the server, while HadTheKeyboard reads only what the filter has taken in.
 * Requests to the window manager go as client messages to the first root window, and
 * AfterItHandled queues callbacks that the filter runs one per answer.
 */
#include "platform/ui/window_manager_activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace ui {
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Replies from xcb are allocated with malloc and are the caller's to free. A null reply is fine
// here, as unique_ptr does not call its deleter on null.
template <typename Reply>
ReplyPtr<Reply> owned(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t interned(xcb_connection_t *connection, const char *name)
{
    // The 0 asks the server to create the atom if it does not exist yet, so XCB_NONE means that
    // the request failed, not that the name is unknown. Each call waits for the server.
    const auto atom = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : XCB_NONE;
}

// What Property of Root, a list of windows or of atoms, holds now.
std::vector<std::uint32_t> listOn(xcb_connection_t *connection, xcb_window_t root, const char *property,
                                  xcb_atom_t type)
{
    // Enough for every window of a desktop, and every request a window
    // manager names.
    constexpr std::uint32_t kMany = 4096;
    const xcb_atom_t atom = interned(connection, property);
    // The length limit counts 32-bit units, so at most 4096 items are read and the rest of a
    // longer list is left out. A property that is absent or of another type gives a reply with no
    // value, hence an empty list.
    const auto value = owned(atom != XCB_NONE ? xcb_get_property_reply(
                                                    connection, xcb_get_property(connection, 0, root, atom, type, 0, kMany),
                                                    nullptr)
                                              : nullptr);
    if (!value) return {};
    const auto *first = static_cast<const std::uint32_t *>(xcb_get_property_value(value.get()));
    // The value length is in bytes: 12 bytes make three items.
    return {first, first + xcb_get_property_value_length(value.get()) / int(sizeof(std::uint32_t))};
}

} // namespace

WindowManagerActivation *WindowManagerActivation::instance()
{
    // The watch is a child of qGuiApp and is deleted with it. The QPointer then turns null instead
    // of dangling, and a later application gets a new watch.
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
    activeWindowAtom_ = interned(connection_, "_NET_ACTIVE_WINDOW");
    // The window manager changes the property on the root window: the
    // program hears of it where it hears of the root window's properties.
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem;
         xcb_screen_next(&it)) {
        const xcb_window_t root = it.data->root;
        roots_.push_back(root);
        const auto attributes =
            owned(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root), nullptr));
        if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
            // Setting the event mask replaces the connection's whole selection on that window, so
            // the bits already selected, Qt's among them, must be carried over or their events
            // would stop.
            const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        }
    }
    // The filter hears only of changes, so the starting value has to be asked for.
    if (const auto focus = owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)))
        keyboardIn_ = focus->focus;
    requestFrameAtom_ = interned(connection_, "_NET_REQUEST_FRAME_EXTENTS");
    frameAtom_ = interned(connection_, "_NET_FRAME_EXTENTS");
    xcb_flush(connection_);
    // Installed last, so that the filter finds the atoms, the roots and the starting focus already
    // set.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool WindowManagerActivation::WindowManagerRunning() const
{
    return !roots_.empty() &&
           !listOn(connection_, roots_.front(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty();
}

bool WindowManagerActivation::HasTheKeyboard(const QWidget &Window) const
{
    const auto focus = owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // internalWinId is 0 for a widget without a native window, and a focus of None is 0 as well.
    // Without the middle test the two would match.
    return focus && Window.internalWinId() && focus->focus == xcb_window_t(Window.internalWinId());
}

quint32 WindowManagerActivation::KeyboardWindow() const
{
    const auto focus = owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // PointerRoot is 1.
    if (!focus || focus->focus <= 1 || std::find(roots_.begin(), roots_.end(), focus->focus) != roots_.end())
        return XCB_NONE;
    return focus->focus;
}

quint32 WindowManagerActivation::ActiveWindow() const
{
    if (roots_.empty()) return XCB_NONE;
    const std::vector<std::uint32_t> named = listOn(connection_, roots_.front(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return named.empty() ? XCB_NONE : named.front();
}

bool WindowManagerActivation::HadTheKeyboard(const QWidget &Window) const
{
    // Compares with the filter's record rather than asking the server, so the answer can lag
    // behind HasTheKeyboard while focus events are still waiting to be processed.
    return Window.internalWinId() && keyboardIn_ == xcb_window_t(Window.internalWinId());
}

bool WindowManagerActivation::Ours(quint32 Window) const
{
    // Every window the program makes, those closed since too, carries its
    // connection's part of the identifiers.
    const xcb_setup_t *setup = xcb_get_setup(connection_);
    // With a base of 0x04000000 and a mask of 0x001fffff, window 0x04000012 reduces to 0x04000000
    // and is ours, while 0x02000012 reduces to 0x02000000 and is not.
    return Window != XCB_NONE && (Window & ~setup->resource_id_mask) == setup->resource_id_base;
}

void WindowManagerActivation::GiveTheKeyboard(QWidget &Window, const QWidget &From) const
{
    const bool managed = WindowManagerRunning();
    if (!managed) Window.raise();
    // X refuses the focus to a window that is not viewable, so Window must be shown before this
    // call. winId, unlike internalWinId, creates the native window if there is none yet.
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, xcb_window_t(Window.winId()), XCB_CURRENT_TIME);
    // Asked by the program itself.
    if (managed) askActive(xcb_window_t(Window.winId()), 1, xcb_window_t(From.internalWinId()));
    xcb_flush(connection_);
}

bool WindowManagerActivation::Viewable(quint32 Window) const
{
    const auto attributes =
        owned(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, Window), nullptr));
    // No attributes come back for a window that has been destroyed, so it counts as not viewable.
    // The viewable state also requires each ancestor to be mapped.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void WindowManagerActivation::GiveTheKeyboardBack(quint32 Window) const
{
    // The window belongs to another program and may have closed or been hidden meanwhile; setting
    // the focus to it would then be an error.
    if (!Viewable(Window)) return;
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, Window, XCB_CURRENT_TIME);
    // As a pager asks for the user: the window manager makes it active
    // whatever it holds of the window that took the keyboard.
    if (WindowManagerRunning()) askActive(Window, 2, XCB_NONE);
    // The requests above only wait in xcb's output buffer; the flush sends them now.
    xcb_flush(connection_);
}

void WindowManagerActivation::askActive(std::uint32_t Window, std::uint32_t Source, std::uint32_t From) const
{
    if (!activeWindowAtom_ || roots_.empty()) return;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    // The event names the window to activate, although it is sent to the root window.
    request.window = Window;
    request.type = activeWindowAtom_;
    request.data.data32[0] = Source;
    request.data.data32[1] = XCB_CURRENT_TIME;
    request.data.data32[2] = From;
    // These two masks deliver the event to clients that selected them on the root window, as a
    // window manager does.
    xcb_send_event(connection_, 0, roots_.front(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
}

void WindowManagerActivation::AfterItHandled(QObject &Context, std::function<void()> Then)
{
    // The test for roots comes first because the two calls after it read roots_.front(). On this
    // path Then runs before the call returns, so callers must be ready for both timings.
    if (roots_.empty() || !WindowManagerRunning() || !answers(requestFrameAtom_)) {
        Then();
        return;
    }
    // One window serves every request. It is input-only and never mapped, and it selects property
    // changes from its creation so that the answer set on it reaches the filter.
    if (!asking_) {
        asking_ = xcb_generate_id(connection_);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, asking_, roots_.front(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    // Callbacks are matched to answers by order alone, so each request sent needs exactly one
    // entry here. The QPointer lets the filter see that Context has been destroyed.
    awaiting_.emplace_back(&Context, std::move(Then));
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = asking_;
    request.type = requestFrameAtom_;
    xcb_send_event(connection_, 0, roots_.front(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection_);
}

bool WindowManagerActivation::answers(std::uint32_t request) const
{
    const std::vector<std::uint32_t> supported = listOn(connection_, roots_.front(), "_NET_SUPPORTED", XCB_ATOM_ATOM);
    return request != XCB_NONE && std::find(supported.begin(), supported.end(), request) != supported.end();
}

QWidget *WindowManagerActivation::TopOf(const std::vector<QWidget *> &Windows) const
{
    if (roots_.empty()) return nullptr;
    std::vector<xcb_window_t> stacking;
    if (WindowManagerRunning()) {
        // The window manager may put client windows inside frames of its own, so the root's
        // children would not show the program's windows; its own list does.
        stacking = listOn(connection_, roots_.front(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    } else if (const auto tree = owned(
                   xcb_query_tree_reply(connection_, xcb_query_tree(connection_, roots_.front()), nullptr))) {
        const xcb_window_t *first = xcb_query_tree_children(tree.get());
        stacking.assign(first, first + xcb_query_tree_children_length(tree.get()));
    }
    // Both lists run from bottom to top, so the search goes backwards: with a stacking of A, B, C
    // and Windows holding A and C, C is returned.
    for (auto named = stacking.rbegin(); named != stacking.rend(); ++named)
        for (QWidget *window : Windows)
            if (window->internalWinId() == *named) return window;
    return nullptr;
}

// Returning true takes the event away from Qt. Only held key events end that way; the rest pass on
// to Qt even when they were acted on here.
bool WindowManagerActivation::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client; clearing it lets those compare equal to the
    // plain event types.
    const std::uint8_t type = event->response_type & 0x7f;
    if (keysHeld_ && (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)) return true;
    if (!activeWindowAtom_) return false;
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
        // Where the keyboard went, in the order the window system said it;
        // a grab's moves and the pointer's window are none of its going.
        const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        if (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB ||
            focus->detail == XCB_NOTIFY_DETAIL_POINTER || focus->detail == XCB_NOTIFY_DETAIL_POINTER_ROOT ||
            focus->detail == XCB_NOTIFY_DETAIL_NONE)
            return false;
        // A FocusOut counts only for the window on record, so one that arrives after another
        // window's FocusIn does not erase the newer entry. The Inferior detail means that the
        // focus went to a window inside this one, which is not leaving it.
        if (type == XCB_FOCUS_IN) {
            keyboardIn_ = focus->event;
            emit keyboardCame(focus->event);
        } else if (focus->event == keyboardIn_ && focus->detail != XCB_NOTIFY_DETAIL_INFERIOR) {
            keyboardIn_ = XCB_NONE;
            emit keyboardLeft();
        }
        return false;
    }
    if (type != XCB_PROPERTY_NOTIFY) return false;
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (asking_ && change->window == asking_ && change->atom == frameAtom_ && !awaiting_.empty()) {
        // The entry is taken off the queue before it runs, so that Then may call AfterItHandled
        // again. It is removed even when its context is gone, or later answers would run the wrong
        // callbacks.
        auto [context, then] = std::move(awaiting_.front());
        awaiting_.pop_front();
        if (context) then();
        return false;
    }
    if (change->atom != activeWindowAtom_ || std::find(roots_.begin(), roots_.end(), change->window) == roots_.end())
        return false;
    // The window named now: a later change is told again.
    const auto value = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, change->window, activeWindowAtom_, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // A property that was deleted or holds no window gives a value shorter than one identifier,
    // which must not be read.
    if (!value || xcb_get_property_value_length(value.get()) < int(sizeof(xcb_window_t))) return false;
    const xcb_window_t active = *static_cast<const xcb_window_t *>(xcb_get_property_value(value.get()));
    if (active != XCB_NONE) emit named(Ours(active), active);
    return false;
}

} // namespace ui
