#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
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
    // It gives it to a window of the program's now, not another program's.
    bool KeyboardInTheProgram() const;
    // It gave it to Window by its last word the program has taken in: in
    // AfterItHandled's Then, as the window manager answered, whatever came
    // after.
    bool HadTheKeyboard(const QWidget &Window) const;
    // Window, shown, takes the keyboard from From, a window of the program's
    // about to leave the screen: under a window manager it is also asked, as
    // by the program itself, to make Window active, since one that keeps its
    // own word of the window active (icewm) would otherwise move the keyboard
    // on to the window it picks as From goes; without one Window is raised.
    void GiveTheKeyboard(QWidget &Window, const QWidget &From) const;
    // Runs Then, while Context lives, once the window manager has handled
    // every request the program made before the call (a window it maps, the
    // keyboard it gives that window as it maps it): it answers a request of
    // the program's made after them, in turn, and Then runs as the program
    // takes in the answer, before what came after it. At once where no window
    // manager runs or it answers no such request.
    void AfterItHandled(QObject &Context, std::function<void()> Then);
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

    // The window manager answers Request (it names it among those it
    // supports): AfterItHandled asks it the frame it would give a window,
    // which it sets on that window as it handles the request.
    bool answers(std::uint32_t request) const;

    xcb_connection_t *connection_;
    std::uint32_t activeWindowAtom_ = 0;
    std::vector<std::uint32_t> roots_;
    // A window never shown, whose frame the program asks of the window
    // manager (none until first asked), and what runs as each answer comes.
    std::uint32_t asking_ = 0;
    std::uint32_t requestFrameAtom_ = 0;
    std::uint32_t frameAtom_ = 0;
    std::deque<std::pair<QPointer<QObject>, std::function<void()>>> awaiting_;
    // The window the window system gave the keyboard to, by its last word
    // the program has taken in; none where it is in no window of the
    // program's.
    std::uint32_t keyboardIn_ = 0;
};

} // namespace ui
