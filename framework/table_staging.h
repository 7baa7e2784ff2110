#pragma once

#include <functional>
#include <memory>
#include <string>

namespace db {
class Table;
}

// Rows converted for a store, kept apart from the real table until the whole
// store has succeeded. The converters run on the staging table (an empty table
// of the target's definition in a private folder) with messages processed
// between blocks, while other sessions go on writing the real tables; the
// result is then written in one short transaction (RunInTransaction).
// Nobody else uses the private folder, so the staging table's own writes all
// run in one transaction of that folder, which is never committed: a row
// costs no disk flush. Rolled back, the folder's table is empty again: a few
// such folders are kept for the next stores of a table of the same name and
// definition, which then make no folder, file or connection of their own.
class TTableStaging {
public:
    // Target's file must exist.
    explicit TTableStaging(db::Table &Target);
    ~TTableStaging();
    TTableStaging(const TTableStaging &) = delete;
    TTableStaging &operator=(const TTableStaging &) = delete;

    // The open staging table.
    db::Table &Table() { return *FTable; }
    // Drops what was staged: the commit then replaces the target's rows.
    void Clear();
    // Whether the commit replaces the target's rows (else it adds to them).
    bool Replace = false;

    // A private folder with its staging table file and its database.
    struct TFolder;

private:
    std::unique_ptr<TFolder> FFolder;
    std::unique_ptr<db::Table> FTable;
};

// Runs Work in one transaction of the database directory of DatabaseName:
// everything Work writes to tables of that directory is kept, or, when it
// raises, nothing is.
void RunInTransaction(const std::string &DatabaseName, const std::function<void()> &Work);

// Appends every row of From to To, copying fields by name; autoincrement
// fields of To take their own values. Adjust runs on each new row before it
// is posted.
void CopyRows(db::Table &From, db::Table &To, const std::function<void(db::Table &To)> &Adjust = {});

// Copies From's rows into To as they stand, as CopyRows without Adjust, and
// without To's row events (new record, insert, post): the rows of a receive
// were converted, and stamped, as the register sent them.
void CopyConvertedRows(db::Table &From, db::Table &To);

// Deletes every row of the table (in the transaction in hand).
void DeleteAllRows(db::Table &Table);

// The table's only row in edit state, appended when there is none.
void EditSingleRow(db::Table &Table);

// The row whose "Number" is Number (found on the table's index) in edit
// state, appended with that number when there is none.
void EditNumberedRow(db::Table &Table, int Number);
