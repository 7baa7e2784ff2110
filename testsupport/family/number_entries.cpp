/*
 * Tries to push numbers just outside a program's range of places through its forms, and reports
 * the entries that store one or refuse it silently. Each form is first visited to list its usable
 * entries by name; each entry and number then gets a newly built form. The verdict comes from two
 * places: the rows left in the table after the form is gone, and the messages the dialogs
 * recorded.
 */
#include "testsupport/family/number_entries.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include "framework/ecr_prg.h"
#include "framework/typed_rule.h"
#include "platform/core/cp1252.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/field_link.h"
#include "testsupport/family/program_forms.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/typed_entry.h"

namespace familytest {

namespace {

// Column names compare without regard to case, and a control that is no FieldControl counts as
// unbound.
bool boundTo(const QObject &Control, const std::string &Column)
{
    const auto *bound = dynamic_cast<const ui::FieldControl *>(&Control);
    return bound && plat::sameTextNoCase(bound->DataField(), Column);
}

// The edits and grids of Form that a clerk can change Column through.
std::vector<std::string> entriesOf(QWidget &Form, const std::string &Column)
{
    std::vector<std::string> names;
    for (const QLineEdit *edit : Form.findChildren<QLineEdit *>())
        if (boundTo(*edit, Column) && !edit->isReadOnly() && edit->isEnabled())
            names.push_back(edit->objectName().toStdString());
    for (const ui::DBGrid *grid : Form.findChildren<ui::DBGrid *>()) {
        const int column = grid->ColumnOf(Column);
        if (column < 0)
            continue;
        // A grid without a current row reports -1, so the first row stands in. The model's flags
        // then decide whether the cell takes input.
        const QModelIndex cell = grid->gridModel()->index(std::max(0, grid->currentIndex().row()), column);
        if (grid->gridModel()->flags(cell) & Qt::ItemIsEditable)
            names.push_back(grid->objectName().toStdString());
    }
    return names;
}

// Types Number into the entry Name of Form as a clerk does: an edit is
// entered, typed into and left; a grid's cell of Column on the current row
// takes it as its cell editor writes it.
void typeInto(QWidget &Form, const std::string &Name, const std::string &Column, const std::string &Number)
{
    // The name is looked up among the edits first and then among the grids, so an edit wins if
    // both carry it. A name found in neither types nothing.
    const QString text = QString::fromStdString(Number);
    if (auto *edit = Form.findChild<QLineEdit *>(QString::fromStdString(Name))) {
        enterText(*edit, text);
    } else if (auto *grid = Form.findChild<ui::DBGrid *>(QString::fromStdString(Name))) {
        const int column = grid->ColumnOf(Column);
        grid->setSelectedIndex(column);
        grid->gridModel()->setData(grid->gridModel()->index(std::max(0, grid->currentIndex().row()), column), text,
                                   Qt::EditRole);
    }
}

} // namespace

std::vector<std::string> NumberEntryProblems(tEcrPrg &Prg, testsupport::RecordingDialogs &Dialogs)
{
    const std::optional<TNumberPlaces> places = Prg.NumberPlaces();
    if (!places)
        return {};
    std::vector<std::string> problems;
    for (const std::string &form : ProgramForms(Prg)) {
        db::Table &table = Prg.OpenPrgTable();
        // The places are narrowed to what the column's type can hold, so that the numbers tried
        // lie just outside the range that applies to both. The code below reads both bounds
        // without testing them.
        const TTypedRule bounds = WithinColumn({.Least = places->Least, .Greatest = places->Greatest},
                                               table.FieldByName(places->Column).DataType());
        // An empty table gets one row holding the least place, so the forms have a record to edit
        // and the stored value starts within range.
        if (table.IsEmpty()) {
            table.Append();
            table.FieldByName(places->Column).SetAsLargeInt(places->Least);
            table.Post();
        }
        // Names are kept rather than pointers, because the form and its controls are destroyed
        // when the visit ends.
        std::vector<std::string> entries;
        VisitProgramForm(form, Prg, table, [&](QWidget &Form) { entries = entriesOf(Form, places->Column); });
        // Scans every row, not just the current one, because a form may have posted to another row
        // or appended one. It gives the first number out of range and moves the table's cursor,
        // hence the First before each try.
        const auto outsidePlaces = [&]() -> std::optional<std::int64_t> {
            for (table.First(); !table.Eof(); table.Next()) {
                const std::int64_t n = table.FieldByName(places->Column).AsLargeInt();
                if (n < *bounds.Least || n > *bounds.Greatest)
                    return n;
            }
            return std::nullopt;
        };
        // With places 1 to 99 each entry is given 100, then 0.
        for (const std::string &entry : entries)
            for (const std::int64_t number : {*bounds.Greatest + 1, *bounds.Least - 1}) {
                const std::string typed = std::to_string(number);
                // Messages of an earlier try would otherwise pass for a refusal of this one.
                Dialogs.clear();
                table.First();
                // Stays true for a grid, which has no text to compare. For an edit it turns false
                // when the text differs from what was typed, for example 100 cut to 10 by a limit
                // of two characters; silence is then no problem.
                bool whole = true;
                VisitProgramForm(form, Prg, table, [&](QWidget &Form) {
                    typeInto(Form, entry, places->Column, typed);
                    // Delivers queued events first, so that a message they raise is seen before
                    // the form is asked to save.
                    QCoreApplication::sendPostedEvents();
                    if (auto *edit = Form.findChild<QLineEdit *>(QString::fromStdString(entry)))
                        whole = edit->text().toStdString() == typed;
                    // A message already shown is the refusal looked for, so nothing is saved.
                    if (!Dialogs.messages().empty())
                        return;
                    // Nothing refused it yet: the form's OK, or the row posted as the grid posts it.
                    if (auto *ok = Form.findChild<QPushButton *>("btnOK"))
                        ok->click();
                    else
                        ui::guarded([&] { table.CheckBrowseMode(); });
                    QCoreApplication::sendPostedEvents();
                });
                const std::string where = form + "." + entry;
                // Read after the visit, whose end cancels any pending edit, so only a number
                // really posted counts. It is tested before the messages: a number that was stored
                // is a problem even if a message appeared.
                if (const std::optional<std::int64_t> took = outsidePlaces()) {
                    problems.push_back(where + " took " + std::to_string(*took) + " (the places are " +
                                       std::to_string(*bounds.Least) + " to " + std::to_string(*bounds.Greatest) + ")");
                    break;
                }
                // An edit too short for the number holds no more of it than fits.
                if (whole && Dialogs.messages().empty())
                    problems.push_back(where + " refused " + typed + " without a message");
            }
        table.Close();
    }
    return problems;
}

} // namespace familytest
