#pragma once

#include <QMargins>

class QRect;
class QWidget;

namespace ui {

// What a window manager's frame takes around a window whose frame is not
// known yet (before it was mapped, or on a window system without frames):
// a title bar and thin borders.
constexpr QMargins kAssumedFrame{8, 30, 8, 8};

// The frame of a top-level window as it stands or, while the window system
// has put none around it, the one kAssumedFrame would make at its place.
QRect FrameWithRoom(const QWidget &Window);

// Places a top-level window within its screen's available area, frame
// included: a window larger than the area shrinks as far as its layout lets
// it (its scroll areas take the rest), and it moves only as far as it must to
// be inside, or to the area's centre when Centre.
void FitOnScreen(QWidget &Window, bool Centre);

} // namespace ui
