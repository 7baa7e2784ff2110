#include "platform/ui/box_on_top.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/ui/keyboard_back.h"

namespace ui {
namespace {

std::vector<const BoxOnTop *> &boxesOnTop()
{
    static std::vector<const BoxOnTop *> boxes;
    return boxes;
}

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// The window the window system groups the program's windows under (their
// client leader), which a box over none of them stands over, as Qt shows a
// box with no owner; the root window where there is none.
xcb_window_t groupOf(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t leaderAtom = atomNamed(connection, "WM_CLIENT_LEADER");
    xcb_get_property_reply_t *value = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, leaderAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t leader = XCB_NONE;
    if (value && xcb_get_property_value_length(value) >= int(sizeof(xcb_window_t)))
        leader = *static_cast<const xcb_window_t *>(xcb_get_property_value(value));
    std::free(value);
    return leader != XCB_NONE ? leader : xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The box stands over Over (none: over the program's windows as a group).
// Qt tells the window manager whom a window stands over only as it shows the
// window; a box shown already is told here.
void standOver(QWidget &box, QWidget *over)
{
    QWindow *window = box.windowHandle();
    if (!window) return;
    window->setTransientParent(over ? over->windowHandle() : nullptr);
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // The windows are the window system's own only on X11, not offscreen.
    if (!connection || QGuiApplication::platformName() != QLatin1String("xcb") || !window->handle()) return;
    const xcb_window_t boxWindow = xcb_window_t(box.winId());
    const xcb_window_t overWindow = over ? xcb_window_t(over->winId()) : groupOf(connection, boxWindow);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, boxWindow, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &overWindow);
    xcb_flush(connection);
}

bool shownByTheWindowSystem(const QWidget *window)
{
    return window->windowHandle() && window->windowHandle()->isExposed();
}

bool within(const QWidget &window, const QWidget &box)
{
    for (const QWidget *w = &window; w; w = w->parentWidget())
        if (w == &box) return true;
    return false;
}

} // namespace

BoxOnTop::BoxOnTop(QWidget &box, QWidget *owner) : box_(box), owner_(owner), over_(owner), toldOver_(owner)
{
    watchTheKeyboardGoingBack();
    boxesOnTop().push_back(this);
    qApp->installEventFilter(this);
}

BoxOnTop::~BoxOnTop()
{
    qApp->removeEventFilter(this);
    std::vector<const BoxOnTop *> &boxes = boxesOnTop();
    boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
}

bool BoxOnTop::Holds(const QWidget *window)
{
    const std::vector<const BoxOnTop *> &boxes = boxesOnTop();
    return std::any_of(boxes.begin(), boxes.end(), [window](const BoxOnTop *kept) { return &kept->box_ == window; });
}

QWidget *BoxOnTop::WindowOf(const QWidget *box)
{
    for (const BoxOnTop *kept : boxesOnTop())
        if (&kept->box_ == box) return kept->over_;
    return nullptr;
}

bool BoxOnTop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched->isWidgetType() && opensUnder(*static_cast<QWidget *>(watched))) {
            opened_.emplace_back(static_cast<QWidget *>(watched));
            onTop_ = false;
            restack();
        }
        break;
    case QEvent::Hide:
        // Also as the window is freed.
        if (watched == over_) restack();
        break;
    case QEvent::Expose:
        if (!onTop_) restack();
        break;
    default:
        break;
    }
    return false;
}

bool BoxOnTop::opensUnder(const QWidget &window) const
{
    if (!window.isWindow() || within(window, box_) || window.isModal() ||
        QApplication::activeModalWidget() != &box_)
        return false;
    const Qt::WindowType type = window.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

QWidget *BoxOnTop::standing() const
{
    if (owner_ && owner_->isVisible()) return owner_;
    for (auto opened = opened_.rbegin(); opened != opened_.rend(); ++opened)
        if (*opened && (*opened)->isVisible()) return *opened;
    for (QWidget *window = owner_; window; window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        if (window->isVisible()) return window;
    return nullptr;
}

void BoxOnTop::restack()
{
    QWidget *now = standing();
    if (now != over_ || !now) {
        over_ = now;
        onTop_ = false;
    }
    if (onTop_ || !box_.isVisible() || (now && !shownByTheWindowSystem(now))) return;
    for (const QPointer<QWidget> &opened : opened_)
        if (opened && opened->isVisible() && !shownByTheWindowSystem(opened)) return;
    // The clerk is in another program: nothing comes up over it; the box
    // takes the top once a window of the program is shown to him again.
    if (clerkAway()) return;
    onTop_ = true;
    if (now != toldOver_ || !now) {
        toldOver_ = now;
        standOver(box_, now);
    }
    // Asked of the window system also where the program still counts the box
    // active: a window manager may have given a window shown meanwhile the
    // keyboard as it mapped it. As the box closes, the window it belongs to
    // takes the keyboard (keyboard_back.h), whatever window had it before.
    box_.raise();
    box_.windowHandle()->requestActivate();
}

} // namespace ui
