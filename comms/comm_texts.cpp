/*
 * Looks up the log's wording for a numeric code in fixed tables, with a range check before the
 * table is read.
 */
#include "comms/comm_texts.h"

#include <array>

std::string CommTypeText(int Code)
{
    static const std::array<const char *, 9> texts{
        "Initializing",     "Get Single Prog",     "Get Selected Progs", "Get All Progs",    "Send Single Prog",
        "Send Selected Progs", "Send All Progs", "Get Single Report", "Script"};
    return Code >= 0 && Code < int(texts.size()) ? texts[std::size_t(Code)] : "";
}

std::string PollResultText(int Code)
{
    // An entry's position is its code: 3 gives "Successful", and 6 and 7 share a text.
    static const std::array<const char *, 11> texts{"Initial",     "Failed",      "",        "Successful",
                                                     "Done",        "Cancelled",   "User Cancel", "User Cancel",
                                                     "Timeout",     "Busy",        "TAPI CLOSED"};
    return Code >= 0 && Code < int(texts.size()) ? texts[std::size_t(Code)] : "";
}
