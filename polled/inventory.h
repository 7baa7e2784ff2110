#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/db/table.h"

// The inventory interface's tables in the data directory, each created only
// when missing:
//   "KorvelInventoryUpdate.db": which polls qualify ("Report Name", "Poll
//     Type", "Polled Area"; its first row; made with "PLU", "Z", "AREA 1");
//   "Updated.db": one row per posted poll (dates, machine, store, machine number);
//   "Updatable.db": the polls still to post, rebuilt on every opening.
class TdmInvtUpdate {
public:
    // Opens (or creates) the tables and fills the updatable list from
    // AllPolls.DB (opened through the framework); a table that exists but
    // cannot be opened raises its error and is left untouched.
    TdmInvtUpdate();
    TdmInvtUpdate(const TdmInvtUpdate &) = delete;
    TdmInvtUpdate &operator=(const TdmInvtUpdate &) = delete;

    db::Table tblKorvelInvtUpdate;
    db::Table tblUpdated;
    db::Table tblUpdatable;

    // The result of one posting: empty on success, else the message.
    struct TResult {
        bool Posted = false;
        std::string Message;
    };
    // Posts one poll's PLU rows to the inventory file FileName: the checks,
    // the file (all or nothing, flushed), then, in one transaction, its
    // "Updated.db" row and the removal of its "Updatable.db" row.
    TResult PostPollToInventory(std::int32_t PollId, const std::string &FileName);

private:
    // Opens the table, or creates it when it is missing (true then).
    bool openOrCreate(db::Table &Table, const char *Name, const db::TableDef &Def);
    void fillUpdatable();
};

// The detail table and columns of the report classes that can be posted
// (exact class names); false for any other class.
struct TInvtColumns {
    const char *EcrRptClass;
    const char *Table;
    const char *Count;
    const char *Amount;
    const char *ItemNumber;
};
bool InventoryColumns(const std::string &EcrRptClass, TInvtColumns &Columns);
