#pragma once

#include <string>

namespace dde {

enum class ClientStatus {
    Ok,         // the server answered "OK <text>"
    Error,      // the server answered "ERROR <text>", or an unreadable reply
    NoServer,   // no server answers, or it ended the conversation before replying (it stopped)
};

// Executes one macro line on the server of a service and topic and waits for
// its reply; `text` gets the reply's text (after "OK " or "ERROR "). Only a
// server of this user, through a folder of this user, is asked (the first of
// SocketFolders whose socket answers); nothing is made. A conversation still
// open when the wait ends is an Error ("<service> gave no reply").
ClientStatus ExecuteMacro(const std::string &service, const std::string &topic, const std::string &line,
                          std::string &text, int timeoutMs = 120000);

} // namespace dde
