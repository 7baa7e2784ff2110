/*
 * Moves table rows to and from comma-separated text files, with the raw bytes of blob columns
 * gathered in a companion .mem file in the order the lines count them. Exports read values through
 * ColumnValue, which puts a blob's length in the line and its bytes in FBlobs, a buffer cleared as
 * an export starts and written as it ends. Imports meet in ImportRecords, which parses the text,
 * opens the table, maps the columns and stores the records through one TImportRun inside
 * RunInTransaction. Exports and imports share FTable, so one object can run only one of them at a
 * time.
 */
#include "foundation/table_backup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <fstream>
#include <iterator>

#include "foundation/backup_lines.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/string_to_number.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"

namespace {

constexpr const char *kFileNotFound = "File not found";
constexpr const char *kDuplicateKeys =
    "Duplicate Key Violation\n\rThis file contains PLUs that already\n\rexist in the PLU program.";
// The start of every box of a file refused.
constexpr const char *kNotImported = "The file was not imported. ";
// Lines of texts cut that the box after an import names; the rest it counts.
constexpr std::size_t kCutLinesShown = 10;

// The primary key of a Paradox table is its first columns; at most ten are remembered.
constexpr std::size_t kMaxKeyColumns = 10;

// Reads in binary mode, so line ends and blob bytes arrive unchanged and the byte counts written
// in the text still fit the .mem file.
std::string readFile(const plat::FilePath &path)
{
    std::ifstream in(path.HostText(), std::ios::binary);
    if (!in)
        throw EFOpenError("Cannot open file \"" + plat::ShownPath(path) + "\". No such file or directory");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts a comma after each value and then drops the last one: the values a, b and c give "a,b,c"
// and a CR LF. Values go in as they stand, so ExportTable quotes them beforehand.
std::string joinLine(const std::vector<std::string> &values)
{
    std::string line;
    for (const std::string &value : values) {
        line += value;
        line += ',';
    }
    // With no values there is no trailing comma to drop, and pop_back on an empty string would be
    // undefined.
    if (!line.empty())
        line.pop_back();
    return line + "\r\n";
}

// Appends to an existing file, else creates it for its owner only.
void appendOrCreate(const plat::FilePath &path, const std::string &text)
{
    const std::string host = path.HostText();
    if (!plat::HostFileExists(host)) {
        plat::WriteOwnerOnlyFile(path, text);
        return;
    }
    std::ofstream out(host, std::ios::binary | std::ios::app);
    out << text;
    out.flush();
    // A stream that failed to open stays in its failed state, so this one test after the flush
    // covers opening, writing and flushing.
    if (!out)
        throw plat::Exception("Cannot write file \"" + plat::ShownPath(path) + "\"");
}

// An import refused for a value of the file: its text is the box's.
class ERefusedValue : public plat::Exception {
public:
    using plat::Exception::Exception;
    // Lets ImportRecords and Store tell a finished message, shown as it is, from other failures
    // that still need the "not imported" start.
    const char *ClassName() const override { return "ERefusedValue"; }
};

// The line of text that the character at Offset stands on, counted from 1
// (a line ends at CR LF, CR or LF).
std::size_t lineAt(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    return line;
}

// Lets the report exports write their leading values, the row's columns and any padding as one
// sum. The left side is a copy, so neither operand is changed.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Naming a database also resets WorkDir to that database's default folder, so a different WorkDir
// has to be set after this call, not before.
void TTableBackup::SetDatabaseName(const std::string &name)
{
    FDatabaseName = name;
    WorkDir = DefaultWorkDir(name);
}

std::string TTableBackup::DefaultWorkDir(const std::string &databaseName)
{
    return db::Database::ResolveDirectory(databaseName) + "\\TextBkup";
}

// Closes first because FTable is reused from table to table. The index name is cleared so that
// none chosen earlier carries over: Store looks rows up with FindKey by the values of the primary
// key.
void TTableBackup::OpenTable(const std::string &tableName)
{
    FTable.Close();
    FTable.SetDatabaseName(FDatabaseName);
    FTable.SetTableName(tableName);
    FTable.SetIndexName({});
    FTable.Open();
}

std::string TTableBackup::BackupFile(const std::string &name, const char *extension) const
{
    return WorkDir + "\\" + name + extension;
}

void TTableBackup::MakeWorkDir() const { plat::ForceDirectories(WorkDir); }

// Gives the text for one column and, for a blob, has a side effect: the bytes go to the end of
// FBlobs and the line gets only their count. Calls must therefore follow the order in which the
// values stand in the file. Blobs of 5 and 3 bytes give "5" and "3" in the text and 8 bytes in
// FBlobs, which an import cuts apart again by those counts.
std::string TTableBackup::ColumnValue(const db::Field &field)
{
    if (!field.IsBlob())
        return field.AsString();
    const std::string bytes = field.AsBytes();
    FBlobs += bytes;
    return std::to_string(bytes.size());
}

// Starts at the column numbered first, counted from 0: 0 takes the whole row, and 1 leaves out the
// first column where a report export puts its own leading values instead.
std::vector<std::string> TTableBackup::ColumnValues(int first)
{
    std::vector<std::string> values;
    for (int i = first; i < FTable.FieldCount(); ++i)
        values.push_back(ColumnValue(FTable.Fields(i)));
    return values;
}

// Values come in the order of the names, not of the table's columns, and a name given twice yields
// its value twice, which the PLU line exports use.
std::vector<std::string> TTableBackup::NamedValues(const std::vector<std::string> &names)
{
    std::vector<std::string> values;
    for (const std::string &name : names)
        values.push_back(ColumnValue(FTable.FieldByName(name)));
    return values;
}

void TTableBackup::WriteBlobFile(const std::string &path, const std::string &kept) const
{
    if (!kept.empty() || !FBlobs.empty())
        plat::WriteOwnerOnlyFile(path, kept + FBlobs);
}

// --- whole-table export and imports ------------------------------------------

void TTableBackup::ExportTable(const std::string &tableName, const std::string &baseName)
{
    MakeWorkDir();
    const std::string textFile = BackupFile(baseName, ".txt");
    const std::string memFile = BackupFile(baseName, ".mem");
    OpenTable(tableName);
    FBlobs.clear();

    // Lines kept in front keep their blob bytes in front of the new ones.
    std::string text, keptBlobs;
    if (!EmptyTables) {
        text = readFile(textFile);
        // A kept text that does not end in a line end gets one, or the first new row would run on
        // into the last kept line.
        if (!text.empty() && text.back() != '\n' && text.back() != '\r')
            text += "\r\n";
        // Adds up the byte counts that the kept lines hold in blob columns, matched to the table's
        // columns by position. Kept lines counting 5 and 3 bytes give 8, so the first 8 bytes of
        // the old .mem file are kept and anything after them is dropped. Without that cut the new
        // blobs would start at the wrong place.
        std::size_t keptBytes = 0;
        for (const BackupRecord &record : ParseBackupRecords(text))
            for (std::size_t i = 0; i < record.values.size() && int(i) < FTable.FieldCount(); ++i)
                if (FTable.Fields(int(i)).IsBlob())
                    keptBytes += std::size_t(plat::StrToInt64(record.values[i]));
        if (keptBytes > 0)
            keptBlobs = readFile(memFile).substr(0, keptBytes);
    }

    // Only changed rows go out when ExportChanges is set and DateLastSent is not negative;
    // otherwise the pointer stays null and every row is taken. A row stamped exactly at
    // DateLastSent counts as sent already.
    db::Field *modified = ExportChanges && DateLastSent >= 0 ? &FTable.FieldByName("DtModified") : nullptr;
    for (FTable.First(); !FTable.Eof(); FTable.Next()) {
        if (modified && !(modified->AsDateTime() > DateLastSent))
            continue;
        std::vector<std::string> values = ColumnValues(0);
        for (std::string &value : values)
            value = QuoteBackupValue(value);
        text += joinLine(values);
    }
    // Both files are written only after the last row has been read, so a failure while reading the
    // table leaves the earlier files as they were.
    FTable.Close();
    plat::WriteOwnerOnlyFile(textFile, text);
    WriteBlobFile(memFile, keptBlobs);
}

// A text the file gave a column that was longer than the column keeps:
// the line, the column, the text and what the column keeps of it.
struct TTableBackup::TCutText {
    std::size_t Line;
    std::string Column, Value, Kept;
    int Keeps;
    // Set for a column that SecretValue claims; Said then gives only the place and the length,
    // neither the full text nor the kept part.
    bool Secret;

    // As the box after the import says it (a secret's text not at all).
    std::string Said() const
    {
        const std::string place = "Line " + std::to_string(Line) + ", column " + Column + ": ";
        const std::string keeps = std::to_string(Keeps) + " characters the register keeps";
        return Secret ? place + "cut to the " + keeps : place + Value + " kept as " + Kept + ", the " + keeps;
    }
};

namespace {

// A whole number written with a point and zeros ("1.00", as a spreadsheet
// writes a cell formatted with decimals): the number, else nothing.
std::optional<std::int64_t> wholeWithDecimals(const std::string &Value)
{
    // The bound of 9.2e18 lies just under the largest 64-bit integer, so the cast below cannot
    // overflow. Infinity fails the bound, and a NaN fails the comparison with its own truncation.
    // "1.00" gives 1, while "1.5" gives nothing.
    double number = 0;
    if (!plat::TryStrToGroupedFloat(Value, number) || number != std::trunc(number) || !(std::fabs(number) < 9.2e18))
        return std::nullopt;
    return std::int64_t(number);
}

// Why the column's type cannot take a value of the file ("1.5 is not a
// whole number"), Shown standing for the value.
std::string typeRefusal(const db::Field &Field, const std::string &Shown, const std::string &Value,
                        const std::exception &Error)
{
    const db::FieldType type = Field.DataType();
    std::int64_t whole = 0;
    // A number that parses but was still refused must be out of range, so the limits are named:
    // 40000 for a small integer "is not between -32768 and 32767". Text that does not parse falls
    // through to "is not a whole number". The test reads Value, while the message shows only
    // Shown, which keeps a secret out of it.
    if (db::IsIntegerType(type) && plat::TryStrToTypedInt64(Value, whole)) {
        const bool small = type == db::ftSmallint;
        return Shown + " is not between " + std::to_string(small ? -32768 : INT32_MIN) + " and " +
               std::to_string(small ? 32767 : INT32_MAX);
    }
    if (db::IsIntegerType(type))
        return Shown + " is not a whole number";
    if (db::IsFloatType(type))
        return Shown + " is not a number";
    switch (type) {
    case db::ftDate: return Shown + " is not a date";
    case db::ftTime: return Shown + " is not a time of day";
    case db::ftDateTime: return Shown + " is not a date and time";
    case db::ftBoolean: return Shown + " is not True or False";
    default: return Error.what();
    }
}

// The text of a file to import in Windows-1252. A spreadsheet's "CSV UTF-8"
// starts with the byte order mark: it is read as UTF-8, and a character
// Windows-1252 cannot hold refuses the file, naming its line.
std::string importedText(const std::string &Text)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (!Text.starts_with(kMark))
        return Text;
    // The mark is dropped before the conversion, so it does not become part of the first value or
    // header name.
    const std::string_view utf8 = std::string_view(Text).substr(kMark.size());
    std::string text;
    if (plat::utf8ToCp1252(utf8, text))
        return text;
    // The line of the first character that fails.
    std::size_t start = 0;
    // The whole text has already failed to convert, so it is tried again line by line until one
    // piece fails; start then stands on that line. The empty piece between a CR and its LF
    // converts without trouble and is passed over.
    for (std::string line;;) {
        const std::size_t end = utf8.find_first_of("\r\n", start);
        if (!plat::utf8ToCp1252(utf8.substr(start, end - start), line) || end == std::string_view::npos)
            break;
        start = end + 1;
    }
    throw ERefusedValue(kNotImported + ("Line " + std::to_string(lineAt(utf8, start)) + ": ") +
                        "a character Windows-1252 cannot hold, which the register cannot show");
}

} // namespace

// One import of a file's records into the open table, each record a row:
// its values set as the column's type reads them (a text longer than the
// column cut, and noted), the key and the table's owner's checks
// (CheckValue) held to it, "DtModified" stamped, then added, or, where the
// key is held already, the row with that key updated (Update) or the record
// skipped and noted. A value refused, or any failure, raises ERefusedValue
// naming the line (and the column and the value where one is the cause).
class TTableBackup::TImportRun {
public:
    // The table must be open by now, since the key columns and the stamp column are looked up here
    // and kept as pointers for the whole run.
    TImportRun(TTableBackup &Backup, const std::string &Blobs) : backup_(Backup), table_(Backup.FTable), blobs_(Blobs)
    {
        const db::IndexDef *primary = table_.IndexDefs().Primary();
        for (const std::string &name : primary ? primary->FieldList() : std::vector<std::string>()) {
            db::Field &key = table_.FieldByName(name);
            // A key column that the table numbers itself is left out, so a file need not supply it
            // and a row is not refused for lacking it.
            if (keys_.size() < kMaxKeyColumns && key.DataType() != db::ftAutoInc)
                keys_.push_back(&key);
        }
        modified_ = table_.FindField("DtModified");
        // A column named "DtModified" of a type other than a date is treated as an ordinary one
        // and gets no stamp.
        if (modified_ && !db::IsDateType(modified_->DataType()))
            modified_ = nullptr;
    }

