/*
 * Adds a MixMatch edit of at most two characters below the rows the SAM650 PLU form has laid out,
 * and points the inherited form at the SAM600 stock program.
 */
#include "models/sam600/forms/plu_detail.h"

#include <QGridLayout>
#include <QLabel>

#include "framework/forms/merlow_edit.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

constexpr int kCodeLength = 15, kMixMatchLength = 2;

} // namespace

TfrmEcrPrgSam600PLU::TfrmEcrPrgSam600PLU(QWidget *AOwner) : TfrmEcrPrgSam650PLU(AOwner)
{
    setObjectName("frmEcrPrgSam600PLU");
    FStockClass = "tEcrPrgSam600Stk";
    edtCode->setMaxLength(kCodeLength);
    auto *mixMatch = new ui::DBEdit(ClientArea(), "dbeMixMatch", nullptr, "MixMatch");
    mixMatch->setMaxLength(kMixMatchLength);
    auto *grid = static_cast<QGridLayout *>(ClientArea()->layout());
    // Read once before either widget is added, so the label and its edit share the first free row.
    const int row = grid->rowCount();
    grid->addWidget(ui::newLabel(ClientArea(), "lblMixMatch", "Mix && Match (0 - 99)", mixMatch), row, 0);
    grid->addWidget(mixMatch, row, 1);
    ui::onExit(mixMatch, [this] { Validate(); });
}
