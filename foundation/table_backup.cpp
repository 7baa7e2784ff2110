#include "foundation/table_backup.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "foundation/backup_lines.h"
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
constexpr const char *kImportError = "There was an error importing the file.";

// The primary key of a Paradox table is its first columns; at most ten are remembered.
constexpr std::size_t kMaxKeyColumns = 10;

std::string readFile(const plat::FilePath &path)
{
    std::ifstream in(path.HostText(), std::ios::binary);
    if (!in)
        throw EFOpenError("Cannot open file \"" + plat::ShownPath(path) + "\". No such file or directory");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string joinLine(const std::vector<std::string> &values)
{
    std::string line;
    for (const std::string &value : values) {
        line += value;
        line += ',';
    }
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
    if (!out)
        throw plat::Exception("Cannot write file \"" + plat::ShownPath(path) + "\"");
}

// An import refused for a value of the file: its text is the box's.
class ERefusedValue : public plat::Exception {
public:
    using plat::Exception::Exception;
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

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

void TTableBackup::SetDatabaseName(const std::string &name)
{
    FDatabaseName = name;
    WorkDir = DefaultWorkDir(name);
}

std::string TTableBackup::DefaultWorkDir(const std::string &databaseName)
{
    return db::Database::ResolveDirectory(databaseName) + "\\TextBkup";
}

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

std::string TTableBackup::ColumnValue(const db::Field &field)
{
    if (!field.IsBlob())
        return field.AsString();
    const std::string bytes = field.AsBytes();
    FBlobs += bytes;
    return std::to_string(bytes.size());
}

std::vector<std::string> TTableBackup::ColumnValues(int first)
{
    std::vector<std::string> values;
    for (int i = first; i < FTable.FieldCount(); ++i)
        values.push_back(ColumnValue(FTable.Fields(i)));
    return values;
}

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
        if (!text.empty() && text.back() != '\n' && text.back() != '\r')
            text += "\r\n";
        std::size_t keptBytes = 0;
        for (const BackupRecord &record : ParseBackupRecords(text))
            for (std::size_t i = 0; i < record.values.size() && int(i) < FTable.FieldCount(); ++i)
                if (FTable.Fields(int(i)).IsBlob())
                    keptBytes += std::size_t(plat::StrToInt64(record.values[i]));
        if (keptBytes > 0)
            keptBlobs = readFile(memFile).substr(0, keptBytes);
    }

    db::Field *modified = ExportChanges && DateLastSent >= 0 ? &FTable.FieldByName("DtModified") : nullptr;
    for (FTable.First(); !FTable.Eof(); FTable.Next()) {
        if (modified && !(modified->AsDateTime() > DateLastSent))
            continue;
        std::vector<std::string> values = ColumnValues(0);
        for (std::string &value : values)
            value = QuoteBackupValue(value);
        text += joinLine(values);
    }
    FTable.Close();
    plat::WriteOwnerOnlyFile(textFile, text);
    WriteBlobFile(memFile, keptBlobs);
}

void TTableBackup::FillRecord(const std::vector<std::string> &values, const std::string &blobs, std::size_t &blobPos,
                              std::vector<std::string> &blobBytes, bool reuse)
{
    std::size_t blob = 0;
    for (std::size_t i = 0; i < values.size() && int(i) < FTable.FieldCount(); ++i) {
        db::Field &field = FTable.Fields(int(i));
        if (!field.IsBlob()) {
            field.SetAsString(values[i]);
            continue;
        }
        if (!reuse) {
            const std::int64_t count = plat::StrToInt64(values[i]);
            if (count < 0 || std::size_t(count) > blobs.size() - blobPos)
                throw plat::Exception("Blob file too short");
            blobBytes.push_back(blobs.substr(blobPos, std::size_t(count)));
            blobPos += std::size_t(count);
        }
        field.SetAsBytes(blobBytes.at(blob++));
    }
}

void TTableBackup::CheckValues(const std::vector<db::Field *> &fields, std::size_t line) const
{
    if (!CheckValue)
        return;
    for (const db::Field *field : fields) {
        if (!field || field->IsBlob())
            continue;
        try {
            CheckValue(*field);
        } catch (const std::exception &e) {
            throw ERefusedValue(ImportRefusal(line, field->FieldName(), e.what()));
        }
    }
}

