/*
 * Adapts the SAM650 PLU grid through its virtual hooks: the overrides supply the next row number,
 * one more blank check, the flags with register defaults, the fill dialog and one more filled
 * field. NewFillDialog and FillMore belong together, because FillMore casts the dialog to the type
 * NewFillDialog makes.
 */
#include "models/sam600/forms/plu_grid.h"

#include <QLineEdit>

#include <string>

#include "framework/forms/merlow_edit.h"
#include "framework/forms/plu_grid_panel.h"
#include "models/sam600/forms/fill_plu.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"

namespace {

constexpr int kCodeColumn = 1, kGridCodeLength = 16;

// The SAM650 grid's panel under the SAM600 names of the two edits.
const TPluGridPanelDecl &panel()
{
    static const TPluGridPanelDecl decl = [] {
        // Starts as a copy of the SAM650 declaration, so whatever is not replaced here follows
        // that grid.
        TPluGridPanelDecl d = kSam650PluGridPanel;
        d.Code = {"edtPluCode", "lblPluCode", "PLU Code"};
        d.Description = {"edtDescriptor", "lblDescriptor", "Description"};
        return d;
    }();
    return decl;
}

} // namespace

TfrmEcrPrgSam600PluGrd::TfrmEcrPrgSam600PluGrd(QWidget *AOwner)
    : TfrmEcrPrgSam650PluGrd(AOwner, "frmEcrPrgSam600PluGrd", panel())
{
    FStockClass = "tEcrPrgSam600Stk";
    edtCode->setMaxLength(kGridCodeLength);
}

void TfrmEcrPrgSam600PluGrd::FormActivate()
{
    TfrmEcrPrgSam650PluGrd::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    // Replaces the handler on each activation; the inherited insert handling runs first and the
    // column is chosen after it.
    tblToUse->AfterInsert = [this](db::DataSet &) {
        tblToUseAfterInsert();
        DBGrid1->setSelectedIndex(kCodeColumn);
    };
}

void TfrmEcrPrgSam600PluGrd::NumberNextRow(db::DataSet &)
{
    // Read through a cursor of its own in Number order, so neither the grid's
    // order nor its row decides the number and no number is given twice.
    db::Table byNumber;
    byNumber.SetDatabaseName(tblToUse->DatabaseName());
    byNumber.SetTableName(tblToUse->TableName());
    byNumber.Open();
    byNumber.Last();
    // An empty table starts at 1, and a last number of 57 gives 58; the cast comes before the
    // addition, so the sum is made in 64 bits.
    FNextNumber = byNumber.IsEmpty() ? 1 : std::int64_t(byNumber.FieldByName("Number").AsInteger()) + 1;
}

const char *TfrmEcrPrgSam600PluGrd::FirstBlank(db::Table &Table)
{
    // A blank the base finds is reported first; nullptr means that nothing is blank.
    if (const char *name = TfrmEcrPrgSam650PluGrd::FirstBlank(Table))
        return name;
    const db::Field &mix = Table.FieldByName("MixMatch");
    return mix.IsNull() || mix.AsString().empty() ? "MixMatch" : nullptr;
}

bool TfrmEcrPrgSam600PluGrd::RegisterDefault(const TSam650PluFlag &Flag) const
{
    const std::string column = Flag.Column;
    return column == "Preset" || column == "Preset Override";
}

std::unique_ptr<TfrmEcrPrgSam650FillPLU> TfrmEcrPrgSam600PluGrd::NewFillDialog()
{
    return std::make_unique<TfrmEcrPrgSam600FillPLU>(this, tblToUse);
}

void TfrmEcrPrgSam600PluGrd::FillMore(const TFillField &Fill, const TfrmEcrPrgSam650FillPLU *User)
{
    // Without a dialog the field gets "0", which is a value and not a blank to FirstBlank.
    Fill("MixMatch", User ? ui::textOf(static_cast<const TfrmEcrPrgSam600FillPLU *>(User)->edtMixMatch) : "0");
}
