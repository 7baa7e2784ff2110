#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comms/progress_log.h"

namespace {

// The reason a waiting event shows for its last try: the line the failure
// ends on, without the failure mark the link appends to it, wherever the
// mark stands, and never a text's own last letter.
TEST(ProgressLog, TheLastFailureIsTheLastLineWithoutItsFailureMark)
{
    const struct {
        const char *name;
        std::function<void(TProgressLog &)> write;
        std::string reason;
    } cases[] = {
        {"a port that would not open",
         [](TProgressLog &l) {
             l.AddLine("Initiating Communications");
             l.AddLine("COM6 (/dev/ttyUSB0) could not be opened: No such file or directory");
         },
         "COM6 (/dev/ttyUSB0) could not be opened: No such file or directory"},
        {"the mark appended to the reason",
         [](TProgressLog &l) {
             l.AddLine("Reading Report Financial", true);
             l.AddLine("Too many bad answers to the request");
             l.Append("F");
         },
         "Too many bad answers to the request"},
        {"the mark on a line of its own after a reason of two lines",
         [](TProgressLog &l) {
             l.AddLine("Saving Report to Database, ");
             l.AddLine("Table does not exist.\r\nFile: C:\\Data\\AllPolls.DB\r\n", true);
             l.Append("F");
         },
         "Table does not exist.\r\nFile: C:\\Data\\AllPolls.DB"},
        {"a text ending in F, no mark",
         [](TProgressLog &l) { l.AddLine("Could not write the PDF"); },
         "Could not write the PDF"},
        {"nothing but the mark", [](TProgressLog &l) { l.Append("F"); }, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TProgressLog log;
        c.write(log);
        EXPECT_EQ(log.LastFailure(), c.reason);
    }
}

} // namespace
