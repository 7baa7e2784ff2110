#include "models/sam600/forms/lookup_stock_mix.h"

#include <QGridLayout>
#include <QLabel>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "framework/forms/sibling_table.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/print/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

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
double typed(const ui::DBEdit *Edit)
{
    double value = 0;
    return plat::TryStrToFloat(Edit->Text(), value) ? value : 0;
}

} // namespace

TfrmEcrPrgSam600PLULookup::TfrmEcrPrgSam600PLULookup(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSam600PLULookup", 460, 360)
{
    setCaption("PLU LookUp");
    auto *grid = new QGridLayout(ClientArea());
    for (int n = 0; n < kCodes; ++n) {
        const std::string number = std::to_string(n + 1);
        edtCode[n] = new ui::DBEdit(ClientArea(), ("edtCode" + number).c_str(), nullptr, "PLU Code " + number);
        edtCode[n]->setMaxLength(14);
        lblDesc[n] = ui::newLabel(ClientArea(), ("lblDesc" + number).c_str(), "");
        grid->addWidget(ui::newLabel(ClientArea(), ("lblCode" + number).c_str(), "PLU Code " + number, edtCode[n]), n, 0);
        grid->addWidget(edtCode[n], n, 1);
        grid->addWidget(lblDesc[n], n, 2);
        ui::onExit(edtCode[n], [this, n] { Validate(n); });
    }
    grid->setColumnStretch(2, 1);
}

bool TfrmEcrPrgSam600PLULookup::describe(int Index)
{
    const double code = typed(edtCode[Index]);
    FShown[Index] = code;
    std::string description;
    const bool found = code == 0 || (tblPLU.Active() && tblPLU.FindKey({code}));
    if (code != 0)
        description = found ? tblPLU.FieldByName("Description").AsString() : kInvalidPlu;
    ui::setTextOf(lblDesc[Index], description);
    return found;
}

void TfrmEcrPrgSam600PLULookup::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    if (OpenSiblingTable(Prg(), kPluClass, tblPLU))
        tblPLU.SetIndexName("PLU Code");
    bool allFound = true;
    for (int n = 0; n < kCodes; ++n)
        allFound = describe(n) && allFound;
    if (!allFound)
        plat::dialogs().ShowMessage(kInvalidPlu);
}

void TfrmEcrPrgSam600PLULookup::Validate(int Index)
{
    const bool changed = typed(edtCode[Index]) != FShown[Index];
    if (describe(Index) || !changed || !tblToUse || !tblToUse->Active())
        return;
    plat::dialogs().ShowMessage(kInvalidPlu);
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    edtCode[Index]->setText("0");
    tblToUse->FieldByName(edtCode[Index]->DataField()).SetAsFloat(0);
    describe(Index);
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

TFrmEcrPrgSam600PLULookUpQr::TFrmEcrPrgSam600PLULookUpQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("PLU LookUp");
    std::vector<TColumn> columns = {{"Number", "Number", 50}};
    for (int n = 1; n <= TfrmEcrPrgSam600PLULookup::kCodes; ++n)
        columns.push_back({"PLU Code " + std::to_string(n), "PLU Code " + std::to_string(n), 85});
    AddColumns(columns);
}

TFrmEcrPrgSam600MixMatchQr::TFrmEcrPrgSam600MixMatchQr()
{
    AddListingHeader("Mix and Match");
    AddColumns({{"Number", "Number", 60}, {"Description", "Description", 130}, {"Count", "Count", 60},
                {"Amount", "Amount", 80}});
}
