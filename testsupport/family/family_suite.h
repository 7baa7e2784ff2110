#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/class_list.h"
#include "platform/db/value.h"
#include "testsupport/bytes.h"
#include "testsupport/family/row_maker.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

class tEcr;
class tEcrPrg;

// One test suite over every class of a register family. A family's tests
// describe the family once (its class list, how its register frames a
// received block, its pinned example bytes, rules for the columns its
// classes convert in code) and instantiate the suite with it:
//
//   INSTANTIATE_TEST_SUITE_P(Sam5100, FamilySuite, ::testing::Values(&sam5100Family()));
//
// The suite checks every layout against its table, each number column of a
// program's table against the range of its field and each of a report's
// against what a poll brings into it, round-trips generated rows through every
// program that travels, replays the pinned bytes, makes a receive fail in
// its third block and in a first block a record short, checks the defaults
// of new tables, checks that every
// column a form hides is a secret of its layout, and
// stores and reads back every ROM version's machine.
namespace familytest {

using testsupport::Bytes;
using Row = std::vector<std::pair<std::string, db::Value>>;
using Snapshot = std::map<std::string, std::string>;

// A program's rows sent: the blocks of its transfer file.
struct TSendCase {
    const char *Class;
    std::vector<Row> Rows;
    std::vector<Bytes> Blocks;
};

// A received block of the given records (block BlkNum of transfer Code):
// the columns to check in each row stored (a row without columns is not checked).
struct TReceiveCase {
    const char *Class;
    Bytes Records;
    int BlkNum, Code;
    std::vector<Row> Rows;
};

// A new table: its row count and the values of its first row.
struct TDefaultCase {
    const char *Class;
    int Rows;
    Row First;
};

// How the round trip treats a class beyond its layout: how many rows, the
// values of the columns it converts in code (merged over the generated row;
// may override a layout column to try a rule), what comes back for a row
// sent, and columns not compared.
struct TRoundTripRule {
    const char *Class;
    int Rows = 0;
    std::function<Row(TRowMaker &, int Number)> Make;
    std::function<void(Snapshot &)> ComesBack;
    std::vector<std::string> NotCompared;
};

// A column a class converts in code, held to its send rule. Class may hold
// a "*" (ColumnMatches): the row stands for each class it names. Typed (the
// column's text handler, as a grid's cell, a form's entry and a paste give
// it), Inside is stored and comes back through the send and a receive as it
// was typed; Outside is refused where typed, the refusal saying Says, the
// column keeping its value (without Says: a word column's text that names no
// word, which changes nothing without a word); the same value left in a row
// as a restore leaves it fails the send, naming the row and the column.
// Before: values of the row the case works on (the first row when empty),
// such as those the rule reads (a tax's number). A row with NotTyped, why no
// clerk types the column, is one no form of the class offers for typing (it
// is hidden or read-only); with Outside, that value left in a row fails the
// send as above (a sum the send writes otherwise). Held: a fraction (such as
// "1.5") held in the column of that row as another program writes it into the
// table file, whatever the column's type, where the class reads the column
// itself (a code, a type, a count, a key's number): the send refuses it,
// naming the row, the column and the value held; a row may give Held alone.
// A check of a column the family cannot pass is listed in its
// ExpectedFailures as check "Coded".
struct TCodedColumn {
    const char *Class;
    const char *Column;
    const char *Inside = nullptr;
    const char *Outside = nullptr;
    const char *Says = nullptr;
    Row Before = {};
    const char *NotTyped = nullptr;
    const char *Held = nullptr;
};

// A column of a class's table that its record carries for some rows and
// not others (as the class's CarriesOnRow says), and why.
struct TRowCarried {
    const char *Class;
    const char *Column;
    const char *Reason;
};

// A case the family is known to fail: the check's name and the class. The
// suite fails when a listed case passes. A ROM row may name classes not
// built yet: check "Registered" of each such class name. A check of columns
// ("ColumnRange") lists a column of the class ("*" in it standing for any
// text, so that "* Amt" names every column ending in " Amt") and why it
// fails; it then fails for every column it names, and for none it does not.
struct TExpectedFailure {
    const char *Check;
    const char *Class;
    const char *Column = nullptr;
    const char *Reason = nullptr;
};

struct TFamily {
    const TFamilyClassList *List = nullptr;
    // Registers the family's classes (and the framework's).
    std::function<void()> Register;
    // Registers the family's forms, which checks of what the forms show open
    // headless beside the framework's; nil for a family without forms.
    std::function<void()> RegisterForms;
    // A received block of the given records as the register frames it.
    std::function<std::string(const Bytes &Records, int BlkNum)> ReceivedBlock;
    // The transfers of a program sent in several: the last code number and
    // the code in hand; nil for a family without such programs.
    std::function<int(tEcrPrg &)> LastCode;
    std::function<void(tEcrPrg &, int Code)> SetCode;
    // Leaves a new machine as its register's logon would (memory sizes); nil when nothing.
    std::function<void(tEcr &)> LoggedOn;
    std::vector<TSendCase> Sends;
    std::vector<TReceiveCase> Receives;
    std::vector<TDefaultCase> Defaults;
    std::vector<TRoundTripRule> RoundTrips;
    // Every number column a class converts in code, once for each class (a
    // row may name several).
    std::vector<TCodedColumn> Coded;
    // Columns a class's record carries for some rows only (a rate tax's
    // breaks): the check that every column typed reaches the register skips
    // them, for the reason given, and the check of cells a row does not carry
    // tries them on rows of both kinds.
    std::vector<TRowCarried> CarriedByRow;
    std::vector<TExpectedFailure> ExpectedFailures;
};

// A machine of each ROM version of the family in a system root of its own.
class FamilySuite : public ::testing::TestWithParam<const TFamily *> {
protected:
    FamilySuite();
    ~FamilySuite() override;

