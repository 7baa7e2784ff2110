/*
 * Keeps a history window's events as compact rows and serves them to a grid as text. Adding an
 * event copies its values and swaps the repeating texts for indexes into one shared list; dates,
 * times and status texts are made when the grid or a column listing asks. The table model on top
 * is shifted by one row: grid row 0 holds the titles, so event 0 stands in grid row 1. Changes to
 * the model's list go through its two row methods, which announce them so that attached views stay
 * in step.
 */
#include "comms/forms/history_rows.h"

#include "comms/history.h"
#include "comms/history_row.h"
#include "platform/core/datetime.h"
#include "platform/ui/text.h"

int HistoryStatusColor(std::int32_t Status)
{
    switch (Status) {
    case HesActive: return 128;
    case HesPending: return 8388608;
    case HesRetry: return 8421376;
    case HesUserCancel: return 32896;
    case HesFailed: return 8421504;
    case HesSuccessWithRetry: return 8388736;
    default: return 16777215;
    }
}

// THistoryRowList --------------------------------------------------------------

std::uint32_t THistoryRowList::kept(const std::string &Text)
{
    // The size is read before the insertion, so it is the index a new text will get. "Front",
    // "Back", "Front" added in turn give 0, 1 and 0 again.
    const auto [at, added] = FTextIndex.try_emplace(Text, std::uint32_t(FTexts.size()));
    if (added)
        FTexts.push_back(Text);
    return at->second;
}

void THistoryRowList::Add(const tHistoryRow &Row)
{
    // The three kept calls may run in either order, so an index says which text is meant, not when
    // it came.
    FRows.emplace_back(Row.HisEvId, kept(Row.MachineId), kept(Row.TypeText), kept(Row.EventName), Row.Status,
                       Row.EventTime);
}

std::string THistoryRowList::Text(std::size_t Row, int Col) const
{
    // Row counts events from 0 and is not checked; it must be below Count().
    return textOf(FRows[Row], Col);
}

std::string THistoryRowList::textOf(const TRow &Row, int Col) const
{
    switch (Col) {
    case 1: return Row.Id;
    case 2: return FTexts[Row.MachineId];
    case 3: return FTexts[Row.Type];
    case 4: return FTexts[Row.Name];
    case 5: return tHistory::StatusText(Row.Status);
    case 6: return plat::DateToStr(Row.EventTime);
    case 7: return plat::TimeToStr(Row.EventTime);
    case 8: return std::to_string(HistoryStatusColor(Row.Status));
    default: return {};
    }
}

void THistoryRowList::EachColumnText(int Col, const std::function<void(const std::string &Text)> &Each) const
{
    // A key of each row's value that is the same exactly when its text is.
    std::function<std::int64_t(const TRow &)> keyOf;
    switch (Col) {
    case 2: keyOf = [](const TRow &R) { return std::int64_t(R.MachineId); }; break;
    case 3: keyOf = [](const TRow &R) { return std::int64_t(R.Type); }; break;
    case 4: keyOf = [](const TRow &R) { return std::int64_t(R.Name); }; break;
    case 5:
    // Both columns derive from the status alone, so they share a key.
    case 8: keyOf = [](const TRow &R) { return std::int64_t(R.Status); }; break;
    case 6:
        // The date shows the day alone.
        keyOf = [](const TRow &R) {
            const plat::DateParts d = plat::DecodeDate(R.EventTime);
            // 28 December 2026 becomes 20260000 + 1200 + 28 = 20261228, so two times on one day
            // share a key.
            return std::int64_t(d.year) * 10000 + d.month * 100 + d.day;
        };
        break;
    case 7:
        // The time shows hours, minutes and seconds.
        keyOf = [](const TRow &R) {
            const plat::TimeParts t = plat::DecodeTime(R.EventTime);
            // 22:58:58 becomes 79200 + 3480 + 58 = 82738; the day plays no part.
            return std::int64_t(t.hour) * 3600 + t.minute * 60 + t.second;
        };
        break;
    default: break;
    }
    if (!keyOf) {
        // Ids are each their own; any other column is blank.
        for (const TRow &row : FRows)
            Each(textOf(row, Col));
        return;
    }
    // The first row with a key speaks for all that share it. The map points into FRows, so Each
    // must not change the list.
    std::unordered_map<std::int64_t, const TRow *> firstRow;
    for (const TRow &row : FRows)
        firstRow.try_emplace(keyOf(row), &row);
    for (const auto &[key, row] : firstRow)
        Each(textOf(*row, Col));
}

void THistoryRowList::Erase(std::size_t Row, std::size_t Count)
{
    // Only rows go. Their texts stay in FTexts, because the indexes in the remaining rows would
    // shift otherwise.
    FRows.erase(FRows.begin() + std::ptrdiff_t(Row), FRows.begin() + std::ptrdiff_t(Row + Count));
}

// THistoryRows -------------------------------------------------------------------

namespace {

const char *const kTitles[THistoryRows::kColumns] = {"",           "Id",   "Machine Id", "Type", "Event Name",
                                                     "Successful", "Date", "Time",       "COLOR"};

} // namespace

void THistoryRows::SetRows(THistoryRowList List)
{
    beginResetModel();
    FRows = std::move(List);
    endResetModel();
}

void THistoryRows::RemoveRows(int First, int Last)
{
    // With 5 events, rows 0 to 99 become 1 to 5, which spares the titles. An empty list makes Last
    // 0 and ends here.
    First = std::max(First, 1);
    Last = std::min(Last, int(FRows.Count()));
    if (First > Last)
        return;
    const std::size_t count = std::size_t(Last - First + 1);
    // The last event's row stays, empty.
    if (count == FRows.Count()) {
        // With 3 events, grid rows 2 and 3 are announced as removed. Erasing the first event then
        // leaves rowCount at 2, so that step is announced as changed data instead.
        if (count > 1) {
            beginRemoveRows({}, 2, Last);
            FRows.Erase(1, count - 1);
            endRemoveRows();
        }
        FRows.Erase(0, 1);
        emit dataChanged(index(1, 0), index(1, kColumns - 1));
        return;
    }
    beginRemoveRows({}, First, Last);
    FRows.Erase(std::size_t(First - 1), count);
    endRemoveRows();
}

int THistoryRows::rowCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : 1 + int(std::max<std::size_t>(1, FRows.Count()));
}

int THistoryRows::columnCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : kColumns;
}

QVariant THistoryRows::data(const QModelIndex &Index, int Role) const
{
    if (Role != Qt::DisplayRole || !Index.isValid())
        return {};
    if (Index.row() == 0)
        return QString::fromLatin1(kTitles[Index.column()]);
    const std::size_t row = std::size_t(Index.row() - 1);
    // True for the blank row below the titles of an empty list, which has no event behind it.
    if (row >= FRows.Count())
        return QString();
    return ui::toQt(FRows.Text(row, Index.column()));
}

void THistoryRows::EachTextOfColumn(int Col, const std::function<void(const QString &Text)> &Each) const
{
    Each(QString::fromLatin1(kTitles[Col]));
    // Without events one empty row stands below the titles.
    if (FRows.Count() == 0)
        Each(QString());
    FRows.EachColumnText(Col, [&](const std::string &Text) { Each(ui::toQt(Text)); });
}

Qt::ItemFlags THistoryRows::flags(const QModelIndex &Index) const
{
    if (!Index.isValid())
        return Qt::NoItemFlags;
    return Index.row() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