    // Refuses a header line (at Line) that names no key column of the table.
    void RequireKeys(const std::vector<db::Field *> &Columns, std::size_t Line) const
    {
        for (const db::Field *key : keys_)
            if (std::find(Columns.begin(), Columns.end(), key) == Columns.end())
                throw ERefusedValue(
                    ImportRefusal(Line, key->FieldName(), "the file has no such column, and each row needs its key there"));
    }

    // Stores the record at Line whose values go into Columns, in order (a
    // nil column skips its value); a record that sets no column is dropped.
    void Store(const std::vector<std::string> &Values, const std::vector<db::Field *> &Columns, std::size_t Line)
    {
        // Tries to insert first and turns to an update only when the table reports a key
        // violation, so a new record costs no lookup. An ERefusedValue already names its place and
        // passes unchanged; other failures are wrapped below with the line number.
        try {
            std::vector<std::string> blobBytes;
            std::vector<TCutText> cut;
            table_.Append();
            const std::vector<db::Field *> set = fill(Values, Columns, Line, blobBytes, false, cut);
            if (set.empty()) {
                table_.Cancel();
                return;
            }
            check(set, Line);
            // The key is copied out before Post, because Cancel discards the new row and its field
            // values with it, and FindKey needs them afterwards.
            db::Values key;
            for (const db::Field *field : keys_)
                key.push_back(field->AsValue());
            try {
                table_.Post();
                keep(cut);
                return;
            } catch (const db::EDBEngineError &e) {
                // Only a key violation can mean that the row exists. Other engine errors go on to
                // the outer handler, as does a violation in a table with no key columns in keys_,
                // since there would be nothing to find the row by.
                if (e.ErrorCode() != db::err::kKeyViolation || keys_.empty())
                    throw;
                table_.Cancel();
                // The blob bytes of a skipped record have already been taken by fill, so the next
                // record still starts at its own place in the blob file.
                if (!backup_.Update) {
                    Duplicates = true;
                    return;
                }
                // If no row has this key, the violation came from something else, and the engine's
                // error is raised again.
                if (!table_.FindKey(key))
                    throw;
            }
            table_.Edit();
            // The second fill reuses the blob bytes of the first; reading again would take those
            // that belong to the next record. It also builds the list of cuts anew, so a cut is
            // not reported twice.
            fill(Values, Columns, Line, blobBytes, true, cut);
            check(set, Line);
            table_.Post();
            keep(cut);
        } catch (const ERefusedValue &) {
            throw;
        } catch (const std::exception &e) {
            throw ERefusedValue(kNotImported + ("Line " + std::to_string(Line) + ": ") + e.what());
        }
    }