    const TFamily &family() const { return *GetParam(); }
    // The first ROM version's program of the class; a class that no ROM
    // version holds is made on its own.
    tEcrPrg &prg(const std::string &ClassName);
    // Registers the framework's forms and the family's, for the checks that open them.
    void registerForms();
    // Runs Check for the class, inverted when the family lists the case as a known failure.
    void check(const char *CheckName, const std::string &ClassName, const std::function<void()> &Check);
    // Every program class of the list, each created once for its constants.
    std::vector<std::pair<std::string, const TPrgInfo *>> programRows() const;
    // Sends the table through the transfer files of every code, frames the
    // blocks as the register sends them back and stores them in one receive.
    void sendAndReceive(tEcrPrg &Prg);
    // Sends the table through the transfer files of every code: their bytes,
    // one after another.
    std::string sentBytes(tEcrPrg &Prg);
    // Stores one received block of Records into the program's emptied table.
    std::vector<Snapshot> receive(tEcrPrg &Prg, const Bytes &Records, int BlkNum, int Code);
    // Rows of the class's table that its send takes and a receive brings
    // back, as the round trip generates them.
    std::vector<Row> sentRows(tEcrPrg &Prg, const TPrgInfo &Info, unsigned Seed);

    static std::string file(const std::string &Name) { return "C:\\Work\\" + Name; }
    // Runs Visit for each code of a program sent in several transfers (0
    // alone for the others), the program set to it; leaves it at 0.
    void eachCode(tEcrPrg &Prg, const std::function<void(int Code)> &Visit);

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::vector<std::unique_ptr<tEcr>> machines_;
    std::vector<std::unique_ptr<tEcrPrg>> ownPrograms_;
};

// A check of the columns of a class: fails for the problem of each column
// (none where it passes), but for a column Known lists as a known failure of
// the check, which fails when the column passes; a listed column that names
// no column of Problems, or says no reason, fails too.
void CheckColumns(const std::vector<TExpectedFailure> &Known, const char *CheckName, const std::string &ClassName,
                  const std::map<std::string, std::optional<std::string>> &Problems);

// Table helpers of the suite, for a family's own rule tests too.
void setRow(db::Table &T, const Row &R);
// Replaces the table's rows with Rows in one transaction.
void fill(db::Table &T, const std::vector<Row> &Rows);
// Holds Value in Column of the table's current row as another program
// writes it into the table file: a floating value, whatever the column's
// type (a whole-number column keeps it so, as SQLite does); closes T.
void HoldAsAnotherProgram(db::Table &T, const std::string &Column, double Value);
Snapshot snapshot(db::Table &T);
std::vector<Snapshot> snapshots(db::Table &T);
std::string fileBytes(const std::string &SystemPath);

} // namespace familytest
