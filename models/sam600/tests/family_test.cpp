// The SAM600 family under the generic family suite: its class list, its
// register's framing of a received block, the example records of its
// programs sent and received, and the defaults of new tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/block_file.h"
#include "framework/ecr.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam650/programs/prg_sam650.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "models/sam650/tests/report_blocks.h"
#include "models/sam650/tests/round_trip_rules.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace familytest;
using testsupport::hex;
using sam650test::cat;
using sam650test::OneBitRule;
using sam650test::rec;
using sam650test::receivedBlock;
using sam650test::TaxRule;

// Each case names a program class, the rows put in its table and the blocks the send must produce.
// A block opens with a two-byte count, low byte first, and its records follow; rec takes the
// record size and the bytes that differ from zero, keyed by their offset within the record.
// Offsets therefore leave out the count: offset 12 of the first group record is byte 14 of the
// block. Columns missing from a row are expected to go out as zeros.
std::vector<TSendCase> sendCases()
{
    // Three encodings mix here, sometimes within one record. Plain bytes are binary, so a "Retry
    // Time" of 99 goes as 63. BCD bytes read as decimal digits, so a "KV Color" of 12 goes as 12
    // and PLU 5000 as 00 00 50 00, high digits first. PLU codes are split at 100000000 into two
    // four-byte halves, high half first but each with its low byte first: 4006381333931 gives
    // 40063, or 7F 9C 00 00, and 81333931, or AB 0E D9 04.
    return {
        // Flags of bytes 12 and 13, the BCD bytes; the number is not sent.
        {"tEcrPrgSam600Grp",
         {{{"Number", 1}, {"Send To KP", true}, {"KP Port 2", true}},
          {{"Number", 2}, {"Description", "GROCERY"}, {"Add To Group TTL", true}, {"KP Port 4", true},
           {"Print Red On KP", true}, {"KP Port 4 Ser", true}, {"KV Group Num", 8}, {"KV Color", 12},
           {"Age Verification", 5}}},
         {cat({hex("02 00"), rec(17, {{12, "0A"}}),
               rec(17, {{0, "47 52 4F 43 45 52 59"}, {12, "21 21 08 12 05"}})})}},
        {"tEcrPrgSam600Macro",
         {{{"Number", 1}, {"AbsoluteCode", "MAC1"}, {"Key Code 1", 0}, {"Key Code 2", 93}, {"Key Code 50", 199}}},
         {cat({hex("01 00"), rec(100, {{0, "4D 41 43 31"}, {51, "5D"}, {99, "C7"}})})}},
        // The record stands two bytes into the block.
        {"tEcrPrgSam600MaxInfo",
         {{{"PLU", 5000}, {"Price Level", 5}, {"Clerk", 99}, {"Mem Total", 12345678}}},
         {cat({hex("01 00 00 00"), rec(40, {{0, "00 00 50 00"}, {4, "00 00 00 05"}, {8, "00 00 00 99"},
                                            {32, "12 34 56 78"}})})}},
        // "Device Function" goes as a plain byte: 9 as 09, 11 as 0B.
        {"tEcrPrgSam600ComOpt",
         {{{"Number", 1}, {"Baud Rate", 4}, {"Parity", 2}, {"Device Function", 9}, {"Printer Type", 16},
           {"Retry Time", 99}, {"Receipt Printer", 1}},
          {{"Number", 2}, {"Device Function", 11}, {"Print Line On Guest Check", 50}, {"Scale Type", 1}}},
         {cat({hex("02 00"), rec(17, {{0, "04 02 00 00 09"}, {10, "10 00 63 01"}}),
               rec(17, {{4, "0B 00 00 00 32 01"}})})}},
        // The count word is the record size.
        {"tEcrPrgSam600Prnt",
         {{{"Print Date", true}, {"Print Time", true}, {"UseModem", true}, {"Home Curr Symbol", "$"},
           {"RcptPrntColRange", 42}, {"RcptPrntLSpceCol", 15}, {"PrntDateOnHard", true}}},
         {cat({hex("1E 00"), rec(30, {{3, "03 24"}, {22, "20 2A 0F 01"}})})}},
        {"tEcrPrgSam600Prnt34",
         {{{"PrtWholeCardNum", true}, {"DisableLineFind", true}, {"PrntKPLogoRcpt", true}, {"CopyDataTran", 2},
           {"PrtExpDate", true}, {"GrandTotal", false}}},
         {cat({hex("1E 00"), rec(30, {{25, "E0 02 01"}})})}},
        // Empty one-character texts go as byte 0.
        {"tEcrPrgSam600Prnt19", {{{"Home Curr Symbol", ""}, {"Conv Num 4", ""}, {"DisableLineFind", true}}},
         {cat({hex("1E 00"), rec(30, {{25, "40"}})})}},
        {"tEcrPrgSam600Sys", {{{"Beeper Active", false}}}, {cat({hex("1E 00"), rec(30, {})})}},
        {"tEcrPrgSam600Sys",
         {{{"Electronic Journal", true}, {"Stop Op When EJ Full", true}, {"Tender Validation", 1},
           {"UseMCR", true}, {"TrackNo", 1}, {"MCRDigit", 9}, {"DisableNotFndPLU", true}, {"ScreenSaver", 99}}},
         {cat({hex("1E 00"), rec(30, {{20, "02 04 08"}, {25, "40 01 09 08 63"}})})}},
        {"tEcrPrgSam600Sys23", {{{"Tender Validation", 0}, {"MMTaxable", true}}},
         {cat({hex("1E 00"), rec(30, {{28, "10"}})})}},
        {"tEcrPrgSam600Sys34", {{{"Beeper Active", false}}}, {cat({hex("23 00"), rec(35, {})})}},
        {"tEcrPrgSam600Sys34",
         {{{"MMTaxable", true}, {"EFTDraft", 1}, {"DtrnConnServ", true}, {"MSRConnect", 2}, {"ScreenSaver", 5}}},
         {cat({hex("23 00"), rec(35, {{28, "70 05 02"}})})}},
        // Codes in the two-half form; a block of fewer records still counts 20;
        // prices in cents.
        {"tEcrPrgSam600Plu",
         {{{"Number", 1}, {"PLU Code", 123}, {"Description", "ABCDEFGHIJKL"}, {"Group 1", 3}, {"Tax 1", true},
           {"Preset Override In MGR", true}, {"Auto Tare", 12}, {"MixMatch", 99}, {"Link Plu 1", 100000000.0},
           {"Price 1", 1.15}, {"Price 2", 0.99}, {"Price 5", 19.99}},
          {{"Number", 2}, {"PLU Code", 4006381333931.0}}},
         {cat({hex("14 00"),
               rec(58, {{0, "00 00 00 00 7B 00 00 00 41 42 43 44 45 46 47 48 49 4A 4B 4C"},
                        {21, "03 00 00 04 00 00 02 12 63 01 00 00 00 00 00 00 00"},
                        {38, "73 00 00 00 63 00 00 00"},
                        {54, "CF 07 00 00"}}),
               rec(58, {{0, "7F 9C 00 00 AB 0E D9 04"}})})}},
        {"tEcrPrgSam600PLULookUp",
         {{{"Number", 1}, {"PLU Code 1", 123}, {"PLU Code 8", 4006381333931.0}}},
         {cat({hex("01 00"), rec(64, {{0, "00 00 00 00 7B 00 00 00"}, {56, "7F 9C 00 00 AB 0E D9 04"}})})}},
        // The amount in cents as two bytes; 300.00 is 30 75.
        {"tEcrPrgSam600MixMatch",
         {{{"Number", 1}, {"Description", "TWO FOR ONE"}, {"Count", 2}, {"Amount", 300.0}},
          {{"Number", 2}, {"Count", 255}, {"Amount", 0.13}}},
         {cat({hex("02 00"), rec(16, {{0, "54 57 4F 20 46 4F 52 20 4F 4E 45"}, {13, "02 30 75"}}),
               rec(16, {{13, "FF 0D 00"}})})}},
        {"tEcrPrgSam600Stk",
         {{{"Number", 1}, {"Code", 100000000.0}, {"Total", -2.5}}},
         {cat({hex("01 00"), rec(12, {{0, "01 00 00 00 00 00 00 00"}, {8, "06 FF FF FF"}})})}},
    };
}

