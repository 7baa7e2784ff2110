/*
 * Keeps a tax table's brackets as money texts in the cells, which are the only store of the
 * amounts: they are parsed when read and formatted when written. Build lays out the rows,
 * FillRanges then turns stored widths into ranges, EndRangeClick changes one end and moves what
 * follows, and Width turns a range back into a width. TakeWidthRule has to come before a click for
 * its limits to reach the entry dialog.
 */
#include "framework/forms/tax_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

#include "framework/ecr_prg.h"
#include "framework/forms/tax_entry.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace {

enum { colTax, colBegin, colEnd };
const plat::Currency kCent = plat::Currency::FromUnits(1, 2);
constexpr std::int64_t kSmallintGreatest = 32767;

plat::Currency times(std::int64_t Count, plat::Currency Value)
{
    // Multiplies the scaled integer, so a count of cents picks up no floating-point error.
    return plat::Currency::FromRaw(Count * Value.Raw());
}

} // namespace

TTaxBracketGrid::TTaxBracketGrid(QWidget *Parent, const char *Name) : QTableWidget(1, 3, Parent)
{
    setObjectName(Name);
    setAccessibleName("Tax Table");
    setHorizontalHeaderLabels({"Tax", "Begin Range", "End Range"});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::cellClicked, this, [this](int Row, int Col) {
        if (Col == colEnd)
            ui::guarded([&] { EndRangeClick(Row); });
    });
}

std::string TTaxBracketGrid::Money(plat::Currency Value)
{
    return plat::FloatToStrF(Value.ToDouble(), plat::FloatFormat::Fixed, 15, 2);
}

plat::Currency TTaxBracketGrid::ParseMoney(const std::string &Text)
{
    return plat::Currency::FromDouble(plat::StrToFloat(Text));
}

void TTaxBracketGrid::setCell(int Row, int Col, plat::Currency Value)
{
    // The table owns its items and deletes the one replaced here.
    setItem(Row, Col, new QTableWidgetItem(QString::fromStdString(Money(Value))));
}

bool TTaxBracketGrid::cellEmpty(int Row, int Col) const
{
    const QTableWidgetItem *it = item(Row, Col);
    // A cell never written has no item at all, which counts as empty like a blank text.
    return !it || it->text().isEmpty();
}

plat::Currency TTaxBracketGrid::cell(int Row, int Col) const
{
    const QTableWidgetItem *it = item(Row, Col);
    return ParseMoney(it ? it->text().toStdString() : std::string());
}

void TTaxBracketGrid::Build(plat::Currency NonTaxable, plat::Currency FirstTax, int Breaks)
{
    setRowCount(1);
    if (Breaks == 0)
        return;
    // Clears row 0 too, which the shrink to one row above leaves in place.
    clearContents();
    setRowCount(Breaks + 1);
    setCell(0, colTax, {});
    setCell(0, colBegin, {});
    setCell(0, colEnd, NonTaxable);
    // A non-taxable amount of 0.10 makes the first break begin at 0.11.
    setCell(1, colBegin, NonTaxable + kCent);
    for (int row = 1; row <= Breaks; ++row)
        setCell(row, colTax, FirstTax + times(row - 1, kCent));
}

void TTaxBracketGrid::FillRanges(const std::vector<std::int64_t> &Widths)
{
    // Stops at the shorter of the two: surplus widths are ignored, and rows without a width keep
    // their empty cells.
    for (int n = 1; n <= int(Widths.size()) && n < rowCount(); ++n) {
        // Reads the end written by the previous turn, so the rows must be filled from the top.
        // After an end of 0.10, a width of 15 gives 0.11 to 0.25.
        const plat::Currency begin = cell(n - 1, colEnd) + kCent;
        setCell(n, colBegin, begin);
        setCell(n, colEnd, begin + times(Widths[std::size_t(n - 1)] - 1, kCent));
    }
}

void TTaxBracketGrid::TakeWidthRule(tEcrPrg *Prg, const db::Field &Break)
{
    WidthRule = (Prg ? Prg->TypedRule(Break) : std::nullopt).value_or(TTypedRule{});
    // The column's limit only tightens the rule: a greatest of 99999 becomes 32767, one of 500
    // stays.
    if (Break.DataType() == db::ftSmallint)
        WidthRule.Greatest = std::min<std::int64_t>(WidthRule.Greatest.value_or(kSmallintGreatest), kSmallintGreatest);
}

bool TTaxBracketGrid::HasEnd(int Break) const
{
    return Break < rowCount() && !cellEmpty(Break, colEnd);
}

std::int64_t TTaxBracketGrid::Width(int Break) const
{
    // The reverse of FillRanges: 0.25 less 0.11 is 14 cents, plus one is 15. Ask HasEnd first,
    // since an empty end has no amount to parse.
    return (cell(Break, colEnd) - cell(Break, colBegin)).ToUnits(2, plat::Currency::Rounding::Truncate) + 1;
}

void TTaxBracketGrid::EndRangeClick(int Row)
{
    // Row 0, the non-taxable range, comes from Build and is not edited here.
    if (Row < 1 || Row >= rowCount())
        return;
    if (cellEmpty(Row - 1, colEnd)) {
        plat::dialogs().ShowMessage("You must complete the previous line before this line.");
        return;
    }
    const plat::Currency begin = cell(Row, colBegin);
    const bool hadEnd = !cellEmpty(Row, colEnd);
    const plat::Currency old = hadEnd ? cell(Row, colEnd) : plat::Currency();
    // The pointer turns null if the dialog is destroyed while its modal loop runs, for instance
    // with its parent window; the reads after ShowModal test for that.
    QPointer<TfrmEcrPrgSam650TaxEntry> entry = new TfrmEcrPrgSam650TaxEntry(window());
    entry->LowerBound = begin;
    // The width is the end less the begin, in cents, and one more; the end
    // is at least the begin.
    const std::int64_t beginCents = begin.ToUnits(2, plat::Currency::Rounding::Truncate);
    // With a begin of 0.11 and a least width of 5, the least end is 11 + 5 - 1 = 15 cents. Without
    // a least width the begin itself is the floor, 11 and not 10.
    entry->Range.Least = std::max(beginCents, beginCents + WidthRule.Least.value_or(0) - 1);
    // A greatest width of 99 from 0.11 allows an end up to 109 cents, 1.09.
    if (WidthRule.Greatest)
        entry->Range.Greatest = beginCents + *WidthRule.Greatest - 1;
    entry->edtNumber->setText(hadEnd ? QString::fromStdString(Money(old)) : QString());
    entry->lbl1->setText(QString::fromStdString("Must Be Greater Than " + Money(begin)));
    entry->ShowModal();
    const bool accepted = entry && ui::tag(entry) == 1;
    const std::string text = entry ? ui::textOf(entry->edtNumber) : std::string();
    delete entry.data();
    if (!accepted)
        return;
    const plat::Currency now = ParseMoney(text);
    if (hadEnd && now == old)
        return;
    // Later rows move as a block and keep their widths: an end changed from 0.25 to 0.30 moves a
    // next row of 0.26 to 0.40 to 0.31 to 0.45.
    const plat::Currency shift = now - old;
    setCell(Row, colEnd, now);
    for (int r = Row + 1; r < rowCount(); ++r)
        for (int col : {colBegin, colEnd})
            if (!cellEmpty(r, col))
                setCell(r, col, cell(r, col) + shift);
    // Needed besides the loop, which skips empty cells: on a first entry this gives the next row
    // its begin.
    if (Row + 1 < rowCount())
        setCell(Row + 1, colBegin, now + kCent);
}
