/*
 * Keeps a top-level window, frame included, inside its screen's available area: the size is cut
 * first, then the position is clamped, both worked out on one frame rectangle.
 */
#include "platform/ui/screen_fit.h"

#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

QRect FrameWithRoom(const QWidget &Window)
{
    const QRect frame = Window.frameGeometry();
    if (frame != Window.geometry())
        return frame;
    // A window manager puts the frame where the window was asked to go.
    return {frame.topLeft(), frame.size().grownBy(kAssumedFrame)};
}

void FitOnScreen(QWidget &Window, bool Centre)
{
    const QScreen *screen = Window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = FrameWithRoom(Window);
    const QSize margins = frame.size() - Window.size();
    const QSize room = area.size() - margins;
    if (Window.width() > room.width() || Window.height() > room.height()) {
        Window.resize(Window.size().boundedTo(room));
        frame.setSize(Window.size() + margins);
    }
    if (Centre)
        frame.moveCenter(area.center());
    // QRect's right() is left + width - 1, hence the + 1: in an area from 0 to 1919 a frame 800
    // wide stops at 1120. The outer max lets the left edge win when the frame is still too wide.
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    // A window's position is its frame's.
    Window.move(frame.topLeft());
}

} // namespace ui
