/*
 * Checks typed text before a form stores it, at OK and also as an entry or grid cell is left. The
 * entry checks share one pattern: test the text, and on refusal show one message, return the focus
 * and give false. The list versions build on them and stop at the first refusal, so a single box
 * appears. The versions run on leaving consult LoadedEntries, which must outlive the entries' exit
 * handlers because it is held by reference.
 */
#include "framework/forms/typed_entries.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>

#include "framework/ecr_prg.h"
#include "framework/typed_entry.h"
#include "platform/core/datetime.h"
#include "platform/core/currency.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/dataset.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/loaded_entries.h"

bool TypedEntryPasses(QWidget *Entry, const db::Field &Field)
{
    const std::string text = ui::textOf(Entry);
    try {
        const std::string taken = CheckTypedText(Field, text);
        if (taken != text)
            ui::setTextOf(Entry, taken);
        return true;
    } catch (const plat::EConvertError &e) {
        plat::dialogs().ShowMessage(e.what());
        Entry->setFocus();
        return false;
    }
}

bool TypedNumberPasses(QWidget *Entry, const std::string &Label, const TTypedRule &Rule)
{
    try {
        CheckTypedNumber(ui::textOf(Entry), Label, Rule);
        return true;
    } catch (const plat::EConvertError &e) {
        plat::dialogs().ShowMessage(e.what());
        Entry->setFocus();
        return false;
    }
}

bool AmountEntryPasses(QWidget *Entry, const plat::Currency &Max, const std::string &NoNumber,
                       const std::string &TooLarge, double *Value)
{
    double number = 0;
    plat::Currency exact;
    // A text that parses but does not fit Currency also counts as no number. The limit is compared
    // only after both conversions worked, and Value is written only on a pass.
    const bool isNumber =
        plat::TryStrToFloat(ui::textOf(Entry), number) && plat::Currency::TryFromDouble(number, exact);
    if (isNumber && exact <= Max) {
        if (Value)
            *Value = number;
        return true;
    }
    plat::dialogs().ShowMessage(isNumber ? TooLarge : NoNumber);
    Entry->setFocus();
    return false;
}

bool ScaledEntryPasses(QWidget *Entry, const std::string &Label, const db::Field &Field, int Shift)
{
    std::optional<TTypedRule> rule = TypedEntryRule(Field);
    if (!rule)
        return true;
    // With Shift 3, a column rule of 0 decimals lets 3 be typed; a negative Shift cannot take the
    // count below 0.
    rule->Decimals = std::max(0, rule->Decimals + Shift);
    return TypedNumberPasses(Entry, Label, *rule);
}

bool TypedEntriesPass(const db::DataSet *Rows, const std::vector<TTypedEntryColumn> &Entries)
{
    if (!Rows)
        return true;
    // A column that Rows lacks is skipped and so counts as passed.
    for (const TTypedEntryColumn &e : Entries)
        if (const db::Field *field = Rows->FindField(e.Column); field && !TypedEntryPasses(e.Entry, *field))
            return false;
    return true;
}

bool TypedEntriesPass(const db::DataSet *Rows, const std::vector<TTypedEntryColumn> &Entries,
                      const ui::LoadedEntries &Loaded)
{
    std::vector<TTypedEntryColumn> changed;
    for (const TTypedEntryColumn &e : Entries)
        if (Loaded.changed(e.Entry))
            changed.push_back(e);
    return TypedEntriesPass(Rows, changed);
}

void CheckWhereTyped(QWidget *Entry, const ui::LoadedEntries &Loaded, std::function<void()> Check,
                     std::vector<const QWidget *> Counted)
{
    // Entry itself joins the list, so a change to it or to any counted control triggers the check.
    Counted.insert(Counted.begin(), Entry);
    ui::onExit(Entry, [&Loaded, Check = std::move(Check), Counted = std::move(Counted)] {
        if (std::any_of(Counted.begin(), Counted.end(), [&](const QWidget *W) { return Loaded.changed(W); }))
            Check();
    });
}

