/*
 * Supplies the install's own wizard pages: fixed texts shown by TInfoPage, and one page with two
 * editable folders. InstallPages creates them and hands ownership to the caller, which registers
 * them with the page manager. The Order values decide where each page appears, and the folders are
 * read back from the destination page once the wizard has ended.
 */
#include "installer/forms/platform_pages.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

TInfoPage::TInfoPage(const char *name, const char *caption, int order, const std::vector<std::string> &lines)
    : TBaseInstallForm(name, caption, 478, 395)
{
    Order = order;
    std::string text;
    // The line break goes before a line only when text already holds something: {"a", "b"} gives
    // "a", a break and "b". Empty strings at the start therefore leave no blank line, and an empty
    // list gives an empty text.
    for (const std::string &line : lines) text += (text.empty() ? "" : "\n") + line;
    QLabel *label = ui::newLabel(this, "lblText", text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Body()->addWidget(label, 1);
}

TSelectFolderDlg::TSelectFolderDlg(const std::string &prefix, const std::string &root)
    : TBaseInstallForm("SelectFolderDlg", "Destination Folder", 478, 395)
{
    // Comes after the last information page, which has 50.
    Order = 60;
    // The edits are created first because the label calls below take them as arguments; the order
    // on the page comes from the addWidget calls.
    edtPrefix = ui::newEdit(this, "edtPrefix");
    edtRoot = ui::newEdit(this, "edtRoot");
    ui::setTextOf(edtPrefix, prefix);
    ui::setTextOf(edtRoot, root);
    Body()->addWidget(ui::newLabel(this, "lblPrefix", "&Programs are installed under:", edtPrefix));
    Body()->addWidget(edtPrefix);
    Body()->addWidget(ui::newLabel(this, "lblRoot", "&Data and settings (drive C:) are kept in:", edtRoot));
    Body()->addWidget(edtRoot);
    Body()->addStretch(1);
}

// Reads the edit at each call, so the user's changes count, and the text is not checked here.
std::string TSelectFolderDlg::Prefix() const { return ui::textOf(edtPrefix); }
std::string TSelectFolderDlg::Root() const { return ui::textOf(edtRoot); }

// The manager sorts by Order, not by position in this vector: a page added at the end with Order
// 35 would appear between ReadmeDlg (30) and InstallTypeDlg (40).
std::vector<std::unique_ptr<TBaseInstallForm>> InstallPages(const std::string &prefix, const std::string &root)
{
    std::vector<std::unique_ptr<TBaseInstallForm>> pages;
    pages.push_back(std::make_unique<TInfoPage>(
        "WelcomeDlg", "Welcome", 10,
        std::vector<std::string>{"Welcome to the Korvel setup program.",
                                 "It installs Korvel and converts the data of an earlier release.",
                                 "Choose Next > to continue or Cancel to leave the setup."}));
    pages.push_back(std::make_unique<TInfoPage>(
        "LicenseDlg", "License Agreement", 20,
        std::vector<std::string>{"MERLOW SYSTEMS grants you the right to use this software on the computers of "
                                 "your business.  The software is provided as is, without warranty of any kind."}));
    pages.push_back(std::make_unique<TInfoPage>(
        "ReadmeDlg", "Read Me", 30,
        std::vector<std::string>{"The owner's manual explains the use of this package."}));
    pages.push_back(std::make_unique<TInfoPage>("InstallTypeDlg", "Install Type", 40,
                                                std::vector<std::string>{"Full install: everything is installed."}));
    pages.push_back(std::make_unique<TInfoPage>(
        "InstallFileGroupsDlg", "File Groups", 50,
        std::vector<std::string>{"Borland Database Engine", "Korvel", "Help Files", "SAMSUNG Alias", "BDE System",
                                 "QB Alias"}));
    pages.push_back(std::make_unique<TSelectFolderDlg>(prefix, root));
    return pages;
}
