#pragma once

#include <memory>

#include "framework/forms/prg_mnt.h"

class QHBoxLayout;
class QPushButton;
class QWidget;
class TTableBackup;

// The "control" style: one record or a fixed set of fields, with OK, Cancel,
// Print, Help, Export and Import buttons and keyboard short-cuts (OK Ctrl+O,
// Cancel Ctrl+A, Export Ctrl+E, Import Ctrl+I, Print Ctrl+R, Help Ctrl+H; the
// actions are named "OK1", "Cancel1", "Export1", "Import1", "Print1", "Help1").
//
// A derived form puts its controls into ClientArea() (giving it a layout of
// its own); the buttons stand in the panel PnlCtrl below it.
class TFrmEcrPrgMntCtrl : public TFrmEcrPrgMnt {
    Q_OBJECT
public:
    TFrmEcrPrgMntCtrl(QWidget *AOwner, const char *Name = "FrmEcrPrgMntCtrl", int ClientWidth = 400,
                      int ClientHeight = 300);
    ~TFrmEcrPrgMntCtrl() override;

    QWidget *ClientArea() const { return FClient; }
    // Puts the client area into a scroll area ("scrClient"), for a form whose
    // controls need more room than a screen gives. Down: it scrolls up and
    // down and the window stays as wide as its controls need. BothWays: the
    // form keeps the size it was given and its controls scroll either way.
    enum class TClientScroll { Down, BothWays };
    void ScrollClientArea(TClientScroll How);

    QWidget *PnlCtrl;
    QPushButton *btnOK, *btnCancel, *btnPrint, *btnHelp, *btnExport, *btnImport;
    // The text backup the export and import run through.
    TTableBackup &TableExport() { return *FTableExport; }

    // Exports the table to "<data directory>\Program Exports\<table>.txt" and
    // says so; the form goes back into edit state.
    virtual void btnExportClick();
    // Imports the table from that file ("Error opening import file." when it
    // fails), reopens the table and activates the form again.
    virtual void btnImportClick();
    // The help file's contents.
    virtual void btnHelpClick();

protected:
    QHBoxLayout *ButtonRow() const { return FButtonRow; }

private:
    // OK pressed (its button, its letter, its short-cut, Enter): the OK
    // handler accepts the row (AcceptPress: refused, the row is left as it
    // was), and its post asks the form nothing more.
    void okPressed();

    QWidget *FClient;
    QHBoxLayout *FButtonRow;
    std::unique_ptr<TTableBackup> FTableExport;
};
