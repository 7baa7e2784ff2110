// The changes-only PLU send of every family that has one, against the
// simulated register, when nothing changed.
#include <ostream>

#include "comms/tests/exchange_fixture.h"
#include "framework/block_file.h"
#include "framework/table_staging.h"
#include "platform/core/paths.h"
#include "platform/db/table.h"

namespace commstest {
namespace {

struct EmptyChangesCase {
    const char *Rom;
    const char *Register;   // the simulated register's row
    const char *Changes;    // the changes-only program
    const char *Plus;       // the PLU program it reads
    const char *Backup;     // a text backup of one PLU, as a restore reads it
};

void PrintTo(const EmptyChangesCase &Case, std::ostream *Out)
{
    *Out << Case.Rom;
}

// The PLU file when the changes-only send starts.
enum class PluFile {
    NotMade,    // a machine whose PLUs were never opened, received or restored
    Empty,
    Restored,   // one PLU restored from a backup: no change stamped, no sale lists made yet
};

class EmptyChangesOnly : public ExchangeTest, public ::testing::WithParamInterface<EmptyChangesCase> {
protected:
    // Logs on as a session does first; a SAM1000 register holds the memory
    // record the logon reads, by which its PLU records are sized.
    void logon()
    {
        if (std::string(GetParam().Register) == "1000") {
            tEcrPrg &mem = program("tEcrPrgSam1000MemAlloc324");
            mem.SetProgramID("Register");
            fill(mem.OpenPrgTable(), {{{"Version", "3.45"}, {"Price Lvls", 3}, {"Digit Rpt Ctrs", 8}}});
            mem.OpenPrgTable().Close();
            mem.PrgFlFromTbl(scratch(), true);
            std::vector<std::string> memory;
            for (const std::string &b : ReadBlockFile(scratch()).Blocks)
                memory.push_back(b.substr(kSam1000SendHead));
            reg_->SetProgram(std::string(1, '\xF1'), memory);
        }
        link_->Logon();
        ASSERT_TRUE(waitOutcomes(outcomes_.size() + 1, 8000));
        ASSERT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        link_->LogonDone();
        outcomes_.clear();
    }
};

// Nothing to send goes out as nothing in the first try: no block in the
// transfer file, "No Data for:" and the program's name in the log, the
// exchange done once (so the event is not tried again) with nothing on the
// line, and the send's mark set all the same.
TEST_P(EmptyChangesOnly, NothingChangedIsNoDataInTheFirstTry)
{
    const EmptyChangesCase &c = GetParam();
    for (const PluFile plus : {PluFile::NotMade, PluFile::Empty, PluFile::Restored}) {
        SCOPED_TRACE(plus == PluFile::NotMade ? "no PLU table yet" : plus == PluFile::Empty ? "an empty PLU table"
                                                                                            : "a PLU restored");
        link_.reset();
        outcomes_.clear();
        port_.Close();
        start(c.Rom, c.Register);
        ASSERT_NO_FATAL_FAILURE(logon());
        tEcrPrg &changes = program(c.Changes);
        tEcrPrg &plu = program(c.Plus);
        if (plus == PluFile::NotMade) {
            ASSERT_FALSE(plu.PrgTableExists());
        } else if (plus == PluFile::Empty) {
            db::Table &t = plu.OpenPrgTable();
            RunInTransaction(t.DatabaseName(), [&] { DeleteAllRows(t); });
            t.Close();
        } else if (plus == PluFile::Restored) {
            restore(plu, c.Backup);
            ASSERT_EQ(rowCount(plu), 1);
        }
        const plat::TDateTime before = changes.LastSnt();
        const std::size_t logged = log_.Text().size();

        link_->SndPrg(changes);
        ASSERT_TRUE(waitOutcomes(1, 8000));
        settle();
        const std::string said = log_.Text().substr(logged);
        ASSERT_EQ(outcomes_.size(), 1u) << "one try: " << said;
        EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << said;
        EXPECT_NE(said.find("No Data for: PLU (Changes Only)"), std::string::npos) << said;
        EXPECT_EQ(said.find("Sending Program"), std::string::npos) << said;
        EXPECT_TRUE(reg_->Sent().empty()) << "nothing went to the register";
        ASSERT_TRUE(plat::FileExists(link_->WorkFileName()));
        EXPECT_EQ(ReadBlockFile(link_->WorkFileName()).Count, 0);
        EXPECT_GT(changes.LastSnt(), before) << "the mark moves all the same";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, EmptyChangesOnly,
    ::testing::Values(
        EmptyChangesCase{"tEcrSam6500V0237", "6500", "tEcrPrgSamPLUCO", "tEcrPrgSamPLU",
                         "\"PLU_Code\",\"Index\",\"Descriptor\",\"Price\"\r\n1001,1,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam6500V0231", "6500", "tEcrPrgSamPLUCO", "tEcrPrgSamPLU",
                         "\"PLU_Code\",\"Index\",\"Descriptor\",\"Price\"\r\n1001,1,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam1000V345", "1000", "tEcrPrgSam1000PluCO", "tEcrPrgSam1000Plu",
                         "\"Number\",\"Code\",\"Descriptor\",\"Price1\"\r\n1,1001,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam521520", "5200", "tEcrPrgSam5200PluCO", "tEcrPrgSam5200PLU",
                         "\"PLU Code\",\"Description\",\"Price\"\r\n1001,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam650V081", "650", "tEcrPrgSam650PluCO", "tEcrPrgSam650Plu",
                         "\"Number\",\"PLU Code\",\"Description\",\"Price 1\"\r\n1,1001,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam600V034", "650", "tEcrPrgSam600PluCO", "tEcrPrgSam600Plu",
                         "\"Number\",\"PLU Code\",\"Description\",\"Price 1\"\r\n1,1001,\"TEA\",1.5\r\n"}),
    [](const auto &Info) { return std::string(Info.param.Rom).substr(4); });

} // namespace
} // namespace commstest
