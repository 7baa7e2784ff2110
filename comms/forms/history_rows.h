#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/grid_look.h"

struct tHistoryRow;

// The colour number of an event's status in the history windows.
int HistoryStatusColor(std::int32_t Status);

// Events as a history window lists them: of each its values, the texts that
// repeat from row to row (machine ids, types, names) kept once for all.
class THistoryRowList {
public:
    // Makes room for Count events beforehand.
    void Reserve(std::size_t Count) { FRows.reserve(Count); }
    void Add(const tHistoryRow &Row);
    std::size_t Count() const { return FRows.size(); }
    const std::string &Id(std::size_t Row) const { return FRows[Row].Id; }
    // The text of a window column (1 Id to 8 COLOR) of a row.
    std::string Text(std::size_t Row, int Col) const;
    // Hands Each every distinct text of a column (as Text) once at least, in
    // no order, turning each distinct value the rows hold into text once.
    void EachColumnText(int Col, const std::function<void(const std::string &Text)> &Each) const;
    // Takes out Count rows from Row on.
    void Erase(std::size_t Row, std::size_t Count);

private:
    struct TRow {
        std::string Id;
        std::uint32_t MachineId, Type, Name;
        std::int32_t Status;
        double EventTime;
    };
    std::uint32_t kept(const std::string &Text);
    std::string textOf(const TRow &Row, int Col) const;

    std::vector<TRow> FRows;
    std::vector<std::string> FTexts;
    std::unordered_map<std::string, std::uint32_t> FTextIndex;
};

// A history window's grid as a table model: the title row, then one row per
// listed event: blank, Id, Machine Id, Type, Event Name, Successful, Date,
// Time, and COLOR (the colour number of its status). Without events one
// empty row stands below the titles.
class THistoryRows : public QAbstractTableModel, public ui::ColumnTexts {
public:
    static constexpr int kColumns = 9;
    static constexpr int kIdColumn = 1;
    static constexpr int kColorColumn = 8;

    using QAbstractTableModel::QAbstractTableModel;

    // The listed events become List.
    void SetRows(THistoryRowList List);
    const THistoryRowList &Rows() const { return FRows; }
    // Takes out the events of grid rows First to Last (1 the first below
    // the titles) in one removal; rows out of the list are left alone.
    void RemoveRows(int First, int Last);

    int rowCount(const QModelIndex &Parent = {}) const override;
    int columnCount(const QModelIndex &Parent = {}) const override;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;
    void EachTextOfColumn(int Col, const std::function<void(const QString &Text)> &Each) const override;

private:
    THistoryRowList FRows;
};
