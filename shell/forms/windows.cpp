/*
 * Gives the effector the callbacks that open the polls, inventory, preferences and comm windows,
 * once the work windows are installed.
 */
#include "shell/forms/windows.h"

#include "comms/forms/comm_setup.h"
#include "comms/forms/view_com_log.h"
#include "framework/forms/work_windows.h"
#include "polled/forms/all_polls_form.h"
#include "polled/forms/invt_updt_form.h"
#include "shell/effector.h"
#include "shell/forms/preferences.h"

namespace shell {

void InstallWindows(TdmEffector &Effector, QWidget *Owner)
{
    InstallWorkWindows();
    TEffectorWindows windows;
    windows.ShowAllPolls = [] { ShowAllPolls(); };
    windows.ShowInventoryUpdate = [Owner] { ShowInventoryUpdate(Owner); };
    // A local form is enough here, as ShowModal holds the callback until the dialog closes.
    windows.ShowPreferences = [Owner] {
        TfrmFiles files(Owner);
        files.ShowModal();
    };
    // The callback returns with the window still open, so the form is allocated and handed to
    // Owner.
    windows.ShowCommSetup = [Owner] { (new TfmCommSetup(Owner))->Show(); };
    windows.ShowCommLog = [Owner] { (new TfrmViewComLog(Owner))->Show(); };
    Effector.SetWindows(std::move(windows));
}

} // namespace shell
