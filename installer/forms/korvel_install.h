#pragma once

#include <QPixmap>
#include <functional>
#include <string>

#include "installer/forms/dialog_manager.h"
#include "installer/setup_steps.h"
#include "platform/ui/form.h"

class QLabel;
class QWidget;
class TSelectFolderDlg;

// The installer's main window: the backdrop with the product's banner, and
// the wizard of the pages before the install (the banner page and the data
// division first), then the install run and its handler.
class TfrmKorvelInstall : public ui::Form {
    Q_OBJECT
public:
    TfrmKorvelInstall(const std::string &prefix, const std::string &root);
    ~TfrmKorvelInstall() override;

    QWidget *BackDrop;
    QLabel *ProductLabel;
    // The picture of the pages' left strip.
    QPixmap DialogThemeBitmap;
    // The before-install pages.
    TDialogManager DialogManager;
    TSetupSteps Setup;

    // Copies and configures the install into the prefix and root chosen,
    // calling afterInstallObjects once the install objects are in place;
    // false when it was cancelled. Raises on failure.
    std::function<bool(const std::string &prefix, const std::string &root,
                       const std::function<void()> &afterInstallObjects)>
        InstallRun;

    // The handler run after the install objects: ChangeBDE.
    void ChangeBDE();
    // The whole install: the wizard, then the install run; the exit status.
    int Execute();

private:
    TSelectFolderDlg *destination_ = nullptr;
};

// tillsetup without arguments: the wizard, installing from the archive the
// program carries.
int RunSetupWizard(int argc, char **argv);
