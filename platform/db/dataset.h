#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/definitions.h"
#include "platform/db/value.h"

namespace db {

class Field;
struct Source;
class Cursor;
struct Row;
struct Cell;
struct CursorSpec;

enum DataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What observers (grids, bound controls, linked detail tables) are told.
enum class DataEvent {
    DataSetChange,   // opened, closed, refreshed, rows added or removed, order or range changed
    DataSetScroll,   // the current row moved
    RecordChange,    // the current row's values changed (a field was set, or Cancel)
    StateChange,     // browse / edit / insert / inactive
    FieldChange,     // one field of the current row changed (the field is given)
    // Write your pending changes now: the row being edited or inserted is
    // about to be posted (or dropped when still unmodified afterwards). Bound
    // controls write what was typed into them; an exception an observer
    // raises stops the post.
    UpdateRecord,
    // The data set is being destroyed (it is closed already): forget it.
    // Observers must not use it nor raise; they need not remove themselves.
    DataSetDestroyed,
};
using DataObserver = std::function<void(DataEvent event, Field *field)>;

enum LocateOption : unsigned { loCaseInsensitive = 1u << 0, loPartialKey = 1u << 1 };
using LocateOptions = unsigned;

// A remembered row. It stays valid while the row exists, also after other
// rows were deleted or inserted.
struct Bookmark {
    bool valid = false;
    int64_t rowId = 0;
    bool operator==(const Bookmark &other) const { return valid == other.valid && rowId == other.rowId; }
};

// Rows read in a current order with a current row, as the forms library's data
// sets work. Rows are fetched in short steps: no statement or read
// transaction stays open between calls, so any number of data sets can be
// open at once and a commit on the same files never waits for them. Memory
// does not grow with the number of rows.
//
// Navigation: First/Last/Next/Prior/MoveBy set Bof and Eof as the forms
// library does (Next on the last row sets Eof and stays; an empty data set
// has both). RecNo is the 1-based position in the current order (0 when empty
// or inserting); SetRecNo moves to a position.
//
// Editing: Edit locks the current row (EDBEngineError kRecordLocked when
// another process holds it, kAlreadyLocked when another data set of this
// process does) and Post/Cancel release it. Insert/Append start a new row;
// Post writes it (kKeyViolation when a unique index already has its key) and
// makes it the current row at the place its values give it in the order.
// While being inserted, the new row has RecNo 0 and shows where it was
// started: Insert puts it before the current row (Bof and Eof both false),
// Append after the last row (Eof true, Bof false). Cancel goes back to the
// row that was current, without reading the table. Post and CheckBrowseMode
// first tell the observers UpdateRecord, so that bound controls write what
// was typed into them before BeforePost runs.
class DataSet {
public:
    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    // Opening and closing.
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const { return state_; }

    // Fields, by position or by name without regard to case.
    int FieldCount() const { return int(fields_.size()); }
    Field &Fields(int index) const;
    Field &FieldByName(std::string_view name) const;   // EDatabaseError "Field 'x' not found"
    Field *FindField(std::string_view name) const;
    std::vector<std::string> GetFieldNames() const;
    // A number that changes whenever the fields are bound anew, to one no
    // data set had before: fields looked up by name may be kept until then.
    uint64_t FieldsSerial() const { return fieldsSerial_; }
    // The column definitions: a table's as read from its file when open (and
    // as given for CreateTable when closed); a query's result columns.
    db::FieldDefs &FieldDefs() { return fieldDefs_; }
    const db::FieldDefs &FieldDefs() const { return fieldDefs_; }

    // Navigation.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);   // the number of rows actually moved (signed)
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty();
    int64_t RecordCount();
    int64_t RecNo();
    void SetRecNo(int64_t recNo);
    // Reads the rows again (other processes' changes become visible), staying on the current row.
    void Refresh();

    // Editing.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();       // EDatabaseError "Cannot perform this operation on an empty dataset" when empty
    void CheckBrowseMode();   // posts a pending edit or insert, after UpdateRecord; drops an unmodified one
    // Asks the observers to write their pending changes into the row being
    // edited or inserted (DataEvent::UpdateRecord); EDatabaseError when the
    // data set is not editing. Post does this itself; call it before reading
    // fields that a bound control may still hold typed changes for.
    void UpdateRecord();
    bool Modified() const { return modified_; }
    virtual bool CanModify() const;

    // Bookmarks. GetBookmark: the current row's; not valid when there is none
    // or a new row is being inserted (inside ReadRows: the visited row's).
    Bookmark GetBookmark() const;
    void GotoBookmark(const Bookmark &bookmark);   // kRecordDeleted when the row is gone or outside the range/filter
    bool BookmarkValid(const Bookmark &bookmark);
    // <0, 0, >0 by the rows' order in the current order.
    int CompareBookmarks(const Bookmark &a, const Bookmark &b);

    // Searching in any fields. Locate moves to the first matching row in the
    // current order (loCaseInsensitive: letters compare without case;
    // loPartialKey: a text value matches the start of the field). Lookup reads
    // the fields of the first match without moving (Nulls when none).
    bool Locate(std::string_view keyFields, const Values &keyValues, LocateOptions options = 0);
    Values Lookup(std::string_view keyFields, const Values &keyValues, std::string_view resultFields);