std::string TTableBackup::ImportRefusal(std::size_t line, const std::string &column, const std::string &refusal)
{
    return "The file was not imported. Line " + std::to_string(line) + ", column " + column + ": " + refusal;
}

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
    bool duplicates = false;
    try {
        const std::string text = readFile(textFile);
        const std::string memFile = BackupFile(baseName, ".mem");
        const std::string blobs = plat::FileExists(memFile) ? readFile(memFile) : std::string();
        OpenTable(tableName);
        if (Opened)
            Opened(FTable);
        RunInTransaction([&] {
            if (EmptyTables)
                FTable.EmptyTable();
            const db::IndexDef *primary = FTable.IndexDefs().Primary();
            std::vector<std::string> keyFields = primary ? primary->FieldList() : std::vector<std::string>();
            if (keyFields.size() > kMaxKeyColumns)
                keyFields.resize(kMaxKeyColumns);
            std::size_t blobPos = 0;
            for (const BackupRecord &record : ParseBackupRecords(text)) {
                const std::size_t line = lineAt(text, std::size_t(record.text.data() - text.data()));
                std::vector<db::Field *> set;
                for (std::size_t i = 0; i < record.values.size() && int(i) < FTable.FieldCount(); ++i)
                    set.push_back(&FTable.Fields(int(i)));
                std::vector<std::string> blobBytes;
                FTable.Append();
                FillRecord(record.values, blobs, blobPos, blobBytes, false);
                CheckValues(set, line);
                db::Values key;
                for (const std::string &name : keyFields)
                    key.push_back(FTable.FieldByName(name).AsValue());
                try {
                    FTable.Post();
                    continue;
                } catch (const db::EDBEngineError &e) {
                    if (e.ErrorCode() != db::err::kKeyViolation)
                        throw;
                }
                FTable.Cancel();
                if (!Update) {
                    duplicates = true;
                    continue;
                }
                if (key.empty() || !FTable.FindKey(key))
                    continue;
                try {
                    FTable.Edit();
                    FillRecord(record.values, blobs, blobPos, blobBytes, true);
                    CheckValues(set, line);
                    FTable.Post();
                } catch (const db::EDatabaseError &) {
                    FTable.Cancel();
                }
            }
        });
        FTable.Close();
    } catch (const std::exception &e) {
        FTable.Close();
        plat::dialogs().ShowMessage(dynamic_cast<const ERefusedValue *>(&e) ? e.what() : kImportError);
        return;
    }
    if (duplicates)
        plat::dialogs().ShowMessage(kDuplicateKeys);
}

void TTableBackup::ImportWithHeader(const std::string &tableName, const plat::FilePath &fileName)
{
    const std::vector<std::string> lines = SplitTextLines(readFile(fileName));
    const plat::FilePath memFile = fileName.ChangeExt(".mem");
    const std::string blobs = plat::HostFileExists(memFile.HostText()) ? readFile(memFile) : std::string();
    const std::vector<std::string> names = lines.empty() ? std::vector<std::string>() : ParseHeaderNames(lines[0]);
    OpenTable(tableName);
    try {
        if (Opened)
            Opened(FTable);
        RunInTransaction([&] {
            if (EmptyTables)
                FTable.EmptyTable();
            std::vector<db::Field *> columns;
            for (const std::string &name : names)
                columns.push_back(FTable.FindField(name));
            std::size_t blobPos = 0;
            for (std::size_t line = 1; line < lines.size(); ++line) {
                const std::vector<std::string> values = SplitAtCommas(lines[line]);
                FTable.Append();
                bool any = false;
                for (std::size_t i = 0; i < values.size() && i < columns.size(); ++i) {
                    db::Field *field = columns[i];
                    if (!field)
                        continue;
                    any = true;
                    if (!field->IsBlob()) {
                        field->SetAsString(values[i]);
                        continue;
                    }
                    const std::int64_t count = plat::StrToInt64(values[i]);
                    if (count < 0 || std::size_t(count) > blobs.size() - blobPos)
                        throw plat::Exception("Blob file too short");
                    field->SetAsBytes(blobs.substr(blobPos, std::size_t(count)));
                    blobPos += std::size_t(count);
                }
                if (!any) {
                    FTable.Cancel();
                    continue;
                }
                const std::size_t set = std::min(values.size(), columns.size());
                CheckValues(std::vector<db::Field *>(columns.begin(), columns.begin() + std::ptrdiff_t(set)), line + 1);
                FTable.Post();
            }
        });
    } catch (const ERefusedValue &e) {
        FTable.Close();
        plat::dialogs().ShowMessage(e.what());
        return;
    } catch (...) {
        FTable.Close();
        throw;
    }
    FTable.Close();
}

// --- report exports ----------------------------------------------------------

void TTableBackup::ExportPollRows(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                                  const std::function<std::vector<std::string>()> &line)
{
    MakeWorkDir();
    OpenTable(tableName);
    FBlobs.clear();
    std::string text;
    try {
        FTable.SetFilter("\"Poll Id\" = ?", {db::Value(pollId)});
        FTable.SetFiltered(true);
        for (FTable.First(); !FTable.Eof(); FTable.Next())
            text += joinLine(line());
    } catch (...) {
        FTable.SetFiltered(false);
        FTable.Close();
        throw;
    }
    FTable.SetFiltered(false);
    FTable.Close();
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
    const std::string id = std::to_string(pollId);
    ExportPollRows(tableName, pollId, outFile, [&] {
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

struct PluCountRow {
    std::vector<const char *> codes;
    const char *item;
    const char *count;
};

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
    if (!PluCountColumns(modelCode, item, count))
        db::DatabaseError("No PLU columns for model code '" + modelCode + "'");
    ExportPollRows(tableName, pollId, outFile, [&] { return NamedValues({item, count}); });
}

void TTableBackup::ExportFixedWidthPlu(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                                      const std::string &, const std::string &, const std::string &)
{
    ExportPollRows(tableName, pollId, outFile, [this] {
        const db::Field &quantity = FTable.FieldByName("Quantity");
        const db::Field &amount = FTable.FieldByName("Amount");
        return std::vector<std::string>{FixedWidthPluLine(FTable.FieldByName("PLU Num").AsString(),
                                                          FTable.FieldByName("Name").AsString(),
                                                          quantity.IsNull() ? 0.0 : quantity.AsFloat(),
                                                          amount.IsNull() ? 0.0 : amount.AsFloat())};
    });
}
