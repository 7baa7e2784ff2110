#pragma once

#include <QChar>
#include <Qt>
#include <functional>

class QAbstractButton;
class QWidget;

// The events the system's forms handle, attached to any widget. Every handler
// runs through ui::guarded, so an exception it raises reaches the
// application's error handler.
namespace ui {

void onClick(QAbstractButton *button, std::function<void()> handler);
void onDblClick(QWidget *widget, std::function<void()> handler);
// Focus arriving from, or leaving to, another control of the same window;
// switching windows or opening a message box is neither. A control that loses
// the focus to no control (freed, hidden or disabled, itself or with a panel
// holding it) is left when the focus next arrives at another control of its
// window, and never once it is freed: freeing a form runs no exit. Focus
// going to a Cancel button of the window (controls.h) leaves nothing until it
// moves on from the button to another control of the window, and a window
// that closes (Cancel, Escape, its close box) leaves nothing at all: a form
// left so checks nothing typed into it.
//
// An exit handler is a check of what the control holds: it refuses by
// opening a box (saying what is wrong, maybe correcting the value). The
// control's exit writes its bound value (onExitWrite), then runs its handlers
// in order and ends at the first that refuses; the focus then goes back to
// the control, unless that handler put it elsewhere.
void onEnter(QWidget *widget, std::function<void()> handler);
void onExit(QWidget *widget, std::function<void()> handler);
// What a bound control writes into its field as it is left (its column's own
// check with it), before the control's exit checks. A write that fails is
// said only when every check lets the value through: one box for one value,
// a form's own limit, narrower than its column's, being the one said.
void onExitWrite(QWidget *widget, std::function<void()> handler);
// Leaves the control entered in Window as the focus moving on to another of
// its controls would, the focus staying where it is: its exit runs. False when
// the exit refused. Every press that accepts what a window holds without
// moving the focus (a button's letter, a form's short-cut) asks this first
// and presses nothing on false, so that the keyboard checks what the mouse
// does; a way out (a Cancel button and its letter, a cancelling short-cut,
// Escape, the close box) does not ask. Left in a window that is not the
// active one (the detail its grid's post leaves the entry of), a refusal's
// box stands over Window, and Window, unless a modal window blocks it, is
// then made the active one, the focus back on the entry, which stays the one
// entered there.
bool leaveEntryInHand(QWidget *window);
// Runs Check, a check of what Window holds that refuses by opening a box and
// answering false, as leaveEntryInHand runs an entry's exit: in a window that
// is not the active one, the box stands over Window, and after a refusal
// Window, unless a modal window blocks it, is made the active one, the focus
// where the check put it.
bool checkInWindow(QWidget *window, const std::function<bool()> &check);
// The control entered in Window and not left (the entry in hand); nil when none.
QWidget *entryInHand(QWidget *window);
// A typed character; setting it to 0 swallows it.
void onKeyPress(QWidget *widget, std::function<void(QChar &key)> handler);
// A key going down or up (Qt key code); setting it to 0 on key-down swallows it.
void onKeyDown(QWidget *widget, std::function<void(int &key, Qt::KeyboardModifiers shift)> handler);
void onKeyUp(QWidget *widget, std::function<void(int &key, Qt::KeyboardModifiers shift)> handler);

// The focus reasons that are no change of control inside a window.
bool isWindowFocusChange(Qt::FocusReason reason);

} // namespace ui
