/*
 * Adapts two forms to the window interfaces used by working code and installs a factory for each,
 * so that code can show progress without knowing the forms.
 */
#include "framework/forms/work_windows.h"

#include "foundation/forms/save_progress.h"
#include "foundation/forms/wait_message.h"
#include "framework/windows.h"
#include "platform/ui/held_window.h"

namespace {

class TWaitMessageWindow : public TWaitWindow {
public:
    explicit TWaitMessageWindow(const std::string &Text)
    {
        // Set before Show, so the window never appears without its text.
        FForm->setMessage(Text);
        FForm->Show();
    }
    void SetText(const std::string &Text) override { FForm->setMessage(Text); }

private:
    ui::HeldWindow<TfrmWaitMessage> FForm;
};

class TSaveProgressWindow : public TProgressWindow {
public:
    explicit TSaveProgressWindow(const std::string &Caption)
    {
        FForm->setCaption(Caption);
        FForm->Show();
    }
    // The percentage is passed as a position out of 100.
    void SetPercent(int Percent) override { FForm->setProgress(Percent, 100); }

private:
    ui::HeldWindow<TfmSaveProgress> FForm;
};

} // namespace

void InstallWorkWindows()
{
    SetWaitWindowFactory([](const std::string &Text) { return std::make_unique<TWaitMessageWindow>(Text); });
    SetProgressWindowFactory([](const std::string &Caption) { return std::make_unique<TSaveProgressWindow>(Caption); });
}
