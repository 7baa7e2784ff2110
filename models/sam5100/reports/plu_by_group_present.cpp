#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5100/reports/rpt_sam5100.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

// The PLU By Group print form also gets the machine's group table, from which
// it prints the group names.
void tEcrRptSam5100PLUByGroup::Present(bool Print, std::int32_t APollId)
{
    const TReportFormFactory *factory = FindReportForm(GetReportFormClass());
    if (!factory) {
        ShowMessage("ReportFormClass is NIL.");
        return;
    }
    std::unique_ptr<TEcrRptForm> form = (*factory)(*this);
    OpenAllPolls();
    db::Table &allPolls = dmAllPolls()->tblAllPolls;
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    auto *byGroup = dynamic_cast<TSam5100PluByGroupForm *>(form.get());
    if (tEcrPrg *groups = model ? model->FindPrg("tEcrPrgSam5100Groups") : nullptr; groups && byGroup) {
        groups->OpenPrgTable().Close();
        db::Table &groupTbl = byGroup->GroupTbl();
        groupTbl.SetDatabaseName(groups->DataBaseName());
        groupTbl.SetTableName(groups->GetProgramID() + "." + groups->TableName());
        groupTbl.Open();
    }
    db::Table &rptTable = form->RptTable();
    if (!rptTable.MasterSource())
        rptTable.SetMasterSource(&allPolls, "Poll Id");
    OpenRptTable(rptTable);
    if (!allPolls.FindKey({APollId}) || !rptTable.Active() || rptTable.IsEmpty() ||
        rptTable.FieldByName("Poll Id").IsNull()) {
        ShowMessage("No Data Available");
    } else if (Print) {
        form->Print();
    } else {
        form->Preview();
        plat::Application::ProcessMessages();
    }
}
