#pragma once

namespace shell {

// Ends the application's event loop normally when the process gets SIGTERM or
// SIGINT, so that a session manager or a terminal stops tillhost cleanly.
void QuitOnTerminationSignals();

} // namespace shell
