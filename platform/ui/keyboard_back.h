#pragma once

class QWidget;

namespace ui {

// The window of the clerk's he is back in as Window, a window of his, leaves
// the screen: the window a box belongs to, else the modal window left open
// (the one a modal form was shown over), else the window it was opened from
// (its owner); none where that makes way for the program's own work
// (makeWayForOwnWork: the main window).
QWidget *backFrom(const QWidget &Window);

// From the first call on (the first form or box made), as any window of the
// program's but one of its own work leaves the screen holding the keyboard
// (told by QWindow::visibleChanged, before the window system takes it away):
// a form, a grid's detail, a box, a file chooser, a window of his own beside
// the main window, the window he is back in takes the keyboard while the
// leaving window still stands, so that no window manager hands it first to
// the window it would pick by its own history (a window the work showed
// meanwhile, even one that became the window's own; another program he was
// in before he came back). That window is backFrom, else the window a box
// belonged to; else, back in the main window, the highest standing of the
// windows that make way for the program's own work: the main window, or a
// window of that work standing above it. Without a window manager it takes
// the top too. Where the leaving window does not hold the keyboard (he works
// in another window, or in another program), nothing. Only on the X11
// window system (not the offscreen one of the tests).
void watchTheKeyboardGoingBack();

} // namespace ui