// Each case gives a class, the block as the register would send it without its frame, the block's
// number, a further number handed to the suite, and the rows expected in the table. Records carry
// no row number, so the number stored comes from the block's number and the record's place in it.
// With 20 PLUs to a block, record 3 of block 2 becomes 20 * 1 + 3 = 23; the other second-block
// cases rest on 99 groups, 10 macros, 99 mix-and-match rows and 15 look-ups to a block.
std::vector<TReceiveCase> receiveCases()
{
    // An expected value of db::Value() means the column must stay null, which is not the same as
    // false or 0. The PLU case shows two readers side by side: of the bytes 57 63 at offset 28,
    // the first is BCD and gives a tare of 57, the second is binary and gives a mix-and-match of
    // 99. Its prices lie four bytes apart from offset 38, which puts "Price 5" at 38 + 4 * 4 = 54.
    return {
        // A second block's groups are numbered on from 100.
        {"tEcrPrgSam600Grp",
         cat({hex("02 00"), rec(17, {{0, "4D 45 41 54"}, {12, "C1 C2 08 03 05"}}), rec(17, {{16, "21"}})}),
         2,
         1,
         {{{"Number", 100}, {"Description", "MEAT"}, {"Add To Group TTL", true}, {"KP Port 4", false},
           {"Send To KV", true}, {"KV Group Num", 8}, {"KV Color", 3}, {"Age Verification", 5}},
          {{"Number", 101}, {"Age Verification", 21}}}},
        // A second block's macros are numbered on from 11.
        {"tEcrPrgSam600Macro",
         cat({hex("01 00"), rec(100, {{0, "4D 41 43"}, {50, "00 5D"}, {99, "C7"}})}),
         2,
         10,
         {{{"Number", 11}, {"AbsoluteCode", "MAC"}, {"Key Code 1", 0}, {"Key Code 2", 93}, {"Key Code 50", 199}}}},
        // "Device Function" 0A and 0B come back as 10 and 11 through the BCD reader.
        {"tEcrPrgSam600ComOpt",
         cat({hex("02 00"), rec(17, {{4, "0A"}, {10, "10 00 63 02"}}), rec(17, {{0, "04"}, {4, "0B"}, {13, "01"}})}),
         1,
         11,
         {{{"Number", 1}, {"Device Function", 10}, {"Printer Type", 16}, {"Retry Time", 99}, {"Receipt Printer", 2}},
          {{"Number", 2}, {"Baud Rate", 4}, {"Device Function", 11}, {"Receipt Printer", 1}}}},
        // The earliest print options keep nothing of byte 25's upper bits or bytes 26 and 27.
        {"tEcrPrgSam600Prnt",
         cat({hex("1E 00"), rec(30, {{4, "24"}, {25, "FF 02 01"}})}),
         1,
         4,
         {{{"Home Curr Symbol", "$"}, {"UseModem", true}, {"PrntKPLogoRcpt", true}, {"DisableLineFind", db::Value()},
           {"PrtWholeCardNum", db::Value()}, {"CopyDataTran", db::Value()}, {"PrtExpDate", db::Value()}}}},
        {"tEcrPrgSam600Prnt34",
         cat({hex("1E 00"), rec(30, {{25, "C0 02 01"}})}),
         1,
         4,
         {{{"DisableLineFind", true}, {"PrtWholeCardNum", true}, {"CopyDataTran", 2}, {"PrtExpDate", true},
           {"UseModem", false}}}},
        {"tEcrPrgSam600Sys34",
         cat({hex("23 00"), rec(35, {{22, "08"}, {28, "FF 63 02"}})}),
         1,
         3,
         {{{"Tender Validation", 1}, {"EFTDraft", 1}, {"MMTaxable", true}, {"DtrnConnServ", true},
           {"ScreenSaver", 99}, {"MSRConnect", 2}}}},
        // Record 3 of block 2 is PLU 23.
        {"tEcrPrgSam600Plu",
         cat({hex("14 00"), rec(58, {}), rec(58, {}),
              rec(58, {{0, "7F 9C 00 00 AB 0E D9 04"}, {8, "53 4F 55 50"}, {24, "FF"}, {28, "57 63"},
                       {38, "C7 00 00 00"}, {54, "01 00 00 00"}})}),
         2,
         0,
         {{{"Number", 21}},
          {{"Number", 22}},
          {{"Number", 23}, {"PLU Code", 4006381333931.0}, {"Description", "SOUP"}, {"Preset", true},
           {"Negative Item", true}, {"Auto Tare", 57}, {"MixMatch", 99}, {"Price 1", 1.99}, {"Price 5", 0.01}}}},
        {"tEcrPrgSam600MixMatch",
         cat({hex("01 00"), rec(16, {{0, "48 41 4C 46"}, {13, "05 30 75"}})}),
         2,
         13,
         {{{"Number", 100}, {"Description", "HALF"}, {"Count", 5}, {"Amount", 300.0}}}},
        // A second block's look-ups are numbered on from 16.
        {"tEcrPrgSam600PLULookUp",
         cat({hex("01 00"), rec(64, {{8, "00 00 00 00 7B 00 00 00"}})}),
         2,
         12,
         {{{"Number", 16}, {"PLU Code 1", 0}, {"PLU Code 2", 123}}}},
    };
}

