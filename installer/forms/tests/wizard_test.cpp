/*
 * Drives the wizard by clicking the pages' own buttons, with a temporary root and recorded dialogs
 * around it. The Wizard fixture builds the main window, and its tests check which page is current,
 * which messages were given and which files exist afterwards. A test either calls
 * DialogManager.Start and clicks directly, or calls Execute, which waits for the wizard to end and
 * so needs its clicks queued beforehand. Two tests do without the fixture and check the sorting of
 * pages and the choice of the banner picture.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "installer/data_divide.h"
#include "installer/forms/before_install.h"
#include "installer/forms/data_divide_page.h"
#include "installer/forms/korvel_install.h"
#include "installer/forms/platform_pages.h"
#include "installer/tests/old_installation.h"
#include "platform/core/paths.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace {

// Lists the pages in the manager's display order, so it is called after Start has sorted them.
std::vector<std::string> pageNames(const TDialogManager &manager)
{
    std::vector<std::string> names;
    for (const TBaseInstallForm *page : manager.Pages()) names.push_back(page->objectName().toStdString());
    return names;
}

// Finds the button by the object name given in the page's constructor; the result is null when the
// page has no such child.
QPushButton *button(TBaseInstallForm *page, const char *name) { return page->findChild<QPushButton *>(name); }

// Members are built in this order and destroyed in reverse, so the temporary root and the recorder
// are in place before the form and outlast it.
struct Wizard : ::testing::Test {
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
    TfrmKorvelInstall form{"/prefix", "/root"};
};

TEST_F(Wizard, OpensWithTheBannerPageThenTheDivisionPage)
{
    EXPECT_EQ(form.ProductLabel->text(), "Korvel: Samsung Full Install");
    EXPECT_EQ(form.Caption(), "MERLOW SYSTEMS");
    form.DialogManager.Start();
    EXPECT_EQ(pageNames(form.DialogManager),
              (std::vector<std::string>{"frmBeforeInstallDialog", "DataDivide", "WelcomeDlg", "LicenseDlg", "ReadmeDlg",
                                        "InstallTypeDlg", "InstallFileGroupsDlg", "SelectFolderDlg"}));
    TBaseInstallForm *banner = form.DialogManager.CurrentPage();
    ASSERT_EQ(banner->objectName(), "frmBeforeInstallDialog");
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(button(banner, "BackBtn")->isVisible());
    EXPECT_EQ(ui::textOf(banner->findChild<QLabel *>("lblcstmDialog2")), "Korvel: Samsung Full Install");

    // No earlier installation: the division page divides nothing and goes on.
    button(banner, "ProceedBtn")->click();
    TBaseInstallForm *divide = form.DialogManager.CurrentPage();
    ASSERT_EQ(divide->objectName(), "DataDivide");
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(button(divide, "BackBtn")->isVisible());
    EXPECT_EQ(divide->Caption(), "Korvel Data Divide");
    EXPECT_EQ(ui::textOf(divide->findChild<QLabel *>("Label3")),
              "files into separte folders according to Manufacturer.  Choose");
    EXPECT_EQ(divide->findChild<QListWidget *>("ListBox2")->item(0)->text(), "DATA DIRECTORY DIVIDE HELP");
    button(divide, "ProceedBtn")->click();
    EXPECT_EQ(form.DialogManager.CurrentPage()->objectName(), "WelcomeDlg");
    button(form.DialogManager.CurrentPage(), "BackBtn")->click();
    EXPECT_EQ(form.DialogManager.CurrentPage()->objectName(), "DataDivide");
    // Passing the division page forwards and returning to it must not have raised a single dialog.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(Wizard, WalksToTheDestinationAndEnds)
{
    form.DialogManager.Start();
    // Eight pages are registered, so seven clicks lead from the first to the last, and the click
    // on the destination page below is the one that ends the wizard.
    for (int i = 0; i < 7; ++i) button(form.DialogManager.CurrentPage(), "ProceedBtn")->click();
    auto *destination = dynamic_cast<TSelectFolderDlg *>(form.DialogManager.CurrentPage());
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->Prefix(), "/prefix");
    EXPECT_EQ(destination->Root(), "/root");
    button(destination, "ProceedBtn")->click();
    EXPECT_EQ(form.DialogManager.Result(), plat::mrOk);
}

TEST_F(Wizard, TheInstallRunsAfterTheLastPageAndThenTheHandler)
{
    std::string prefix, root;
    // Takes the place of the real install: it records the folders it is given and calls the
    // handler, as an install does once its objects are in place.
    form.InstallRun = [&](const std::string &p, const std::string &r, const std::function<void()> &after) {
        prefix = p, root = r;
        after();
        return true;
    };
    // Next > on every page, once the wizard is running. The timers hang on a
    // context of this test, so none still pending fires into a later test.
    QObject context;
    // Each click queues the next one instead of looping, so the wizard's event loop runs in
    // between. The check for Finished comes first because one more call is still queued after the
    // click that ends the wizard.
    std::function<void()> next = [&] {
        if (form.DialogManager.Finished()) return;
        button(form.DialogManager.CurrentPage(), "ProceedBtn")->click();
        QTimer::singleShot(0, &context, next);
    };
    // Queued before Execute because that call does not return until the wizard has ended.
    QTimer::singleShot(0, &context, next);
    EXPECT_EQ(form.Execute(), 0);
    EXPECT_EQ(prefix, "/prefix");
    EXPECT_EQ(root, "/root");
    // ChangeBDE ran: the registry of this root has no engine keys.
    const auto messages = dialogs.messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Unable to verify or upgrade registry."), messages.end());
    ASSERT_FALSE(messages.empty());
    // The handler's message is searched for anywhere in the list, but the success message must be
    // the last, since it follows the install run.
    EXPECT_EQ(messages.back(), "Korvel was installed successfully.");
}

TEST_F(Wizard, CancelAbortsOnlyWhenTheInstallAgrees)
{
    form.DialogManager.Start();
    // Nothing sets CanCancel here, so the manager's default question decides: No leaves the wizard
    // running on its page, Yes ends it.
    dialogs.answer(plat::mrNo);
    button(form.DialogManager.CurrentPage(), "CancelBtn")->click();
    EXPECT_FALSE(form.DialogManager.Finished());
    dialogs.answer(plat::mrYes);
    button(form.DialogManager.CurrentPage(), "CancelBtn")->click();
    EXPECT_EQ(form.DialogManager.Result(), plat::mrAbort);
    // Ending the wizard also hides the page that was current.
    EXPECT_FALSE(form.DialogManager.Pages().front()->isVisible());
}

TEST_F(Wizard, ARefusedDivisionKeepsItsPage)
{
    plat::ForceDirectories("C:\\Program Files\\MERLOW SYSTEMS", 0700);
    oldinstall::build();
    form.DialogManager.Start();
    button(form.DialogManager.CurrentPage(), "ProceedBtn")->click();
    // A table held open exclusively stands for tillhost running.
    db::Table held;
    held.SetDatabaseName("C:\\Korvel Data");
    held.SetTableName("Machine.DB");
    held.SetExclusive(true);
    held.Open();
    // The division can't go ahead while the table is held, so the click must leave the same page
    // current.
    button(form.DialogManager.CurrentPage(), "ProceedBtn")->click();
    EXPECT_EQ(form.DialogManager.CurrentPage()->objectName(), "DataDivide");
    held.Close();
    // With the table closed, the second attempt succeeds even though questions are now answered No
    // by default.
    dialogs.defaultResult = plat::mrNo;
    button(form.DialogManager.CurrentPage(), "ProceedBtn")->click();
    EXPECT_EQ(form.DialogManager.CurrentPage()->objectName(), "WelcomeDlg");
    EXPECT_TRUE(plat::FileExists("C:\\Program Files\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA\\AllPolls.DB"));

    // Back on the page, "Next >" goes on without dividing again.
    button(form.DialogManager.CurrentPage(), "BackBtn")->click();
    // This file is written after the division. Finding it still in the old folder after the next
    // click shows that the files were not divided a second time.
    oldinstall::writeText("C:\\Korvel Data\\SamNotes.txt", "new");
    button(form.DialogManager.CurrentPage(), "ProceedBtn")->click();
    EXPECT_EQ(form.DialogManager.CurrentPage()->objectName(), "WelcomeDlg");
    EXPECT_TRUE(plat::FileExists("C:\\Korvel Data\\SamNotes.txt"));
}

TEST(WizardOrder, EqualOrdersKeepTheirRegistrationOrder)
{
    testsupport::TempRoot root;
    TDialogManager manager;
    // The zeros c0 and e0 come first, then d5, then a10 before b10. The equal pairs are registered
    // apart or side by side, so a sort that isn't stable could swap them.
    const std::pair<const char *, int> pages[] = {{"a10", 10}, {"b10", 10}, {"c0", 0}, {"d5", 5}, {"e0", 0}};
    for (const auto &[name, order] : pages)
        manager.Add(std::make_unique<TInfoPage>(name, name, order, std::vector<std::string>{}));
    manager.Start();
    EXPECT_EQ(pageNames(manager), (std::vector<std::string>{"c0", "e0", "d5", "a10", "b10"}));
}

TEST(BannerPage, ADesignTimePictureStaysAnEmptyOneTakesTheInstalls)
{
    // The two sizes tell which picture the banner took: 10 by 10 for the install's, 20 by 20 for
    // the one passed as its own.
    QPixmap theme(10, 10), design(20, 20);
    theme.fill(Qt::blue);
    design.fill(Qt::red);
    // The temporary form lives until the end of the full expression, long enough for its label to
    // be read.
    EXPECT_EQ(TfrmBeforeInstallDialog(theme).ThemeBitmap->pixmap().size(), QSize(10, 10));
    EXPECT_EQ(TfrmBeforeInstallDialog(theme, design).ThemeBitmap->pixmap().size(), QSize(20, 20));
}

} // namespace
