#pragma once

#include <QPixmap>

#include "installer/forms/install_page.h"

class QLabel;

// The banner page, the first page of the wizard.
class TfrmBeforeInstallDialog : public TBaseInstallForm {
    Q_OBJECT
public:
    // themeBitmap: the install's picture for the left strip of the pages.
    explicit TfrmBeforeInstallDialog(const QPixmap &themeBitmap = {}, const QPixmap &designBitmap = {});

    QLabel *ThemeBitmap;
    QLabel *Label1;
    QLabel *lblcstmDialog2;

private:
    // A picture set at design time stays; an empty strip takes the install's.
    void FormCreate(const QPixmap &themeBitmap);
};
