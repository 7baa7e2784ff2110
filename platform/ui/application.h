#pragma once

#include <QApplication>
#include <exception>
#include <functional>

#include "platform/core/exception.h"

// Exceptions raised by the system's event handlers end at the application's
// error handler, as the system was designed: the handler shows them and the
// program goes on. Qt does not let exceptions cross its event loop, so every
// handler the layer calls runs through guarded().
//
// Every event the application delivers is a handler of its receiver on the
// stack (plat::HandlerRunning): a window is not freed under one of its own.
namespace ui {

using ExceptionHandler = std::function<void(const std::exception &)>;

// Stops a handler, and what it was doing (a post, a move to another row),
// with nothing more said: what raised it has said why already (an entry's
// check refusing, with its box). The error handler passes it over.
class Abort : public plat::Exception {
public:
    Abort() : plat::Exception("Operation aborted") {}
    const char *ClassName() const override { return "EAbort"; }
};

// Installs the application's error handler (an empty one restores the default,
// which shows the message as an error box through plat::dialogs()). No
// handler hears of an Abort.
void setExceptionHandler(ExceptionHandler handler);
void handleException(const std::exception &error);

// Runs fn; an exception it raises goes to the error handler. False when it raised.
bool guarded(const std::function<void()> &fn);
// The same, fn running as a handler of Of (a control's click made by the
// program runs for its control as a real one does).
bool guarded(const QObject *Of, const std::function<void()> &fn);

// The program's application object: an exception that escapes an event
// handler goes to the error handler instead of ending the program. A mouse
// press or a turn of the wheel whose move of the focus opened a box (a
// control's exit check refusing) presses or turns nothing, as the box had the
// mouse while the user let go;
// a button's letter leaves the control in hand first, and presses nothing
// when that refused (events.h leaveEntryInHand).
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace ui
