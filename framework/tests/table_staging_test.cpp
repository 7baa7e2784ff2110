#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/table_staging.h"
#include "framework/tests/test_model.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "testsupport/temp_root.h"

namespace fwtest {
namespace {

class StagingTest : public FrameworkTest {
protected:
    StagingTest() { plat::ForceDirectories(dataPath()); }

    static db::TableDef items(bool extra = false)
    {
        db::TableDef def;
        def.Fields.Add("Number", db::ftInteger);
        def.Fields.Add("Name", db::ftString, 14);
        if (extra)
            def.Fields.Add("Extra", db::ftInteger);
        def.Indexes.Add("", "Number", db::ixPrimary | db::ixUnique);
        return def;
    }

    // A table of the data folder, made with the definition and opened.
    std::unique_ptr<db::Table> table(const std::string &name, const db::TableDef &def = items())
    {
        db::CreateTableFile(dataPath(name + ".db"), def);
        auto t = std::make_unique<db::Table>();
        t->SetDatabaseName(dataPath());
        t->SetTableName(name);
        t->Open();
        return t;
    }

    static void add(db::Table &t, int number)
    {
        t.Append();
        t.FieldByName("Number").SetAsInteger(number);
        t.FieldByName("Name").SetAsString("Item " + std::to_string(number));
        t.Post();
    }

    static std::vector<int> numbers(db::Table &t)
    {
        std::vector<int> out;
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(t.FieldByName("Number").AsInteger());
        return out;
    }

    // The private folder of a staging table.
    static std::filesystem::path folderOf(TTableStaging &s)
    {
        return std::filesystem::path(plat::hostPath(s.Table().TableFileName())).parent_path();
    }
};

TEST_F(StagingTest, AFinishedFolderServesTheNextStoreOfTheSameTableOnlyAndEmpty)
{
    std::unique_ptr<db::Table> target = table("Items");
    std::filesystem::path first;
    {
        TTableStaging s(*target);
        first = folderOf(s);
        add(s.Table(), 1);
        add(s.Table(), 2);
    }
    {
        TTableStaging again(*target);
        EXPECT_EQ(folderOf(again), first);
        EXPECT_TRUE(numbers(again.Table()).empty());
        // Two stores at once have a folder each.
        TTableStaging meanwhile(*target);
        EXPECT_NE(folderOf(meanwhile), first);
        add(again.Table(), 3);
        add(meanwhile.Table(), 3);
        EXPECT_EQ(numbers(again.Table()), std::vector<int>{3});
    }
    // Another definition of the table (restructured meanwhile), and another
    // table of the same definition, make folders of their own.
    target->Close();
    target = table("Items", items(true));
    {
        TTableStaging changed(*target);
        EXPECT_NE(folderOf(changed), first);
        EXPECT_NE(changed.Table().FindField("Extra"), nullptr);
    }
    std::unique_ptr<db::Table> other = table("Others");
    {
        TTableStaging s(*other);
        EXPECT_NE(folderOf(s), first);
    }
    EXPECT_TRUE(std::filesystem::exists(first));
}

TEST_F(StagingTest, OnlyTheLatestFewFoldersAreKept)
{
    std::vector<std::filesystem::path> folders;
    for (int i = 0; i < 6; ++i) {
        std::unique_ptr<db::Table> target = table("Table" + std::to_string(i));
        TTableStaging s(*target);
        folders.push_back(folderOf(s));
    }
    EXPECT_FALSE(std::filesystem::exists(folders[0]));
    EXPECT_FALSE(std::filesystem::exists(folders[1]));
    for (int i = 2; i < 6; ++i)
        EXPECT_TRUE(std::filesystem::exists(folders[std::size_t(i)])) << i;
}

TEST_F(StagingTest, ConvertedRowsAreCopiedWithoutTheTargetsRowEventsWhichStayInPlace)
{
    std::unique_ptr<db::Table> target = table("Items");
    add(*target, 5);
    int events = 0;
    const auto count = [&events](db::DataSet &) { ++events; };
    target->OnNewRecord = count;
    target->BeforeInsert = count;
    target->AfterInsert = count;
    target->BeforePost = count;
    target->AfterPost = count;
    TTableStaging s(*target);
    add(s.Table(), 1);
    add(s.Table(), 2);

    // Into a table holding rows (row by row) and into an emptied one (in bulk).
    CopyConvertedRows(s.Table(), *target);
    EXPECT_EQ(numbers(*target), (std::vector<int>{1, 2, 5}));
    DeleteAllRows(*target);
    CopyConvertedRows(s.Table(), *target);
    EXPECT_EQ(numbers(*target), (std::vector<int>{1, 2}));
    EXPECT_EQ(events, 0);
    // A copy that fails (a key already stored) leaves the events in place too.
    EXPECT_THROW(CopyConvertedRows(s.Table(), *target), db::EDBEngineError);
    target->Cancel();
    EXPECT_EQ(events, 0);
    add(*target, 7);
    EXPECT_EQ(events, 5);
}

// The staging folder lies in the temporary folder whatever letters its name
// holds; where 8-bit text cannot name that folder, under the root instead.
class StagingInTemporaryFolders : public StagingTest, public ::testing::WithParamInterface<testsupport::RootFolder> {
protected:
    StagingInTemporaryFolders() { ::setenv("TMPDIR", temp_.path().toUtf8().constData(), 1); }
    ~StagingInTemporaryFolders() override
    {
        if (previous_.isNull()) ::unsetenv("TMPDIR");
        else ::setenv("TMPDIR", previous_.constData(), 1);
    }

    QByteArray previous_ = qgetenv("TMPDIR");
    QTemporaryDir temp_{testsupport::RootFolderTemplate(GetParam())};
};

TEST_P(StagingInTemporaryFolders, StoreWhateverTheTemporaryFolderIsNamed)
{
    // A table of its own, so that no folder kept from another case serves it.
    std::unique_ptr<db::Table> target = table("Items" + testsupport::RootFolderName(GetParam()));
    {
        TTableStaging s(*target);
        add(s.Table(), 1);
        add(s.Table(), 2);
        const std::filesystem::path folder = folderOf(s);
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_EQ(folder.parent_path().string(),
                  plat::fitsCp1252(temp_.path()) ? temp_.path().toStdString() : plat::hostPath("C:"));
        CopyConvertedRows(s.Table(), *target);
    }
    EXPECT_EQ(numbers(*target), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(RootFolders, StagingInTemporaryFolders, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

} // namespace
} // namespace fwtest
