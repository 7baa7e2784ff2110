#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/db/value.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace polledtest {

// One poll to store: its AllPolls.DB fields and its detail rows (the values
// of the detail table's fields after "Poll Id", in table order).
struct Poll {
    std::string EcrRptClass = "tEcrRptSam5100PLU";
    std::string ReportName = "PLU";
    std::string EcrClass = "tEcrSam510037";
    std::string MachineId = "M1";
    int Store = 1;
    int Machine = 1;
    int Z = 7;
    plat::TDateTime PollDate = plat::EncodeDate(2001, 3, 10) + plat::EncodeTime(14, 25, 0, 0);
    plat::TDateTime EcrDate = plat::EncodeDate(2001, 3, 9);
    std::string PollType = "Z";
    std::string PolledArea = "AREA 1";
    int MiscInfo3 = 0;
    std::vector<db::Values> Rows;
};

// A test with its own system root and data folder, the framework's, the
// neighbouring families' and the SAM5100 classes registered, the polled
// data's hook installed, and recorded dialogs. AllPolls.DB is made through
// the framework; detail tables from their report classes' definitions.
class PolledTest : public ::testing::Test {
protected:
    explicit PolledTest(testsupport::RootFolder Folder = testsupport::RootFolder::Accented);
    ~PolledTest() override;

    // Stores the poll (its detail table made when missing); its Poll Id.
    std::int32_t addPoll(const Poll &P);
    // The detail table's rows as "PollId|value|value...", in table order.
    std::vector<std::string> detailRows(const std::string &Table);
    // The AllPolls.DB rows as "PollId|EcrRptClass|Misc Info 3".
    std::vector<std::string> allPollsRows();
    // A file's bytes, by its system path ("C:\Exports\x.txt").
    static std::string fileText(const std::string &Path);
    // A system path under the root ("C:\Exports\x.txt").
    static std::string sysFile(const std::string &Name) { return "C:\\Exports\\" + Name; }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
};

} // namespace polledtest
