/*
 * Ties the three report option forms to their class names, then hands over to the registration of
 * the editing forms.
 */
#include "models/sam6500/forms/registration.h"

#include "models/sam6500/forms/editing_forms.h"
#include "models/sam6500/forms/report_options.h"

void RegisterSam6500Forms()
{
    // A function-local static is initialized once, so repeated calls do not register the forms
    // again.
    static const bool registered = [] {
        RegisterRptOptForm<TfmEcrRptOptSamDaily>("TfmEcrRptOptSamDaily");
        RegisterRptOptForm<TfmEcrRptOptSam6500GrandTotal>("TfmEcrRptOptSam6500GrandTotal");
        RegisterRptOptForm<TfmEcrRptOptSam6500GstChk>("TfmEcrRptOptSam6500GstChk");
        RegisterSam6500EditingForms();
        return true;
    }();
    (void)registered;
}
