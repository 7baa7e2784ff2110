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
// the focus to no control (freed, hidden or disabled, itself or with its
// window) is left when the focus next arrives at another control of its
// window, and never once it is freed: freeing a form runs no exit. Focus
// going to a Cancel button of the window (controls.h) leaves nothing until it
// moves on from the button to another control of the window, and nothing at
// all when the window closes first: a form left by its Cancel checks nothing
// typed into it.
void onEnter(QWidget *widget, std::function<void()> handler);
void onExit(QWidget *widget, std::function<void()> handler);
// A typed character; setting it to 0 swallows it.
void onKeyPress(QWidget *widget, std::function<void(QChar &key)> handler);
// A key going down or up (Qt key code); setting it to 0 on key-down swallows it.
void onKeyDown(QWidget *widget, std::function<void(int &key, Qt::KeyboardModifiers shift)> handler);
void onKeyUp(QWidget *widget, std::function<void(int &key, Qt::KeyboardModifiers shift)> handler);

// The focus reasons that are no change of control inside a window.
bool isWindowFocusChange(Qt::FocusReason reason);

} // namespace ui
