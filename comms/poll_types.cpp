/*
 * Turns the block protocol's enum values into text by using the value as a table index, so each
 * table must keep the order of its enum.
 */
#include "comms/poll_types.h"

#include <array>

std::string PollStateName(PollState State)
{
    static const std::array<const char *, 15> names = {
        "PollInit",    "PollSntSelct",  "PollSntIdEnq", "PollSendCmnd", "PollSntCmnd",
        "PollNextBlk", "PollSndFrstBlk", "PollSndNxtBlk", "PollGetStatus", "PollClearing",
        "PollCnsldt",  "PollGood",      "PollDone",     "PollCanceled", "PollFailed"};
    // PollFailed, the last state, is 14, so a value of 15 comes back as "15".
    return State < names.size() ? names[State] : std::to_string(int(State));
}

std::string PollMsgName(PollMsg Msg)
{
    static const std::array<const char *, 15> names = {
        "InitMsg", "GotBlock", "GotStat", "GotErr", "GotEnq",  "GotEot",  "BadCrc", "CommErr",
        "GotAck",  "GotAck0",  "GotAck1", "GotNak", "TimeOut", "SentNak", "DoneMsg"};
    return Msg < names.size() ? names[Msg] : std::to_string(int(Msg));
}
