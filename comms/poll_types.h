#pragma once

#include <cstdint>
#include <string>

// The states and messages of the block protocol; their names appear in the
// port trace.
enum PollState : std::uint8_t {
    PollInit,
    PollSntSelct,
    PollSntIdEnq,
    PollSendCmnd,
    PollSntCmnd,
    PollNextBlk,
    PollSndFrstBlk,
    PollSndNxtBlk,
    PollGetStatus,
    PollClearing,
    PollCnsldt,
    PollGood,
    PollDone,
    PollCanceled,
    PollFailed,
};

enum PollMsg : std::uint8_t {
    InitMsg,
    GotBlock,
    GotStat,
    GotErr,
    GotEnq,
    GotEot,
    BadCrc,
    CommErr,
    GotAck,
    GotAck0,
    GotAck1,
    GotNak,
    TimeOut,
    SentNak,
    DoneMsg,
};

std::string PollStateName(PollState State);
std::string PollMsgName(PollMsg Msg);
