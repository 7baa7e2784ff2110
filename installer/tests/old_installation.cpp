/*
 * Creates the data of an older installation for tests and reads it back. build() sets the alias,
 * then writes tables through the database layer and text files through streams; snapshot() and
 * tree() list a folder so that a test can compare it before and after a change. Paths are system
 * paths such as "C:\Korvel Data\QBNAMES.DB": the database calls take them as they are, while
 * standard streams and filesystem calls need plat::hostPath() first.
 */
#include "installer/tests/old_installation.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "installer/divide_files.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

namespace fs = std::filesystem;

namespace oldinstall {
namespace {

// Makes the folder and the table file, then opens the table by folder and file name and adds the
// rows. The callback gets the row number from 0 and only sets fields; it runs between Append and
// Post, so it must call neither.
void fill(const std::string &path, const db::TableDef &def, const std::function<void(db::Table &, size_t)> &row,
          size_t rows)
{
    plat::ForceDirectories(plat::ExtractFilePath(path), 0700);
    db::CreateTableFile(path, def);
    db::Table table;
    // The folder serves as the database name, without its last backslash, so no alias is needed to
    // open the table.
    table.SetDatabaseName(plat::ExcludeTrailingBackslash(plat::ExtractFilePath(path)));
    table.SetTableName(plat::ExtractFileName(path));
    table.Open();
    for (size_t i = 0; i < rows; ++i) {
        table.Append();
        row(table, i);
        table.Post();
    }
    table.Close();
}

} // namespace

void makePollIndex(const std::string &path, const std::vector<std::string> &ecrClasses)
{
    db::TableDef def;
    def.Fields.Add("Poll Id", db::ftInteger);
    def.Fields.Add("EcrClass", db::ftString, 40);
    def.Indexes.Add("", "Poll Id", db::ixPrimary | db::ixUnique);
    fill(path, def, [&](db::Table &t, size_t i) {
        // Ids start at 1 and follow the vector, so a class may occur twice without breaking the
        // unique key. An empty vector gives a table without rows.
        t.FieldByName("Poll Id").SetAsInteger(int64_t(i) + 1);
        t.FieldByName("EcrClass").SetAsString(ecrClasses[i]);
    }, ecrClasses.size());
}

void makeTable(const std::string &path, const std::string &name)
{
    db::TableDef def;
    def.Fields.Add("Id", db::ftInteger);
    def.Fields.Add("Name", db::ftString, 20);
    def.Indexes.Add("", "Id", db::ixPrimary | db::ixUnique);
    fill(path, def, [&](db::Table &t, size_t) {
        // One row with Id 1; the name field is declared with a size of 20.
        t.FieldByName("Id").SetAsInteger(1);
        t.FieldByName("Name").SetAsString(name);
    }, 1);
}

void writeText(const std::string &path, const std::string &text)
{
    plat::ForceDirectories(plat::ExtractFilePath(path), 0700);
    // Binary mode keeps "\r\n" as given. An existing file is overwritten, and the stream closes at
    // the end of the statement.
    std::ofstream(plat::hostPath(path), std::ios::binary) << text;
}

std::string readText(const std::string &path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(plat::hostPath(path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void build(const std::string &folder)
{
    db::AddStandardAlias("KORVEL DATA", folder);
    // Four polls but three classes, as tEcrSam5100 comes twice.
    makePollIndex(folder + "\\AllPolls.DB",
                  {"tEcrSam5100", "tEcrCrs3000", "tEcrSam5100", "tEcrTecMa1650"});
    // The old folder's tables by file name, with the text of their one row.
    const std::pair<const char *, const char *> tables[] = {
        {"Default.tEcrPrgSam5100Cashier.db", "cashier"}, {"CRS1.tEcrPrgSam5100PLU.db", "plu"},
        {"tEcrRptSam5100Financial.DB", "financial"},     {"tEcrRptCrs3000Fncl.DB", "crs"},
        {"tEcrRptTecMa1650Dept.DB", "tec"},              {"QBNAMES.DB", "qb"},
        {"Machine.DB", "machine"},                       {"CommLog.DB", "log"},
        {"Backup\\tEcrRptSam5100Financial.DB", "old financial"},
    };
    // A name may contain a subfolder, as "Backup\" does; fill() makes it on the way.
    for (const auto &[file, row] : tables) makeTable(folder + "\\" + file, row);
    // Full paths, since the exports lie outside the data folder and stay in place whatever folder
    // is passed.
    const std::pair<std::string, const char *> texts[] = {
        {folder + "\\History.txt", "3\r\n2\r\n45\r\n"}, {folder + "\\calendar.txt", "calendar"},
        {folder + "\\TextBkup\\plu.txt", "text backup"},
        {"C:\\Merlow Exports\\SamPLU.csv", "1,PLU\r\n"},  {"C:\\Merlow Exports\\CrsPLU.csv", "2,PLU\r\n"},
        {"C:\\Merlow Exports\\export.txt", "common"},
    };
    for (const auto &[path, text] : texts) writeText(path, text);
}

std::vector<std::string> pollClasses(const std::string &path)
{
    db::Table table;
    table.SetDatabaseName(plat::ExcludeTrailingBackslash(plat::ExtractFilePath(path)));
    table.SetTableName(plat::ExtractFileName(path));
    table.Open();
    std::vector<std::string> classes;
    // Repeated classes are kept, one element for each row.
    for (table.First(); !table.Eof(); table.Next()) classes.push_back(table.FieldByName("EcrClass").AsString());
    return classes;
}

std::map<std::string, std::string> snapshot(const std::string &folder)
{
    std::map<std::string, std::string> files;
    const fs::path base = plat::hostPath(folder);
    std::error_code ec;
    // A missing folder gives an empty map instead of an exception.
    if (!fs::is_directory(base, ec)) return files;
    for (const auto &item : fs::recursive_directory_iterator(base)) {
        if (!item.is_regular_file() || IsEngineFile(item.path().filename().string())) continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        // The hash serves to compare snapshots within one run of the tests; std::hash promises no
        // equal values between runs.
        files[fs::relative(item.path(), base).string()] = std::to_string(std::hash<std::string>{}(s.str()));
    }
    return files;
}

std::vector<std::string> tree(const std::string &folder)
{
    // Sorted, because the map is ordered by path.
    std::vector<std::string> paths;
    for (const auto &[path, hash] : snapshot(folder)) paths.push_back(path);
    return paths;
}

} // namespace oldinstall
