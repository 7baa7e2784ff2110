// Feeds damaged text backups to the table text import, both forms: the
// backup of a whole table (with its ".mem" of blob bytes) and a file with a
// header line. Each import either stores every line or fails leaving the table
// as it was, and tells the user of its failures, as it is meant to.

#include <fstream>

#include "foundation/table_backup.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/fuzz_runner.h"

namespace {

constexpr const char *kAlias = "Korvel_SAMSUNG_DATA";
constexpr const char *kTable = "Items";
constexpr const char *kWork = "C:\\Data\\TextBkup";

// The messages of the imports, allowed.
class AllowingDialogs : public plat::Dialogs {
public:
    int MessageDlg(const std::string &, plat::MsgDlgType, unsigned, const std::string &) override { return plat::mrOk; }
    bool InputQuery(const std::string &, const std::string &, std::string &) override { return false; }
    bool OpenFileName(const std::string &, const std::string &, plat::FilePath &) override { return false; }
    bool SaveFileName(const std::string &, const std::string &, plat::FilePath &) override { return false; }
};

void write(const std::string &path, const std::string &bytes)
{
    std::ofstream(plat::hostPath(path), std::ios::binary | std::ios::trunc) << bytes;
}

std::string read(const std::string &path)
{
    std::ifstream in(plat::hostPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A table of every kind of column the backups carry, with a few rows.
void makeTable()
{
    db::Table t;
    t.SetDatabaseName(kAlias);
    t.SetTableName(kTable);
    t.FieldDefs().Add("Number", db::ftInteger);
    t.FieldDefs().Add("Name", db::ftString, 20);
    t.FieldDefs().Add("Price", db::ftFloat);
    t.FieldDefs().Add("Sold", db::ftDateTime);
    t.FieldDefs().Add("Active", db::ftBoolean);
    t.FieldDefs().Add("Picture", db::ftBlob);
    t.IndexDefs().Add("", "Number", db::ixPrimary | db::ixUnique);
    t.CreateTable();
    t.Open();
    const char *names[] = {"Plain", "With, comma", "With \"quote\"", "\xe9t\xe9"};
    for (int i = 0; i < 4; ++i) {
        t.Append();
        t.FieldByName("Number").SetAsInteger(i + 1);
        t.FieldByName("Name").SetAsString(names[i]);
        t.FieldByName("Price").SetAsFloat(1.25 * i);
        t.FieldByName("Sold").SetAsDateTime(45000.5 + i);
        t.FieldByName("Active").SetAsBoolean(i % 2 == 0);
        if (i != 2)
            t.FieldByName("Picture").SetAsBytes(std::string(size_t(10 * i + 1), char('A' + i)));
        t.Post();
    }
}

std::vector<std::string> backupSamples()
{
    TTableBackup backup;
    backup.SetDatabaseName(kAlias);
    backup.ExportTable(kTable, "Items");
    return {read(std::string(kWork) + "\\Items.txt")};
}

const std::vector<std::string> kHeaderSamples = {
    "\"Number\",\"Name\",\"Price\",\"Sold\",\"Active\"\r\n1,\"A\",1.5,1/2/2024,True\r\n2,\"B, b\",0,,False\r\n",
    "\"Name\",\"Number\",\"Unknown\"\r\n\"x\",7,zz\r\n",
};

void allowMessages()
{
    static AllowingDialogs allowing;
    plat::setDialogs(&allowing);
}

void importBackup(const std::string &input)
{
    allowMessages();
    write(std::string(kWork) + "\\Fuzz.txt", input);
    TTableBackup backup;
    backup.SetDatabaseName(kAlias);
    backup.ImportTable(kTable, "Fuzz");
}

void importWithHeader(const std::string &input)
{
    allowMessages();
    write("C:\\Data\\Header.txt", input);
    TTableBackup backup;
    backup.SetDatabaseName(kAlias);
    backup.ImportWithHeader(kTable, "C:\\Data\\Header.txt");
}

} // namespace

int main(int argc, char **argv)
{
    const fuzz::Options options = fuzz::ParseOptions(argc, argv);
    fuzz::UseTemporaryRoot();
    plat::ForceDirectories(kWork);
    db::AddStandardAlias(kAlias, "C:\\Data");
    makeTable();
    const std::vector<std::string> backups = backupSamples();
    // The ".mem" the whole-table backups take their blob bytes from.
    write(std::string(kWork) + "\\Fuzz.mem", read(std::string(kWork) + "\\Items.mem"));

    return fuzz::Run(options, {{"TTableBackup.ImportTable", backups, importBackup, 5},
                               {"TTableBackup.ImportWithHeader", kHeaderSamples, importWithHeader}});
}