    // A record skipped for a key the table held already (without Update).
    bool Duplicates = false;
    // The texts cut, in the order of their lines.
    std::vector<TCutText> Cut;

private:
    // Fills the row being inserted or edited; blob columns take their bytes
    // from the blob file, or, when `reuse`, the bytes an earlier fill of the
    // same record took. Returns the columns set; Cuts lists the texts cut.
    std::vector<db::Field *> fill(const std::vector<std::string> &Values, const std::vector<db::Field *> &Columns,
                                  std::size_t Line, std::vector<std::string> &BlobBytes, bool Reuse,
                                  std::vector<TCutText> &Cuts)
    {
        std::vector<db::Field *> set;
        // Counts the blob columns filled so far. Both fills walk the columns in the same order, so
        // this index finds the same bytes for the same column.
        std::size_t blob = 0;
        Cuts.clear();
        // Stops at the shorter of the two lists: values beyond the last column are ignored, and
        // columns beyond the last value stay unset.
        for (std::size_t i = 0; i < Values.size() && i < Columns.size(); ++i) {
            db::Field *field = Columns[i];
            if (!field)
                continue;
            set.push_back(field);
            const std::string &value = Values[i];
            const bool secret = backup_.SecretValue && backup_.SecretValue(*field);
            const std::string shown = secret ? "the value" : value;
            try {
                if (field->IsBlob()) {
                    if (!Reuse)
                        BlobBytes.push_back(blobBytes(value));
                    field->SetAsBytes(BlobBytes.at(blob++));
                    continue;
                }
                setValue(*field, value, shown);
            } catch (const std::exception &e) {
                throw ERefusedValue(ImportRefusal(Line, field->FieldName(), e.what()));
            }
            // The length is compared with the file's own text, while the kept text is read back
            // from the field, so the message shows what the field really holds. A size of 0 is
            // taken as no limit.
            if (field->DataType() == db::ftString && field->Size() > 0 && value.size() > std::size_t(field->Size()))
                Cuts.push_back({Line, field->FieldName(), value, field->AsString(), field->Size(), secret});
        }
        return set;
    }

