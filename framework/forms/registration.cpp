/*
 * Installs the picker object and the form classes from the initialiser of a function-local static,
 * which C++ runs once per process even with concurrent first calls.
 */
#include "framework/forms/registration.h"

#include "framework/forms/ecr_rpt_opt.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/qt_pickers.h"
#include "framework/forms/qr_ecr_rpt_sam1000_ej.h"

void RegisterFrameworkForms()
{
    static const bool registered = [] {
        // Static because SetPickers receives its address.
        static TQtPickers pickers;
        SetPickers(&pickers);
        RegisterPrgForm<TFrmEcrPrgMntGrd>("TFrmEcrPrgMntGrd");
        RegisterRptOptForm<TfmEcrRptOptSam>("TfmEcrRptOptSam");
        RegisterQrEcrRpt<TQrEcrRptSam1000EJ>("TQrEcrRptSam1000EJ");
        return true;
    }();
    (void)registered;
}
