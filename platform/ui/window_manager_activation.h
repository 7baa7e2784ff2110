#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <vector>

struct xcb_connection_t;
class QWidget;

namespace ui {

// Which window the desktop's window manager makes active, as it changes, for
// telling the user's going to another program from the steps the window
// system takes among the program's own windows: the window manager names the
// active window (the root window's _NET_ACTIVE_WINDOW) when the user picks one.
class WindowManagerActivation : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The program's one watch; null where no window manager can be asked
    // (a window system other than X11, the offscreen one of the tests).
    static WindowManagerActivation *instance();

    // A window manager runs on the display: it names itself on the root
    // window. Without one nothing moves the activation but the program.
    bool WindowManagerRunning() const;

    // The window system gives what the user types to Window now.
    bool HasTheKeyboard(const QWidget &Window) const;
    // Window, shown, takes the keyboard from From, a window of the program's
    // about to leave the screen: under a window manager it is also asked, as
    // by the program itself, to make Window active, since one that keeps its
    // own word of the window active (icewm) would otherwise move the keyboard
    // on to the window it picks as From goes; without one Window is raised.
    void GiveTheKeyboard(QWidget &Window, const QWidget &From) const;
    // The window of the program's the window manager names active, by its
    // last word the program has taken in; none where it names another
    // program's window or none.
    QWidget *NamedActive() const;
    // The one of Windows the window system stacks highest now: as the window
    // manager names the stacking, or without one as the root window's
    // children stand; none where it stacks none of them.
    QWidget *TopOf(const std::vector<QWidget *> &Windows) const;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The window manager named an active window: one of the program's own
    // (Ours; one closed since too, as a name read late) or another
    // program's. Naming none is not told.
    void named(bool ours);

private:
    explicit WindowManagerActivation(xcb_connection_t *connection);

    // The window the window manager names active on Root now (none: none).
    std::uint32_t activeOn(std::uint32_t root) const;

    xcb_connection_t *connection_;
    std::uint32_t activeWindowAtom_ = 0;
    std::vector<std::uint32_t> roots_;
    // The window it named active last.
    std::uint32_t namedActive_ = 0;
};

} // namespace ui
