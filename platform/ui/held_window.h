#pragma once

#include <QPointer>
#include <utility>

class QWidget;

namespace ui {

// Takes a window the program showed for a work of its own off the screen
// and frees it once no handler of it, or of a box or window it owns, is on
// the stack (plat::DeleteLaterWhenIdle): a box shown over it keeps it until
// the box is answered, whatever the work did meanwhile.
void LetWindowGo(QWidget *Window);

// The holder of a window shown while a work goes on and taken away as it
// ends (the "Save Progress" window of a store or a receive, a wait window),
// whoever holds the holder: a member of a link freed when its transfer ends,
// a local of a handler, a holder of the data side's. It makes the window and,
// as it goes itself, lets the window go (LetWindowGo), never freeing it at
// once: the work's end may come from an event that a box's loop delivers
// while that box, shown over the window, is open.
template <class T>
class HeldWindow {
public:
    template <class... Args>
    explicit HeldWindow(Args &&...A) : window_(new T(std::forward<Args>(A)...))
    {
    }
    ~HeldWindow() { LetWindowGo(window_); }
    HeldWindow(const HeldWindow &) = delete;
    HeldWindow &operator=(const HeldWindow &) = delete;

    T *operator->() const { return window_; }
    T &operator*() const { return *window_; }

private:
    // Null once something else freed it (its owner window).
    QPointer<T> window_;
};

} // namespace ui
