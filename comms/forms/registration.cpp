/*
 * Hands the communication code the functions that open its windows: a modal picker for actions,
 * and the history and session windows, which are shown at once and returned to the caller.
 */
#include "comms/forms/registration.h"

#include "comms/actions.h"
#include "comms/communicate.h"
#include "comms/forms/actn_select.h"
#include "comms/forms/communicate_form.h"
#include "comms/forms/history_maint.h"
#include "comms/history.h"
#include "framework/forms/qt_pickers.h"

void RegisterCommsForms()
{
    // A static local is initialised once, even when threads meet here, so a second call leaves the
    // hooks alone.
    static const bool registered = [] {
        SetActionPicker([](tEcr &Ecr, const std::string &MachineId, const std::vector<TClass> &Classes,
                           std::unique_ptr<tActn> &Actn) {
            TfmActnSelect dialog(Ecr, MachineId, Classes, Actn);
            OpenOverPickOwner(dialog);
            // Any other answer drops what the dialog may have left in Actn, so true means a
            // confirmed choice.
            if (dialog.ShowModal() != plat::mrOk)
                Actn.reset();
            return Actn != nullptr;
        });
        SetHistoryMaintFactory([](const std::string &Port) -> THistoryMaintWindow * {
            auto *window = new TfmHistoryMaint(nullptr, Port);
            window->Show();
            return window;
        });
        SetCommunicateViewFactory([](TCommunicate &Window) -> std::unique_ptr<TCommunicateView> {
            auto view = std::make_unique<TfrmCommunicate>(Window);
            view->Show();
            return view;
        });
        return true;
    }();
    (void)registered;
}
