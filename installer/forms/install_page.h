#pragma once

#include <string_view>

#include "platform/ui/form.h"

class QPushButton;
class QVBoxLayout;
class TDialogManager;

// The base of the wizard's pages: the page's own controls above a row of
// "< Previous", "Next >" (the default button) and "Cancel". The page manager
// shows one page at a time in the order of the pages' Order values.
class TBaseInstallForm : public ui::Form {
    Q_OBJECT
public:
    TBaseInstallForm(const char *name, std::string_view caption, int clientWidth, int clientHeight);

    int Order = 0;
    TDialogManager *DialogManager = nullptr;

    QPushButton *BackBtn;
    QPushButton *ProceedBtn;
    QPushButton *CancelBtn;

    // Shown as the wizard's current page: "< Previous" is hidden on the first
    // page, and "Next >" takes the focus.
    virtual void PageShow(bool firstPage);

protected:
    // Where the page puts its own controls.
    QVBoxLayout *Body() const { return body_; }
    // The click of "Next >": the wizard's next page.
    virtual void ProceedBtnClick();
    void BackBtnClick();
    void CancelBtnClick();

private:
    QVBoxLayout *body_;
};