// The function keys: 110 slots; a key's price in hundredths, the look-ups in row 110.
TRoundTripRule functionKeyRule(const char *Class)
{
    // The rule has two halves that must agree: the first lambda fills a row before the send, the
    // second changes the snapshot of that row into what can come back. A column that the block
    // does not carry for some row has to be handled in the second half, or the comparison fails.
    return {Class, 110,
            [](TRowMaker &M, int Number) {
                // The status is drawn before the price because its lowest bit decides how many
                // decimals the price may have.
                const std::int64_t status = M.in(0, 255);
                // Keys 2 to 6 hold a rate while bit 0 of the status is clear. Key 3 with status 4
                // is a rate, with status 5 an amount; key 7 is an amount whatever its status.
                const bool rate = Number >= 2 && Number <= 6 && (status & 1) == 0;
                // A rate gets three decimals and an amount two. A third decimal on an amount would
                // be lost on the way and break the comparison.
                Row r{{"Status1", status}, {"Price", M.money(0xFFFFFFFF, rate ? 3 : 2)}};
                // Two lists of eight give the 16 look-up bytes that follow the 110 key slots in
                // the block. They are filled in this row alone, since values in an earlier row
                // would not be sent.
                if (Number == 110)
                    for (const char *list : {"FL 1 Key ", "FL 2 Key "})
                        for (int k = 1; k <= 8; ++k)
                            r.push_back({list + std::to_string(k), M.in(0, 255)});
                return r;
            },
            [](Snapshot &S) {
                // Snapshots hold text, so the row number is compared as a string. Rows 1 to 109
                // must come back exactly as they were filled.
                if (S["Number"] != "110")
                    return;
                // The slot of key 110 goes out as zero bytes, so its name, price and statuses
                // return empty or zero even though the row maker gave it a price and a status. The
                // look-up columns are left alone because they do survive.
                S["Description"] = "";
                // The zero is turned into text by the same conversion as a stored value, so the
                // comparison does not depend on how a price is written out.
                S["Price"] = db::Value(0.0).asString();
                for (int n = 1; n <= 5; ++n)
                    S["Status" + std::to_string(n)] = "0";
            },
            {}};
}

