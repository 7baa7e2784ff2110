/*
 * Gives the wizard's pages their common button row and passes the clicks on to the manager in
 * DialogManager; while that pointer is null, a click does nothing.
 */
#include "installer/forms/install_page.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "installer/forms/dialog_manager.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

TBaseInstallForm::TBaseInstallForm(const char *name, std::string_view caption, int clientWidth, int clientHeight)
    : ui::Form(nullptr, name, caption, clientWidth, clientHeight)
{
    auto *layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    layout->addLayout(body_, 1);
    BackBtn = ui::newButton(this, "BackBtn", "< Previous");
    ProceedBtn = ui::newButton(this, "ProceedBtn", "Next >");
    CancelBtn = ui::newButton(this, "CancelBtn", "Cancel");
    ProceedBtn->setDefault(true);
    ui::addButtonRow(layout, {BackBtn, ProceedBtn, CancelBtn});
    // The handlers call through this at click time, so a page that overrides ProceedBtnClick gets
    // its own version.
    ui::onClick(BackBtn, [this] { BackBtnClick(); });
    ui::onClick(ProceedBtn, [this] { ProceedBtnClick(); });
    ui::onClick(CancelBtn, [this] { CancelBtnClick(); });
}

void TBaseInstallForm::PageShow(bool firstPage)
{
    BackBtn->setVisible(!firstPage);
    // Qt counts a child of a hidden window as invisible, so the focus moves only if the page was
    // shown before this call.
    if (ProceedBtn->isVisible() && isVisible()) ProceedBtn->setFocus();
}

void TBaseInstallForm::ProceedBtnClick()
{
    if (DialogManager) DialogManager->Next();
}

void TBaseInstallForm::BackBtnClick()
{
    if (DialogManager) DialogManager->Previous();
}

void TBaseInstallForm::CancelBtnClick()
{
    if (DialogManager) DialogManager->Cancel();
}
