/*
 * Gives the codes of a poll session their texts from fixed tables, where an entry's position is
 * its code. State and message names fall back to the number for a code past the table, the other
 * two texts to an empty string.
 */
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

std::string CommTypeText(int Code)
{
    static const std::array<const char *, 9> texts{
        "Initializing",     "Get Single Prog",     "Get Selected Progs", "Get All Progs",    "Send Single Prog",
        "Send Selected Progs", "Send All Progs", "Get Single Report", "Script"};
    // The lower bound is tested first, so the cast never sees a negative code. Code 9, the value a
    // TPollSession's CommType starts with, gives an empty text.
    return Code >= 0 && Code < int(texts.size()) ? texts[std::size_t(Code)] : "";
}

std::string PollResultText(int Code)
{
    // Entries line up with the names in MpMessageName: 6 and 7 share "User Cancel", and 2 is
    // blank.
    static const std::array<const char *, 11> texts{"Initial",     "Failed",      "",        "Successful",
                                                     "Done",        "Cancelled",   "User Cancel", "User Cancel",
                                                     "Timeout",     "Busy",        "TAPI CLOSED"};
    return Code >= 0 && Code < int(texts.size()) ? texts[std::size_t(Code)] : "";
}
