#include "models/sam600/forms/lookup_stock_mix.h"

#include <QLabel>

#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/ui/db_edit.h"

namespace {

using K = TDtlControl;

const char *const kPluClass = "tEcrPrgSam600Plu";
const char *const kInvalidPlu = "Invalid PLU";

// As wide as the largest count (one byte) and amount (two bytes of cents)
// the register's record holds, so that no stored value is cut in view.
const TDtlControl mixMatchControls[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0},
    {"edtDescription", "Description", K::Edit, "Description", 1, 0, 12},
    {"edtCount", "Count", K::Number, "Count", 2, 0, 3},
    {"edtAmount", "Amount", K::Number, "Amount", 3, 0, 6},
};

// The number in a code edit; a blank edit or no number counts as 0.
double typedAmount(const ui::DBEdit *Edit)
{
    double value = 0;
    return plat::TryStrToFloat(Edit->Text(), value) ? value : 0;
}

} // namespace

TfrmEcrPrgSam600PLULookup::TfrmEcrPrgSam600PLULookup(QWidget *AOwner)
    : TfrmEcrPrgSam650PLULookup(AOwner, "frmEcrPrgSam600PLULookup", kPluClass)
{
}

void TfrmEcrPrgSam600PLULookup::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    const bool allFound = ShowDescriptions();
    // Each code as the row holds it: one the clerk typed and did not leave
    // before he went to another window is still his change as he comes back.
    for (int n = 0; n < kCodes; ++n) {
        const db::Field *code = tblToUse && tblToUse->Active() ? &tblToUse->FieldByName(edtCode[n]->DataField()) : nullptr;
        FShown[n] = code && !code->IsNull() ? code->AsFloat() : 0;
    }
    if (!allFound)
        plat::dialogs().ShowMessage(kInvalidPlu);
}

void TfrmEcrPrgSam600PLULookup::CodeExit(int Index)
{
    const double code = typedAmount(edtCode[Index]);
    const bool changed = code != FShown[Index];
    FShown[Index] = code;
    if (ShowDescription(Index) || !changed || !tblToUse || !tblToUse->Active())
        return;
    plat::dialogs().ShowMessage(kInvalidPlu);
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    edtCode[Index]->setText("0");
    tblToUse->FieldByName(edtCode[Index]->DataField()).SetAsFloat(0);
    FShown[Index] = 0;
    ShowDescription(Index);
}

TfrmEcrPrgSam600Stk::TfrmEcrPrgSam600Stk(QWidget *AOwner)
    : TfrmEcrPrgSam650Stk(AOwner, "frmEcrPrgSam600Stk", kPluClass)
{
    lblDescription->setObjectName("lblDesc1");
}

TFrmEcrPrgSam600MixMatch::TFrmEcrPrgSam600MixMatch(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "FrmEcrPrgSam600MixMatch", mixMatchControls)
{
    setCaption("Mix & Match");
}

TFrmEcrPrgSam600PLULookUpQr::TFrmEcrPrgSam600PLULookUpQr() : TFrmEcrPrgSam650PLULookupQr("PLU LookUp") {}

TFrmEcrPrgSam600MixMatchQr::TFrmEcrPrgSam600MixMatchQr()
{
    AddListingHeader("Mix and Match");
    AddColumns({{"Number", "Number", 60}, {"Description", "Description", 130}, {"Count", "Count", 60},
                {"Amount", "Amount", 80}});
}
