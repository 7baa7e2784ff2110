#pragma once

#include <cstdint>
#include <exception>
#include <functional>

// Tasks: the work of a session (its steps, the link's events, the timers and
// buttons of its window) runs on a stack of its own. A wait of a task that
// processes messages (SleepProcessing, ProcessMessages) does not run the
// event loop inside the task: it puts the task aside and returns to the loop
// that was running, which resumes the task once the wait is over. A window
// the clerk opens meanwhile runs its loop on the program's own stack, never
// on top of a task, so the task goes on under it at its own pace, resumed by
// whichever loop runs (the main window's, a box's, a form's).
//
// A loop a task runs itself (a question it puts to the clerk) is the task's
// own: a wait inside a handler of that loop processes messages as it always
// has, and the task goes on once its question is answered.
namespace plat {

// What a task does with an exception that escaped its body (its work's
// guard: a session's work ends failed with the reason in its log). It must
// not throw.
using TaskFailed = std::function<void(const std::exception &Error)>;

// Runs Body as a task: at once, up to its first wait, then on from each wait
// as the event loop resumes it. Inside a task Body simply runs as part of it.
// Nothing escapes Body: an exception that would is handed to Failed (one not
// of std::exception as "Unknown error"), and the program goes on.
void RunTask(std::function<void()> Body, TaskFailed Failed);

// Whether the code running now is a task's own (not a loop's handler nested
// inside it): its waits put it aside.
bool InTask();

// Puts the running task aside until Ms milliseconds of the clock (scaled as
// every wait) have passed; 0: until the loop has delivered what waits now.
// Only where InTask holds.
void WaitInTask(std::int64_t Ms);

// How many tasks are put aside now, waiting to be resumed.
int SuspendedTasks();

// Runs the event loop until no task is put aside: what the work left half
// done (a session's step, a store) goes on to its end before what it uses is
// freed, as it did when its waits ran loops of their own. The caller has
// seen to it that nothing starts new work meanwhile (the program closing).
void DrainTasks();

} // namespace plat