// The family is built once, on the first call, and lives until the program ends. That matters
// because the suite is handed its address, not a copy.
const TFamily &family()
{
    // The lambda lets the constant be filled field by field. The f inside it is a separate local
    // object that shadows the static one and becomes its value on return.
    static const TFamily f = [] {
        TFamily f;
        f.List = &Sam600ClassList();
        // The two registration functions are stored here, not called; running them is left to the
        // suite.
        f.Register = RegisterSam600Classes;
        f.RegisterForms = RegisterSam600Forms;
        f.ReceivedBlock = receivedBlock;
        f.Sends = sendCases();
        f.Receives = receiveCases();
        // Each entry gives a class, the number of rows a new table starts with, and values to find
        // in its first row. A count of 0 with no values stands for a table that starts empty. The
        // look-up column of the function keys is null in row 1 because only row 110 holds
        // look-ups.
        f.Defaults = {
            {"tEcrPrgSam600Grp",
             30,
             {{"Number", 1}, {"Description", "Group1"}, {"Add To Group TTL", true}, {"KP Port 4 Ser", false},
              {"Age Verification", 0}}},
            {"tEcrPrgSam600ComOpt",
             4,
             {{"Number", 1}, {"Baud Rate", 0}, {"Device Function", 0}, {"Printer Type", 0}, {"Receipt Printer", 0}}},
            {"tEcrPrgSam600Fnct23",
             110,
             {{"Number", 1}, {"Description", "Key 1"}, {"Price", 0.0}, {"Status1", 0}, {"FL 1 Key 1", db::Value()}}},
            {"tEcrPrgSam600ProgramKey", 98, {{"Number", 1}, {"Data", 0}, {"Color", 0xFFFFFF}}},
            {"tEcrPrgSam600NLU", 80, {{"Number", 1}, {"PLU Code", 0.0}}},
            {"tEcrPrgSam600TareWt", 5, {{"Number", 1}, {"Tare Weight", 0.0}}},
            {"tEcrPrgSam600AgeVerification", 0, {}},
            {"tEcrPrgSam600Misc", 0, {}},
            {"tEcrPrgSam600DtTm", 1, {{"Computer", 0}}},
            {"tEcrPrgSam600Macro", 0, {}},
            {"tEcrPrgSam600MaxInfo", 0, {}},
            {"tEcrPrgSam600Sys34", 0, {}},
            {"tEcrPrgSam600Prnt", 0, {}},
            {"tEcrPrgSam600DateTimeMisc", 0, {}},
        };
        // An entry names the suite's check and the class it is expected to fail for. This
        // assignment replaces the whole list, so the report entries appended below have to stay
        // after it.
        f.ExpectedFailures = {
            // The register frames the memory sizes without the two bytes
            // before the record in the block's length; the suite re-frames a
            // send block whole (the received frame is pinned by its own test).
            {"RoundTrip", "tEcrPrgSam600MaxInfo"},
        };
        // These entries are narrower than the one above: they also name the column, "Total", and
        // give the reason, so other columns of the same reports are still held to the range check.
        for (const char *cls : {"tEcrRptSam600Fncl", "tEcrRptSam600Time", "tEcrRptSam600Day", "tEcrRptSam600Clrk",
                                "tEcrRptSam600Clrk023", "tEcrRptSam600Grp", "tEcrRptSam600Grp023", "tEcrRptSam600Plu",
                                "tEcrRptSam600Plu024", "tEcrRptSam600PluByGroup", "tEcrRptSam600MixMatch"})
            f.ExpectedFailures.push_back({"ColumnRange", cls, "Total", sam650test::kTwoHalfTotalReason});
        // A received PLU is stamped added and modified now.
        f.RoundTrips = {{"tEcrPrgSam600Plu", 0, {}, {}, {"DtAdded", "DtDeleted", "DtModified"}},
                        functionKeyRule("tEcrPrgSam600Fnct"),
                        functionKeyRule("tEcrPrgSam600Fnct33"),
                        functionKeyRule("tEcrPrgSam600Fnct23"),
                        OneBitRule("tEcrPrgSam600Sys", {"Tender Validation"}),
                        OneBitRule("tEcrPrgSam600Sys23", {"Tender Validation"}),
                        OneBitRule("tEcrPrgSam600Sys34", {"Tender Validation", "EFTDraft"})};
        // "Device Function" goes as a byte and comes back through the BCD
        // reader: the same for 0 to 11, the values the register knows.
        f.RoundTrips.push_back({"tEcrPrgSam600ComOpt", 0,
                                [](TRowMaker &M, int) { return Row{{"Device Function", M.in(0, 11)}}; }, {}, {}});
        // A tax rate keeps no amounts, counts or breaks, a tax table no rate.
        for (const char *cls : {"tEcrPrgSam600Tax", "tEcrPrgSam600RTax"})
            f.RoundTrips.push_back(TaxRule(cls));
        // This sets the shared list of coded columns for the class prefix and 110 keys. The two
        // entries pushed further down add to it and would be lost if they came first.
        f.Coded = sam650test::CodedColumns("tEcrPrgSam600", 110);
        const char *const lookUpRow = "the last key's row carries the function look-ups alone";
        // The patterns end in a star, so one entry covers the tEcrPrgSam600Fnct, Fnct23 and Fnct33
        // classes, and "FL *" covers both look-up lists. The entries mirror functionKeyRule:
        // look-ups travel only in row 110, while the name, price and statuses travel only in the
        // rows before it. Change one and the other must follow.
        f.CarriedByRow = {{"tEcrPrgSam600Fnct*", "FL *", "the function look-ups travel in the last key's row"},
                          {"tEcrPrgSam600Fnct*", "Description", lookUpRow},
                          {"tEcrPrgSam600Fnct*", "Price", lookUpRow},
                          {"tEcrPrgSam600Fnct*", "Status*", lookUpRow}};
        // The two texts are the highest value accepted and the first one refused, followed by the
        // message expected for the refusal. The limit of 11 matches the range that the round-trip
        // rule draws for this column.
        f.Coded.push_back({"tEcrPrgSam600ComOpt", "Device Function", "11", "12",
                           "Device Function must be between 0 and 11"});
        // The draft option is stored in a single bit, as its one-bit round-trip rule also assumes,
        // so 2 is already out of range.
        f.Coded.push_back({"tEcrPrgSam600Sys34", "EFTDraft", "1", "2", "EFTDraft must be between 0 and 1"});
        return f;
    }();
    return f;
}

} // namespace

// A single parameter is passed, so each test of the suite runs once for this family, under a name
// that starts with Sam600/FamilySuite.
INSTANTIATE_TEST_SUITE_P(Sam600, FamilySuite, ::testing::Values(&family()));
