// The link runs a session's action on the machine's own program or report.
#include <filesystem>
#include <sys/stat.h>

#include "comms/actions.h"
#include "comms/tests/exchange_fixture.h"
#include "foundation/object_stream.h"
#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/machine.h"
#include "models/sam5100/programs/prg_sam5100.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/pump.h"
#include "testsupport/recording_dialogs.h"

namespace commstest {
namespace {

class DoActionTest : public ExchangeTest {
protected:
    void SetUp() override { start("tEcrSam510037", "5100"); }

    template <class T>
    std::unique_ptr<T> action()
    {
        std::unique_ptr<tActn> made = tActn::CreateActn(T::ClassRef(), machine_.get(), *machine_->GetEcr());
        return std::unique_ptr<T>(static_cast<T *>(made.release()));
    }

    // Report blocks of Count 8-byte records, 15 to a block.
    static std::vector<std::string> reportBlocks(int Count)
    {
        std::vector<std::string> blocks;
        for (int i = 0; i < Count; i += 15)
            blocks.push_back(std::string(std::size_t(std::min(15, Count - i) * 8), '\x01'));
        return blocks;
    }
};

TEST_F(DoActionTest, AReceiveWorksOnTheModelsOwnProgramWithTheActionsOptions)
{
    tEcrPrg &own = *machine_->GetEcr()->FindPrg("tEcrPrgSam5100CashierDesc");
    reg_->SetProgram(bytes({2, 0, 2}), {std::string(15 * 12, 'A')});
    auto act = action<tActnPrgRec>();
    act->SetPrg(own);
    act->Prg->SetIntOpt(3, 42);
    link_->DoAction(*act);
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(link_->FPrg, &own);
    EXPECT_EQ(own.GetIntOpt(3), 42);
    EXPECT_EQ(rowCount(own), 15);
}

TEST_F(DoActionTest, AProgramTheModelLacksFailsAtOnceNamingItsClass)
{
    tEcrPrg &other = program("tEcrPrgSam5100Default");   // not among the model's programs
    auto act = action<tActnPrgSnd>();
    act->Prg = static_cast<tEcrPrg *>(CloneObject(&other));
    link_->DoAction(*act);
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_NE(log_.Text().find("The register model has no program tEcrPrgSam5100Default"), std::string::npos)
        << log_.Text();
    EXPECT_TRUE(reg_->FramesHeard().empty());
}

TEST_F(DoActionTest, AnAbsentReportAndAnUnknownActionDoNothing)
{
    auto plain = action<tActn>();
    link_->DoAction(*plain);
    EXPECT_NE(log_.Text().find("Action not implemented, [This should be an exceptions]"), std::string::npos);
    auto act = action<tActnRpt>();
    link_->DoAction(*act);   // no report at all
    testsupport::PumpFor(200);
    EXPECT_TRUE(outcomes_.empty());
    EXPECT_TRUE(reg_->FramesHeard().empty());
}

// A poll whose index cannot be opened (here a FIFO in the place of
// AllPolls.DB, left as it is) fails at once: the session's log says why, no
// dialog opens, and nothing is asked of the register.
TEST_F(DoActionTest, APollWhoseIndexCannotBeOpenedFailsAtOnceWithTheReasonInItsLog)
{
    testsupport::RecordingDialogs dialogs;
    FreeAllPolls();
    const std::string place = plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\AllPolls.DB");
    std::filesystem::remove(place);
    ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
    auto act = action<tActnRpt>();
    act->SetRpt(report("tEcrRptSam5100Financial"));
    link_->DoAction(*act);
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    const std::string log = log_.Text();
    EXPECT_NE(log.find("AllPolls.DB is not a table file, and was left as it is: it is a named pipe."), std::string::npos)
        << log;
    EXPECT_NE(log.find("AllPolls.DB: Not a regular file."), std::string::npos) << log;
    EXPECT_TRUE(dialogs.messages().empty()) << testing::PrintToString(dialogs.messages());
    EXPECT_TRUE(reg_->FramesHeard().empty());
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(place)));
}

// A Z poll stored but not reset, a sale rung up, then the session's retry:
// one table of the ways the reset is lost.
struct ZRetryCase {
    const char *name;
    bool lineDown;    // the line goes down once the poll is stored
    int refusals;     // the register refuses the closing request this often
};

class ZRetry : public DoActionTest, public ::testing::WithParamInterface<ZRetryCase> {};

TEST_P(ZRetry, StoresTheRereadInThePollsPlaceThenResets)
{
    const ZRetryCase &c = GetParam();
    tEcrRpt &own = report("tEcrRptSam5100Financial");
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, 1);
    reg_->SetReport(key, reportBlocks(40));
    if (c.refusals > 0)
        reg_->AddFault({simreg::Fault::RefuseReset, -1, -1, -1, 0, 0, {}, c.refusals});
    auto act = action<tActnRpt>();
    act->SetRpt(own);
    act->Rpt->SetIntOpt(5, 1);
    const QMetaObject::Connection cut = QObject::connect(&log_, &TProgressLog::Changed, [this, &c] {
        if (c.lineDown && !log_.Lines().empty() && log_.Lines().back().find("Completed.") != std::string::npos &&
            port_.IsOpen())
            port_.Close();
    });
    link_->DoAction(*act);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    QObject::disconnect(cut);
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_NE(log_.Text().find("Report stored, not reset"), std::string::npos) << log_.Text();
    const std::int32_t stored = act->StoredPollId;
    EXPECT_NE(stored, 0) << "the action keeps the stored poll";
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(own), 40);
    EXPECT_EQ(reg_->Resets(key), 0);

    // A sale is rung up before the session's retry: a new link on the line again.
    reg_->SetReport(key, reportBlocks(41));
    if (!port_.IsOpen())
        port_.Open("COM1");
    link_ = std::make_unique<TdmCommSam>();
    relink();
    link_->DoAction(*act);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    EXPECT_NE(log_.Text().find("Poll " + std::to_string(stored) + " replaced."), std::string::npos) << log_.Text();
    EXPECT_EQ(allPollsRows(), 1) << "the totals are counted once";
    EXPECT_EQ(rowCount(own), 41) << "the sale is kept";
    OpenAllPolls();
    dmAllPolls()->tblAllPolls.Refresh();
    dmAllPolls()->tblAllPolls.First();
    EXPECT_EQ(dmAllPolls()->tblAllPolls.FieldByName("Poll Id").AsInteger(), stored);
    EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->Resets(key) == 1; }));
    EXPECT_EQ(act->StoredPollId, 0);
}

INSTANTIATE_TEST_SUITE_P(Retries, ZRetry,
                         ::testing::Values(ZRetryCase{"LineDownAfterTheStore", true, 0},
                                           ZRetryCase{"ResetRefused", false, 11}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace commstest
