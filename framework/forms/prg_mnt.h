#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/ui/form.h"

class tEcrPrg;
namespace db {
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
    // every data-aware control the data source (grids their default columns);
    // a control bound to a column its table shows in no grid (one the
    // program's record does not carry, tEcrPrg::Carries) is hidden with its
    // label. The form never owns the program, the table or the data source.
    void CreateForPrg(tEcrPrg *Prg, db::Table &DataSet, ui::DataSource &DataSource);

    ui::DataSource *dtsToUse = nullptr;
    db::Table *tblToUse = nullptr;
    // The program edited (nil for a form made without one).
    tEcrPrg *Prg() const { return FPrg; }
    // The machine's program of class ClassName, as the form edits it: its
    // own program where that is of the class (the copy the program list
    // handed out, whose table the form holds: the model's program would open
    // another table on the same file, whose edits would meet the lock the
    // form's own table holds on its row), else the model's; nil where the
    // machine has none.
    tEcrPrg *MachinePrg(const std::string &ClassName) const;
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
    // Whether the OK handler run with Sender closes the form: OK itself, not
    // the acceptance of a detail's Next, Prev, Save or a post (Sender's Tag
    // non-zero), after which the form goes on. What a handler does only as
    // its form closes (drop what Cancel would put back, close the tables it
    // opened) it does only then.
    static bool OKCloses(const QObject *Sender);
    // Cancels a pending edit or insert and closes the form. Escape, and a
    // cancel of the form by the program, run it too.
    virtual void btnCancelClick();
    // Prints the form scaled to fit the page.
    virtual void btnPrintClick();
    // The defaults of a new row by field type: text empty, logical False,
    // date 1/1/1999, time 01:00:00, date-time now, bytes four zero bytes,
    // numbers 0; other types untouched.
    virtual void tblToUseNewRecord(db::DataSet &DataSet);

    // Posts a pending edit or insert, every window showing the row first
    // leaving its entry in hand and accepting what it keeps of the row
    // itself (ui::DataSource::AcceptRow: a program's open detail form accepts
    // the row as its OK does). A row in browse state is posted when that
    // acceptance started an edit of it. Raises ui::Abort once one refused.
    void PostPending();

protected:
    // Runs the form's OK handler for a press (OK itself; a detail's Next,
    // Prev, Save, First and Last, or the acceptance a post asks of it), the
    // form accepting the row meanwhile (TAccepting), once it shows the row
    // in hand (ShowRowInHand). A handler that refuses the row (sets no
    // result, or raises) leaves it as it was before the press, whatever it
    // wrote into it before it refused; what a control wrote of the clerk's
    // typing meanwhile stays, and so does what a bound entry the form shows
    // holds (a value its check corrected to the limit, stored only by the
    // next OK). True when the handler set the result OK.
    bool AcceptPress(const std::function<void()> &Handler);

    // The row in hand as a press found it (AcceptPress), before the OK
    // handler wrote anything.
    struct THeldRow {
        QVariant Row;   // RowShown()
        db::DataSetState State = db::dsInactive;
        std::vector<db::Value> Values;
        std::vector<std::string> Texts;   // as the fields show them
        std::vector<int> Typed;           // the fields typed meanwhile
    };
    // The row held while a press runs; nil otherwise.
    const THeldRow *HeldRow() const { return FHeld; }
    // Puts the row back as Held was taken, when it is still the row in hand
    // (a refusal of the press's), but for what AcceptPress keeps.
    void PutBack(const THeldRow &Held);
    // Before a press's handler runs, the typing of every window written: the
    // form shows the row in hand as it stands (a detail, what its grid changed).
    virtual void ShowRowInHand() {}
    // What the clerk typed into Field through a control of Window was
    // written into the row (ui::DataSource::Typed).
    virtual void RowTyped(db::Field &Field, QWidget &Window) { (void)Field, (void)Window; }

    // Held while the form's OK handler accepts the row (OK; a detail's Next,
    // Prev, Save, First and Last, or the acceptance a post asks of it): a
    // post it makes meanwhile asks the form for no acceptance again.
    class TAccepting {
    public:
        explicit TAccepting(TFrmEcrPrgMnt &Form);
        ~TAccepting();
        TAccepting(const TAccepting &) = delete;
        TAccepting &operator=(const TAccepting &) = delete;

    private:
        TFrmEcrPrgMnt &FForm;
        bool FWas;
    };
    bool Accepting() const { return FAccepting; }
    // Whether the entries the form fills itself show the table's current
    // row: it has been activated since it was shown, and since it was last
    // active nothing moved the table to another row, started a new one or
    // dropped the row's changes (another window's move, insert, cancel or
    // delete); the post of the row the form accepted (AcceptedForPost) keeps
    // them on it.
    bool EntriesShowRow() const { return FEntriesShowRow; }
    // The form accepted the row in hand for the post under way: the change
    // of the data set that post makes (or the drop of a row left unchanged)
    // leaves its entries on the row.
    void AcceptedForPost();
    void changeEvent(QEvent *Event) override;
    // The form frees itself when closed.
    void FormClose(ui::CloseAction &Action) override;
    // Escape: btnCancelClick.
    void reject() override;
    // A close but OK's (the close box, the program's) cancels a pending edit
    // or insert, as Cancel does.
    void closeEvent(QCloseEvent *Event) override;

private:
    // A change of the data set the form's entries cannot follow.
    void rowEvent(db::DataEvent Event);

    tEcrPrg *FPrg = nullptr;
    const THeldRow *FHeld = nullptr;
    bool FAccepting = false;
    bool FEntriesShowRow = false;
    bool FPostAccepted = false;
};
