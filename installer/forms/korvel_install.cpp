/*
 * Builds the installer's main window and carries an install from the first page to the exit
 * status. The constructor registers the pages with DialogManager and keeps a pointer to the
 * destination page. Execute runs the wizard to its end, then hands the folders typed on that page
 * to InstallRun. RunSetupWizard sets up the application and the dialogs, supplies the InstallRun
 * that does the work, and returns the status.
 */
#include "installer/forms/korvel_install.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "installer/forms/before_install.h"
#include "installer/forms/data_divide_page.h"
#include "installer/forms/platform_pages.h"
#include "installer/install_run.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/controls.h"

namespace {

constexpr const char *kProductName = "Korvel";

// Paints a vertical blend from dark to light blue; halfway down, at y = 150, the colour is about
// (64, 64, 192). A QPixmap needs the GUI application to exist, so the form can't be constructed
// before it.
QPixmap themePicture()
{
    QPixmap picture(120, 300);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, 300);
    gradient.setColorAt(0, QColor(0, 0, 128));
    gradient.setColorAt(1, QColor(128, 128, 255));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

} // namespace

TfrmKorvelInstall::TfrmKorvelInstall(const std::string &prefix, const std::string &root)
    : ui::Form(nullptr, "frmKorvelInstall", "MERLOW SYSTEMS", 696, 485), DialogThemeBitmap(themePicture())
{
    auto *layout = new QVBoxLayout(this);
    BackDrop = new QWidget(this);
    BackDrop->setObjectName("BackDrop");
    // The backdrop's start colour, 16744576 as the forms library wrote colours ($BBGGRR).
    BackDrop->setStyleSheet("#BackDrop { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                            "stop:0 #8080ff, stop:1 #000000); }");
    auto *backLayout = new QVBoxLayout(BackDrop);
    ProductLabel = ui::newLabel(BackDrop, "ProductLabel", std::string(kProductName) + ": Samsung Full Install");
    ProductLabel->setStyleSheet("font-family: Arial; font-weight: bold; font-size: 24pt; color: white;");
    backLayout->addWidget(ProductLabel, 0, Qt::AlignHCenter | Qt::AlignTop);
    backLayout->addStretch(1);
    layout->addWidget(BackDrop);

    // The system's own pages come first, each with order 0.
    DialogManager.Add(std::make_unique<TfrmBeforeInstallDialog>(DialogThemeBitmap));
    DialogManager.Add(std::make_unique<TDataDivide>(Setup));
    for (auto &page : InstallPages(prefix, root)) {
        // The pointer is taken before the move, which leaves page empty. The manager owns the
        // page, so destination_ must not be deleted here.
        if (auto *destination = dynamic_cast<TSelectFolderDlg *>(page.get())) destination_ = destination;
        DialogManager.Add(std::move(page));
    }
}

TfrmKorvelInstall::~TfrmKorvelInstall() = default;

void TfrmKorvelInstall::ChangeBDE() { Setup.AfterInstallObjects(); }

int TfrmKorvelInstall::Execute()
{
    Show();
    // Cancelling ends the wizard with mrAbort, which gives status 1 without a message.
    if (DialogManager.Execute() != plat::mrOk) return 1;
    if (!InstallRun) {
        plat::dialogs().MessageDlg("This setup carries no install.", plat::MsgDlgType::Error, plat::mbOK);
        return 1;
    }
    try {
        // InstallPages includes a destination page, so destination_ is set by now. A false result
        // means cancelled and stays silent, while an exception is reported below.
        if (!InstallRun(destination_->Prefix(), destination_->Root(), [this] { ChangeBDE(); })) return 1;
    } catch (const std::exception &error) {
        plat::dialogs().MessageDlg(std::string("The installation was not completed.  ") + error.what(),
                                   plat::MsgDlgType::Error, plat::mbOK);
        return 1;
    }
    plat::dialogs().MessageDlg("Korvel was installed successfully.", plat::MsgDlgType::Information, plat::mbOK);
    return 0;
}

int RunSetupWizard(int argc, char **argv)
{
    ui::Application app(argc, argv);
    ui::Application::setApplicationName("tillsetup");
    ui::QtDialogs dialogs;
    plat::setDialogs(&dialogs);
    int status = 1;
    {
        TfrmKorvelInstall form(installer::DefaultPrefix(), plat::systemRoot());
        form.InstallRun = [](const std::string &prefix, const std::string &root,
                             const std::function<void()> &afterInstallObjects) {
            installer::InstallRun run({prefix, root, {}, true});
            // Capturing by reference is sound because run finishes inside this call, while
            // afterInstallObjects is still alive.
            run.OnAfterInstallObjects = [&](installer::InstallRun &) { afterInstallObjects(); };
            return run.Execute() == installer::InstallRun::Result::Installed;
        };
        status = form.Execute();
    }
    // The pointer is cleared before the local dialogs object goes out of scope.
    plat::setDialogs(nullptr);
    return status;
}
