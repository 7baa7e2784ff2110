#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/exception.h"
#include "platform/core/paths.h"
#include "platform/db/table.h"

// A text file that should be read is missing or cannot be read.
class EFOpenError : public plat::Exception {
public:
    using plat::Exception::Exception;
    const char *ClassName() const override { return "EFOpenError"; }
};

// Writes the rows of a table as comma-separated text lines and reads such
// files back. A row is one line: the values of the chosen columns in table
// order separated by commas; a column's value is its field text, a blob
// column's value the number of its bytes, which go to the companion ".mem"
// file (all blob contents of the run in line and column order). Lines end in
// CR LF. Files are written readable by their owner only.
//
// The whole-table export puts a value holding a comma, a double quote or a
// line break in double quotes (inner quotes doubled) so that it reads back
// unchanged; every other value, and every value of the report exports,
// stands as it is. The imports read both forms, as a spreadsheet writes them.
class TTableBackup {
public:
    TTableBackup() = default;
    TTableBackup(const TTableBackup &) = delete;
    TTableBackup &operator=(const TTableBackup &) = delete;

    // Import: empty the table first. Whole-table export: when false, the
    // lines already in the text file stay in front of the new ones.
    bool EmptyTables = true;
    // The folder of the text and ".mem" files; made when missing before every export.
    std::string WorkDir;
    // Whole-table export: only rows whose "DtModified" is later than DateLastSent
    // (every row when DateLastSent is negative).
    bool ExportChanges = false;
    plat::TDateTime DateLastSent = 0;
    // Import: a record whose key the table holds already updates that row
    // (the columns the record gives; both imports); without it the record is
    // skipped and the first such record of the run is said.
    bool Update = false;
    // Import: runs on the table once it is open, before the first line is
    // read, so that it can put on its fields the checks CheckValue runs.
    std::function<void(db::DataSet &)> Opened;
    // Import: holds each value a line gives a column to what the table's
    // owner takes, once the line's whole row is filled (a check may read
    // the row's other columns). Raising refuses the file: nothing of it is
    // stored, and the refusal names the line and the column (ImportRefusal).
    std::function<void(const db::Field &)> CheckValue;
    // Import: a column whose values no box shows (a password, a secret code);
    // nil shows every value.
    std::function<bool(const db::Field &)> SecretValue;

    const std::string &DatabaseName() const { return FDatabaseName; }
    // Also sets WorkDir to DefaultWorkDir(name).
    void SetDatabaseName(const std::string &name);
    // A database's folder + "\TextBkup"; the engine's error when the name is
    // no alias, database or folder.
    static std::string DefaultWorkDir(const std::string &databaseName);

    // Every row (or the changed ones), all columns, into WorkDir\BaseName.txt;
    // blobs into WorkDir\BaseName.mem.
    void ExportTable(const std::string &tableName, const std::string &baseName);
    // The imports read a file's records (ParseBackupRecords: a value in
    // double quotes loses them and keeps the commas and line breaks inside)
    // into the table, in one transaction: each value as its column's type
    // reads it, a text longer than the column cut to what it keeps; each
    // record a row, added, or updating the row of its key (Update); every row
    // added or updated gets "DtModified" = now where the table has it. A
    // value the column's type cannot take or CheckValue refuses, a key column
    // the file lacks or leaves empty, or any other failure refuses the whole
    // file with one box naming the file's line (and the column and the
    // value where one is the cause), and leaves the table as it was.
    // Afterwards one box says the first record skipped for a key held
    // (without Update), and one names the texts cut and what was kept. A
    // file that starts with UTF-8's byte order mark (a spreadsheet's "CSV
    // UTF-8") is read as UTF-8.
    //
    // Reads WorkDir\BaseName.txt (and .mem), a value a column in table order;
    // says "File not found" when there is no such file.
    void ImportTable(const std::string &tableName, const std::string &baseName);
    // Reads a file whose first line names the columns, in double quotes or
    // not ("PLU Code",Description,...); values in other columns are skipped,
    // and a first line that names no column of the table refuses the file.
    // Blob bytes come from the ".mem" file of the same path and name when
    // there is one. A file that cannot be read raises EFOpenError.
    void ImportWithHeader(const std::string &tableName, const plat::FilePath &fileName);

    // Report exports: the rows whose "Poll Id" equals pollId, in table order,
    // appended to outFile (created when missing); blobs into WorkDir\TableName.mem.
    // Store, machine, the report date (short-date text) and the Z counter are
    // written as given.
    void ExportByPollId(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile);
    void ExportByLocation(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                          const std::string &date, const std::string &z, const std::string &machine,
                          const std::string &store);
    void ExportByReportType(const std::string &tableName, const std::string &reportName, const plat::FilePath &outFile,
                            const std::string &date, const std::string &z, const std::string &machine,
                            const std::string &store, std::int32_t pollId);
    void ExportByArea(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                      const std::string &date, const std::string &polledArea, const std::string &pollType,
                      const std::string &z, const std::string &machine, const std::string &store);
    void ExportPluWasteLines(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                             const std::string &date, const std::string &machine, const std::string &store);
    void ExportPluTotalLines(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                             const std::string &date, const std::string &machine, const std::string &store);
    void ExportPollLines(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                         const std::string &date, const std::string &machine, const std::string &store);
    // Item and count columns chosen by the model code; an unknown code raises EDatabaseError.
    void ExportPluCountPairs(const std::string &tableName, std::int32_t pollId, const std::string &modelCode,
                             const plat::FilePath &outFile, const std::string &date, const std::string &machine,
                             const std::string &store);
    // 48-character lines of "PLU Num", "Name", "Quantity" and "Amount".
    void ExportFixedWidthPlu(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                             const std::string &date, const std::string &machine, const std::string &store);

    // The box of an import refused for a value: "The file was not imported.
    // Line 3, column Price: " and the refusal.
    static std::string ImportRefusal(std::size_t line, const std::string &column, const std::string &refusal);

    // Appends text to outFile, creating it (readable by its owner only) when missing.
    static void AppendToFile(const plat::FilePath &outFile, const std::string &text);

    // The item and count columns of ExportPluCountPairs for a model code;
    // false for an unknown code.
    static bool PluCountColumns(std::string_view modelCode, std::string &itemColumn, std::string &countColumn);

private:
    void OpenTable(const std::string &tableName);
    std::string BackupFile(const std::string &name, const char *extension) const;
    void MakeWorkDir() const;
    // The value of a column of the current row; a blob's bytes join FBlobs.
    std::string ColumnValue(const db::Field &field);
    // The values of the columns from `first` on, and of named columns.
    std::vector<std::string> ColumnValues(int first);
    std::vector<std::string> NamedValues(const std::vector<std::string> &names);
    // The rows of the poll, one line each from the values `line` gives,
    // appended to outFile; FBlobs into WorkDir\TableName.mem.
    void ExportPollRows(const std::string &tableName, std::int32_t pollId, const plat::FilePath &outFile,
                        const std::function<std::vector<std::string>()> &line);
    // Writes FBlobs after `kept` into the ".mem" file when there is anything to write.
    void WriteBlobFile(const std::string &path, const std::string &kept) const;
    class TImportRun;
    struct TCutText;
    // The records of an import's text into the table (the first naming the
    // columns when `header`), with its boxes.
    void ImportRecords(const std::string &tableName, const std::string &fileText, const std::string &blobs,
                       bool header);
    // Runs body inside one transaction of the table's folder (unless one runs
    // already): a failure leaves the table as it was.
    void RunInTransaction(const std::function<void()> &body);

    std::string FDatabaseName;
    db::Table FTable;
    std::string FBlobs;
};
