#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace ui {

// Keeps a box (a message, an input box, a file chooser) above every window of
// the program for as long as its loop runs, and the activation with it. The
// box belongs to the window it was shown over and stands over it while that
// window is open, also when another window of the program opens meanwhile
// (the program's own work showing a poll's window): the box is raised above
// that window, and made active again, once the window system shows it. When
// the window the box belongs to goes (closed or freed), the box stands over
// the window that stands now (the last opened, else the nearest window the
// one it belonged to was shown over) and belongs to it. A window manager
// keeps a box above the window it stands over; the raise does it without
// one. As the box closes holding the keyboard, the window it belongs to takes
// the keyboard, whatever window manager runs (without one, the top too:
// keyboard_back.h). A modal window opened over the box (another box, a modal
// form) goes above it.
class BoxOnTop : public QObject {
public:
    BoxOnTop(QWidget &box, QWidget *owner);
    ~BoxOnTop() override;
    BoxOnTop(const BoxOnTop &) = delete;
    BoxOnTop &operator=(const BoxOnTop &) = delete;

    // Window is a box kept on top now.
    static bool Holds(const QWidget *window);
    // The window Box, a box kept on top now, belongs to now and stands over;
    // none for any other window.
    static QWidget *WindowOf(const QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A window of the program shown while the box is open that goes under it.
    bool opensUnder(const QWidget &window) const;
    // The window the box belongs to now; none when none of those it stood
    // over is shown.
    QWidget *standing() const;
    // Stands over the window that stands now, and takes the top and the
    // activation once the window system shows that window and every window
    // opened under the box.
    void restack();

    QWidget &box_;
    QPointer<QWidget> owner_;
    // The windows opened under the box, in order.
    std::vector<QPointer<QWidget>> opened_;
    // The window the box belongs to and stands over, and the one the window
    // system was last told it stands over.
    QPointer<QWidget> over_;
    QPointer<QWidget> toldOver_;
    // It took the top over the windows shown.
    bool onTop_ = true;
};

} // namespace ui
