#pragma once

#include <string>
#include <vector>

class QWidget;

namespace testsupport {

// What keeps a window from being read on this machine's fonts: each visible
// label, button, check box, radio button, header section (in the bold font
// the current column's title takes), read-only edit, cell of a data grid
// (ui::DBGrid) or of a grid of texts that takes no edits, or item of a
// drop-down list whose text needs more width than the control gives it (with
// the font the control draws in), and a window larger than 1004 x 700, what a 1024 x 768
// screen shows whole with a window frame (a window with more controls
// scrolls within that). One line per fault, naming the control (objectName)
// and the widths; empty when the window fits. Window is laid out (shown) first.
std::vector<std::string> FormFitFaults(QWidget &Window);

} // namespace testsupport
