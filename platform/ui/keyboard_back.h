#pragma once

#include <functional>

class QObject;
class QWidget;

namespace ui {

// Where the clerk's keyboard is, and the one rule on what a window of the
// program's may do with it. Every showing of a window (Form::Show), every
// bringing forward (Form::BringForward), every box and modal window (the
// Dialogs service, Form::ShowModal, the program's few dialogs of Qt's own)
// asks keyboardFor, and every activation goes through takeTheKeyboard.

// Whether the clerk works in another program: the window manager (without
// one, the window system) gave his keyboard to another program's window, and
// he has not come back to a window of the program's since, by a click on one
// or by the window manager's switch to one, a window of the program's own
// work too. The window manager giving a window the program showed meanwhile
// the keyboard as it maps it (showQuietly) is not his coming back: the
// keyboard goes back to the window he was in, and no key he types in that
// moment reaches a window of the program's. Never on a window system other
// than X11 (the offscreen one of the tests).
bool clerkAway();

// What a window the program shows or brings forward now may do with the
// clerk's keyboard, by where he works:
// - in another program (clerkAway), none takes it. A modeless window shows
//   quietly (Quietly): it asks the window manager for no keyboard, nothing
//   asks it activation, and nothing of his comes up with it. A modal window
//   (a box, a modal form), which Qt activates as it maps it, and any window
//   shown while a box of his is left open, which would hand the keyboard the
//   window manager gives it on to that box, wait until he is back
//   (WhenHeIsBack); but where the program shows no window he could come back
//   to (its start, its close), a box is all he sees of it and shows at once
//   (Takes);
// - in a window of his in the program (a modal form, a box, a window of his
//   own; a modal form open over a window that makes way for the program's
//   own work, makeWayForOwnWork), a modeless window the program's own work
//   shows or brings forward takes nothing from it (Beside): it shows quietly
//   beside that window, which keeps the keyboard and the top;
// - else (the main window, a window of that work, nothing of his open; a
//   window handling his click or key; a box shown), it comes forward with the
//   keyboard (Takes).
struct Keyboard {
    enum Rule { Takes, Beside, Quietly, WhenHeIsBack };
    Rule rule;
    // Beside: the window of his that keeps the keyboard and the top, and the
    // window his keys went to before (that window, or a window of the
    // program's own work he went to while a modal window is open).
    QWidget *his = nullptr;
    QWidget *typedIn = nullptr;
};
Keyboard keyboardFor(const QWidget &Window, bool Modal);

// Shows Window without asking for the keyboard, beside TypedIn, the window
// of the clerk's he types in, or, with none, beside another program's window
// he works in. A window manager that gives the window the keyboard all the
// same as it maps it (icewm) takes none of his going there: TypedIn stays the
// window he works in until that moment is over, and where he works in another
// program his keyboard goes back there.
void showQuietly(QWidget &Window, QWidget *TypedIn);
// Window takes the keyboard, and the top with Raise, unless the clerk works
// in another program.
void takeTheKeyboard(QWidget &Window, bool Raise);
// Lets events through while a modal window shown now would wait for the
// clerk (keyboardFor), until he is back and a window of the program's has the
// keyboard, or none is left he could come back to: false where the program closes meanwhile, or where Wanted, asked
// after each event, says the window is no longer wanted (closed by the work
// that opened it); the modal window is then not shown.
bool waitForTheClerk(const std::function<bool()> &Wanted = {});
// Runs Then, while Context lives, once the clerk is back in the program, in
// the order asked.
void whenTheClerkIsBack(QObject &Context, std::function<void()> Then);

// Window belongs to Owner: Owner, or a window it owns, is its owner.
bool ownedBy(const QWidget &Window, const QWidget &Owner);

// The window of the clerk's he is back in as Window, a window of his, leaves
// the screen: the window a box belongs to, else the modal window left open
// (the one a modal form was shown over), else the window it was opened from
// (its owner); none where that makes way for the program's own work
// (makeWayForOwnWork: the main window).
QWidget *backFrom(const QWidget &Window);

// From the first call on (the first form or box made), follows where the
// clerk's keyboard is (clerkAway), and, as any window of the program's leaves
// the screen holding the keyboard (told by QWindow::visibleChanged, before
// the window system takes it away), gives the keyboard where he is while the
// leaving window still stands, so that no window manager hands it first to
// the window it would pick by its own history (a window the work showed
// meanwhile, even one that became the window's own; another program he was
// in before he came back): the window he is back in, backFrom, else the
// window a box belonged to; else the window he sees himself in: the highest
// standing of the program's windows, the main window or a window of the work
// standing above it where none of his is left open. Without a window manager
// it takes the top too. So the program keeps the keyboard from the moment he
// is back in it until he leaves it again. Where he works in another program
// (a window shown quietly, given the keyboard as it mapped, leaving), the
// keyboard goes back there. Only on the X11 window system.
void watchTheKeyboardGoingBack();

} // namespace ui
