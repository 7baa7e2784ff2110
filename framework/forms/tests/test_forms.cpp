/*
 * Supplies the test forms' OK handling and listing layout, and registers both forms by class name
 * once per process.
 */
#include "framework/forms/tests/test_forms.h"

#include "platform/core/dialogs.h"

namespace fftest {

void TFrmTestDetail::btnOKClick(QObject *Sender)
{
    // Counted before the name is checked, so refused presses count too; for "bad" the inherited
    // handler is not reached.
    ++okCalls;
    if (edtName->Text() == "bad") {
        plat::dialogs().ShowMessage("Name is bad");
        return;
    }
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

TFrmTestItemsQr::TFrmTestItemsQr()
{
    AddListingHeader("Test Items");
    AddColumns({{"Number", "Number", 60}, {"Name", "Name", 120}, {"Price", "Price", 80}});
}

void RegisterTestForms()
{
    static const bool registered = [] {
        RegisterPrgForm<TFrmTestDetail>("TFrmTestDetail");
        RegisterGrdRptForm<TFrmTestItemsQr>("TFrmTestItemsQr");
        return true;
    }();
    (void)registered;
}

} // namespace fftest