    // Sets the value as the column's type reads it (a whole number also
    // written with zero decimals); plat::EConvertError naming it when the
    // type cannot take it.
    static void setValue(db::Field &Field, const std::string &Value, const std::string &Shown)
    {
        // The plain reading comes first; only when it fails is a whole number with zero decimals
        // tried. "12.00" for an integer column is then stored as 12.
        try {
            Field.SetAsString(Value);
        } catch (const std::exception &e) {
            const std::optional<std::int64_t> whole =
                db::IsIntegerType(Field.DataType()) ? wholeWithDecimals(Value) : std::nullopt;
            // A second failure is swallowed on purpose, so that the refusal below is worded from
            // the value and the first error.
            try {
                if (whole) {
                    Field.SetAsLargeInt(*whole);
                    return;
                }
            } catch (const std::exception &) {
            }
            // The decimals are stripped for the range test only. "40000.00" in a small integer
            // column is tested as 40000 and so refused as out of range, not as something other
            // than a whole number, with the text still shown as the file has it.
            throw plat::EConvertError(typeRefusal(Field, Shown, whole ? std::to_string(*whole) : Value, e));
        }
    }

    // The bytes of a blob column whose value in the file is Count, from the blob file.
    std::string blobBytes(const std::string &Count)
    {
        std::int64_t count = 0;
        if (!plat::TryStrToTypedInt64(Count, count) || count < 0)
            throw plat::EConvertError(Count + " is not a number of bytes");
        // blobPos_ never passes the end of the blob data, so the subtraction cannot wrap. With 10
        // bytes in the file and 6 taken, a count of 4 is accepted and a count of 5 is refused.
        if (std::uint64_t(count) > blobs_.size() - blobPos_)
            throw plat::EConvertError(Count + " bytes are more than the blob file holds after the lines before");
        const std::string bytes = blobs_.substr(blobPos_, std::size_t(count));
        blobPos_ += std::size_t(count);
        return bytes;
    }

