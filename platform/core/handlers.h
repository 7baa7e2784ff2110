#pragma once

#include <QObject>

// The handlers on the stack, each known by the object it runs for. The
// application marks every event it delivers with its receiver; code that
// runs for an object outside an event of it (a click the program makes, a
// window's logic answering its view) marks itself with a HandlerScope.
//
// A handler may open a box, a file chooser or a wait that processes
// messages; while it does, the work behind the window can end. Whatever
// frees an object by itself asks HandlerRunning first, or leaves the freeing
// to DeleteLaterWhenIdle: an object freed under its own handler pulls the
// window, and whatever the handler holds of it, from under that handler.
namespace plat {

class HandlerScope {
public:
    explicit HandlerScope(const QObject *Object);
    ~HandlerScope();
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;
};

// True while a handler of Object, or of an object it owns (its children and
// theirs: the controls of a window, a box or a form it parents), is on the
// stack.
bool HandlerRunning(const QObject *Object);

// True when the handler running now (the innermost on the stack) is one of
// Object's or of an object it owns: the user acting in a window (a click, a
// key), not the work of a timer or a port going on inside the window's loop.
bool HandlerRunningNow(const QObject *Object);

// Object->deleteLater() once no handler of Object runs: now when none does,
// otherwise as the last of them returns.
void DeleteLaterWhenIdle(QObject *Object);

} // namespace plat
