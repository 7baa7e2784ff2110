#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5100/reports/rpt_sam5100.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

// The PLU By Group print form also gets the machine's group table, from which
// it prints the group names.
void tEcrRptSam5100PLUByGroup::Present(bool Print, std::int32_t APollId)
{
    std::unique_ptr<TEcrRptForm> form = MakeRptForm();
    if (!form)
        return;
    if (auto *byGroup = dynamic_cast<TSam5100PluByGroupForm *>(form.get()))
        OpenGroupTbl(*byGroup);
    PresentPoll(*form, Print, APollId, true);
}

void tEcrRptSam5100PLUByGroup::OpenGroupTbl(TSam5100PluByGroupForm &Form)
{
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    tEcrPrg *groups = model ? model->FindPrg("tEcrPrgSam5100Groups") : nullptr;
    if (!groups)
        return;
    groups->OpenPrgTable().Close();
    db::Table &groupTbl = Form.GroupTbl();
    groupTbl.SetDatabaseName(groups->DataBaseName());
    groupTbl.SetTableName(groups->GetProgramID() + "." + groups->TableName());
    groupTbl.Open();
}
