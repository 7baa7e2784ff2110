#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace ui {

// Keeps a box (a message, an input box, a file chooser) above every window of
// the program for as long as its loop runs, and the activation with it. The
// box stands over the window it belongs to. When that window goes (closed or
// freed) or another window of the program opens while the box is open (the
// Schedule window a prompt's count starts as the prompt closes), the box
// stands over the window that stands now (the last opened, else the nearest
// window the one it belonged to was shown over) and is raised and made active
// again once the window system shows that window. A window manager keeps a box
// above the window it stands over and gives that window the activation as the
// box closes; the raise and the activation do it without one. A modal window
// opened over the box (another box, a modal form) goes above it.
class BoxOnTop : public QObject {
public:
    BoxOnTop(QWidget &box, QWidget *owner);
    ~BoxOnTop() override;
    BoxOnTop(const BoxOnTop &) = delete;
    BoxOnTop &operator=(const BoxOnTop &) = delete;

    // Window is a box kept on top now.
    static bool Holds(const QWidget *window);
    // The window the box stands over now.
    QWidget *Over() const { return over_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A window of the program shown while the box is open that goes under it.
    bool opensUnder(const QWidget &window) const;
    // The window the box stands over now; none when none of those it stood
    // over is shown.
    QWidget *standing() const;
    // Stands over the window that stands now, and takes the top and the
    // activation once the window system shows that window.
    void restack();

    QWidget &box_;
    QPointer<QWidget> owner_;
    // The windows opened under the box, in order.
    std::vector<QPointer<QWidget>> opened_;
    // The window the box stands over; it took the top over it.
    QPointer<QWidget> over_;
    bool onTop_ = true;
};

} // namespace ui
