#pragma once

#include <cstdint>
#include <string>

// The states and messages of a poll session.
enum tMpState : std::uint8_t {
    MpsInitial = 0,
    MpsLogon = 1,
    MpsLoggingOn = 2,
    MpsLoggedOn = 3,
    MpsPolling = 4,
    MpsDone = 5,
    MpsClosed = 6,
    MpsAbort = 7,
};

enum tMpMessage : std::uint8_t {
    MpmInitial = 0,
    MpmFailed = 1,
    MpmPollStart = 2,
    MpmSuccessfull = 3,
    MpmDone = 4,
    MpmCancelled = 5,
    MpmUserCancel = 6,
    MpmUserCancelAll = 7,
    MpmBusyTimeOut = 8,
    MpmTapiBusy = 9,
    MpmTapiClosed = 10,
};

// The identifiers as written ("MpmSuccessfull").
std::string MpStateName(tMpState State);
std::string MpMessageName(tMpMessage Message);

// The communication log's texts of a communication type ("CommType" column)
// and of a session result ("Result" column, by tMpMessage code). A code
// without a text (communication type 9 of the queue's sessions, MpmPollStart)
// gives an empty text.
std::string CommTypeText(int Code);
std::string PollResultText(int Code);
