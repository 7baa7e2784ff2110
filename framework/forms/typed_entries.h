#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/loaded_entries.h"

class QLineEdit;
class QTableWidget;
class QWidget;
class tEcrPrg;
struct TTypedRule;
namespace plat {
class Currency;
}
namespace db {
class DataSet;
class Field;
}

// For a form that reads an entry itself and stores it in Field later (a
// fill-defaults dialog, a form written by its OK): whether the entry's text
// passes Field's typed check (CheckTypedText). The text it leaves (a pasted
// line without its line break) goes back into the entry; a refused text
// shows its message and puts the focus on the entry.
bool TypedEntryPasses(QWidget *Entry, const db::Field &Field);

// Whether the entry's text is a number Rule takes typed (CheckTypedNumber,
// naming Label); else its message and the focus on the entry.
bool TypedNumberPasses(QWidget *Entry, const std::string &Label, const TTypedRule &Rule);

// For an entry a form reads as an amount itself, held to the form's own
// limit: whether its text is a number (into Value, when given) of at most
// Max; else NoNumber's box for a text that is no number or TooLarge's for
// one above Max, and the focus on the entry. Each form words its own boxes.
bool AmountEntryPasses(QWidget *Entry, const plat::Currency &Max, const std::string &NoNumber,
                       const std::string &TooLarge, double *Value = nullptr);

// For an entry whose number a form stores in Field scaled by 10^Shift (a
// percentage the column keeps in thousandths: 3): whether the entry's text
// passes Field's typed rule (TypedEntryRule) read in the entry's terms,
// Shift decimals more (CheckTypedNumber, naming Label). A refused text shows
// its message and puts the focus on the entry; without a rule it passes.
bool ScaledEntryPasses(QWidget *Entry, const std::string &Label, const db::Field &Field, int Shift);

// An entry of such a form and the column of Rows it goes into.
struct TTypedEntryColumn {
    QWidget *Entry;
    std::string Column;
};
// TypedEntryPasses for each entry whose column Rows has, in order; false at
// the first refused. Without Rows nothing is checked.
bool TypedEntriesPass(const db::DataSet *Rows, const std::vector<TTypedEntryColumn> &Entries);
// The same for the entries the clerk changed since Loaded remembered them: an
// entry that still shows the stored value it was loaded with keeps that value
// and is not checked.
bool TypedEntriesPass(const db::DataSet *Rows, const std::vector<TTypedEntryColumn> &Entries,
                      const ui::LoadedEntries &Loaded);

// Makes Check, the check a form's OK holds Entry to before it stores Entry's
// value by its own code (TypedEntryPasses, ScaledEntryPasses ...), also the
// check of leaving it (ui::onExit), so that the value is refused where it is
// typed as a bound entry's field refuses it: Check's box, the focus back on
// the entry. It runs once the clerk changed Entry, or one of Counted (a mode
// that scales it), since Loaded remembered them; an entry left as shown is
// not checked, and a way out of the form (Cancel, Escape, the close box)
// leaves nothing.
void CheckWhereTyped(QWidget *Entry, const ui::LoadedEntries &Loaded, std::function<void()> Check,
                     std::vector<const QWidget *> Counted = {});
// CheckWhereTyped for each of Entries, its check TypedEntryPasses of its
// column in the rows Rows gives as the entry is left (the form's table, read
// then, since a form gets it after it is made); nothing is checked without
// rows or the column.
void CheckColumnsWhereTyped(const std::vector<TTypedEntryColumn> &Entries, const ui::LoadedEntries &Loaded,
                            std::function<const db::DataSet *()> Rows);

// For the grids of texts whose cells Form stores by its own code (a tax
// table's breaks): Check (the grid, the cell's row), the check OK holds a
// cell to, also runs as the clerk leaves a cell he typed into for another
// cell or another control of Form (Enter, Tab, an arrow, a click put the
// text into the cell), not for a way out (Cancel, the form closing) nor for
// another window. A refused cell keeps its text and is the current one again
// (FocusCell) once its grid has done with the key or click that left it.
void CheckCellsWhereTyped(QWidget &Form, std::initializer_list<QTableWidget *> Grids,
                          std::function<bool(QTableWidget &Grid, int Row)> Check);
// The text of the cell being edited in each of Grids put into the cell, as
// leaving the cell puts it (its check with it), for an OK that the mouse
// pressed without leaving it; false when that showed a box, the refusal.
bool PutEditedCells(std::initializer_list<QTableWidget *> Grids);
// Grid's current cell on row Row of its first column, the focus on it (in its
// editor when that is open).
void FocusCell(QTableWidget &Grid, int Row);

// The entries of a dialog that hands defaults on rather than storing them (a
// PLU grid's Fill Blanks with user defaults) and the columns of Rows they
// fill. OK holds each, in order, to the form's own check of it (Own, given
// the entry; true where it has none) and then to its column's typed check
// (TypedEntriesPass); so does leaving an entry the clerk changed from the
// default it showed as it was added (CheckWhereTyped).
class TTypedDefaults {
public:
    TTypedDefaults(const db::DataSet *Rows, std::function<bool(QWidget *Entry)> Own);
    TTypedDefaults(const TTypedDefaults &) = delete;
    TTypedDefaults &operator=(const TTypedDefaults &) = delete;

    // Entry, showing its default now, fills Column.
    void add(QWidget *Entry, std::string Column);
    // Whether every entry passes; else the first refused one's box, the
    // focus on it.
    bool pass() const;

private:
    bool passes(const TTypedEntryColumn &Entry) const;

    const db::DataSet *FRows;
    std::function<bool(QWidget *)> FOwn;
    std::vector<TTypedEntryColumn> FEntries;
    ui::LoadedEntries FLoaded;
};

// Raises Entry's length limit to what every value Prg's rule for Field takes
// needs written out (TypedNumberLength), so that it shows any value the
// register keeps there whole. Without a rule the limit stays.
void FitTypedLength(QLineEdit *Entry, tEcrPrg *Prg, const db::Field &Field);
