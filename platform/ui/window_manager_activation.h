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

    // Window, a window of the window system's, is one the program made (one
    // closed since too).
    bool Ours(quint32 Window) const;
    // Window is on the screen (mapped, with every window it stands in).
    bool Viewable(quint32 Window) const;
    // The window system gives what the user types to Window now.
    bool HasTheKeyboard(const QWidget &Window) const;
    // The window it gives it to now, whosever it is; none where it gives it
    // to no window, to the root window, or to the one under the pointer.
    quint32 KeyboardWindow() const;
    // The window the window manager names active now (the root window's
    // _NET_ACTIVE_WINDOW), whosever it is; none where it names none, or no
    // window manager runs.
    quint32 ActiveWindow() const;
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
    // Gives the keyboard back to Window, another program's window the user
    // works in, which a window of the program's took: the window system gives
    // his keys to it again, and a window manager is asked, as a pager asks for
    // the user, to make it active (one that keeps its own word of the window
    // active would otherwise count the program's window active). Nothing
    // where that window is gone.
    void GiveTheKeyboardBack(quint32 Window) const;
    // While held, what the user types reaches no window of the program's: the
    // window system's key events are dropped as they come, before any window,
    // short-cut or button sees them.
    void HoldKeys(bool Held) { keysHeld_ = Held; }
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
    // The window manager named Window active: one of the program's own
    // (Ours; one closed since too, as a name read late) or another
    // program's. Naming none is not told.
    void named(bool ours, quint32 window);
    // The window system gave the keyboard to Window, one of the program's;
    // took it from the program's window that had it (to another of its
    // windows, which it then names, or out of the program).
    void keyboardCame(quint32 window);
    void keyboardLeft();

private:
    explicit WindowManagerActivation(xcb_connection_t *connection);

    // The window manager answers Request (it names it among those it
    // supports): AfterItHandled asks it the frame it would give a window,
    // which it sets on that window as it handles the request.
    bool answers(std::uint32_t request) const;
    // Asks the window manager to make Window active, for Source (1 the
    // program, 2 the user through a pager), in place of From.
    void askActive(std::uint32_t Window, std::uint32_t Source, std::uint32_t From) const;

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
    bool keysHeld_ = false;
};

} // namespace ui
