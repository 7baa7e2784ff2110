#include "comms/actions.h"
#include "comms/comm_sam.h"
#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"

TdmCommSam::~TdmCommSam() = default;

void TdmCommSam::DoAction(tActn &Action)
{
    // Nothing of the last exchange's step runs on into this one's set-up,
    // nor reaches the action the session let go with its event.
    FRptActn = nullptr;
    AwaitLastStep();
    tEcr *ecr = FMachine ? FMachine->GetEcr() : nullptr;
    FSending = false;
    const auto toLog = [this](const std::string &Text) { LogLine(Text, false); };
    const std::string kind = Action.ClassName();
    if (kind == "tActnPrgSnd" || kind == "tActnPrgRec") {
        auto &action = static_cast<tActnPrg &>(Action);
        const std::string className = action.Prg ? action.Prg->ClassName() : std::string("nil");
        tEcrPrg *prg = ecr && action.Prg ? ecr->FindPrg(className) : nullptr;
        if (!prg) {
            // Nothing to work on: the session hears of it at once.
            StartExchange([this, className] { FailExchange("The register model has no program " + className); });
            return;
        }
        prg->CopyOptions(*action.Prg);
        prg->MessageLog = toLog;
        if (kind == "tActnPrgSnd")
            SndPrg(*prg);
        else
            GetPrg(*prg);
        return;
    }
    if (kind == "tActnRpt") {
        auto &action = static_cast<tActnRpt &>(Action);
        tEcrRpt *rpt = nullptr;
        // The model's report of the same name (the report array's order).
        for (int i = 1; ecr && action.Rpt && i <= ecr->RptCount() && !rpt; ++i)
            if (ecr->Rpt(i)->RptName() == action.Rpt->RptName())
                rpt = ecr->Rpt(i);
        if (!rpt)
            return;
        rpt->CopyOptions(*action.Rpt);
        rpt->AutoReport = action.AutoReport;
        rpt->AutoExport = action.AutoExport;
        rpt->AppendFile = action.AppendFile;
        rpt->FileName = action.FileName;
        rpt->MessageLog = toLog;
        FAllPollsLog.reset();
        FAllPollsLog = std::make_unique<TMessageLogScope>(AllPollsModule(), toLog);
        try {
            OpenAllPolls();
        } catch (const std::exception &e) {
            // No poll can be stored: the session hears of it at once, and
            // nothing is asked of the register.
            StartExchange([this, reason = std::string(e.what())] { FailExchange(reason); });
            return;
        }
        FRptActn = &action;
        FStoredPollId = action.StoredPollId;
        ReadRpt(*rpt);
        return;
    }
    LogMsg("Action not implemented, [This should be an exceptions]");
}
