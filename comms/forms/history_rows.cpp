#include "comms/forms/history_rows.h"

#include "comms/history.h"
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
    const auto [at, added] = FTextIndex.try_emplace(Text, std::uint32_t(FTexts.size()));
    if (added)
        FTexts.push_back(Text);
    return at->second;
}

void THistoryRowList::Add(const tHistoryEvent &Event)
{
    FRows.push_back(TRow{Event.HisEvId, kept(Event.MachineId), kept(Event.TypeText()), kept(Event.EventName()),
                         Event.Status, Event.EventTime});
}

std::string THistoryRowList::Text(std::size_t Row, int Col) const
{
    const TRow &row = FRows[Row];
    switch (Col) {
    case 1: return row.Id;
    case 2: return FTexts[row.MachineId];
    case 3: return FTexts[row.Type];
    case 4: return FTexts[row.Name];
    case 5: return tHistory::StatusText(row.Status);
    case 6: return plat::DateToStr(row.EventTime);
    case 7: return plat::TimeToStr(row.EventTime);
    case 8: return std::to_string(HistoryStatusColor(row.Status));
    default: return {};
    }
}

void THistoryRowList::Erase(std::size_t Row)
{
    FRows.erase(FRows.begin() + std::ptrdiff_t(Row));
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

void THistoryRows::RemoveRow(int Row)
{
    if (Row < 1 || std::size_t(Row) > FRows.Count())
        return;
    // The last event's row stays, empty.
    if (FRows.Count() == 1) {
        FRows.Erase(0);
        emit dataChanged(index(1, 0), index(1, kColumns - 1));
        return;
    }
    beginRemoveRows({}, Row, Row);
    FRows.Erase(std::size_t(Row - 1));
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
    if (row >= FRows.Count())
        return QString();
    return ui::toQt(FRows.Text(row, Index.column()));
}

Qt::ItemFlags THistoryRows::flags(const QModelIndex &Index) const
{
    if (!Index.isValid())
        return Qt::NoItemFlags;
    return Index.row() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
