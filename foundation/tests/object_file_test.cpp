/*
 * Tests object files, which store streamed objects in a database driver and find them through
 * declared indexes, against an in-memory driver. The fixture opens a database and one file; a test
 * then sets a current object, inserts, searches or walks, and looks at the loaded object, the key
 * fields, the stored bytes or the driver's call log. The current object, the key fields, the
 * selected index and the cursor are separate pieces of state, and many tests check which of them
 * an operation changes or restores. The driver tests at the end work without the fixture and cover
 * closed drivers, unsupported operations, handle numbers and the registry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/filer.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_array.h"
#include "foundation/obj_list.h"
#include "foundation/object_database.h"
#include "foundation/odb_exceptions.h"
#include "foundation/tests/odb_test_support.h"
#include "foundation/tests/stream_test_util.h"

namespace {

class ObjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test in the same process, so it has to tolerate being called
        // repeatedly.
        RegisterOdbTestItems();
        database = std::make_unique<TObjectDatabase>(TMemoryOdbDriver::Create, "Test");
        database->Open("", "", "");
        file = std::make_unique<TTestItemFile>(*database);
        // The storage has to be created before it can be opened, and both need the open database
        // from above.
        file->CreateFile();
        file->Open();
    }

    // The cast holds because the database was constructed with TMemoryOdbDriver::Create.
    TMemoryOdbDriver &driver() { return static_cast<TMemoryOdbDriver &>(database->Driver()); }

    // The item dies when this returns, which works because SetCurrent keeps a copy. The file is
    // left with that copy as its current object.
    void insert(const std::string &code, std::int32_t number, const std::string &name = {})
    {
        const TOdbTestItem item(code, number, name);
        file->SetCurrent(&item);
        file->Insert();
    }

    // Looks the code up through the "ByCode" index.
    bool findCode(const std::string &code)
    {
        file->SetIndexName("ByCode");
        const TOdbTestItem key(code, 0);
        file->SetCurrent(&key);
        return file->FindKey();
    }

    // Lists the codes in the order of the selected index. It moves the cursor and the current
    // object to the end, so tests look up their record again afterwards.
    std::vector<std::string> walk()
    {
        std::vector<std::string> codes;
        for (bool more = file->First(); more; more = file->Next())
            codes.push_back(file->Item().Code);
        return codes;
    }

    std::size_t countCalls(const std::string &prefix)
    {
        std::size_t n = 0;
        // Searching backwards from position 0 can only match at the start of the call, so this
        // tests for a prefix; each match adds 1.
        for (const std::string &call : driver().Calls)
            n += call.rfind(prefix, 0) == 0;
        return n;
    }

    // Declared before the file and so destroyed after it, which lets the file leave the database's
    // list while the database still exists.
    std::unique_ptr<TObjectDatabase> database;
    std::unique_ptr<TTestItemFile> file;
};

TEST_F(ObjectFileTest, DeclaresFieldsAndIndexesAndJoinsTheDatabase)
{
    EXPECT_EQ(OdbFieldItems(file->Fields()).size(), 2u);
    // Field names are matched without regard to case: the field is declared as "Code".
    EXPECT_EQ(file->FieldByName("code").Size(), 11);
    try {
        file->FieldByName("Missing");
        ADD_FAILURE();
    } catch (const EOdbFieldDoesNotExist &e) {
        // The text is the class name, a full stop and a carriage return, followed by the name that
        // was asked for.
        EXPECT_STREQ(e.what(), "EOdbFieldDoesNotExist.\rMissing");
    }
    EXPECT_EQ(file->CurrentIndex().Name(), "ByCode"); // the first declared index is selected on open
    EXPECT_EQ(database->Files().Count(), 1);
    // Destroying the file object is enough to take it off the database's list; no explicit close
    // is needed.
    file.reset();
    EXPECT_EQ(database->Files().Count(), 0);
}

TEST_F(ObjectFileTest, AddFieldRejectsKindsTheDriverCannotHold)
{
    // Takes floats out of the set of kinds the driver accepts, before the file below declares one.
    driver().Kinds.reset(fkFloat);
    class FloatFile : public TTestItemFile {
    public:
        using TTestItemFile::TTestItemFile;

    protected:
        void DefineFields() override { AddField("Total", fkFloat, 10); }
        void DefineIndexes() override {}
    };
    FloatFile floats(*database, "Floats");
    // Construction succeeds; the fields are defined when they are first asked for, so the error
    // comes up only here.
    EXPECT_THROW(floats.Fields(), EOdbFieldTypeNotSupported);
}

TEST_F(ObjectFileTest, InsertFindUpdateDeleteAndWalk)
{
    // Inserted out of order, so the walk below shows the order of the index and not that of the
    // insertions.
    insert("B", 2, "bee");
    insert("A", 1, "ay");
    insert("C", 3, "sea");
    EXPECT_EQ(file->ObjectCount(), 3);
    EXPECT_EQ(walk(), (std::vector<std::string>{"A", "B", "C"}));

    ASSERT_TRUE(findCode("B"));
    EXPECT_EQ(file->Item().Name, "bee");
    EXPECT_EQ(file->FieldByName("Number").GetAsInteger(), 2); // the key fields mirror the loaded object

    file->SetIndexName("ByNumber");
    // Only the number matters for this search, so the code can stay empty. The record found is
    // then loaded in place of this key object.
    const TOdbTestItem byNumber("", 3);
    file->SetCurrent(&byNumber);
    ASSERT_TRUE(file->FindKey());
    EXPECT_EQ(file->Item().Code, "C");
    EXPECT_FALSE(findCode("Z"));

    // The failed search for "Z" came last, so the record has to be found again before it can be
    // changed.
    ASSERT_TRUE(findCode("B"));
    // Changes the file's own loaded object in place; nothing reaches the storage until Update.
    file->Item().Name = "changed";
    file->Update();
    ASSERT_TRUE(findCode("B"));
    EXPECT_EQ(file->Item().Name, "changed");

    // Without "B" the cursor stands on the next record in code order, and the file loads that one
    // without a search.
    file->Delete();
    EXPECT_EQ(file->Item().Code, "C"); // the object now under the cursor is loaded
    EXPECT_EQ(walk(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(ObjectFileTest, TheFileKeepsCopiesNeverTheCallersObject)
{
    TOdbTestItem item("A", 1);
    file->SetCurrent(&item);
    EXPECT_NE(&file->GetCurrent(), &item);
    // Changing the caller's object after SetCurrent has no effect on what is stored: the record is
    // found under "A", not "X".
    item.Code = "X";
    file->Insert();
    ASSERT_TRUE(findCode("A"));

    const TMemoryStream other;
    EXPECT_THROW(file->SetCurrent(&other), EInvalidObjectType);
    // Null is a valid argument that clears the current object. Reading, inserting, updating and
    // deleting then raise the not-positioned error.
    file->SetCurrent(nullptr);
    EXPECT_THROW(file->GetCurrent(), EOdbObjectFileNotPositioned);
    EXPECT_THROW(file->Insert(), EOdbObjectFileNotPositioned);
    EXPECT_THROW(file->Update(), EOdbObjectFileNotPositioned);
    EXPECT_THROW(file->Delete(), EOdbObjectFileNotPositioned);
}

TEST_F(ObjectFileTest, TakeCurrentHandsTheLoadedObjectOver)
{
    insert("A", 1, "ay");
    ASSERT_TRUE(findCode("A"));
    const TObject *loaded = &file->GetCurrent();
    // Gives away the very object that was loaded, not a copy, as the pointer comparison shows. The
    // file has no current object afterwards, so a second call fails.
    const std::unique_ptr<TObject> taken = file->TakeCurrent();
    EXPECT_EQ(taken.get(), loaded);
    EXPECT_EQ(static_cast<TOdbTestItem &>(*taken).Name, "ay");
    EXPECT_THROW(file->GetCurrent(), EOdbObjectFileNotPositioned);
    EXPECT_THROW(file->TakeCurrent(), EOdbObjectFileNotPositioned);
    EXPECT_EQ(file->FieldByName("Code").GetAsString(), "A"); // the key fields stay
}

TEST_F(ObjectFileTest, InsertObjectStoresWhatInsertStoresWithoutACurrentCopy)
{
    std::vector<std::string> events;
    file->OnBeforeInsert = [&events](TObjectFile &) { events.push_back("BeforeInsert"); };
    file->OnBeforeStoreStream = [&events](TObjectFile &, TMemoryStream &) { events.push_back("BeforeStoreStream"); };
    file->OnAfterInsert = [&events](TObjectFile &) { events.push_back("AfterInsert"); };
    insert("A", 1, "ay");
    TOdbTestItem item("B", 2, "bee");
    // Runs the same three hooks as insert above, but leaves the file without a current object,
    // even the one that insert had left.
    file->InsertObject(item);
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeInsert", "BeforeStoreStream", "AfterInsert", "BeforeInsert",
                                                "BeforeStoreStream", "AfterInsert"}));
    EXPECT_THROW(file->GetCurrent(), EOdbObjectFileNotPositioned);
    const std::vector<std::string> stored = driver().StoredStreams("Items");
    ASSERT_EQ(stored.size(), 2u);
    // The stored bytes must match those of streaming the object alone, so either way of inserting
    // yields the same format.
    EXPECT_EQ(hexOf(stored[1]), hexOf(streamOf(&item)));
    ASSERT_TRUE(findCode("B"));
    EXPECT_EQ(file->Item().Name, "bee");

    const TMemoryStream other;
    EXPECT_THROW(file->InsertObject(other), EInvalidObjectType);
    // The same key check as Insert's, with the key fields put back.
    driver().KeyChecks = true;
    // The code "C" is new, but the number 2 already belongs to "B" under the unique "ByNumber".
    EXPECT_THROW(file->InsertObject(TOdbTestItem("C", 2)), EOdbKeyViolation);
    // The attempt has to write the new keys into the fields in order to check them; afterwards
    // they show the loaded "B" again.
    EXPECT_EQ(file->FieldByName("Code").GetAsString(), "B");
    EXPECT_EQ(file->ObjectCount(), 2);
    // A file with an autoinc key stores the values the storage assigns.
    TAutoIncItemFile autoFile(*database);
    autoFile.CreateFile();
    autoFile.Open();
    // Both objects come in with the Id unset. The ones read back carry 1 and 2, so the assigned
    // key was stored with the object.
    autoFile.InsertObject(TOdbTestItem("A", 0));
    autoFile.InsertObject(TOdbTestItem("B", 0));
    EXPECT_THROW(autoFile.GetCurrent(), EOdbObjectFileNotPositioned);
    ASSERT_TRUE(autoFile.First());
    EXPECT_EQ(static_cast<TOdbTestItem &>(autoFile.GetCurrent()).Id, 1);
    ASSERT_TRUE(autoFile.Next());
    EXPECT_EQ(static_cast<TOdbTestItem &>(autoFile.GetCurrent()).Id, 2);
    EXPECT_EQ(static_cast<TOdbTestItem &>(autoFile.GetCurrent()).Code, "B");
}

TEST_F(ObjectFileTest, StoredStreamIsExactlyOneObjectStream)
{
    insert("A", 1, "ay");
    const std::vector<std::string> stored = driver().StoredStreams("Items");
    ASSERT_EQ(stored.size(), 1u);
    const TOdbTestItem item("A", 1, "ay");
    // Nothing is added before or after the object's own stream, such as a header or a length.
    EXPECT_EQ(hexOf(stored[0]), hexOf(streamOf(&item)));
}

TEST_F(ObjectFileTest, HooksRunInTheirOrder)
{
    std::vector<std::string> events;
    // Builds a hook that records a fixed name. The inner lambda copies name, a parameter that is
    // gone once note returns, but refers to events, which has to outlive the hooks.
    auto note = [&events](const char *name) { return [&events, name](TObjectFile &) { events.push_back(name); }; };
    file->OnBeforeInsert = note("BeforeInsert");
    file->OnAfterInsert = note("AfterInsert");
    file->OnBeforeUpdate = note("BeforeUpdate");
    file->OnAfterUpdate = note("AfterUpdate");
    file->OnBeforeDelete = note("BeforeDelete");
    file->OnAfterDelete = note("AfterDelete");
    file->OnBeforeOpen = note("BeforeOpen");
    file->OnAfterOpen = note("AfterOpen");
    file->OnBeforeClose = note("BeforeClose");
    file->OnAfterClose = note("AfterClose");
    file->OnBeforeStoreStream = [&events](TObjectFile &, TMemoryStream &stream) {
        // The hook gets the stream rewound and complete, so it can read from the start without
        // seeking. Object streams begin with the signature TPF0.
        EXPECT_EQ(stream.Position(), 0u);
        EXPECT_EQ(stream.Bytes().substr(0, 4), "TPF0");
        events.push_back("BeforeStoreStream");
    };
    file->OnAfterReadStream = [&events](TObjectFile &, TMemoryStream &stream) {
        EXPECT_EQ(stream.Position(), 0u);
        events.push_back("AfterReadStream");
    };

    insert("A", 1);
    ASSERT_TRUE(findCode("A"));
    file->Update();
    file->Delete();
    file->Close();
    file->Open();
    // The single AfterReadStream comes from findCode, the only step that loads an object. Update
    // fires no read hook, and deleting the only record leaves nothing to load. Closing and
    // reopening run their own pairs without touching a record.
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeInsert", "BeforeStoreStream", "AfterInsert", "AfterReadStream",
                                                "BeforeUpdate", "BeforeStoreStream", "AfterUpdate", "BeforeDelete",
                                                "AfterDelete", "BeforeClose", "AfterClose", "BeforeOpen",
                                                "AfterOpen"}));
    // The hooks note into this test's list: close while it still exists.
    file->Close();
}

TEST_F(ObjectFileTest, AHookMayChangeTheStoredBytes)
{
    // A hook pair that keeps the bytes inverted in the storage.
    auto invert = [](TObjectFile &, TMemoryStream &stream) {
        // A copy is needed because the stream is cleared before the changed bytes are written
        // back.
        std::string bytes(stream.Bytes());
        for (char &c : bytes)
            c = char(~c);
        stream.Clear();
        stream.Write(bytes.data(), bytes.size());
        // Writing leaves the position at the end; without going back to 0, whoever reads the
        // stream next would find nothing.
        stream.Seek(0);
    };
    file->OnBeforeStoreStream = invert;
    file->OnAfterReadStream = invert;
    insert("A", 1, "ay");
    // Proves that the bytes really were changed in the storage, since a pair of hooks that did
    // nothing would pass the check on the name as well.
    EXPECT_NE(driver().StoredStreams("Items")[0].substr(0, 4), "TPF0");
    ASSERT_TRUE(findCode("A"));
    EXPECT_EQ(file->Item().Name, "ay");
}

TEST_F(ObjectFileTest, KeyCheckOnInsertRejectsADuplicateAndLeavesEverythingAsItWas)
{
    // Makes the driver ask for key checks by the file itself, which looks for duplicates before it
    // stores.
    driver().KeyChecks = true;
    insert("A", 1);
    insert("B", 2);
    ASSERT_TRUE(findCode("B"));
    // Taken after the setup, so that only driver calls made by the failing insert would raise the
    // number.
    const std::size_t updatesBefore = countCalls("Update");

    const TOdbTestItem duplicate("C", 1); // number 1 is taken under the unique "ByNumber"
    file->SetCurrent(&duplicate);
    try {
        file->Insert();
        ADD_FAILURE() << "no key violation";
    } catch (const EOdbKeyViolation &e) {
        // The error names the unique index that was violated, not the field or the value.
        EXPECT_STREQ(e.what(), "EOdbKeyViolation.\rByNumber");
    }
    EXPECT_EQ(file->ObjectCount(), 2);
    EXPECT_EQ(countCalls("Update"), updatesBefore);
    // The check has to search under "ByNumber", so the index selected before has to be put back.
    EXPECT_EQ(file->GetIndexName(), "ByCode");
    EXPECT_EQ(file->FieldByName("Code").GetAsString(), "B"); // the key fields as before the call
    EXPECT_EQ(file->FieldByName("Number").GetAsInteger(), 2);
    file->Next();
    EXPECT_FALSE(file->Next()); // the cursor stayed on "B", the last record

    const TOdbTestItem fresh("C", 3);
    // The rejected duplicate has left the file usable: a new current object with free keys goes in
    // as usual.
    file->SetCurrent(&fresh);
    file->Insert();
    EXPECT_EQ(walk(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ObjectFileTest, KeyCheckOnUpdateLooksOnlyAtChangedUniqueKeys)
{
    driver().KeyChecks = true;
    insert("A", 1);
    insert("B", 2);

    ASSERT_TRUE(findCode("A"));
    file->Item().Name = "no key changed";
    // Drops the calls made by the setup and the search, so the log below shows Update alone.
    driver().Calls.clear();
    file->Update();
    // The name belongs to no unique index, so there is nothing to look up.
    EXPECT_EQ(countCalls("FindKey"), 0u);

    ASSERT_TRUE(findCode("A"));
    file->Item().Number = 2;
    driver().Calls.clear();
    EXPECT_THROW(file->Update(), EOdbKeyViolation);
    // The code is unchanged, so only "ByNumber" is searched. Then the former index and position
    // are restored, and no "Update" call appears because the record was not written.
    EXPECT_EQ(driver().Calls, (std::vector<std::string>{"SetIndexName ByNumber", "FindKey ByNumber",
                                                        "SetIndexName ByCode", "GotoBookmark"}));
    // The key field is back at 1 although the loaded object still holds the rejected 2.
    EXPECT_EQ(file->FieldByName("Number").GetAsInteger(), 1);

    // The object stayed current after the failure, so it can be corrected and saved without
    // another search.
    file->Item().Number = 5;
    file->Update();
    file->SetIndexName("ByNumber");
    // By number, "B" with 2 now comes before "A" with 5.
    EXPECT_EQ(walk(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(ObjectFileTest, WithoutKeyChecksTheStorageRejectsDuplicates)
{
    insert("A", 1);
    driver().Calls.clear();
    const TOdbTestItem duplicate("A", 9);
    file->SetCurrent(&duplicate);
    // The code "A" is taken, but the file does not search for it. The error comes from the
    // storage, so it is only expected to be a general platform exception and not a key violation.
    EXPECT_THROW(file->Insert(), plat::Exception);
    EXPECT_EQ(countCalls("FindKey"), 0u);
    EXPECT_EQ(file->ObjectCount(), 1);
}

TEST_F(ObjectFileTest, DeletingTheOnlyObjectLeavesNoCurrent)
{
    insert("A", 1);
    // Needs no search first, because the object just inserted is still current.
    file->Delete();
    EXPECT_TRUE(file->IsEmpty());
    try {
        file->GetCurrent();
        ADD_FAILURE();
    } catch (const EOdbObjectFileNotPositioned &e) {
        // Without a name to report, the text is the class name alone.
        EXPECT_STREQ(e.what(), "EOdbObjectFileNotPositioned");
    }
    EXPECT_FALSE(file->First());
}

TEST_F(ObjectFileTest, FindKeyWithoutCurrentTouchesNothing)
{
    insert("A", 1);
    insert("B", 2);
    file->Last();
    // Clears the object but leaves the cursor on "B", the last record.
    file->SetCurrent(nullptr);
    driver().Calls.clear();
    // With no current object there are no key values to search for, so the answer is false without
    // a call to the driver. Next then still fails, as the cursor has not left the last record.
    EXPECT_FALSE(file->FindKey());
    EXPECT_TRUE(driver().Calls.empty());
    EXPECT_FALSE(file->Next());
}

TEST_F(ObjectFileTest, BookmarksReturnToTheObjectAndItsIndex)
{
    insert("A", 2);
    insert("B", 1);
    file->SetIndexName("ByNumber");
    // By number the last record is "A" with 2, by code it is "B". Ending on "A" below therefore
    // cannot come from the code order alone.
    ASSERT_TRUE(file->Last());
    const auto bookmark = file->GetBookmark();
    EXPECT_EQ(bookmark->IndexName(), "ByNumber");
    file->SetIndexName("ByCode");
    file->First();
    // Selects the bookmark's index again before the position counts, and loads the object found
    // there.
    file->GotoBookmark(*bookmark);
    EXPECT_EQ(file->GetIndexName(), "ByNumber");
    EXPECT_EQ(file->Item().Code, "A");
}

TEST_F(ObjectFileTest, CurrentIndexNamesAnUndeclaredSelection)
{
    // Selecting an unknown name goes through; the error is raised only when the declared index
    // behind it is asked for.
    file->SetIndexName("Undeclared");
    try {
        file->CurrentIndex();
        ADD_FAILURE();
    } catch (const EOdbIndexDoesNotExist &e) {
        EXPECT_STREQ(e.what(), "EOdbIndexDoesNotExist.\rUndeclared");
    }
}

TEST_F(ObjectFileTest, SetIndexNameCallsTheDriverOnlyForAnotherName)
{
    driver().Calls.clear();
    file->SetIndexName("ByCode");
    EXPECT_TRUE(driver().Calls.empty());
    // The names are compared exactly, so a difference in case alone is enough to reach the driver.
    file->SetIndexName("bycode");
    EXPECT_EQ(driver().Calls, (std::vector<std::string>{"SetIndexName bycode"}));
}

TEST_F(ObjectFileTest, UnreadableRecordsRaiseAndLeaveNoCurrent)
{
    insert("A", 1);
    insert("B", 2);
    const TMemoryStream other;
    // Prepared before the loop overwrites anything. The cases are bytes that are no object stream,
    // a stream of null, a valid object of the wrong class, and the first 20 bytes of the intact
    // second record.
    const std::string cases[] = {
        "garbage",
        streamOf(nullptr),
        streamOf(&other),                       // an object of another class
        driver().StoredStreams("Items")[1].substr(0, 20), // cut short
    };
    for (const std::string &bytes : cases) {
        driver().SetStoredStream("Items", 0, bytes);
        EXPECT_ANY_THROW(file->First()) << hexOf(bytes);
        // A failed load must not leave the previously loaded object standing as if it belonged to
        // this record.
        EXPECT_THROW(file->GetCurrent(), EOdbObjectFileNotPositioned);
    }
    driver().SetStoredStream("Items", 0, "garbage");
    // Bytes that cannot be parsed give a read error, while a well-formed stream of the wrong class
    // gives a type error.
    EXPECT_THROW(file->First(), EReadError);
    driver().SetStoredStream("Items", 0, streamOf(&other));
    EXPECT_THROW(file->First(), EInvalidObjectType);
}

TEST_F(ObjectFileTest, KeyWalksGoBothWaysPastUnreadableRecordsAndDeleteAllEmptiesTheFile)
{
    insert("B", 2);
    insert("A", 1);
    insert("C", 3);
    // Stored streams are kept in the order of insertion, so this spoils "B", the middle one in
    // code order.
    driver().SetStoredStream("Items", 0, "garbage");
    file->SetIndexName("ByCode");
    std::vector<std::string> forward, backward;
    // The key walk fills the key fields without reading the object, so it passes "B", whose stream
    // can no longer be loaded.
    for (bool more = file->FirstKey(); more; more = file->NextKey())
        forward.push_back(file->FieldByName("Code").GetAsString());
    for (bool more = file->LastKey(); more; more = file->PriorKey())
        backward.push_back(file->FieldByName("Code").GetAsString());
    EXPECT_EQ(forward, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(backward, (std::vector<std::string>{"C", "B", "A"}));

    ASSERT_TRUE(file->LastKey());
    // A key walk alone loads no object, so one is loaded here to show that DeleteAll drops it. The
    // cursor is on "C", whose stream is intact.
    file->LoadCurrent();
    file->DeleteAll();
    EXPECT_THROW(file->GetCurrent(), EOdbObjectFileNotPositioned);
    EXPECT_EQ(file->ObjectCount(), 0);
    EXPECT_FALSE(file->LastKey());
    insert("D", 4);
    EXPECT_EQ(walk(), std::vector<std::string>{"D"});
}

TEST_F(ObjectFileTest, AutoIncKeysAreAssignedByTheStorageAndStoredInTheObject)
{
    TAutoIncItemFile autoFile(*database);
    autoFile.CreateFile();
    autoFile.Open();
    int stores = 0;
    // Counts how often an object is streamed, to show that the two driver calls per insert need
    // only one stream.
    autoFile.OnBeforeStoreStream = [&stores](TObjectFile &, TMemoryStream &) { ++stores; };
    for (const char *code : {"A", "B"}) {
        const TOdbTestItem item(code, 0);
        autoFile.SetCurrent(&item);
        driver().Calls.clear();
        autoFile.Insert();
        // The key is known only once the record exists, so the record is inserted first and the
        // object, now holding its key, is written by an update.
        EXPECT_EQ(driver().Calls, (std::vector<std::string>{"Insert", "Update"}));
    }
    EXPECT_EQ(stores, 2);
    // The file's current copy receives the assigned key as well; the caller's item is const and
    // keeps its 0.
    EXPECT_EQ(static_cast<TOdbTestItem &>(autoFile.GetCurrent()).Id, 2);
    ASSERT_TRUE(autoFile.First());
    EXPECT_EQ(static_cast<TOdbTestItem &>(autoFile.GetCurrent()).Id, 1);
    EXPECT_EQ(static_cast<TOdbTestItem &>(autoFile.GetCurrent()).Code, "A");
}

TEST_F(ObjectFileTest, DatabaseCloseClosesEveryFileAndDestructionLetsGo)
{
    TTestItemFile second(*database, "Second");
    second.CreateFile();
    second.Open();
    EXPECT_EQ(file->Handle(), 1);
    EXPECT_EQ(second.Handle(), 2);
    database->Close();
    EXPECT_FALSE(file->IsOpen());
    EXPECT_FALSE(second.IsOpen());
    EXPECT_FALSE(database->IsOpen());
    // Both files outlive the database here, so its destructor has to clear their references to it.
    database.reset();
    EXPECT_EQ(second.Database(), nullptr);
    // Without a database, opening raises the same error as with one that is closed.
    EXPECT_THROW(second.Open(), EOdbDatabaseNotOpened);
}

TEST(OdbDriverTest, EveryFrontOperationNeedsAnOpenDriver)
{
    RegisterOdbTestItems();
    // Not opened on purpose: the driver object exists already, but its operations must refuse to
    // run.
    TObjectDatabase database(TMemoryOdbDriver::Create, "Test");
    TOdbDriver &d = database.Driver();
    TTestItemFile file(database);
    TUnorderedList fields(TOdbField::ClassRef(), CompareOdbField);
    TMemoryStream stream;
    const TOdbIndex index("I", 0, {});
    // Each call is wrapped in a lambda so that it runs inside the try block below. Handle 1 was
    // not opened either, yet the expected error is about the database, so that check has to come
    // before the one on the handle.
    const std::vector<std::function<void()>> operations = {
        [&] { d.StartTransaction(); },       [&] { d.Commit(); },
        [&] { d.Rollback(); },               [&] { d.OpenFile("Items", file); },
        [&] { d.OpenFileExclusive("Items", file); }, [&] { d.CloseFile(1); },
        [&] { d.DeleteFile("Items"); },      [&] { d.CreateFile("Items", file); },
        [&] { d.Insert(1, fields, stream); }, [&] { d.Update(1, fields, stream); },
        [&] { d.Delete(1); },                [&] { d.GetIndexName(1); },
        [&] { d.SetIndexName(1, "I"); },     [&] { d.ReadObject(1, stream); },
        [&] { d.LockObject(1); },            [&] { d.UnlockObject(1); },
        [&] { d.Next(1); },                  [&] { d.Prior(1); },
        [&] { d.First(1); },                 [&] { d.Last(1); },
        [&] { d.FindKey(1, fields, index); }, [&] { d.FindNearest(1, fields, index); },
        [&] { d.RecordCount(1); },           [&] { d.GetBookmark(1); },
        [&] { d.IsEmpty(1); },               [&] { d.Pack(1); },
        [&] { file.Open(); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        try {
            operations[i]();
            // The number is the zero-based position in the list above, which identifies the
            // operation that failed to raise.
            ADD_FAILURE() << "operation " << i << " raised nothing";
        } catch (const EOdbDatabaseNotOpened &e) {
            EXPECT_STREQ(e.what(), "EOdbDatabaseNotOpened");
        }
    }
}

TEST(OdbDriverTest, BaseSlotsRaiseTheirNotSupportedErrors)
{
    RegisterOdbTestItems();
    TObjectDatabase database(TMemoryOdbDriver::Create, "Test");
    // Opened so that the calls get past the not-opened check and reach the errors for unsupported
    // operations.
    database.Open("", "", "");
    TTestItemFile file(database);
    file.CreateFile();
    TOdbDriver &d = database.Driver();
    EXPECT_THROW(d.StartTransaction(), EOdbTransactionNotSupported);
    EXPECT_THROW(d.Commit(), EOdbTransactionNotSupported);
    EXPECT_THROW(d.Rollback(), EOdbTransactionNotSupported);
    EXPECT_THROW(d.OpenFileExclusive("Items", file), EOdbFileLockingNotSupported);
    // No file has been opened, so 7 is a handle that was not given out.
    EXPECT_THROW(d.CloseFile(7), EOdbInvalidObjectFileHandle);
    EXPECT_FALSE(d.NeedsKeyCheckOnInsert());
}

TEST(OdbDriverTest, HandlesAreTheSmallestFreeNumbers)
{
    RegisterOdbTestItems();
    TObjectDatabase database(TMemoryOdbDriver::Create, "Test");
    database.Open("", "", "");
    TTestItemFile a(database, "A"), b(database, "B"), c(database, "C"), d(database, "D");
    for (TTestItemFile *f : {&a, &b, &c, &d})
        f->CreateFile();
    a.Open();
    b.Open();
    EXPECT_EQ(a.Handle(), 1);
    EXPECT_EQ(b.Handle(), 2);
    // Frees handle 1, and a closed file reports 0. The next file to open, c, takes 1 and not 3; d
    // then gets 3 because 1 and 2 are in use.
    a.Close();
    EXPECT_EQ(a.Handle(), 0);
    c.Open();
    EXPECT_EQ(c.Handle(), 1);
    d.Open();
    EXPECT_EQ(d.Handle(), 3);
    b.Close();
    a.Open();
    // Closing b freed 2, which is now the smallest gap, so a returns with a different handle than
    // before. Handles must not be kept across a close.
    EXPECT_EQ(a.Handle(), 2);
    // The driver's list holds only the open files: c, d and a. The closed b is missing from it.
    EXPECT_EQ(database.Driver().Files().Count(), 3);
}

TEST(OdbDriverTest, RegistryNamesAreUniqueWithoutCase)
{
    RegisterOdbDriver(TMemoryOdbDriver::Create, "MemoryTest");
    EXPECT_EQ(FindOdbDriver("MEMORYTEST"), &TMemoryOdbDriver::Create);
    // An unknown name gives null and no exception, so callers have to check the result.
    EXPECT_EQ(FindOdbDriver("Other"), nullptr);
    try {
        RegisterOdbDriver(TMemoryOdbDriver::Create, "memorytest");
        ADD_FAILURE();
    } catch (const EOdbDriverAlreadyRegistered &e) {
        // The name appears as it was passed in the second call, not as it was first registered.
        EXPECT_STREQ(e.what(), "EOdbDriverAlreadyRegistered.\rmemorytest");
    }
}

} // namespace
