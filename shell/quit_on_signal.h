#pragma once

namespace shell {

// Ends tillhost cleanly when the process gets SIGTERM, SIGINT or SIGHUP (its
// terminal closed), at any moment, so that a session manager or a terminal
// can always stop it, its socket removed and its files closed: the
// event loop ends, and a modal box or dialog open at that moment (also one
// shown before the event loop runs, during start-up) closes as if cancelled.
// Work in hand (a store, a send) finishes or rolls back as a whole first,
// since the signal is acted on between events only.
void QuitOnTerminationSignals();

// Ends the event loop as a termination signal does, whatever other window
// is open or hidden: the modal boxes and dialogs open now close as if
// cancelled, and the loop ends once the work in hand has returned to it.
// From now on plat::Application::Terminated() holds: a handler that
// processes messages (a delete by transactions, a listing) starts nothing
// further at its next pause. The main window's close calls it: closing the
// main window ends tillhost.
void QuitMessageLoop();

// Whether a termination signal arrived, from the moment its handler ran (no
// event needs to be processed first): start-up does not go on to the main
// window then, and the work of start-up stops early.
bool TerminationRequested();

// Takes back a termination signal that has been acted on, for a process that
// starts the program again after its loop ended (a test program runs case
// after case): TerminationRequested no longer holds, and the next loop runs.
// The handlers stay in place.
void ForgetTerminationSignal();

// Runs the application's event loop until it ends, and returns its status. A
// termination signal that came during start-up, while a box shown before the
// loop was open, ends the program as one in the loop does: the loop does not
// run, and the status is the loop's on such a signal (0).
int RunMessageLoop();

} // namespace shell
