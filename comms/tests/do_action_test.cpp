// The link runs a session's action on the machine's own program or report.
#include "comms/actions.h"
#include "comms/tests/exchange_fixture.h"
#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/machine.h"
#include "models/sam5100/programs/prg_sam5100.h"
#include "testsupport/pump.h"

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

TEST_F(DoActionTest, TheRetryOfAZWhoseResetFailedStoresNothingAndResets)
{
    tEcrRpt &own = report("tEcrRptSam5100Financial");
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, 1);
    reg_->SetReport(key, reportBlocks(40));
    auto act = action<tActnRpt>();
    act->SetRpt(own);
    act->Rpt->SetIntOpt(5, 1);
    const QMetaObject::Connection cut = QObject::connect(&log_, &TProgressLog::Changed, [this] {
        if (!log_.Lines().empty() && log_.Lines().back().find("Completed.") != std::string::npos && port_.IsOpen())
            port_.Close();
    });
    link_->DoAction(*act);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    QObject::disconnect(cut);
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_NE(act->StoredPollId, 0) << "the action keeps the stored poll";
    EXPECT_EQ(allPollsRows(), 1);

    // The session's retry: a new link on the line again.
    port_.Open("COM1");
    link_ = std::make_unique<TdmCommSam>();
    relink();
    link_->DoAction(*act);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->Resets(key) == 1; }));
    EXPECT_EQ(act->StoredPollId, 0);
}

} // namespace
} // namespace commstest
