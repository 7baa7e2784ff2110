/*
 * Starts the program, runs its main window and shuts it down. The dialogs, previewer and printer
 * are installed first, then come signal handling, class registration and the data root. The
 * message loop is skipped if a termination signal has arrived by then, but CloseProgram runs on
 * both paths.
 */
#include "comms/com_ctrl.h"
#include "platform/core/dialogs.h"
#include "platform/print/forms/printing.h"
#include "platform/print/forms/qt_previewer.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/calendar_timer.h"
#include "shell/effector.h"
#include "shell/forms/main_menu.h"
#include "shell/forms/windows.h"
#include "shell/owner_only_leftovers.h"
#include "shell/quit_on_signal.h"
#include "shell/registration.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    ui::Application app(argc, argv);
    ui::Application::setApplicationName("tillhost");
    ui::QtDialogs dialogs;
    plat::setDialogs(&dialogs);
    print::QtPreviewer previewer;
    print::setPreviewer(&previewer);
    print::QtPrinter printer;
    print::setPrinter(&printer);

    // Must follow the application object, because the socket notifier is created under
    // QCoreApplication::instance().
    shell::QuitOnTerminationSignals();
    shell::RegisterClasses();
    CreateComCtrl();
    ui::guarded([] { shell::PrepareDataFolders(); });
    shell::LockDataRoot();
    shell::RemoveLeftOverFiles();

    int status = 0;
    if (!shell::TerminationRequested()) {
        TfrmMainMenu mainMenu;
        shell::TdmEffector effector;
        shell::SetEffector(&effector);
        shell::InstallWindows(effector, &mainMenu);
        mainMenu.show();
        shell::StartCalendarTimer(&mainMenu);
        status = shell::RunMessageLoop();
        // Withdrawn while the effector still exists, since it is destroyed at the end of this
        // block.
        shell::SetEffector(nullptr);
    }
    shell::CloseProgram();
    // These three point to locals of main, so they are cleared before those are destroyed, but
    // only after CloseProgram has finished.
    print::setPrinter(nullptr);
    print::setPreviewer(nullptr);
    plat::setDialogs(nullptr);
    return status;
}