    // The row's key, then each value set (as the table's owner holds it,
    // CheckValue); then the row's change stamp.
    void check(const std::vector<db::Field *> &Set, std::size_t Line) const
    {
        // The keys are checked on the row, not among the values set, so a line too short to reach
        // a key column is refused as well.
        for (const db::Field *key : keys_)
            if (key->IsNull())
                throw ERefusedValue(ImportRefusal(Line, key->FieldName(), "empty, and each row needs its key there"));
        if (backup_.CheckValue)
            for (const db::Field *field : Set) {
                if (field->IsBlob())
                    continue;
                try {
                    backup_.CheckValue(*field);
                } catch (const std::exception &e) {
                    throw ERefusedValue(ImportRefusal(Line, field->FieldName(), e.what()));
                }
            }
        // The stamp is set last, so it replaces a value the file itself gave for "DtModified".
        if (modified_)
            modified_->SetAsDateTime(now_);
    }

    // Called only after a Post that succeeded, so a record skipped as a duplicate adds no cut
    // texts to the report.
    void keep(const std::vector<TCutText> &Lines) { Cut.insert(Cut.end(), Lines.begin(), Lines.end()); }

    TTableBackup &backup_;
    db::Table &table_;
    // A reference, not a copy: the caller's string has to outlive the run.
    const std::string &blobs_;
    // Where the next blob starts; it only moves forward, so records must be stored in the order of
    // the file.
    std::size_t blobPos_ = 0;
    std::vector<db::Field *> keys_;
    db::Field *modified_ = nullptr;
    // Taken once for the run, so all rows of one import carry the same stamp.
    const plat::TDateTime now_ = plat::Now();
};

std::string TTableBackup::ImportRefusal(std::size_t line, const std::string &column, const std::string &refusal)
{
    return kNotImported + ("Line " + std::to_string(line) + ", column " + column + ": ") + refusal;
}

// Runs the body in a transaction on the database's folder. If one is already open there, it joins
// it and leaves the commit or rollback to whoever started it. An exception is passed on after the
// cleanup.
void TTableBackup::RunInTransaction(const std::function<void()> &body)
{
    db::Database folder;
    folder.Params().push_back("PATH=" + db::Database::ResolveDirectory(FDatabaseName));
    folder.Open();
    const bool own = !folder.InTransaction();
    if (own)
        folder.StartTransaction();
    try {
        body();
        if (own)
            folder.Commit();
    } catch (...) {
        // The table is closed before the rollback, so it does not stay open on a row or an edit
        // that is being undone.
        FTable.Close();
        if (own)
            folder.Rollback();
        throw;
    }
}

void TTableBackup::ImportTable(const std::string &tableName, const std::string &baseName)
{
    const std::string textFile = BackupFile(baseName, ".txt");
    if (!plat::FileExists(textFile)) {
        plat::dialogs().ShowMessage(kFileNotFound);
        return;
    }
    std::string text, blobs;
    // A failure to read either file ends in a message box here, and the table has not been opened
    // yet. A missing .mem file is no failure: the blob data is then empty, and only a blob count
    // above 0 will be refused.
    try {
        text = readFile(textFile);
        const std::string memFile = BackupFile(baseName, ".mem");
        if (plat::FileExists(memFile))
            blobs = readFile(memFile);
    } catch (const std::exception &e) {
        plat::dialogs().ShowMessage(kNotImported + std::string(e.what()));
        return;
    }
    ImportRecords(tableName, text, blobs, false);
}

// The first record names the columns, so they may stand in any order, and blob bytes come from a
// .mem file beside the chosen one. A file that cannot be read raises to the caller here, before
// ImportRecords and its message boxes.
void TTableBackup::ImportWithHeader(const std::string &tableName, const plat::FilePath &fileName)
{
    const std::string text = readFile(fileName);
    const plat::FilePath memFile = fileName.ChangeExt(".mem");
    const std::string blobs = plat::HostFileExists(memFile.HostText()) ? readFile(memFile) : std::string();
    ImportRecords(tableName, text, blobs, true);
}

void TTableBackup::ImportRecords(const std::string &tableName, const std::string &fileText, const std::string &blobs,
                                 bool header)
{
    // Filled only when the import has succeeded, so the boxes after the try block speak of stored
    // rows.
    std::vector<TCutText> cut;
    bool duplicates = false;
    try {
        const std::string text = importedText(fileText);
        const std::vector<BackupRecord> records = ParseBackupRecords(text);
        const auto lineOf = [&](const BackupRecord &record) {
            // The line is worked out from where the record's text stands inside the full text, not
            // from its index. The records point into that text, so it must stay alive and
            // unchanged until the last one is stored.
            return lineAt(text, std::size_t(record.text.data() - text.data()));
        };
        OpenTable(tableName);
        if (Opened)
            Opened(FTable);
        TImportRun run(*this, blobs);
        std::vector<db::Field *> columns;
        if (header) {
            const std::size_t line = records.empty() ? 1 : lineOf(records.front());
            for (const std::string &name : records.empty() ? std::vector<std::string>()
                                                           : ParseHeaderNames(records.front().text))
                columns.push_back(FTable.FindField(name));
            if (std::none_of(columns.begin(), columns.end(), [](const db::Field *f) { return f != nullptr; })) {
                std::string names;
                for (int i = 0; i < FTable.FieldCount(); ++i)
                    names += (i ? ", " : "") + FTable.Fields(i).FieldName();
                throw ERefusedValue(kNotImported + ("Line " + std::to_string(line) +
                                                    " names none of the table's columns: ") + names);
            }
            run.RequireKeys(columns, line);
        } else {
            for (int i = 0; i < FTable.FieldCount(); ++i)
                columns.push_back(&FTable.Fields(i));
        }
        RunInTransaction([&] {
            // Emptying comes after the header checks, so a file refused for its header leaves the
            // table's rows untouched.
            if (EmptyTables)
                FTable.EmptyTable();
            // With a header the records start at index 1, since record 0 held the names.
            for (std::size_t i = header ? 1 : 0; i < records.size(); ++i)
                run.Store(records[i].values, columns, lineOf(records[i]));
        });
        FTable.Close();
        cut = std::move(run.Cut);
        duplicates = run.Duplicates;
    } catch (const std::exception &e) {
        FTable.Close();
        // A refused value already carries the full message; anything else, such as a table that
        // cannot be opened, gets the "not imported" start here.
        plat::dialogs().ShowMessage(dynamic_cast<const ERefusedValue *>(&e) ? e.what()
                                                                             : kNotImported + std::string(e.what()));
        return;
    }
    if (duplicates)
        plat::dialogs().ShowMessage(kDuplicateKeys);
    if (cut.empty())
        return;
    std::string said = "The file was imported. A text longer than the register keeps was cut:";
    for (std::size_t i = 0; i < cut.size() && i < kCutLinesShown; ++i)
        said += "\n" + cut[i].Said();
    // With 12 texts cut, 10 are listed and the box ends in "and 2 more".
    if (cut.size() > kCutLinesShown)
        said += "\nand " + std::to_string(cut.size() - kCutLinesShown) + " more";
    plat::dialogs().ShowMessage(said);
}

// --- report exports ----------------------------------------------------------

void TTableBackup::ExportPollRows(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                                  const std::function<std::vector<std::string>()> &line)
{
    // Common path of the report exports: filters the table to one poll, turns each row into a line
    // through the callback, and appends the lines to outFile. The callback reads FTable at its
    // current row, so it works only while this loop runs. Callers may capture their parameters by
    // reference because it is not kept after the return.
    MakeWorkDir();
    OpenTable(tableName);
    FBlobs.clear();
    std::string text;
    try {
        // The id is passed as a parameter of the filter, not written into its text.
        FTable.SetFilter("\"Poll Id\" = ?", {db::Value(pollId)});
        FTable.SetFiltered(true);
        for (FTable.First(); !FTable.Eof(); FTable.Next())
            text += joinLine(line());
    } catch (...) {
        // The filter is switched off on both ways out, because FTable is reused and the next
        // export would otherwise see only this poll's rows.
        FTable.SetFiltered(false);
        FTable.Close();
        throw;
    }
    FTable.SetFiltered(false);
    FTable.Close();
    // Appended only when all rows have been read, so a failure halfway adds no partial report to
    // the file.
    appendOrCreate(outFile, text);
    WriteBlobFile(BackupFile(tableName, ".mem"), {});
}

void TTableBackup::AppendToFile(const plat::FilePath &outFile, const std::string &text)
{
    appendOrCreate(outFile, text);
}

void TTableBackup::ExportByPollId(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile)
{
    ExportPollRows(tableName, pollId, outFile, [this] { return ColumnValues(0); });
}

// Each line starts with store, machine, date and z, followed by the row from its second column on.
void TTableBackup::ExportByLocation(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                                   const std::string &date, const std::string &z, const std::string &machine,
                                   const std::string &store)
{
    ExportPollRows(tableName, pollId, outFile,
                   [&] { return std::vector<std::string>{store, machine, date, z} + ColumnValues(1); });
}

void TTableBackup::ExportByReportType(const std::string &tableName, const std::string &reportName,
                                     const plat::FilePath &outFile, const std::string &date, const std::string &z,
                                     const std::string &machine, const std::string &store, std::int32_t pollId)
{
    ExportPollRows(tableName, pollId, outFile,
                   [&] { return std::vector<std::string>{reportName, store, machine, date, z} + ColumnValues(1); });
}

void TTableBackup::ExportByArea(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                               const std::string &date, const std::string &polledArea, const std::string &pollType,
                               const std::string &z, const std::string &machine, const std::string &store)
{
    ExportPollRows(tableName, pollId, outFile, [&] {
        return std::vector<std::string>{store, machine, date, z, pollType, polledArea} + ColumnValues(1);
    });
}

void TTableBackup::ExportPluWasteLines(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                                      const std::string &date, const std::string &machine, const std::string &store)
{
    // The poll id is turned into text once, outside the callback that runs for each row.
    const std::string id = std::to_string(pollId);
    ExportPollRows(tableName, pollId, outFile, [&] {
        // Gives 14 values a line: 4 leading ones, 7 from the row with "Number" standing twice, and
        // 3 zeros as padding.
        return std::vector<std::string>{store, machine, date, id} +
               NamedValues({"Number", "Number", "Desc", "Amount", "Count", "Promo", "Waste"}) +
               std::vector<std::string>(3, "0");
    });
}

void TTableBackup::ExportPluTotalLines(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                                      const std::string &date, const std::string &machine, const std::string &store)
{
    const std::string id = std::to_string(pollId);
    ExportPollRows(tableName, pollId, outFile, [&] {
        // Also 14 values a line, as in ExportPluWasteLines: 4 leading ones, 5 from the row and 5
        // zeros, so both kinds of line have the same width.
        return std::vector<std::string>{store, machine, date, id} +
               NamedValues({"PLU Code", "PLU Code", "Description", "Total", "Count"}) +
               std::vector<std::string>(5, "0");
    });
}

void TTableBackup::ExportPollLines(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                                  const std::string &date, const std::string &machine, const std::string &store)
{
    const std::string id = std::to_string(pollId);
    ExportPollRows(tableName, pollId, outFile,
                   [&] { return std::vector<std::string>{store, machine, date, id} + ColumnValues(1); });
}

namespace {

// One pair of column names shared by the model codes whose tables use it.
struct PluCountRow {
    std::vector<const char *> codes;
    const char *item;
    const char *count;
};

// Each code stands in one row only, so the order of the rows does not matter; a code added twice
// would be answered by the first row that holds it.
const PluCountRow kPluCountColumns[] = {
    {{"6500"}, "Number", "Count"},
    {{"5100"}, "PLU Number", "Count"},
    {{"Sam 600", "650", "1000", "5200"}, "PLU Code", "Count"},
    {{"1350"}, "Code", "Item"},
    {{"1450", "1650"}, "Code", "GS Item"},
    {{"2600"}, "Code", "GS Item1"},
    {{"1535"}, "PLU Code", "Price1 Count"},
    {{"410", "450"}, "PLU", "Quantity"},
    {{"550", "600", "750", "770", "3300", "3301"}, "PLU NUM", "Quantity"},
    {{"3000"}, "PLUCode", "Count"},
};

} // namespace

// Codes must match in full, so "Sam 600" and "600" are different entries. "1650", for example,
// gives "Code" and "GS Item". When no row matches, both output strings stay as the caller had
// them.
bool TTableBackup::PluCountColumns(std::string_view modelCode, std::string &itemColumn, std::string &countColumn)
{
    for (const PluCountRow &row : kPluCountColumns)
        for (const char *code : row.codes)
            if (modelCode == code) {
                itemColumn = row.item;
                countColumn = row.count;
                return true;
            }
    return false;
}

void TTableBackup::ExportPluCountPairs(const std::string &tableName, std::int32_t pollId, const std::string &modelCode,
                                      const plat::FilePath &outFile, const std::string &, const std::string &,
                                      const std::string &)
{
    std::string item, count;
    // The model code is checked before ExportPollRows, so an unknown one raises without opening
    // the table or touching the output file.
    if (!PluCountColumns(modelCode, item, count))
        db::DatabaseError("No PLU columns for model code '" + modelCode + "'");
    ExportPollRows(tableName, pollId, outFile, [&] { return NamedValues({item, count}); });
}

void TTableBackup::ExportFixedWidthPlu(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                                      const std::string &, const std::string &, const std::string &)
{
    ExportPollRows(tableName, pollId, outFile, [this] {
        // A null quantity or amount is written as 0. The finished line is the only value returned,
        // so joinLine puts no comma into it and adds just the CR LF.
        const db::Field &quantity = FTable.FieldByName("Quantity");
        const db::Field &amount = FTable.FieldByName("Amount");
        return std::vector<std::string>{FixedWidthPluLine(FTable.FieldByName("PLU Num").AsString(),
                                                          FTable.FieldByName("Name").AsString(),
                                                          quantity.IsNull() ? 0.0 : quantity.AsFloat(),
                                                          amount.IsNull() ? 0.0 : amount.AsFloat())};
    });
}
