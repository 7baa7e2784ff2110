#include "shell/forms/windows.h"

#include "comms/forms/comm_setup.h"
#include "comms/forms/view_com_log.h"
#include "foundation/forms/save_progress.h"
#include "foundation/forms/wait_message.h"
#include "framework/windows.h"
#include "platform/core/waits.h"
#include "polled/forms/all_polls_form.h"
#include "polled/forms/invt_updt_form.h"
#include "shell/effector.h"
#include "shell/forms/preferences.h"

namespace shell {

namespace {

class TWaitMessageWindow : public TWaitWindow {
public:
    explicit TWaitMessageWindow(const std::string &Text)
    {
        FForm.setMessage(Text);
        FForm.Show();
        plat::Application::ProcessMessages();
    }

private:
    TfrmWaitMessage FForm;
};

class TSaveProgressWindow : public TProgressWindow {
public:
    explicit TSaveProgressWindow(const std::string &Caption)
    {
        FForm.setCaption(Caption);
        FForm.Show();
    }
    void SetPercent(int Percent) override { FForm.setProgress(Percent, 100); }

private:
    TfmSaveProgress FForm;
};

} // namespace

void InstallWindows(TdmEffector &Effector, QWidget *Owner)
{
    SetWaitWindowFactory([](const std::string &Text) { return std::make_unique<TWaitMessageWindow>(Text); });
    SetProgressWindowFactory([](const std::string &Caption) { return std::make_unique<TSaveProgressWindow>(Caption); });
    TEffectorWindows windows;
    windows.ShowAllPolls = [] { ShowAllPolls(); };
    windows.ShowInventoryUpdate = [Owner] { ShowInventoryUpdate(Owner); };
    windows.ShowPreferences = [Owner] {
        TfrmFiles files(Owner);
        files.ShowModal();
    };
    windows.ShowCommSetup = [Owner] { (new TfmCommSetup(Owner))->Show(); };
    windows.ShowCommLog = [Owner] { (new TfrmViewComLog(Owner))->Show(); };
    Effector.SetWindows(std::move(windows));
}

} // namespace shell
