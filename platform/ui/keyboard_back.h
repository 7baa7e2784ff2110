#pragma once

class QWidget;

namespace ui {

// The window of the clerk's he is back in as Window, a window of his, leaves
// the screen: the window a box belongs to, else the modal window left open
// (the one a modal form was shown over), else the window it was opened from
// (its owner); none where that makes way for the program's own work
// (makeWayForOwnWork: the main window).
QWidget *backFrom(const QWidget &Window);

// Whether the program's own work holds the keyboard: a window of that work
// came forward with it (Form::Show, Form::BringForward) while the clerk was in
// another program, and he has not been in a window of his since (where that
// window closed, the window manager may give the keyboard to another window
// of the work: the clerk did not go there either). While it does, he is still
// in that other program. A window of the work coming forward while the
// program holds the keyboard (a poll asking, its store showing its progress,
// with the poll's window active once his last window closed) changes nothing.
bool ownWorkHoldsTheKeyboard();
// Window, a window of the program's, comes forward with the keyboard: called
// before it asks the window system for it.
void comesForwardWithTheKeyboard(const QWidget &Window);

// From the first call on (the first form or box made), as any window of the
// program's leaves the screen holding the keyboard (told by
// QWindow::visibleChanged, before the window system takes it away), the
// window the clerk is back in takes the keyboard while the leaving window
// still stands, so that no window manager hands it first to the window it
// would pick by its own history (a window the work showed meanwhile, even one
// that became the window's own; another program he was in before he came
// back). That window is backFrom, else the window a box belonged to; else the
// window he sees himself in: the highest standing of the program's windows,
// the main window or a window of the work standing above it where none of his
// is left open. Without a window manager it takes the top too. So the
// program keeps the keyboard from the moment he is back in it (a click on a
// window of his, or the window manager's switch to one) until he leaves it
// again, also as a window of its own work leaves. Only where that work holds
// the keyboard (ownWorkHoldsTheKeyboard: he is still in another program) does
// a window of it leave as it came, the window manager giving the keyboard
// back where he was. Where the leaving window does not hold the keyboard (he
// works in another window, or in another program), nothing. Only on the X11
// window system (not the offscreen one of the tests).
void watchTheKeyboardGoingBack();

} // namespace ui
