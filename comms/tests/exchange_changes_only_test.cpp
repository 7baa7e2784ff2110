// The changes-only PLU send of every family that has one, against the
// simulated register: when nothing changed, and after a price list was
// imported.
#include <fstream>
#include <ostream>
#include <set>

#include "comms/tests/exchange_fixture.h"
#include "foundation/table_backup.h"
#include "framework/block_file.h"
#include "framework/data_paths.h"
#include "framework/table_staging.h"
#include "platform/core/paths.h"
#include "platform/db/table.h"
#include "testsupport/recording_dialogs.h"

namespace commstest {
namespace {

struct EmptyChangesCase {
    const char *Rom;
    const char *Register;   // the simulated register's row
    const char *Changes;    // the changes-only program
    const char *Plus;       // the PLU program it reads
    const char *Backup;     // a text backup of one PLU, as a restore reads it
};

void PrintTo(const EmptyChangesCase &Case, std::ostream *Out)
{
    *Out << Case.Rom;
}

// The PLU file when the changes-only send starts.
enum class PluFile {
    NotMade,    // a machine whose PLUs were never opened, received or restored
    Empty,
    Restored,   // one PLU restored from a backup and the whole file sent since; no sale lists made yet
};

// A changes-only send, logged on first.
class ChangesOnlyTest : public ExchangeTest {
protected:
    // Logs on as a session does first; a SAM1000 register holds the memory
    // record the logon reads, by which its PLU records are sized.
    void logon(const std::string &Register)
    {
        if (Register == "1000")
            holdSam1000Memory({{"Version", "3.45"}, {"Price Lvls", 3}, {"Digit Rpt Ctrs", 8}});
        link_->Logon();
        ASSERT_TRUE(waitOutcomes(outcomes_.size() + 1, 8000));
        ASSERT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        link_->LogonDone();
        outcomes_.clear();
    }
};

class EmptyChangesOnly : public ChangesOnlyTest, public ::testing::WithParamInterface<EmptyChangesCase> {};

// Nothing to send goes out as nothing in the first try: no block in the
// transfer file, "No Data for:" and the program's name in the log, the
// exchange done once (so the event is not tried again) with nothing on the
// line, and the send's mark set all the same.
TEST_P(EmptyChangesOnly, NothingChangedIsNoDataInTheFirstTry)
{
    const EmptyChangesCase &c = GetParam();
    for (const PluFile plus : {PluFile::NotMade, PluFile::Empty, PluFile::Restored}) {
        SCOPED_TRACE(plus == PluFile::NotMade ? "no PLU table yet"
                     : plus == PluFile::Empty ? "an empty PLU table"
                                              : "a PLU restored and sent");
        link_.reset();
        outcomes_.clear();
        port_.Close();
        start(c.Rom, c.Register);
        ASSERT_NO_FATAL_FAILURE(logon(GetParam().Register));
        tEcrPrg &changes = program(c.Changes);
        tEcrPrg &plu = program(c.Plus);
        if (plus == PluFile::NotMade) {
            ASSERT_FALSE(plu.PrgTableExists());
        } else if (plus == PluFile::Empty) {
            db::Table &t = plu.OpenPrgTable();
            RunInTransaction(t.DatabaseName(), [&] { DeleteAllRows(t); });
            t.Close();
        } else if (plus == PluFile::Restored) {
            restore(plu, c.Backup);
            ASSERT_EQ(rowCount(plu), 1);
            // The restore counts as a change, which the whole file's send took.
            clock_.advanceMs(1000);
            plu.SetLastSnt(plat::Now());
        }
        const plat::TDateTime before = changes.LastSnt();
        const std::size_t logged = log_.Text().size();

        link_->SndPrg(changes);
        ASSERT_TRUE(waitOutcomes(1, 8000));
        settle();
        const std::string said = log_.Text().substr(logged);
        ASSERT_EQ(outcomes_.size(), 1u) << "one try: " << said;
        EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << said;
        EXPECT_NE(said.find("No Data for: PLU (Changes Only)"), std::string::npos) << said;
        EXPECT_EQ(said.find("Sending Program"), std::string::npos) << said;
        EXPECT_TRUE(reg_->Sent().empty()) << "nothing went to the register";
        ASSERT_TRUE(plat::FileExists(link_->WorkFileName()));
        EXPECT_EQ(ReadBlockFile(link_->WorkFileName()).Count, 0);
        EXPECT_GT(changes.LastSnt(), before) << "the mark moves all the same";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, EmptyChangesOnly,
    ::testing::Values(
        EmptyChangesCase{"tEcrSam6500V0237", "6500", "tEcrPrgSamPLUCO", "tEcrPrgSamPLU",
                         "\"PLU_Code\",\"Index\",\"Descriptor\",\"Price\"\r\n1001,1,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam6500V0231", "6500", "tEcrPrgSamPLUCO", "tEcrPrgSamPLU",
                         "\"PLU_Code\",\"Index\",\"Descriptor\",\"Price\"\r\n1001,1,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam1000V345", "1000", "tEcrPrgSam1000PluCO", "tEcrPrgSam1000Plu",
                         "\"Number\",\"Code\",\"Descriptor\",\"Price1\"\r\n1,1001,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam521520", "5200", "tEcrPrgSam5200PluCO", "tEcrPrgSam5200PLU",
                         "\"PLU Code\",\"Description\",\"Price\"\r\n1001,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam650V081", "650", "tEcrPrgSam650PluCO", "tEcrPrgSam650Plu",
                         "\"Number\",\"PLU Code\",\"Description\",\"Price 1\"\r\n1,1001,\"TEA\",1.5\r\n"},
        EmptyChangesCase{"tEcrSam600V034", "650", "tEcrPrgSam600PluCO", "tEcrPrgSam600Plu",
                         "\"Number\",\"PLU Code\",\"Description\",\"Price 1\"\r\n1,1001,\"TEA\",1.5\r\n"}),
    [](const auto &Info) { return std::string(Info.param.Rom).substr(4); });

// A family's PLU file as a price list names it: the table's key, and the
// columns of the code, the name and the price.
struct ImportedListCase {
    const char *Rom;
    const char *Register;
    const char *Changes;
    const char *Plus;
    const char *Key;    // the PLU's place where the table's key holds it
    const char *Code, *Name, *Price;
};

void PrintTo(const ImportedListCase &Case, std::ostream *Out)
{
    *Out << Case.Rom;
}

class ImportedListChangesOnly : public ChangesOnlyTest, public ::testing::WithParamInterface<ImportedListCase> {
protected:
    // A PLU row of the family: its place (where the key holds it), code, name and price.
    Row plu(int Place, double Code, const char *Name, double Price) const
    {
        const ImportedListCase &c = GetParam();
        Row row{{c.Code, Code}, {c.Name, Name}, {c.Price, Price}};
        if (c.Key)
            row.insert(row.begin(), {c.Key, Place});
        return row;
    }

    // A price list's line: the place where the key holds it, then code, name and price.
    std::string line(int Place, const std::string &Rest) const
    {
        return (GetParam().Key ? std::to_string(Place) + "," : std::string()) + Rest + "\r\n";
    }

    void send(tEcrPrg &Prg)
    {
        const std::size_t before = outcomes_.size();
        link_->SndPrg(Prg);
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        ASSERT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        settle();
    }
};

// A price list imported into a PLU file sent before, as a shop gets one
// from its spreadsheet (a header line without quotes, a name in quotes, a
// price changed, two PLUs new), with Append/Update, goes by the next
// changes-only send: the register holds the PLUs the list names as it names
// them, and nothing else changed goes.
TEST_P(ImportedListChangesOnly, TheRegisterHoldsTheImportedPLUs)
{
    const ImportedListCase &c = GetParam();
    start(c.Rom, c.Register);
    ASSERT_NO_FATAL_FAILURE(logon(GetParam().Register));
    tEcrPrg &changes = program(c.Changes);
    tEcrPrg &plus = program(c.Plus);
    fill(plus.OpenPrgTable(), {plu(1, 1001, "TEA", 1.5), plu(2, 1002, "COFFEE", 2)});
    plus.OpenPrgTable().Close();
    ASSERT_NO_FATAL_FAILURE(send(plus));
    clock_.advanceMs(60000);

    const std::string list = plat::IncludeTrailingBackslash(DataFolder()) + "prices.csv";
    std::ofstream(plat::hostPath(list), std::ios::binary)
        << std::string(c.Key ? std::string(c.Key) + "," : std::string()) + c.Code + "," + c.Name + "," + c.Price +
               "\r\n" + line(2, "1002,\"COFFEE\",2.25") + line(3, "39,WATER,1.25") + line(4, "40,SODA,1.75");
    const std::string table = plus.OpenPrgTable().TableName();
    plus.OpenPrgTable().Close();
    TTableBackup backup;
    backup.SetDatabaseName(OpenProgDatabaseName());
    backup.EmptyTables = false;
    backup.Update = true;
    testsupport::RecordingDialogs boxes;
    backup.ImportWithHeader(table, list);
    EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
    ASSERT_EQ(rowCount(plus), 4);

    ASSERT_NO_FATAL_FAILURE(send(changes));
    fill(plus.OpenPrgTable(), {});
    plus.OpenPrgTable().Close();
    const std::size_t before = outcomes_.size();
    link_->GetPrg(plus);
    ASSERT_TRUE(waitOutcomes(before + 1, 8000));
    ASSERT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    // A name as the register holds it, without the blanks its record fills it with.
    const auto name = [](std::string Text) { return Text.erase(Text.find_last_not_of(' ') + 1); };
    std::set<std::string> held;
    db::Table &t = plus.OpenPrgTable();
    for (t.First(); !t.Eof(); t.Next())
        held.insert(t.FieldByName(c.Code).AsString() + " " + name(t.FieldByName(c.Name).AsString()) + " " +
                    t.FieldByName(c.Price).AsString());
    t.Close();
    EXPECT_EQ(held, (std::set<std::string>{"1002 COFFEE 2.25", "39 WATER 1.25", "40 SODA 1.75"}));
}

INSTANTIATE_TEST_SUITE_P(
    Families, ImportedListChangesOnly,
    ::testing::Values(
        ImportedListCase{"tEcrSam650V081", "650", "tEcrPrgSam650PluCO", "tEcrPrgSam650Plu", "Number", "PLU Code",
                         "Description", "Price 1"},
        ImportedListCase{"tEcrSam600V034", "650", "tEcrPrgSam600PluCO", "tEcrPrgSam600Plu", "Number", "PLU Code",
                         "Description", "Price 1"},
        ImportedListCase{"tEcrSam521520", "5200", "tEcrPrgSam5200PluCO", "tEcrPrgSam5200PLU", nullptr, "PLU Code",
                         "Description", "Price"},
        ImportedListCase{"tEcrSam6500V0237", "6500", "tEcrPrgSamPLUCO", "tEcrPrgSamPLU", "Index", "PLU_Code",
                         "Descriptor", "Price"},
        ImportedListCase{"tEcrSam1000V345", "1000", "tEcrPrgSam1000PluCO", "tEcrPrgSam1000Plu", "Number", "Code",
                         "Descriptor", "Price1"}),
    [](const auto &Info) { return std::string(Info.param.Rom).substr(4); });

} // namespace
} // namespace commstest
