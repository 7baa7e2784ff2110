/*
 * Variants of the program grid that adjust it after the inherited activation: one filters the rows
 * by number, one locks a column, and one checks each row before it is posted. Registration at the
 * end makes them available by class name, with the filtering class serving three names.
 */
#include "models/sam1000/forms/grids.h"

#include <QLabel>
#include <optional>
#include <string>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "platform/core/exception.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_grid.h"

TFrmEcrPrgSam1000FilteredGrd::TFrmEcrPrgSam1000FilteredGrd(QWidget *AOwner, const char *Name)
    : TFrmEcrPrgMntGrd(AOwner, Name)
{
}

void TFrmEcrPrgSam1000FilteredGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    const std::optional<TNumberPlaces> places = Prg() ? Prg()->NumberPlaces() : std::nullopt;
    if (!tblToUse || !places || !places->Greatest)
        return;
    // With Greatest 30 and GreatestShown 20, only rows numbered up to 20 remain; without
    // GreatestShown the bound is 30.
    tblToUse->SetFilter("\"" + places->Column + "\" <= ?", {places->GreatestShown.value_or(*places->Greatest)});
    tblToUse->SetFiltered(true);
    tblToUse->First();
    // The inherited activation ran before the filter was set, so the count is written again.
    lblCount->setText(QString::number(tblToUse->RecordCount()));
}

TFrmEcrPrgMntSam1000NLUGrd::TFrmEcrPrgMntSam1000NLUGrd(QWidget *AOwner)
    : TFrmEcrPrgMntGrd(AOwner, "FrmEcrPrgMntSam1000NLUGrd")
{
}

void TFrmEcrPrgMntSam1000NLUGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    DBGrid1->setColumnReadOnly(1, true);
}

TfrmEcrPrgMntSam1000WluGrd::TfrmEcrPrgMntSam1000WluGrd(QWidget *AOwner)
    : TFrmEcrPrgMntGrd(AOwner, "frmEcrPrgMntSam1000WluGrd")
{
}

TfrmEcrPrgMntSam1000WluGrd::~TfrmEcrPrgMntSam1000WluGrd()
{
    // The handler captures this form, so it is removed lest a later post call into a destroyed
    // object.
    if (tblToUse)
        tblToUse->BeforePost = nullptr;
}

void TfrmEcrPrgMntSam1000WluGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    if (tblToUse)
        tblToUse->BeforePost = [this](db::DataSet &DataSet) { tblToUseBeforePost(DataSet); };
}

void TfrmEcrPrgMntSam1000WluGrd::tblToUseBeforePost(db::DataSet &DataSet)
{
    // Counts characters, sign included: 999 and -99 pass, 1000 and -100 are refused. Throwing here
    // stops the post.
    if (std::to_string(DataSet.FieldByName("Number").AsInteger()).size() > 3)
        throw plat::Exception("WLU number is limited to 3 characters.");
}

void RegisterSam1000Grids()
{
    const struct {
        const char *Class, *Name;
    } filtered[] = {
        {"TFrmEcrPrgSam1000EmpRptMsgGrd", "FrmEcrPrgSam1000EmpRptMsgGrd"},
        {"TFrmEcrPrgSam1000ErrorMsgGrd", "FrmEcrPrgSam1000ErrorMsgGrd"},
        {"TFrmEcrPrgSam1000SysDescriptorGrd", "FrmEcrPrgSam1000SysDescriptorGrd"},
    };
    // Captured by value, because the array is gone by the time a form is created.
    for (const auto &f : filtered)
        RegisterPrgFormClass(f.Class, [f](QWidget *AOwner) -> TFrmEcrPrgMnt * {
            return new TFrmEcrPrgSam1000FilteredGrd(AOwner, f.Name);
        });
    RegisterPrgForm<TFrmEcrPrgMntSam1000NLUGrd>("TFrmEcrPrgMntSam1000NLUGrd");
    RegisterPrgForm<TfrmEcrPrgMntSam1000WluGrd>("TfrmEcrPrgMntSam1000WluGrd");
}