void CheckColumnsWhereTyped(const std::vector<TTypedEntryColumn> &Entries, const ui::LoadedEntries &Loaded,
                            std::function<const db::DataSet *()> Rows)
{
    // The entry is copied into the lambda because Entries may be gone by then, and Rows is called
    // only when the entry is left.
    for (const TTypedEntryColumn &e : Entries)
        CheckWhereTyped(e.Entry, Loaded, [e, Rows] { TypedEntriesPass(Rows(), {e}); });
}

void CheckCellsWhereTyped(QWidget &Form, std::initializer_list<QTableWidget *> Grids,
                          std::function<bool(QTableWidget &Grid, int Row)> Check)
{
    // Form is the connection's context, so the handler, which refers to Form, ends with it.
    for (QTableWidget *grid : Grids)
        QObject::connect(grid, &QTableWidget::cellChanged, &Form, [&Form, grid, Check](int Row, int) {
            const bool leftInTheForm =
                Form.isVisible() && Form.isActiveWindow() && !ui::isCancelButton(QApplication::focusWidget());
            // The zero timer moves the focus back after the current event is finished, which would
            // otherwise move it on again. QPointer turns null if the grid is destroyed before
            // that.
            if (leftInTheForm && !Check(*grid, Row))
                QTimer::singleShot(0, grid, [grid = QPointer(grid), Row] {
                    if (grid)
                        FocusCell(*grid, Row);
                });
        });
}

bool PutEditedCells(std::initializer_list<QTableWidget *> Grids)
{
    // Writing an editor's text into its cell can set off the cell's check, which reports by a box.
    // Counting boxes from here on is how a refusal is noticed, and the remaining grids are still
    // written after one.
    const plat::BoxCount boxes;
    for (QTableWidget *grid : Grids) {
        const QModelIndex at = grid->currentIndex();
        if (QWidget *editor = at.isValid() ? grid->indexWidget(at) : nullptr)
            grid->itemDelegate()->setModelData(editor, grid->model(), at);
    }
    return boxes.Count() == 0;
}

void FocusCell(QTableWidget &Grid, int Row)
{
    Grid.setCurrentCell(Row, 0);
    // Looked up after the move, since changing the current cell can open or close an editor.
    QWidget *editor = Grid.indexWidget(Grid.currentIndex());
    (editor ? editor : &Grid)->setFocus();
}

TTypedDefaults::TTypedDefaults(const db::DataSet *Rows, std::function<bool(QWidget *Entry)> Own)
    : FRows(Rows), FOwn(std::move(Own))
{
}

void TTypedDefaults::add(QWidget *Entry, std::string Column)
{
    FEntries.push_back({Entry, std::move(Column)});
    // The entry is copied, as a reference into FEntries would dangle once the vector grows.
    // Capturing this ties the handler to this object's address.
    CheckWhereTyped(Entry, FLoaded, [this, e = FEntries.back()] { passes(e); });
    // The text shown now becomes the baseline, so leaving the entry untouched runs no check.
    FLoaded.loaded(Entry);
}

bool TTypedDefaults::pass() const
{
    return std::all_of(FEntries.begin(), FEntries.end(), [this](const TTypedEntryColumn &e) { return passes(e); });
}

bool TTypedDefaults::passes(const TTypedEntryColumn &Entry) const
{
    // The form's own check goes first, and a refusal there skips the column's check.
    return FOwn(Entry.Entry) && TypedEntriesPass(FRows, {Entry});
}

void FitTypedLength(QLineEdit *Entry, tEcrPrg *Prg, const db::Field &Field)
{
    // The limit is only ever raised: with a needed length of 8, a limit of 5 becomes 8 and one of
    // 10 stays. A null Prg counts as having no rule.
    if (const std::optional<TTypedRule> rule = Prg ? Prg->TypedRule(Field) : std::nullopt)
        Entry->setMaxLength(std::max(Entry->maxLength(), TypedNumberLength(*rule)));
}
