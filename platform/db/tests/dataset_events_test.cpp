#include <gtest/gtest.h>

#include <memory>

#include "platform/db/field.h"
#include "platform/db/tests/db_fixture.h"

using namespace db;

namespace {

using Log = std::vector<std::string>;

// Rows Id 10, 20, 30, 40, 50 named "n10" ... in table "Names".
class DataSetEvents : public DbTest {
protected:
    void SetUp() override
    {
        makeTable("Names", {"Id:I", "Name:S20"}, {"=Id:P"});
        open(t, "Names");
        for (int id = 10; id <= 50; id += 10) add(t, {{"Id", id}, {"Name", "n" + std::to_string(id)}});
        t.First();
    }

    std::string stored(int id)
    {
        Table other;
        open(other, "Names");
        return other.FindKey({id}) ? other.FieldByName("Name").AsString() : "<none>";
    }

    // What the observers saw; members, as the table tells its observers when it goes.
    std::string typed;
    Log log;
    std::vector<DataEvent> heard;
    int asked = 0;
    Table t;
};

TEST_F(DataSetEvents, PostAndCheckBrowseModeAskForPendingWritesBeforeBeforePost)
{
    // An observer standing for a bound control holding typed text.
    t.AddObserver([&](DataEvent e, Field *) {
        if (e != DataEvent::UpdateRecord) return;
        log.push_back("UpdateRecord");
        if (!typed.empty()) t.FieldByName("Name").SetAsString(typed);
        typed.clear();
    });
    t.BeforePost = [&](DataSet &) { log.push_back("BeforePost"); };
    t.AfterCancel = [&](DataSet &) { log.push_back("AfterCancel"); };

    t.Edit();
    typed = "posted";
    t.Post();
    EXPECT_EQ(log, (Log{"UpdateRecord", "BeforePost"}));
    EXPECT_EQ(stored(10), "posted");

    // Unmodified until the observer wrote: CheckBrowseMode (here through Next) posts it.
    log.clear();
    t.Edit();
    typed = "moved";
    t.Next();
    EXPECT_EQ(log, (Log{"UpdateRecord", "BeforePost"}));
    EXPECT_EQ(stored(10), "moved");
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 20);

    // Nothing written: the edit is dropped, and asked only once.
    log.clear();
    t.Edit();
    t.CheckBrowseMode();
    EXPECT_EQ(log, (Log{"UpdateRecord", "AfterCancel"}));

    // Browsing: nothing to ask; asking explicitly is an error.
    log.clear();
    t.Post();
    t.CheckBrowseMode();
    EXPECT_TRUE(log.empty());
    EXPECT_THROW(t.UpdateRecord(), EDatabaseError);

    // Asked explicitly while editing: the fields hold the pending change.
    t.Edit();
    typed = "explicit";
    t.UpdateRecord();
    EXPECT_EQ(t.FieldByName("Name").AsString(), "explicit");
    EXPECT_TRUE(t.Modified());
    t.Cancel();
}

TEST_F(DataSetEvents, AFailedPendingWriteStopsThePostAndDisabledControlsAreNotAsked)
{
    t.AddObserver([&](DataEvent e, Field *) {
        if (e != DataEvent::UpdateRecord) {
            heard.push_back(e);
            return;
        }
        ++asked;
        throw EDatabaseError("Max Value for Name");
    });
    bool beforePost = false;
    t.BeforePost = [&](DataSet &) { beforePost = true; };
    t.Edit();
    t.FieldByName("Name").SetAsString("changed");
    EXPECT_THROW(t.Post(), EDatabaseError);
    EXPECT_THROW(t.Next(), EDatabaseError);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(beforePost);
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 10);
    EXPECT_EQ(stored(10), "n10");

    // Controls switched off hear nothing, and asking alone changes nothing for them.
    heard.clear();
    t.DisableControls();
    t.UpdateRecord();
    t.EnableControls();
    EXPECT_TRUE(heard.empty());
    t.DisableControls();
    t.Post();
    t.EnableControls();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(stored(10), "changed");
    EXPECT_EQ(heard, std::vector<DataEvent>{DataEvent::DataSetChange});
}

TEST_F(DataSetEvents, AppendShowsAfterTheLastRowAndInsertAtTheCurrentOne)
{
    t.SetRecNo(3);
    t.Insert();
    EXPECT_FALSE(t.Bof());
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 0);
    EXPECT_FALSE(t.GetBookmark().valid);
    t.Cancel();
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 30);
    EXPECT_EQ(t.RecNo(), 3);

    t.Append();
    EXPECT_FALSE(t.Bof());
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 0);
    t.Cancel();   // back on the row that was current, free to move on
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 30);
    EXPECT_FALSE(t.Eof());
    t.Next();
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 40);

    t.Last();
    ASSERT_TRUE(t.Eof());
    t.Insert();   // before the last row, not after it
    EXPECT_FALSE(t.Eof());
    t.Cancel();

    // Posted, an appended row lands where its key puts it.
    t.Append();
    t.FieldByName("Id").SetAsInteger(15);
    t.Post();
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_FALSE(t.Bof());
    EXPECT_FALSE(t.Eof());

    // A refused new row leaves the flags as they were.
    t.Last();
    t.OnNewRecord = [](DataSet &) { throw EDatabaseError("refused"); };
    EXPECT_THROW(t.Insert(), EDatabaseError);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.State(), dsBrowse);
    t.OnNewRecord = nullptr;

    // In an empty data set.
    t.SetFilter("\"Id\" > ?", {100});
    t.SetFiltered(true);
    ASSERT_TRUE(t.IsEmpty());
    t.Append();
    EXPECT_FALSE(t.Bof());
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.IsEmpty());
    t.Cancel();
    EXPECT_TRUE(t.Bof());
    EXPECT_TRUE(t.Eof());
}

TEST_F(DataSetEvents, ObserversHearTheDataSetsEndEvenWhileDisabled)
{
    makeTable("Lines", {"Owner:I", "Line:I"}, {"=Owner;Line:P"});
    Table lines;
    open(lines, "Lines");
    for (int owner : {10, 20}) add(lines, {{"Owner", owner}, {"Line", 1}});

    bool removedHeard = false;
    auto master = std::make_unique<Table>();
    open(*master, "Names");
    master->AddObserver([&](DataEvent e, Field *) { heard.push_back(e); });
    const int removed = master->AddObserver([&](DataEvent, Field *) { removedHeard = true; });
    master->RemoveObserver(removed);
    lines.SetMasterSource(master.get(), "Id");
    EXPECT_EQ(lines.RecordCount(), 1);

    // The master's pending writes leave an edit of the detail alone.
    master->Edit();
    lines.Edit();
    lines.FieldByName("Line").SetAsInteger(2);
    master->UpdateRecord();
    EXPECT_EQ(lines.State(), dsEdit);
    lines.Cancel();

    master->DisableControls();
    heard.clear();
    master.reset();
    EXPECT_EQ(heard, std::vector<DataEvent>{DataEvent::DataSetDestroyed});
    EXPECT_FALSE(removedHeard);
    EXPECT_EQ(lines.RecordCount(), 2);   // no master, every row
}

} // namespace
