/*
 * Checks a typed PLU number and finishes the row being edited before a move; the grid calls
 * ChangedPluNumber first and settles the row only when a number comes back.
 */
#include "models/sam5100/forms/plu_number.h"

#include "framework/forms/merlow_edit.h"
#include "framework/forms/prg_mnt.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr std::int64_t kFirstPlu = 1;
constexpr std::int64_t kLastPlu = 1000;

std::int64_t currentPlu(TFrmEcrPrgMnt &Form)
{
    return Form.tblToUse->FieldByName("PLU Number").AsInteger();
}

} // namespace

std::optional<std::int64_t> ChangedPluNumber(TFrmEcrPrgMnt &Form, TMerlowEdit &Edit)
{
    if (!Edit.isModified() || !Form.tblToUse || !Form.tblToUse->Active())
        return std::nullopt;
    const std::int64_t typed = Edit.AsInteger();
    if (typed >= kFirstPlu && typed <= kLastPlu)
        return typed;
    plat::dialogs().ShowMessage("PLU Number must be between 1 and 1000");
    // Clearing the flag along with restoring the number keeps the next exit from repeating the
    // message.
    Edit.setAsInteger(currentPlu(Form));
    Edit.setModified(false);
    return std::nullopt;
}

void SettleRowInHand(TFrmEcrPrgMnt &Form)
{
    db::Table &t = *Form.tblToUse;
    // In browse state there is nothing to post or drop.
    if (t.State() != db::dsEdit && t.State() != db::dsInsert)
        return;
    if (currentPlu(Form) > 0)
        Form.PostPending();
    else
        t.Cancel();
}
