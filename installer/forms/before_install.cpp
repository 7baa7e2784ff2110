/*
 * Builds the banner page from a picture strip on the left and two coloured text lines beside it.
 * The constructor lays out the widgets and ends with FormCreate(), which settles the picture.
 */
#include "installer/forms/before_install.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

TfrmBeforeInstallDialog::TfrmBeforeInstallDialog(const QPixmap &themeBitmap, const QPixmap &designBitmap)
    : TBaseInstallForm("frmBeforeInstallDialog", "Korvel Install", 478, 395)
{
    auto *row = new QHBoxLayout;
    ThemeBitmap = new QLabel(this);
    ThemeBitmap->setObjectName("ThemeBitmap");
    if (!designBitmap.isNull()) ThemeBitmap->setPixmap(designBitmap);
    row->addWidget(ThemeBitmap);
    auto *texts = new QVBoxLayout;
    Label1 = ui::newLabel(this, "Label1", "MERLOW SYSTEMS");
    Label1->setStyleSheet("color: navy; font-weight: bold;");
    lblcstmDialog2 = ui::newLabel(this, "lblcstmDialog2", "Korvel: Samsung Full Install");
    lblcstmDialog2->setStyleSheet("color: red; font-weight: bold;");
    texts->addWidget(Label1);
    texts->addWidget(lblcstmDialog2);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    Body()->addLayout(row);
    // Comes last because it reads the label's pixmap: the label must exist and a design picture
    // must already be set.
    FormCreate(themeBitmap);
}

void TfrmBeforeInstallDialog::FormCreate(const QPixmap &themeBitmap)
{
    // With both pictures empty the strip stays blank.
    if (ThemeBitmap->pixmap().isNull()) ThemeBitmap->setPixmap(themeBitmap);
}
