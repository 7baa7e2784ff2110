#include "comms/session_types.h"

#include <array>

std::string MpStateName(tMpState State)
{
    static const std::array<const char *, 8> names = {"MpsInitial", "MpsLogon", "MpsLoggingOn", "MpsLoggedOn",
                                                      "MpsPolling", "MpsDone",  "MpsClosed",    "MpsAbort"};
    return State < names.size() ? names[State] : std::to_string(int(State));
}

std::string MpMessageName(tMpMessage Message)
{
    static const std::array<const char *, 11> names = {
        "MpmInitial",    "MpmFailed",        "MpmPollStart",     "MpmSuccessfull", "MpmDone",       "MpmCancelled",
        "MpmUserCancel", "MpmUserCancelAll", "MpmBusyTimeOut", "MpmTapiBusy",    "MpmTapiClosed"};
    return Message < names.size() ? names[Message] : std::to_string(int(Message));
}