    // Filtering. The filter is a condition in SQL (SQLite dialect) over the
    // fields, with "?" for the parameters: SetFilter("\"Report Name\" <> ?", {"Sales"}).
    // OnFilterRecord runs for every row as well while Filtered is true.
    void SetFilter(std::string condition, Values params = {});
    const std::string &Filter() const { return filter_; }
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    std::function<void(DataSet &dataSet, bool &accept)> OnFilterRecord;

    // Events of the forms library. Raising from a Before... event stops the operation.
    using Event = std::function<void(DataSet &dataSet)>;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnNewRecord;

    // Observers (grids, bound controls). The id removes the observer again.
    // Observers that outlive the data set hear DataSetDestroyed last.
    int AddObserver(DataObserver observer);
    void RemoveObserver(int id);
    // While disabled (nested), observers and linked detail tables hear nothing
    // (not UpdateRecord either: a control keeps what was typed, as in the forms
    // library); the last EnableControls tells them DataSetChange.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // For grids: visits up to `count` rows from row number `firstRecNo` on, in
    // the current order. Inside `visit` the fields read the visited row and
    // GetBookmark gives the visited row's bookmark (also while a row is being
    // inserted). The current row, the state and the observers are untouched;
    // the current row, when it is being edited, shows its edited values.
    // `visit` must not move or change the data set. Returns the rows visited.
    int64_t ReadRows(int64_t firstRecNo, int64_t count, const std::function<void(int64_t recNo)> &visit);

    // Engine internals. Data sets that follow this one (master-detail) hear when it goes away.
    void addDependent(DataSet *dependent);
    void removeDependent(DataSet *dependent);
    const Cell &cellOf(int fieldIndex) const;
    // The cell as the table holds it: while the current row is edited, its
    // value before the edit; a row being inserted has none (blank).
    const Cell &storedCellOf(int fieldIndex) const;
    void setCell(Field &field, Cell &&cell);
    bool hasCurrentRow() const;

protected:
    // Subclasses open their source (the table's file or the query's result)
    // and fill FieldDefs; closeSource releases it.
    virtual std::shared_ptr<Source> openSource() = 0;
    virtual void closeSource() {}
    // Raises when the data set cannot be changed.
    virtual void checkCanModify() const;
    // Values of a new row's link fields (a detail table's master values).
    virtual void initNewRow() {}
    // The order, bounds and code filter of the rows.
    virtual void describeOrder(CursorSpec &view) const;
    // Record locks for Edit and Delete: 0 or the engine error code; `taken`
    // tells whether this call took the lock (and the edit must give it back).
    virtual int lockRow(int64_t rowid, bool &taken);
    virtual void unlockRow(int64_t rowid);

    // Builds the cursor anew (order, bounds or filter changed); keepPosition
    // stays on the current row when it still belongs, else goes to the first.
    void rebuildCursor(bool keepPosition);
    void notify(DataEvent event, Field *field = nullptr);
    void checkActive() const;
    Source &source() const { return *source_; }
    Cursor &cursor() const { return *cursor_; }
    const Row *currentRow() const;
    // Bof/Eof after a search or jump: on a row, or both set when there is none.
    void setAtRow(bool found);
    // Tells observers and the AfterScroll event that the current row moved.
    void scrolled();
    // The row being inserted or edited.
    Row *editRow() const { return editRow_.get(); }
    virtual void masterDestroyed(DataSet *) {}

private:
    void startInsert(bool append);
    void postRow();
    void bindFields();
    void releaseEditLock();
    void insertRow(Row &row);
    void updateRow(Row &row);
    void deleteRow(int64_t rowid);
    void checkNullKeys(const Row &row, bool inserting);

    // Field names looked up without regard to case.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    DataSetState state_ = dsInactive;
    std::vector<std::unique_ptr<Field>> fields_;
    std::unordered_map<std::string, Field *, NameHash, NameEqual> byName_;
    uint64_t fieldsSerial_ = 0;
    std::vector<std::unique_ptr<Field>> orphans_;
    db::FieldDefs fieldDefs_;
    std::shared_ptr<Source> source_;
    std::unique_ptr<Cursor> cursor_;
    std::unique_ptr<Cursor> peek_;
    std::unique_ptr<Row> editRow_;
    std::vector<bool> modifiedColumns_;
    const Row *visiting_ = nullptr;
    bool modified_ = false;
    bool bof_ = true, eof_ = true;
    bool editLocked_ = false;
    std::string filter_;
    Values filterParams_;
    bool filtered_ = false;
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    struct ObserverEntry {
        int id;
        DataObserver fn;
    };
    std::vector<ObserverEntry> observers_;
    int nextObserverId_ = 1;
    std::vector<DataSet *> dependents_;
};

// The events appending and posting a row run.
inline constexpr DataSet::Event DataSet::*kRowEvents[] = {&DataSet::OnNewRecord, &DataSet::BeforeInsert,
                                                          &DataSet::AfterInsert, &DataSet::BeforePost,
                                                          &DataSet::AfterPost};

} // namespace db
