#pragma once

#include <string>

#include "platform/ui/form.h"

class tEcrPrg;
namespace db {
class DataSet;
class Table;
} // namespace db
namespace ui {
class DataSource;
}

// The root of the program maintenance forms: binds the form's data-aware
// controls to the program's table, gives new rows their defaults, OK, Cancel
// and Print. A derived form builds its controls in its constructor (data-aware
// controls naming columns of the program's table); the form is then bound by
// CreateForPrg, which the form registry runs (form_classes.h).
class TFrmEcrPrgMnt : public ui::Form {
    Q_OBJECT
public:
    TFrmEcrPrgMnt(QWidget *AOwner, const char *Name = "FrmEcrPrgMnt", int ClientWidth = 400,
                  int ClientHeight = 300);
    ~TFrmEcrPrgMnt() override;

    // The designed constructor's work after the form exists: keeps the data
    // source and the table, makes tblToUseNewRecord the table's new-row
    // handler, keeps the program, takes its name as the caption, and gives
    // every data-aware control the data source (grids their default columns).
    // The form never owns the program, the table or the data source.
    void CreateForPrg(tEcrPrg *Prg, db::Table &DataSet, ui::DataSource &DataSource);

    ui::DataSource *dtsToUse = nullptr;
    db::Table *tblToUse = nullptr;
    // The program edited (nil for a form made without one).
    tEcrPrg *Prg() const { return FPrg; }
    // tblToUse while it is open; nil before the form is bound and once it closed.
    db::Table *OpenTable() const;

    // Puts tblToUse into edit state (on an empty table: a new row).
    void FormActivate() override;
    // The current row of tblToUse: a new row being inserted, or the stored
    // one; none while the table is closed.
    QVariant RowShown() const override;
    // Sets the result to OK; unless Sender's Tag is non-zero, posts a pending
    // edit or insert and closes the form. A post that fails keeps the form
    // open. Derived OK handlers validate and then call this one.
    virtual void btnOKClick(QObject *Sender);
    // Cancels a pending edit or insert and closes the form. Escape, and a
    // cancel of the form by the program, run it too.
    virtual void btnCancelClick();
    // Prints the form scaled to fit the page.
    virtual void btnPrintClick();
    // The defaults of a new row by field type: text empty, logical False,
    // date 1/1/1999, time 01:00:00, date-time now, bytes four zero bytes,
    // numbers 0; other types untouched.
    virtual void tblToUseNewRecord(db::DataSet &DataSet);

    // Writes what the bound controls hold and posts a pending edit or insert.
    void PostPending();

protected:
    // The form frees itself when closed.
    void FormClose(ui::CloseAction &Action) override;
    // Escape: btnCancelClick.
    void reject() override;
    // A close but OK's (the close box, the program's) cancels a pending edit
    // or insert, as Cancel does.
    void closeEvent(QCloseEvent *Event) override;

private:
    tEcrPrg *FPrg = nullptr;
};
