/*
 * Each pick builds its form on the stack, passes it to OpenOverPickOwner, runs it modally and
 * hands the result back before the form goes. Where a result goes out through a Chosen reference,
 * it is written only after mrOk, so a cancelled pick leaves the caller's value as it was.
 * PickModel reports through the callback given to the form instead.
 */
#include "framework/forms/qt_pickers.h"

#include "framework/forms/ecr_get.h"
#include "framework/forms/ecr_prg_opts.h"
#include "framework/forms/ecr_prg_slct.h"
#include "framework/forms/ecr_rpt_slct.h"
#include "framework/forms/mach_selct.h"
#include "framework/forms/machine_maint.h"

void OpenOverPickOwner(QDialog &Form)
{
    // The flags are passed along because QWidget::setParent with a parent alone resets them, and
    // the dialog would become a plain child widget.
    if (QWidget *owner = PickOwner())
        Form.setParent(owner, Form.windowFlags());
}

bool TQtPickers::PickModel(const std::string &Caption, const std::vector<std::string> &Names,
                           const std::function<void(int Index)> &OnClick)
{
    TfmEcrGet form(Caption, Names, OnClick);
    OpenOverPickOwner(form);
    return form.ShowModal() == plat::mrOk;
}

bool TQtPickers::PickProgram(int Mode, const std::vector<std::string> &Names, std::string &Chosen)
{
    TfmEcrPrgSlct form(Mode, Names, false);
    OpenOverPickOwner(form);
    // An OK with no name chosen counts as a cancel, which keeps front() off an empty list.
    if (form.ShowModal() != plat::mrOk || form.Chosen().empty())
        return false;
    Chosen = form.Chosen().front();
    return true;
}

bool TQtPickers::PickPrograms(int Mode, const std::vector<std::string> &Names, std::vector<std::string> &Chosen)
{
    TfmEcrPrgSlct form(Mode, Names, true);
    OpenOverPickOwner(form);
    if (form.ShowModal() != plat::mrOk)
        return false;
    Chosen = form.Chosen();
    return true;
}

bool TQtPickers::PickReport(const std::vector<std::string> &Names, std::string &Chosen)
{
    TfmEcrRptSlct form(Names);
    OpenOverPickOwner(form);
    if (form.ShowModal() != plat::mrOk)
        return false;
    Chosen = form.Chosen();
    return true;
}

void TQtPickers::EditProgramIds(tEcr &Ecr, const std::string &DefaultId)
{
    TfmEcrPrgOpts form(Ecr, DefaultId);
    OpenOverPickOwner(form);
    form.ShowModal();
}

bool TQtPickers::MaintainMachine(tMachine &Machine, int Mode, const std::vector<std::string> &IdsInUse)
{
    TfmMachineMaint form(Machine, Mode);
    form.IdsInUse = IdsInUse;
    OpenOverPickOwner(form);
    return form.ShowModal() == plat::mrOk;
}

tMachine *TQtPickers::PickMachine(tMachineFile &File, int Mode)
{
    TfmMachSelct form(Mode, File);
    OpenOverPickOwner(form);
    // The modal result is not used here: what TakeMachine returns is the answer.
    form.ShowModal();
    return form.TakeMachine();
}
