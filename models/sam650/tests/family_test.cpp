// The Sam650 family under the generic family suite: its class list, its
// register's framing of a received block, the example records of its
// programs sent and received, and the defaults of new tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "foundation/obj_array.h"
#include "foundation/object_stream.h"
#include "models/sam650/forms/registration.h"
#include "models/sam650/model.h"
#include "models/sam650/programs/composites.h"
#include "models/sam650/programs/function_keys.h"
#include "models/sam650/programs/programs.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "models/sam650/tests/report_blocks.h"
#include "models/sam650/tests/round_trip_rules.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace familytest;
using testsupport::hex;
using sam650test::cat;
using sam650test::rec;
using sam650test::receivedBlock;

// Rows put into a program's table, and the block each send has to give. A block starts with a
// two-byte word, low byte first: for two clerks it is 02 00, but for tEcrPrgSam650Prnt it is 19
// 00, equal to the record length of 25. rec() is given the record length and the bytes that are
// set, by offset; the rest of the record is zero.
std::vector<TSendCase> sendCases()
{
    // PLU codes go as two four-byte halves split at 100,000,000: 4006381333931 becomes 40063 (7F
    // 9C) and 81333931 (AB 0E D9 04). Prices go in hundredths. Multiplied by 100 as doubles, 0.29
    // and 1.15 fall just short of 29 and 115, so the expected 1D and 73 come out only with
    // rounding, not with truncation. "Auto Tare" 12 is packed decimal, the byte 12, while a stock
    // total of -2.5 is -250 in two's complement, 06 FF FF FF. A tax rate has three decimals: 8.25
    // is 8250, or 3A 20.
    return {
        {"tEcrPrgSam650Plu",
         {{{"Number", 1}, {"PLU Code", 4006381333931.0}, {"Description", "MILK"}, {"Group 1", 3}, {"Tax 1", true},
           {"Negative Item", true}, {"Scalable", true}, {"Print On Rcpt", true}, {"Preset Override In MGR", true},
           {"Auto Tare", 12}, {"Link Plu 1", 99999999.0}, {"Price 1", 1.25}, {"Price 2", 19.99}, {"Price 3", 0.29},
           {"Price 4", 1.15}, {"Price 5", 0}}},
         {cat({hex("14 00"), rec(57, {{0, "7F 9C 00 00 AB 0E D9 04"},
                                      {8, "4D 49 4C 4B"},
                                      {21, "03 00 00 84 40 04 02 12"},
                                      {29, "00 00 00 00 FF E0 F5 05"},
                                      {37, "7D 00 00 00 CF 07 00 00 1D 00 00 00 73 00 00 00"}})})}},
        {"tEcrPrgSam650Clrk",
         {{{"Number", 1}, {"Description", "ANN"}, {"Code", 12345}, {"Drawer Assign", 12}},
          {{"Number", 2}, {"Description", "ABCDEFGHIJKL"}, {"Code", 2147483647}, {"Drawer Assign", 99}}},
         {cat({hex("02 00"), rec(20, {{0, "41 4E 4E"}, {14, "39 30 00 00"}, {19, "12"}}),
               rec(20, {{0, "41 42 43 44 45 46 47 48 49 4A 4B 4C"}, {14, "FF FF FF 7F"}, {19, "99"}})})}},
        {"tEcrPrgSam650Grp",
         {{{"Number", 1}, {"Description", "GROCERY"}, {"Add To Group TTL", true}, {"Send To KV", true},
           {"KV Group Num", 12}, {"KV Color", 3}, {"Age Verification", 21}}},
         {cat({hex("01 00"), rec(15, {{0, "47 52 4F 43 45 52 59"}, {12, "41 12 03"}})})}},
        {"tEcrPrgSam650Grp020",
         {{{"Number", 1}, {"Description", "GROCERY"}, {"Add To Group TTL", true}, {"Send To KV", true},
           {"KV Group Num", 12}, {"KV Color", 3}, {"Age Verification", 21}}},
         {cat({hex("01 00"), rec(16, {{0, "47 52 4F 43 45 52 59"}, {12, "41 12 03 21"}})})}},
        {"tEcrPrgSam650Stk",
         {{{"Number", 1}, {"Code", 100000000.0}, {"Total", -2.5}}, {{"Number", 2}, {"Code", 0}, {"Total", 3.07}}},
         {cat({hex("02 00"), rec(12, {{0, "01 00 00 00 00 00 00 00"}, {8, "06 FF FF FF"}}),
               rec(12, {{8, "33 01 00 00"}})})}},
        {"tEcrPrgSam650Prnt",
         {{{"Home Curr Symbol", "$"}, {"Conv Num 1", "E"}, {"Volume Unit", 1}, {"Print Date", true},
           {"Print PLU Num On Rcpt", true}, {"EJ Port", 2}, {"Print EJ", true}, {"GrandTotal", true}}},
         {cat({hex("19 00"), rec(25, {{3, "01 24"}, {10, "45"}, {16, "01"}, {19, "01"}})})}},
        {"tEcrPrgSam650Prnt020",
         {{{"EJ Port", 2}, {"Report Port", 1}, {"Print EJ", true}, {"Not Print When Poll", true}}},
         {cat({hex("1E 00"), rec(30, {{20, "02 01 01"}})})}},
        {"tEcrPrgSam650Prnt033",
         {{{"Not Print When Poll", true}, {"PrintPLU", true}, {"GrandTotal", true}}},
         {cat({hex("1E 00"), rec(30, {{22, "06"}})})}},
        {"tEcrPrgSam650Prnt043", {{{"GrandTotal", true}}}, {cat({hex("1E 00"), rec(30, {{22, "08"}})})}},
        {"tEcrPrgSam650Prnt081",
         {{{"Print EJ", true}, {"Not Print When Poll", true}, {"PrintPLU", true}, {"GrandTotal", true},
           {"SendOrderKP", true}, {"PrntDateOnServ", true}, {"PrntWholeCardNo", true}, {"PrntExpireDate", true},
           {"CopyDataTranRcpt", 99}}},
         {cat({hex("1E 00"), rec(30, {{22, "FF 63"}})})}},
        {"tEcrPrgSam650Sys",
         {{{"Electronic Journal", true}, {"Stop Op When EJ Full", true}, {"Tender Validation", 1},
           {"Seconds Open Drawer", 30}, {"Disable Level 3", true}, {"Price Level Mgr", true},
           {"Embeded price CODE", 7}}},
         {cat({hex("19 00"), rec(25, {{4, "1E"}, {18, "04 00 02 04 08"}})})}},
        {"tEcrPrgSam650Sys020",
         {{{"Tender Validation", 0}, {"Price Level Mgr", true}, {"Embeded price CODE", 7}, {"Disp Add Price", true}}},
         {cat({hex("1E 00"), rec(30, {{23, "01 07"}})})}},
        {"tEcrPrgSam650Sys081",
         {{{"Disp Add Price", true}, {"PgmDescByCode", true}, {"EftDraft", 1}, {"MsrConnected", 1}}},
         {cat({hex("1E 00"), rec(30, {{25, "61 01"}})})}},
        {"tEcrPrgSam650Tax",
         {{{"Tax Num", 1}, {"Tax Type", 2}, {"Tax Rate", 8.25}, {"GST Tax 1", true}},
          {{"Tax Num", 2}, {"Tax Type", 1}, {"First Amount", 12.34}, {"Non Repeat Break Count", 2},
           {"Break 1", 258}, {"Break 60", 7}, {"GST Tax 3", true}}},
         {cat({hex("02 00"), rec(143, {{138, "3A 20 00 00 21"}}),
               rec(143, {{0, "D2 04 00 00"}, {16, "02 00 02 01"}, {136, "07 00"}, {142, "14"}})})}},
        {"tEcrPrgSam650Tax058",
         {{{"Tax Num", 1}, {"Description", "STATE"}, {"Tax Type", 0}, {"Tax Rate", 8.25}}},
         {cat({hex("01 00"), rec(155, {{0, "53 54 41 54 45"}, {150, "3A 20 00 00 00"}})})}},
        {"tEcrPrgSam650RTax",
         {{{"Tax Num", 1}, {"Descriptor", "CITY"}, {"Tax Type", 1}, {"Repeat Break Total", 0.5}}},
         {cat({hex("01 00"), rec(155, {{0, "43 49 54 59"}, {24, "32 00 00 00"}, {154, "10"}})})}},
        // Rates in thousandths on "%" keys without "Is Amount", prices in
        // hundredths; a key without a row and slot 100 go as zeros;
        // the count word says 100.
        {"tEcrPrgSam650Fnct33",
         {{{"Number", 3}, {"Status1", 1}, {"Price", 12.34}},
          {{"Number", 4}, {"Status1", 0}, {"Price", 12.345}},
          {{"Number", 10}, {"Description", "CASH"}, {"Price", 1.23}},
          {{"Number", 11}, {"Price", 99999.99}, {"Status1", 255}, {"Status5", 7}},
          {{"Number", 100}, {"Description", "X"}, {"Price", 5}, {"FL 1 Key 1", 93}, {"FL 2 Key 8", 181}}},
         {cat({hex("64 00"), rec(2116, {{54, "D2 04 00 00 01"},
                                        {75, "39 30 00 00"},
                                        {189, "43 41 53 48"},
                                        {201, "7B 00 00 00"},
                                        {222, "7F 96 98 00 FF 00 00 00 07"},
                                        {2100, "5D"},
                                        {2115, "B5"}})})}},
    };
}

// The function-key record received: 100 rows, the look-ups in row 100
// only, slot 100 kept as the register sent it.
TReceiveCase functionKeysReceived()
{
    // A key takes 21 bytes: 12 of description, 4 of price and 5 of status. The price of key 3 is
    // therefore at 2 x 21 + 12 = 54 and that of key 100 at 99 x 21 + 12 = 2091. The 16 look-up
    // bytes follow the last key, from 2100 to 2115.
    TReceiveCase c{"tEcrPrgSam650Fnct",
                   cat({hex("64 00"), rec(2116, {{54, "39 30 00 00"},
                                                 {75, "39 30 00 00 01"},
                                                 {189, "43 41 53 48"},
                                                 {201, "39 30 00 00"},
                                                 {2079, "5A"},
                                                 {2091, "05 00 00 00 03"},
                                                 {2100, "5D"},
                                                 {2115, "B5"}})}),
                   1,
                   5,
                   std::vector<Row>(100)};
    // The slot of key 1 is all zeros, so its text is empty. Its look-up is expected as null rather
    // than 0, because the look-ups are stored in row 100.
    c.Rows[0] = {{"Number", 1}, {"Description", ""}, {"FL 1 Key 1", db::Value()}};
    // Keys 3 and 4 hold the same price bytes, 12345. Status bit 0 is clear in key 3, which makes
    // the price a rate, 12.345; it is set in key 4, which makes it an amount, 123.45.
    c.Rows[2] = {{"Number", 3}, {"Price", 12.345}, {"Status1", 0}};
    c.Rows[3] = {{"Number", 4}, {"Price", 123.45}, {"Status1", 1}};
    // Key 10 is not one of the rate keys, so 12345 is read in hundredths although its status is
    // zero.
    c.Rows[9] = {{"Number", 10}, {"Description", "CASH"}, {"Price", 123.45}};
    // The first look-up byte is at 2100 and the last at 2115; a zero byte between them, such as
    // "FL 1 Key 2", comes back as 0 and not as null.
    c.Rows[99] = {{"Number", 100}, {"Description", "Z"},  {"Price", 0.05},       {"Status1", 3},
                  {"FL 1 Key 1", 93}, {"FL 1 Key 2", 0}, {"FL 2 Key 8", 181}};
    return c;
}

// Blocks as a program receives them, with the block's number and the rows it has to leave. The
// block number takes part in the numbering: the PLU case is block 2 with 20 records a block, so
// its first record becomes row 21, and the tax case is block 2 with four a block, so it starts at
// tax 5.
std::vector<TReceiveCase> receiveCases()
{
    // One PLU record, received three times over. Byte 28 is packed decimal, so 57 means 57 and not
    // 87. The prices take four bytes each from byte 37, which puts the fifth at 37 + 4 x 4 = 53.
    const Bytes plu = rec(57, {{0, "7F 9C 00 00 AB 0E D9 04"}, {8, "53 4F 55 50"}, {24, "FF"}, {28, "57"},
                               {37, "C7 00 00 00"}, {53, "01 00 00 00"}});
    // The last byte of a tax record has the type in its upper four bits and the GST flags in the
    // lowest three, so 27 is type 2 with all three flags. A type above 2, as in 30 and 40, reads
    // as 0 in tEcrPrgSam650Tax but as 2 in tEcrPrgSam650Tax058. The type also decides which values
    // are kept: 18 is type 1 and keeps the amounts with a rate of 0, while 30 reads as type 0 and
    // keeps 8.25 with the amounts at 0, although both records carry the same bytes for them.
    return {
        {"tEcrPrgSam650Clrk",
         cat({hex("01 00"), rec(20, {{0, "41 4E 4E"}, {14, "39 30 00 00"}, {19, "12"}})}),
         1,
         6,
         {{{"Number", 1}, {"Description", "ANN"}, {"Code", 12345}, {"Drawer Assign", 12}}}},
        {"tEcrPrgSam650Plu",
         cat({hex("14 00"), plu, plu, plu}),
         2,
         0,
         {{{"Number", 21}, {"PLU Code", 4006381333931.0}, {"Description", "SOUP"}, {"Preset", true},
           {"Negative Item", true}, {"Auto Tare", 57}, {"Price 1", 1.99}, {"Price 5", 0.01}},
          {{"Number", 22}},
          {{"Number", 23}}}},
        {"tEcrPrgSam650Prnt020",
         cat({hex("1E 00"), rec(30, {{4, "24"}, {11, "00"}, {20, "FF"}, {22, "FE"}})}),
         1,
         4,
         {{{"Home Curr Symbol", "$"}, {"Conv Num 2", ""}, {"EJ Port", 255}, {"Print EJ", false},
           {"Not Print When Poll", db::Value()}}}},
        {"tEcrPrgSam650Sys081",
         cat({hex("1E 00"), rec(30, {{22, "08"}, {25, "FF FF"}})}),
         1,
         3,
         {{{"Tender Validation", 1}, {"EftDraft", 1}, {"MsrConnected", 1}, {"Disp Add Price", true}}}},
        {"tEcrPrgSam650Tax",
         cat({hex("04 00"), rec(143, {{0, "D2 04 00 00"}, {18, "07 00"}, {138, "3A 20 00 00 18"}}),
              rec(143, {{0, "D2 04 00 00"}, {18, "07 00"}, {138, "3A 20 00 00 30"}}),
              rec(143, {{138, "3A 20 00 00 27"}}), rec(143, {{142, "40"}})}),
         2,
         2,
         {{{"Tax Num", 5}, {"Tax Type", 1}, {"First Amount", 12.34}, {"Break 1", 7}, {"Tax Rate", 0}},
          {{"Tax Num", 6}, {"Tax Type", 0}, {"First Amount", 0}, {"Break 1", 0}, {"Tax Rate", 8.25}},
          {{"Tax Num", 7}, {"Tax Type", 2}, {"GST Tax 1", true}, {"GST Tax 2", true}, {"GST Tax 3", true}},
          {{"Tax Num", 8}, {"Tax Type", 0}}}},
        {"tEcrPrgSam650Tax058",
         cat({hex("03 00"), rec(155, {{154, "18"}}), rec(155, {{154, "30"}}), rec(155, {{154, "40"}})}),
         1,
         2,
         {{{"Tax Type", 1}}, {{"Tax Type", 2}}, {{"Tax Type", 2}}}},
        {"tEcrPrgSam650Stk",
         cat({hex("01 00"), rec(12, {{0, "7F 9C 00 00 AB 0E D9 04"}, {8, "06 FF FF FF"}})}),
         1,
         8,
         {{{"Number", 1}, {"Code", 4006381333931.0}, {"Total", -2.5}}}},
        functionKeysReceived(),
        // The parts of program 9 of a " 4.3" register: each reads its own
        // bytes of the one record.
        {"tEcrPrgSam650Misc43",
         cat({hex("01 00"), rec(2139, {{1660, "40 E2 01 00 0F 27 00 00 39 30 00 00 FA 00 00 00"}})}),
         1,
         9,
         {{{"Drawer Limit", 1234.56}, {"Schedule Active", false}, {"Train Password", 12345},
           {"Check Change", 2.5}}}},
        {"tEcrPrgSam650ComOptPort243",
         cat({hex("01 00"), rec(2139, {{1692, "04 02 01 00 11 20 00 19 50 01 17 01 1E"}})}),
         1,
         9,
         {{{"Baud Rate", 4}, {"Parity", 2}, {"Data Bits", 1}, {"Device Function", 11}, {"Initial Feeding Line", 20},
           {"Initial Feeding Line 2", 19}, {"Print Line On Quest Check", 50}, {"Printer Type", 17},
           {"RetryTime", 30}}}},
    };
}

// What the suites need to know of the Sam650 family. The generic suite takes it as its parameter,
// and the composite tests below use its ROM list and its framing of received blocks.
const TFamily &family()
{
    // Built once, on the first call, by a lambda run in place. Both suites are handed the address
    // of this object, so it has to outlive the tests, which a function-local static does.
    static const TFamily f = [] {
        TFamily f;
        f.List = &Sam650ClassList();
        f.Register = RegisterSam650Classes;
        f.RegisterForms = RegisterSam650Forms;
        f.ReceivedBlock = receivedBlock;
        f.Sends = sendCases();
        f.Receives = receiveCases();
        // Each entry gives a class, the number of rows its new table starts with, and values of
        // the first of them; 0 is a table that starts empty.
        f.Defaults = {
            {"tEcrPrgSam650Grp020",
             20,
             {{"Number", 1}, {"Description", "Group1"}, {"Add To Group TTL", true}, {"Send To KV", false},
              {"Age Verification", 0}}},
            {"tEcrPrgSam650Clrk", 0, {}},
            {"tEcrPrgSam650Fnct33",
             100,
             {{"Number", 1}, {"Description", "Key 1"}, {"Price", 0.0}, {"Status1", 0}, {"FL 1 Key 1", db::Value()}}},
            {"tEcrPrgSam650ProgramKey43", 98, {{"Number", 1}, {"Data", 0}, {"Color", 0xFFFFFF}}},
            {"tEcrPrgSam650NLU", 0, {}},
            {"tEcrPrgSam650DtTmMisc", 0, {}},
            {"tEcrPrgSam650DtTm45", 1, {{"Computer", 0}}},
        };
        for (const char *cls : {"tEcrRptSam650Fncl", "tEcrRptSam650Time", "tEcrRptSam650Day", "tEcrRptSam650Clrk",
                                "tEcrRptSam650Clrk023", "tEcrRptSam650Grp", "tEcrRptSam650Grp023", "tEcrRptSam650Plu",
                                "tEcrRptSam650Plu024", "tEcrRptSam650PluByGroup", "tEcrRptSam650PluByGroup024"})
            f.ExpectedFailures.push_back({"ColumnRange", cls, "Total", sam650test::kTwoHalfTotalReason});
        // A received PLU is stamped added and modified now.
        f.RoundTrips = {{"tEcrPrgSam650Plu", 0, {}, {}, {"DtAdded", "DtDeleted", "DtModified"}}};
        // A tax rate keeps no amounts, counts or breaks, a tax table no rate.
        for (const char *cls : {"tEcrPrgSam650Tax", "tEcrPrgSam650Tax058", "tEcrPrgSam650RTax"})
            f.RoundTrips.push_back(sam650test::TaxRule(cls));
        // "Tender Validation" travels as one bit.
        for (const char *cls : {"tEcrPrgSam650Sys", "tEcrPrgSam650Sys020", "tEcrPrgSam650Sys027",
                                "tEcrPrgSam650Sys033", "tEcrPrgSam650Sys070", "tEcrPrgSam650Sys081"})
            f.RoundTrips.push_back(sam650test::OneBitRule(cls, {"Tender Validation"}));
        // The 100 keys: a "%" key without "Is Amount" keeps a rate of three
        // decimals; slot 100 comes back as zeros; the look-ups travel in row 100.
        for (const char *cls : {"tEcrPrgSam650Fnct", "tEcrPrgSam650Fnct33"})
            f.RoundTrips.push_back(
                {cls, 100,
                 [](TRowMaker &M, int Number) {
                     const std::int64_t status = M.in(0, 255);
                     // Keys 2 to 6 carry a rate as long as status bit 0 is clear. The price made
                     // has to follow the same rule as the record: a third decimal on any other key
                     // would be lost in hundredths, and the row would not compare equal after its
                     // return.
                     const bool rate = Number >= 2 && Number <= 6 && (status & 1) == 0;
                     Row r{{"Status1", status}, {"Price", M.money(0xFFFFFFFF, rate ? 3 : 2)}};
                     // Look-ups are made for the last key's row alone; given to another row they
                     // would not travel, and the comparison would find them gone.
                     if (Number == 100)
                         for (const char *list : {"FL 1 Key ", "FL 2 Key "})
                             for (int k = 1; k <= 8; ++k)
                                 r.push_back({list + std::to_string(k), M.in(0, 255)});
                     return r;
                 },
                 [](Snapshot &S) {
                     // Turns the snapshot of a row as it was stored into the one expected back.
                     // Keys 1 to 99 return as they went; in slot 100 the text, price and status
                     // are expected empty or zero, while the look-ups stay as they were.
                     if (S["Number"] != "100")
                         return;
                     S["Description"] = "";
                     // Snapshots hold text, so the zero goes through db::Value to be spelled as a
                     // price read from the table is.
                     S["Price"] = db::Value(0.0).asString();
                     for (int n = 1; n <= 5; ++n)
                         S["Status" + std::to_string(n)] = "0";
                 },
                 {}});
        f.Coded = sam650test::CodedColumns("tEcrPrgSam650", 100);
        // In the entries that use it, "*" stands for any ending: "tEcrPrgSam650Fnct*" covers both
        // function-key classes and "Status*" all five status columns.
        const char *const lookUpRow = "the last key's row carries the function look-ups alone";
        f.CarriedByRow = {{"tEcrPrgSam650Fnct*", "FL *", "the function look-ups travel in the last key's row"},
                          {"tEcrPrgSam650Fnct*", "Description", lookUpRow},
                          {"tEcrPrgSam650Fnct*", "Price", lookUpRow},
                          {"tEcrPrgSam650Fnct*", "Status*", lookUpRow}};
        return f;
    }();
    return f;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Sam650, FamilySuite, ::testing::Values(&family()));

// ---------------------------------------------------------------------------
// The composites, on a machine of every ROM version.

namespace {

using namespace familytest;
using testsupport::hex;

// Tests of the composites, programs whose one record is shared out among parts. A composite names
// its first part through GetNextPrgClass and each part names the next; every part has a table of
// its own and an offset in the common record. Sending and receiving go through the composite,
// while rows are filled and read through the parts, so most tests walk the chain on both sides of
// a transfer.
class Sam650Programs : public FamilySuite {
protected:
    // Compares the exact class, so a machine of a derived ROM class is not taken for its base. The
    // throw ends a test that names a ROM without a machine.
    tEcr &machine(TClass Rom)
    {
        for (const auto &m : machines_)
            if (m->ClassType() == Rom)
                return *m;
        throw std::runtime_error("no machine");
    }

    // Throws rather than returning nil, so that the tests can use the result without a check and
    // the message says which class was absent.
    static tEcrPrg &program(tEcr &M, const std::string &Class)
    {
        tEcrPrg *p = M.FindPrg(Class);
        if (!p)
            throw std::runtime_error("no program " + Class);
        return *p;
    }

    // The parts after the composite, in chain order.
    static std::vector<tEcrPrg *> chain(tEcr &M, tEcrPrg &Composite)
    {
        std::vector<tEcrPrg *> parts;
        // Follows the class names, not the objects: each next part is looked up on the machine M,
        // since that is where its table is. The walk ends at the part whose GetNextPrgClass gives
        // nil. The composite itself is not in the result.
        for (tEcrPrg *p = &Composite; TClass next = p->GetNextPrgClass();) {
            p = &program(M, next->Name);
            parts.push_back(p);
        }
        return parts;
    }

    // The rows a part's record holds.
    static int partRows(tEcrPrg &Part)
    {
        // The two descriptor lists have lengths that depend on the firmware, so they come from the
        // part's own layout; a "655 - 1.7" has 82 financial and 68 cashier rows. Any other
        // descriptor part, such as the logo, is a single row.
        if (auto *d = dynamic_cast<tEcrPrgSam650Descriptors *>(&Part)) {
            if (Part.ClassName() == "tEcrPrgSam650FnclDesc")
                return d->Layout().Fncl;
            if (Part.ClassName() == "tEcrPrgSam650CshrDesc")
                return d->Layout().Cshr;
            return 1;
        }
        // Matched as prefixes and in this order, so "PLULookUp45" has to stand before "PLULookUp";
        // the other way round the 4.5 part would match the shorter name and get 5 rows instead of
        // 8.
        const std::pair<const char *, int> rows[] = {{"NLU", 80},        {"TareWt", 5},          {"Macro", 10},
                                                     {"ProgramKey", 98}, {"PLULookUp45", 8},     {"PLULookUp", 5},
                                                     {"AgeVerification", 5}};
        // rfind with position 0 tests for a prefix, which lets one entry serve the variants of a
        // part: "ProgramKey" covers tEcrPrgSam650ProgramKey and tEcrPrgSam650ProgramKey43.
        for (const auto &[name, n] : rows)
            if (Part.ClassName().rfind("tEcrPrgSam650" + std::string(name), 0) == 0)
                return n;
        return 1;
    }

    // Generated rows of a part: its layout's columns, and the schedule or
    // the stored date and time it converts in code.
    static std::vector<Row> partRowsMade(tEcrPrg &Part, TRowMaker &M)
    {
        const TPrgInfo &info = *FindPrgInfo(Part.ClassType());
        const db::TableDef &def = info.Table();
        std::vector<Row> rows;
        for (int n = 1; n <= partRows(Part); ++n) {
            Row r;
            // A part of a single row may have no number column, and then its row goes without one.
            if (info.NumberColumn)
                r.push_back({info.NumberColumn, n});
            // A field with Count 0 is still one column, hence the lower limit of 1; a repeated
            // field gives one column for each repeat.
            for (const TRecordField &f : info.Layout)
                for (int i = 0; i < std::max(1, int(f.Count)); ++i) {
                    const std::string column = FieldColumn(f, i);
                    const db::FieldDef *d = def.Fields.Find(column);
                    // The type and size come from the table definition rather than the layout, so
                    // the value made fits the column it is stored in.
                    r.push_back({column, M.value(f, d->DataType, d->Size, TRowMaker::Edge::Random)});
                }
            // The schedule is not in the layout because the class converts it in code. It travels
            // as the number HHMM, 8:05 as 805, so the time is made without seconds, which could
            // not come back.
            if (def.Fields.Find("Schedule Active")) {
                r.push_back({"Schedule Active", M.flag()});
                r.push_back({"Schedule", db::Value::DateTime(plat::EncodeTime(int(M.in(0, 23)), int(M.in(0, 59)), 0, 0))});
            }
            // "Computer" 1 makes the send take the date and time held in the table. With 0 it
            // would take the computer's clock, and two sends of the same rows could differ.
            if (def.Fields.Find("Computer")) {
                r.push_back({"Computer", 1});
                // Days stop at 28 so that the date exists in any month drawn, and the years span
                // exactly one hundred.
                r.push_back({"Date", db::Value::DateTime(plat::EncodeDate(int(M.in(1990, 2089)), int(M.in(1, 12)),
                                                                          int(M.in(1, 28))))});
                r.push_back({"Time", db::Value::DateTime(plat::EncodeTime(int(M.in(0, 23)), int(M.in(0, 59)), 0, 0))});
            }
            rows.push_back(r);
        }
        return rows;
    }

    // A composite as received, every part holding rows made from Seed.
    void receivedWithRowsMade(tEcr &M, tEcrPrg &Composite, unsigned Seed)
    {
        // The mark comes first because program 9 refuses a send until its composite holds the row
        // of a receive. One maker serves the whole chain, so a seed gives the same rows again for
        // the same parts.
        markReceived(Composite);
        TRowMaker maker(Seed);
        for (tEcrPrg *part : chain(M, Composite))
            fill(part->OpenPrgTable(), partRowsMade(*part, maker));
    }

    // What of a part's rows travels: the layout's columns, the number, the
    // schedule when it is active, the stored date and time.
    static std::vector<Snapshot> travelling(tEcrPrg &Part)
    {
        // The snapshot kept here is what a round trip is judged by, so it leaves out columns the
        // record does not carry. "Computer" is one of them: it says which clock to send and is not
        // sent itself.
        const TPrgInfo &info = *FindPrgInfo(Part.ClassType());
        std::vector<std::string> columns = LayoutColumnsOf(info.Layout);
        if (info.NumberColumn)
            columns.push_back(info.NumberColumn);
        db::Table &t = Part.OpenPrgTable();
        std::vector<Snapshot> rows;
        for (const Snapshot &all : snapshots(t)) {
            Snapshot s;
            // at() throws when the layout names a column the table lacks, so a mismatch between
            // the two ends the test instead of passing as an empty value.
            for (const std::string &c : columns)
                s[c] = all.at(c);
            for (const char *c : {"Schedule Active", "Date", "Time"})
                if (all.count(c))
                    s[c] = all.at(c);
            // An inactive schedule is sent as 9999 and comes back as midnight whatever time the
            // row held, so the time is compared only while the schedule is active.
            if (all.count("Schedule Active") && all.at("Schedule Active") == db::Value(true).asString())
                s["Schedule"] = all.at("Schedule");
            rows.push_back(s);
        }
        t.Close();
        return rows;
    }

    static std::vector<std::string> LayoutColumnsOf(TRecordLayout Layout)
    {
        std::vector<std::string> columns;
        // Expands repeated fields just as partRowsMade does; the two have to agree, or a column
        // would be filled and not compared.
        for (const TRecordField &f : Layout)
            for (int i = 0; i < std::max(1, int(f.Count)); ++i)
                columns.push_back(FieldColumn(f, i));
        return columns;
    }

    // The composite sent: the blocks of its transfer file.
    std::vector<Bytes> send(tEcrPrg &Composite)
    {
        // The composite writes its file from the tables of its parts, and the blocks are then read
        // back from that file. The tests so see the bytes that would go out, and an exception from
        // the send reaches the caller.
        Composite.PrgFlFromTbl(file("send"), true);
        std::vector<Bytes> blocks;
        for (const std::string &b : ReadBlockFile(file("send")).Blocks)
            blocks.emplace_back(b.begin(), b.end());
        return blocks;
    }

    // The blocks framed as the register sends them, in a transfer file.
    std::string received(const std::vector<Bytes> &Blocks)
    {
        TBlockFileData data;
        // Block numbers start at 1, while the vector is indexed from 0.
        for (std::size_t i = 0; i < Blocks.size(); ++i)
            data.Blocks.push_back(family().ReceivedBlock(Blocks[i], int(i + 1)));
        // The count is stored beside the blocks and has to agree with them before the file is
        // written.
        data.Count = std::int32_t(data.Blocks.size());
        WriteBlockFile(file("recv"), data);
        return file("recv");
    }

    // The composite's table holds the row of a receive.
    static void markReceived(tEcrPrg &Composite)
    {
        // The composite's own table holds no data of the register, just one row that says a
        // receive took place. Its column is "Dummy" for program 9 and "No Use" for the
        // descriptors.
        const std::string column = Composite.GetPrgCode() == 9 ? "Dummy" : "No Use";
        fill(Composite.OpenPrgTable(), {{{column, 0}}});
        Composite.OpenPrgTable().Close();
    }
    // Visit on the composite of one machine of each firmware layout: firmware
    // versions of one layout (record length, parts, their offsets and rows)
    // give the same bytes.
    void forEveryLayout(const char *Composite, const std::function<void(tEcr &M, tEcrPrg &C)> &Visit)
    {
        // The key joins the record length with each part's class, offset and rows, in chain order.
        // The class names count, so two firmwares of equal length whose macro parts are of
        // different classes are both visited.
        std::set<std::string> layouts;
        for (const TRomRow &rom : family().List->Roms) {
            tEcr &m = machine(rom.Class());
            SCOPED_TRACE(rom.RomName);
            tEcrPrg &c = program(m, Composite);
            std::string layout = std::to_string(c.GetPrgRecSize());
            for (tEcrPrg *part : chain(m, c))
                layout += " " + part->ClassName() + "@" + std::to_string(part->GetRecOffset()) + "x" +
                          std::to_string(partRows(*part));
            // insert() reports whether the key was new; the first machine with a layout stands for
            // the others that share it.
            if (layouts.insert(layout).second)
                Visit(m, c);
        }
    }

    // Every firmware's composite through its parts' tables, the block sent
    // and the block framed as the register sends it back.
    void roundTripsOfEveryLayout(const char *Composite)
    {
        unsigned seed = 7;
        // An ASSERT inside this lambda returns from the lambda alone, so after a failure in one
        // layout the next one is still tried.
        forEveryLayout(Composite, [&](tEcr &m, tEcrPrg &c) {
            markReceived(c);
            // The seed moves on with each layout, so the layouts are tried with different rows,
            // yet a run repeats exactly.
            TRowMaker maker(++seed);
            std::map<std::string, std::vector<Snapshot>> sent;
            for (tEcrPrg *part : chain(m, c)) {
                fill(part->OpenPrgTable(), partRowsMade(*part, maker));
                // Taken from the table after the fill, not from the rows made, so both sides of
                // the later comparison have passed through the same column types.
                sent[part->ClassName()] = travelling(*part);
            }
            const std::vector<Bytes> blocks = send(c);
            ASSERT_EQ(blocks.size(), 1u);
            // The two bytes on top of the record are the word at the start of the block.
            EXPECT_EQ(int(blocks[0].size()), 2 + c.GetPrgRecSize());

            // The parts are emptied before the receive; otherwise rows left from the fill would
            // compare equal even if nothing had been read.
            for (tEcrPrg *part : chain(m, c))
                fill(part->OpenPrgTable(), {});
            c.PrgFlToTbl(received(blocks));
            for (tEcrPrg *part : chain(m, c)) {
                EXPECT_EQ(travelling(*part), sent[part->ClassName()]) << part->ClassName();
                // A received date and time is sent again only when marked stored.
                db::Table &t = part->OpenPrgTable();
                // Parts without this column have nothing to mark. For the date and time part, the
                // second send would otherwise carry the computer's clock and differ from the
                // first.
                if (t.FindField("Computer")) {
                    t.Edit();
                    t.FieldByName("Computer").SetAsInteger(1);
                    t.Post();
                }
                t.Close();
            }
            // The second send starts from received rows. Equal bytes show that nothing of the
            // record was lost or altered on the way through the tables, including bytes the column
            // comparison does not look at.
            EXPECT_EQ(send(c), blocks);
        });
    }
};

TEST_P(Sam650Programs, EveryFirmwaresDateTimeMiscComesBackThroughItsPartsTables)
{
    // Program 9 covers the parts that convert in code, the schedule and the date and time, next to
    // those read by layout alone.
    roundTripsOfEveryLayout("tEcrPrgSam650DtTmMisc");
}

TEST_P(Sam650Programs, EveryFirmwaresDescriptorsComeBackThroughTheirPartsTables)
{
    // Here the number of rows itself depends on the firmware, so partRows takes it from the layout
    // of each machine's parts.
    roundTripsOfEveryLayout("tEcrPrgSam650Descriptors");
}

// A part's rows go to the slots their numbers name, on every firmware's
// layout: a row numbered beyond the part's slots refuses the composite's
// send by part, row and column before any block is written; a slot left
// without its row goes out empty, the other rows in their own slots.
TEST_P(Sam650Programs, APartsRowGoesToTheSlotItsNumberNamesOrTheSendIsRefused)
{
    unsigned seed = 40;
    for (const char *composite : {"tEcrPrgSam650DtTmMisc", "tEcrPrgSam650Descriptors"})
        forEveryLayout(composite, [&](tEcr &m, tEcrPrg &c) {
            markReceived(c);
            TRowMaker maker(++seed);
            std::map<std::string, std::vector<Row>> made;
            // The assignment inside the call keeps a copy of the rows made, which the steps below
            // change one at a time and put back.
            for (tEcrPrg *part : chain(m, c))
                fill(part->OpenPrgTable(), made[part->ClassName()] = partRowsMade(*part, maker));
            // The block with every slot filled is the reference: each gap tried below is this
            // block with one slot set to zero.
            const std::vector<Bytes> whole = send(c);
            ASSERT_EQ(whole.size(), 1u);
            int numbered = 0;
            for (tEcrPrg *part : chain(m, c)) {
                // A part whose rows carry no number has no places to check and is passed over.
                const std::optional<TNumberPlaces> places = part->NumberPlaces();
                if (!places)
                    continue;
                ++numbered;
                SCOPED_TRACE(part->ClassName());
                const std::vector<Row> &rows = made[part->ClassName()];
                // Ties the greatest number the class accepts to the rows made for it, so that one
                // more is surely the first number beyond the slots.
                ASSERT_EQ(places->Greatest, std::int64_t(rows.size()));

                std::vector<Row> beyond = rows;
                beyond.push_back({{"Number", *places->Greatest + 1}});
                fill(part->OpenPrgTable(), beyond);
                // Three bytes stand in for an earlier transfer file. If the refusal came after
                // writing had begun, they would be changed or gone, so comparing them afterwards
                // shows that the check runs before the file is touched.
                const std::string before = "\x01\x02\x03";
                std::ofstream(plat::hostPath(file("send")), std::ios::binary) << before;
                try {
                    c.PrgFlFromTbl(file("send"), true);
                    ADD_FAILURE() << "a row beyond the slots was sent";
                } catch (const EPrgConvertError &e) {
                    EXPECT_EQ(e.PrgName, part->PrgName());
                    // The error has to name the row by its number: for a part of 5 slots the row
                    // added is 6, and so is the row reported.
                    EXPECT_EQ(e.Row, *places->Greatest + 1);
                    EXPECT_EQ(e.Column, "Number");
                }
                EXPECT_EQ(fileBytes(file("send")), before);

                std::vector<Row> gap = rows;
                // Takes out the second row, so there are rows on either side of the gap. Were
                // slots filled by position instead of by number, the third row would move into the
                // second slot and the bytes would differ.
                gap.erase(gap.begin() + 1);
                fill(part->OpenPrgTable(), gap);
                Bytes expected = whole[0];
                const int slot = FindPrgInfo(part->ClassType())->RecSize;
                // The start of the second slot: the two-byte word, the part's offset, then one
                // slot. For the tare weights at 640, with 4 bytes each, that is 2 + 640 + 4 = 646.
                const auto second = expected.begin() + 2 + part->GetRecOffset() + slot;
                std::fill(second, second + slot, 0);
                EXPECT_EQ(send(c), std::vector<Bytes>{expected});
                // Puts the full set back, so the next part is tried against the reference block
                // with nothing else changed.
                fill(part->OpenPrgTable(), rows);
            }
            // Without this the test would pass on a layout where no part reported places and
            // nothing was checked.
            EXPECT_GT(numbered, 0);
        });
}


// Record length and parts by firmware: 1812, 2137 (with look-up and
// ages), 2139 (16-byte ports), 2331 (eight look-up groups).
TEST_P(Sam650Programs, DateTimeMiscLaysOutItsPartsByFirmware)
{
    struct Case {
        TClass (*Rom)();
        int Length;
        std::vector<std::pair<const char *, int>> Parts;
    };
    // Each offset is the previous one plus that part's rows times their size: 80 x 8 bytes reach
    // 640, 5 x 4 reach 660, 10 macros of 100 reach 1660. The 98 key bytes from 1706 end at 1804,
    // and 8 bytes of date and time make 1812.
    const std::vector<std::pair<const char *, int>> base = {
        {"tEcrPrgSam650NLU", 0},           {"tEcrPrgSam650TareWt", 640},      {"tEcrPrgSam650Macro", 660},
        {"tEcrPrgSam650Misc", 1660},       {"tEcrPrgSam650ComOptPort1", 1676}, {"tEcrPrgSam650ComOptPort2", 1691},
        {"tEcrPrgSam650ProgramKey", 1706}, {"tEcrPrgSam650DtTm", 1804}};
    // Copies the base list without its last entry, because the date and time part stays last and
    // moves behind the added ones: five look-up groups of 64 bytes take 1804 to 2124, five ages
    // take it to 2129, and 8 more bytes give 2137.
    std::vector<std::pair<const char *, int>> lookUp(base.begin(), base.end() - 1);
    lookUp.insert(lookUp.end(), {{"tEcrPrgSam650PLULookUp", 1804},
                                 {"tEcrPrgSam650AgeVerification", 2124},
                                 {"tEcrPrgSam650DtTm", 2129}});
    const std::vector<std::pair<const char *, int>> v43 = {
        {"tEcrPrgSam650NLU", 0},
        {"tEcrPrgSam650TareWt", 640},
        {"tEcrPrgSam650Macro", 660},
        {"tEcrPrgSam650Misc43", 1660},
        {"tEcrPrgSam650ComOptPort143", 1676},
        {"tEcrPrgSam650ComOptPort243", 1692},
        {"tEcrPrgSam650ProgramKey43", 1708},
        {"tEcrPrgSam650PLULookUp43", 1806},
        {"tEcrPrgSam650AgeVerification43", 2126},
        {"tEcrPrgSam650DtTm43", 2131}};
    // The 4.5 layout is the 4.3 one with eight look-up groups instead of five. The three more take
    // 3 x 64 = 192 bytes, which moves the ages from 2126 to 2318, the date and time from 2131 to
    // 2323 and the length from 2139 to 2331. The macro class is a parameter because it changes
    // within this layout without moving anything.
    auto v45 = [&](const char *Macro) {
        std::vector<std::pair<const char *, int>> p = v43;
        p[2].first = Macro;
        p[7].first = "tEcrPrgSam650PLULookUp45";
        p[8] = {"tEcrPrgSam650AgeVerification45", 2318};
        p[9] = {"tEcrPrgSam650DtTm45", 2323};
        return p;
    };
    const std::vector<Case> cases = {
        {&tEcrSam650V016::ClassRef, 1812, base},
        {&tEcrSam650V020::ClassRef, 1812, base},
        {&tEcrSam650V023::ClassRef, 1812, base},
        {&tEcrSam650V024::ClassRef, 2137, lookUp},
        {&tEcrSam650V027::ClassRef, 2137, lookUp},
        {&tEcrSam650V033::ClassRef, 2137, lookUp},
        {&tEcrSam650V043::ClassRef, 2139, v43},
        {&tEcrSam650V045::ClassRef, 2331, v45("tEcrPrgSam650Macro")},
        {&tEcrSam650V055::ClassRef, 2331, v45("tEcrPrgSam650Macro")},
        {&tEcrSam650V056::ClassRef, 2331, v45("tEcrPrgSam650Macro56")},
        {&tEcrSam650V058::ClassRef, 2331, v45("tEcrPrgSam650Macro56")},
        {&tEcrSam650V062::ClassRef, 2331, v45("tEcrPrgSam650Macro56")},
        {&tEcrSam650V064::ClassRef, 2331, v45("tEcrPrgSam650Macro56")},
        {&tEcrSam650V070::ClassRef, 2331, v45("tEcrPrgSam650Macro56")},
        {&tEcrSam650V081::ClassRef, 2331, v45("tEcrPrgSam650Macro56")},
        {&tEcrSam655V012::ClassRef, 2331, v45("tEcrPrgSam650Macro")},
        {&tEcrSam655V017::ClassRef, 2331, v45("tEcrPrgSam650Macro56")},
        {&tEcrSam655V022::ClassRef, 2331, v45("tEcrPrgSam650Macro56")},
        {&tEcrSam655V023::ClassRef, 2331, v45("tEcrPrgSam650Macro56")},
        {&tEcrSam650RV010::ClassRef, 2331, v45("tEcrPrgSam650Macro")},
        {&tEcrSam650RV015::ClassRef, 2331, v45("tEcrPrgSam650Macro")},
        {&tEcrSam650RV017::ClassRef, 2331, v45("tEcrPrgSam650Macro")},
    };
    // Makes a ROM added to the family's list fail here until it has a case of its own.
    ASSERT_EQ(cases.size(), family().List->Roms.size());
    for (const Case &c : cases) {
        tEcr &m = machine(c.Rom());
        SCOPED_TRACE(m.RomName());
        tEcrPrg &composite = program(m, "tEcrPrgSam650DtTmMisc");
        EXPECT_EQ(composite.GetPrgRecSize(), c.Length);
        // Names are copied into strings because comparing the pairs of pointers in Parts would
        // compare addresses, not text.
        std::vector<std::pair<std::string, int>> parts;
        for (tEcrPrg *p : chain(m, composite))
            parts.emplace_back(p->ClassName(), p->GetRecOffset());
        EXPECT_EQ(parts, (std::vector<std::pair<std::string, int>>(c.Parts.begin(), c.Parts.end())));
    }

    // A firmware name outside the lists.
    std::unique_ptr<TComponent> undefined(CreateComponent(tEcrSam650::ClassRef(), nullptr));
    // The composite takes the machine as its owner. It is declared after it and so is destroyed
    // first, while its owner still exists.
    std::unique_ptr<TComponent> composite(CreateComponent(tEcrPrgSam650DtTmMisc::ClassRef(), undefined.get()));
    // The family's base class has no firmware of its own in the lists, and the composite then
    // takes the shortest layout.
    EXPECT_EQ(static_cast<tEcrPrg &>(*composite).GetPrgRecSize(), 1812);
}

// Bytes at their place in the block sent (offsets in the block: record + 2).
TEST_P(Sam650Programs, DateTimeMiscSendsThePinnedBytes)
{
    // Rows are what to store in the part, At and Bytes what to find in the block. A piece with no
    // rows checks a further place of a part that an earlier piece has filled.
    struct Piece {
        const char *Part;
        std::vector<Row> Rows;
        int At;
        const char *Bytes;
    };
    struct Case {
        TClass (*Rom)();
        std::vector<Piece> Pieces;
    };
    // The places follow from the layout: key 98 is at 1708 + 97 + 2 = 1807, and the third NLU
    // entry at 2 x 8 + 2 = 18. Values are checked with their scales: a tare of 9.999 is 9999 (0F
    // 27), the schedule 8:05 is 805 (25 03), and 31 December 2001 with 14:30 goes as 20011231 (DF
    // 58 31 01) and 1430 (96 05). The 4.5 ROM appears twice because one table row holds the
    // schedule either inactive or active.
    const std::vector<Case> cases = {
        {&tEcrSam650V043::ClassRef,
         {{"tEcrPrgSam650ComOptPort143", {{{"Baud Rate", 4}, {"Parity", 2}}}, 1678, "04 02"},
          {"tEcrPrgSam650ProgramKey43", {{{"Number", 1}, {"Data", 5}}, {{"Number", 98}, {"Data", 187}}}, 1710, "05"},
          {"tEcrPrgSam650ProgramKey43", {}, 1807, "BB"}}},
        {&tEcrSam650V045::ClassRef,
         {{"tEcrPrgSam650ComOptPort243", {{{"Device Function", 11}, {"RetryTime", 30}}}, 1698, "11"},
          {"tEcrPrgSam650ComOptPort243", {}, 1706, "1E"},
          {"tEcrPrgSam650Misc43",
           {{{"Drawer Limit", 1234.56}, {"Schedule Active", false}, {"Train Password", 7}, {"Check Change", 0.29}}},
           1662,
           "40 E2 01 00 0F 27 00 00 07 00 00 00 1D 00 00 00"},
          {"tEcrPrgSam650NLU", {{{"Number", 3}, {"PLU Code", 4006381333931.0}}}, 18, "7F 9C 00 00 AB 0E D9 04"},
          {"tEcrPrgSam650TareWt", {{{"Number", 1}, {"Tare Weight", 9.999}}, {{"Number", 2}, {"Tare Weight", 0.25}}},
           642, "0F 27 00 00 FA 00 00 00"},
          {"tEcrPrgSam650TareWt", {}, 650, "00 00 00 00"},
          {"tEcrPrgSam650Macro", {{{"Number", 1}, {"Key Code 1", 5}, {"Key Code 2", 102}}}, 712, "05 66 00"},
          {"tEcrPrgSam650PLULookUp45", {{{"Number", 8}, {"PLU Code 8", 100000000.0}}}, 1808 + 7 * 64 + 56,
           "01 00 00 00 00 00 00 00"},
          {"tEcrPrgSam650AgeVerification45", {{{"Number", 5}, {"Age", 21}}}, 2324, "15"},
          {"tEcrPrgSam650DtTm45",
           {{{"Computer", 1}, {"Date", db::Value::DateTime(plat::EncodeDate(2001, 12, 31))},
             {"Time", db::Value::DateTime(plat::EncodeTime(14, 30, 0, 0))}}},
           2325,
           "DF 58 31 01 96 05 00 00"}}},
        {&tEcrSam650V045::ClassRef,
         {{"tEcrPrgSam650Misc43", {{{"Schedule Active", true}, {"Schedule", db::Value::DateTime(plat::EncodeTime(8, 5, 0, 0))}}},
           1666, "25 03 00 00"}}},
        {&tEcrSam650V027::ClassRef,
         {{"tEcrPrgSam650DtTm",
           {{{"Computer", 1}, {"Date", db::Value::DateTime(plat::EncodeDate(2001, 12, 31))},
             {"Time", db::Value::DateTime(plat::EncodeTime(14, 30, 0, 0))}}},
           2131,
           "DF 58 31 01 96 05 00 00"}}},
        {&tEcrSam650V020::ClassRef,
         {{"tEcrPrgSam650DtTm",
           {{{"Computer", 1}, {"Date", db::Value::DateTime(plat::EncodeDate(2001, 12, 31))},
             {"Time", db::Value::DateTime(plat::EncodeTime(14, 30, 0, 0))}}},
           1806,
           "DF 58 31 01 96 05 00 00"}}},
    };
    for (const Case &c : cases) {
        tEcr &m = machine(c.Rom());
        SCOPED_TRACE(m.RomName());
        tEcrPrg &composite = program(m, "tEcrPrgSam650DtTmMisc");
        markReceived(composite);
        // The machines serve more than one case, so all parts are emptied first; the bytes found
        // then come from this case's rows.
        for (tEcrPrg *part : chain(m, composite))
            fill(part->OpenPrgTable(), {});
        // An empty piece must not reach fill(), which would replace the rows stored for the same
        // part by the piece before it.
        for (const Piece &p : c.Pieces)
            if (!p.Rows.empty())
                fill(program(m, p.Part).OpenPrgTable(), p.Rows);
        const std::vector<Bytes> blocks = send(composite);
        ASSERT_EQ(blocks.size(), 1u);
        // The composite goes as a single record, and the word at the start says 1.
        EXPECT_EQ(Bytes(blocks[0].begin(), blocks[0].begin() + 2), hex("01 00"));
        for (const Piece &p : c.Pieces) {
            const Bytes want = hex(p.Bytes);
            // A mismatch is reported with part and offset, since one case checks several places of
            // the same block.
            EXPECT_EQ(Bytes(blocks[0].begin() + p.At, blocks[0].begin() + p.At + std::ptrdiff_t(want.size())), want)
                << p.Part << " at " << p.At;
        }
    }
}

// The date and time part's "Computer", which says whether the send carries
// the clock the table holds or the computer's, is a whole number the class
// reads itself: a fraction another program left there refuses the send,
// naming the value, rather than go as the number it rounds to.
TEST_P(Sam650Programs, AClockChoiceHeldAsAFractionRefusesTheSendNamingIt)
{
    tEcr &m = machine(tEcrSam650V045::ClassRef());
    tEcrPrg &composite = program(m, "tEcrPrgSam650DtTmMisc");
    // Everything else is made ready for a send, so the refusal can come from the clock choice
    // alone.
    receivedWithRowsMade(m, composite, 5);
    db::Table &clock = program(m, "tEcrPrgSam650DtTm45").OpenPrgTable();
    clock.First();
    // Puts the fraction into the column as a foreign program would have left it. An integer
    // setter, as the class's own code uses, could not store 0.5.
    HoldAsAnotherProgram(clock, "Computer", 0.5);
    try {
        send(composite);
        FAIL() << "sent";
    } catch (const EPrgConvertError &e) {
        EXPECT_EQ(e.Column, "Computer");
        // The text is checked with the value in it, because the reader of the message has to be
        // able to find the entry.
        EXPECT_NE(std::string(e.what()).find(": 0.5 has more decimals"), std::string::npos) << e.what();
    }
}

TEST_P(Sam650Programs, DateTimeMiscIsNotSentBeforeItWasReceived)
{
    tEcr &m = machine(tEcrSam650V045::ClassRef());
    tEcrPrg &composite = program(m, "tEcrPrgSam650DtTmMisc");
    try {
        // The composite's table has no row here, as markReceived was not called; that is what the
        // send has to notice.
        composite.PrgFlFromTbl(file("send"), true);
        FAIL() << "sent";
    } catch (const std::exception &e) {
        EXPECT_NE(std::string(e.what()).find("receive it before sending it"), std::string::npos) << e.what();
    }
    // A refused send must leave neither a pending transfer nor a file that could later be taken
    // for one.
    EXPECT_FALSE(composite.HasPendingSnt());
    EXPECT_FALSE(plat::FileExists(file("send")));
}

TEST_P(Sam650Programs, AProgram9OfTheWrongLengthLeavesEveryPartTableAsItWas)
{
    tEcr &m = machine(tEcrSam650V045::ClassRef());
    tEcrPrg &composite = program(m, "tEcrPrgSam650DtTmMisc");
    receivedWithRowsMade(m, composite, 3);
    // Sent while the composite still carries its mark; once the mark is cleared below, program 9
    // would refuse.
    std::vector<Bytes> blocks = send(composite);
    std::map<std::string, std::vector<Snapshot>> before;
    for (tEcrPrg *part : chain(m, composite)) {
        db::Table &t = part->OpenPrgTable();
        before[part->ClassName()] = snapshots(t);
        t.Close();
    }
    // With the mark removed, the check at the end can tell whether the failed receive wrote one.
    fill(composite.OpenPrgTable(), {});
    composite.OpenPrgTable().Close();
    // One byte less than the 2 + 2331 of a proper block; the register's framing adds 22, hence the
    // total received.
    blocks[0].pop_back();   // 2354 bytes received
    EXPECT_THROW(composite.PrgFlToTbl(received(blocks)), ERecMismatch);
    for (tEcrPrg *part : chain(m, composite)) {
        db::Table &t = part->OpenPrgTable();
        // The length has to be checked before the first part is written. The parts are filled one
        // after another, so a later check would leave some with new rows and others with old ones.
        EXPECT_EQ(snapshots(t), before[part->ClassName()]) << part->ClassName();
        t.Close();
    }
    db::Table &t = composite.OpenPrgTable();
    // A receive that failed must not count as one, or the next send would be allowed on its
    // strength.
    EXPECT_TRUE(t.IsEmpty());
    t.Close();
}

// Received values with rules: the schedule, the date and time, the key colours.
TEST_P(Sam650Programs, ReceivedPartsApplyTheirRules)
{
    tEcr &m = machine(tEcrSam650V045::ClassRef());
    tEcrPrg &composite = program(m, "tEcrPrgSam650DtTmMisc");
    // Builds a whole 4.5 record of zeros with a few pieces laid in. The offsets are those of the
    // record, so 2 is added for the word in front, and whatever a call does not name is received
    // as zero. The messages are cleared each time, so the checks see those of the latest receive.
    auto receiveWith = [&](std::initializer_list<std::pair<int, const char *>> Pieces) {
        Bytes block = hex("01 00");
        block.resize(2 + 2331);
        for (const auto &[at, text] : Pieces) {
            const Bytes b = hex(text);
            std::copy(b.begin(), b.end(), block.begin() + 2 + at);
        }
        dialogs_.clear();
        composite.PrgFlToTbl(received({block}));
    };
    // Row counts from 1 and is reached by stepping from the first row. The value is taken before
    // the table closes, since the field belongs to the table.
    auto field = [&](const char *Part, const char *Column, int Row = 1) {
        db::Table &t = program(m, Part).OpenPrgTable();
        for (int i = 1; i < Row; ++i)
            t.Next();
        const db::Value v = t.FieldByName(Column).AsValue();
        t.Close();
        return v;
    };
    // The time that takes the place of one that does not exist, in the schedule and in the clock
    // alike.
    const plat::TDateTime noon = plat::EncodeTime(12, 0, 0, 0);

    // Schedule 9999: none; 0: midnight, active; 2575: an invalid time.
    receiveWith({{1664, "0F 27 00 00"}, {2323, "CF 04 00 00 96 05 00 00"}});
    // The bytes 0F 27 are 9999. The date bytes CF 04 are 1231, read as the year 00, month 12 and
    // day 31, so a date without its leading zeros is still 31 December 2000.
    EXPECT_FALSE(field("tEcrPrgSam650Misc43", "Schedule Active").asBoolean());
    EXPECT_EQ(field("tEcrPrgSam650Misc43", "Schedule").asDateTime(), 0);
    EXPECT_EQ(field("tEcrPrgSam650DtTm45", "Date").asDateTime(), plat::EncodeDate(2000, 12, 31));
    EXPECT_EQ(field("tEcrPrgSam650DtTm45", "Time").asDateTime(), plat::EncodeTime(14, 30, 0, 0));
    EXPECT_TRUE(dialogs_.messages().empty());

    receiveWith({{1664, "00 00 00 00"}, {2323, "DF 58 31 01 00 00 00 00"}});
    // Zero is a real schedule, midnight, and is told from "none" by the active flag alone, since
    // both store the time 0. The date comes this time with all four digits of its year, as
    // 20011231.
    EXPECT_TRUE(field("tEcrPrgSam650Misc43", "Schedule Active").asBoolean());
    EXPECT_EQ(field("tEcrPrgSam650Misc43", "Schedule").asDateTime(), 0);
    EXPECT_EQ(field("tEcrPrgSam650DtTm45", "Date").asDateTime(), plat::EncodeDate(2001, 12, 31));

    receiveWith({{1664, "0F 0A 00 00"}, {2323, "FF 1F 0F 00 9C 09 00 00"}});
    // The schedule stays active even though its time was replaced. The date bytes FF 1F 0F 00 are
    // 991231: a two-digit year of 99 is 1999, not 2099. The clock's 9C 09 is 2460, which is no
    // time either.
    EXPECT_TRUE(field("tEcrPrgSam650Misc43", "Schedule Active").asBoolean());
    EXPECT_EQ(field("tEcrPrgSam650Misc43", "Schedule").asDateTime(), noon);
    EXPECT_EQ(field("tEcrPrgSam650DtTm45", "Date").asDateTime(), plat::EncodeDate(1999, 12, 31));
    EXPECT_EQ(field("tEcrPrgSam650DtTm45", "Time").asDateTime(), noon);
    // Two messages, one for the schedule and one for the clock: each bad value is reported on its
    // own.
    EXPECT_EQ(dialogs_.messages(), (std::vector<std::string>{"Got Invalid Time From Register.",
                                                            "Got Invalid Time From Register."}));

    // Month 13.
    receiveWith({{2323, "1D 0D 00 00"}});
    // The bytes 1D 0D are the number 3357, whose digits name no calendar day, so the date falls
    // back to 1 January 2000. The time is zero, a valid midnight, and adds no message.
    EXPECT_EQ(field("tEcrPrgSam650DtTm45", "Date").asDateTime(), plat::EncodeDate(2000, 1, 1));
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Got Invalid Date From Register."});

    // Keys 1 to 4: codes 5, 93, 102, 150.
    receiveWith({{1708, "05 5D 66 96"}});
    // The record carries key codes alone; the colour of a row is worked out from its code on
    // receipt, and these are the colours of the four codes in turn.
    const std::int64_t colours[] = {0xFF0000, 0x808080, 0xFFFFFF, 0x0000FF};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(field("tEcrPrgSam650ProgramKey43", "Color", k).asInteger(), colours[k - 1]) << k;
    EXPECT_EQ(field("tEcrPrgSam650ProgramKey43", "FontName").asString(), "Arial");
}

// "655 - 1.7": a 2374-byte block sent, 2396 received; the financial
// descriptors from record byte 572, the cashier ones from 1556; a number
// without a row goes as zeros. Before any receive one block is built.
TEST_P(Sam650Programs, DescriptorsOfTheFirmwaresLayout)
{
    tEcr &m = machine(tEcrSam655V017::ClassRef());
    tEcrPrg &composite = program(m, "tEcrPrgSam650Descriptors");
    // On this ROM the chain begins with the 655 logo class, which the fills below rely on.
    EXPECT_EQ(chain(m, composite).front()->ClassName(), "tEcrPrgSam655Logo");
    // One text is shorter than its 26 bytes and one fills them completely, to check both the zero
    // padding and a text with no room for a zero.
    fill(program(m, "tEcrPrgSam655Logo").OpenPrgTable(),
         {{{"Preamble Desc 1", "WELCOME"}, {"Endorse Desc 10", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}}});
    // Number 2 is left out on purpose of the check further down: its slot has to go as zeros, with
    // number 3 still in the third place.
    fill(program(m, "tEcrPrgSam650FnclDesc").OpenPrgTable(),
         {{{"Number", 1}, {"Descriptor", "+PLU"}}, {{"Number", 3}, {"Descriptor", "ADJ"}}});
    fill(program(m, "tEcrPrgSam650CshrDesc").OpenPrgTable(), {{{"Number", 68}, {"Descriptor", "LAST"}}});
    const std::vector<Bytes> blocks = send(composite);
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].size(), 2374u);
    // Takes record offsets and adds the 2 bytes in front of the record.
    auto at = [&](int RecordAt, std::size_t Len) {
        return Bytes(blocks[0].begin() + 2 + RecordAt, blocks[0].begin() + 2 + RecordAt + std::ptrdiff_t(Len));
    };
    EXPECT_EQ(at(0, 8), hex("57 45 4C 43 4F 4D 45 00"));
    // The 22 logo lines take 26 bytes each, so the last starts at 21 x 26 = 546 and ends at 572,
    // where the financial descriptors begin.
    EXPECT_EQ(at(21 * 26, 26), hex("41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A"));
    EXPECT_EQ(at(572, 5), hex("2B 50 4C 55 00"));
    // The second slot, 572 + 12: zeros for the number without a row. The third follows at 596.
    EXPECT_EQ(at(584, 12), Bytes(12, 0));
    EXPECT_EQ(at(596, 4), hex("41 44 4A 00"));
    // The cashier descriptors start behind 82 financial ones of 12 bytes, 572 + 984 = 1556, and
    // number 68 is the last. Its slot ends the record at 2372, which with the word in front gives
    // the 2374 bytes sent.
    EXPECT_EQ(at(1556 + 67 * 12, 5), hex("4C 41 53 54 00"));

    composite.PrgFlToTbl(received(blocks));
    std::vector<Bytes> back;
    ASSERT_EQ(fileBytes(file("recv")).size(), 4u + 4u + 2396u);
    db::Table &fncl = program(m, "tEcrPrgSam650FnclDesc").OpenPrgTable();
    // A receive makes a row for each slot, also for those sent as zeros, so the two rows stored
    // before the send become 82.
    EXPECT_EQ(fncl.RecordCount(), 82);
    fncl.Close();
    db::Table &cshr = program(m, "tEcrPrgSam650CshrDesc").OpenPrgTable();
    EXPECT_EQ(cshr.RecordCount(), 68);
    cshr.Close();
    db::Table &own = composite.OpenPrgTable();
    // The receive leaves its single row in the composite's own table, the row markReceived puts
    // there for other tests.
    EXPECT_EQ(own.RecordCount(), 1);
    own.Close();
}

// The 650R 1.7 firmware uses the layout of 650R 1.0 and 1.5 for the
// composite and its parts alike.
TEST_P(Sam650Programs, The650R17DescriptorsUseThe650RLayout)
{
    for (TClass rom : {tEcrSam650RV010::ClassRef(), tEcrSam650RV017::ClassRef()}) {
        tEcr &m = machine(rom);
        tEcrPrg &composite = program(m, "tEcrPrgSam650Descriptors");
        // The three numbers hang together: 82 descriptors of 12 bytes from 704 end at 1688, and 68
        // from there end at 2504. A composite and parts that disagreed on the layout would break
        // one of these sums.
        EXPECT_EQ(composite.GetPrgRecSize(), 2504);
        EXPECT_EQ(program(m, "tEcrPrgSam650FnclDesc").GetRecOffset(), 704);
        EXPECT_EQ(program(m, "tEcrPrgSam650CshrDesc").GetRecOffset(), 1688);
    }
}

// A machine stored with the program list of an earlier release comes back
// with the list its ROM class makes today; the programs it had keep their
// program set.
TEST_P(Sam650Programs, AMachineStoredWithAnOlderProgramListComesBackWithTodaysList)
{
    const char *const older[] = {"tEcrPrgSam650Clrk", "tEcrPrgSam650Grp020", "tEcrPrgSam650IRCBroadcast",
                                 "tEcrPrgSam650Plu",  "tEcrPrgSam650PluCO",  "tEcrPrgSam650PluSale",
                                 "tEcrPrgSam650Prnt045", "tEcrPrgSam650Stk", "tEcrPrgSam650Sys033",
                                 "tEcrPrgSam650Tax"};
    // The machine holds the register and its programs, so storing it takes the program list along.
    auto machine = std::make_unique<tMachine>();
    machine->MachineId = "M1";
    machine->SetEcr(static_cast<tEcr *>(CreateComponent(tEcrSam650V045::ClassRef(), nullptr)));
    tEcr &ecr = *machine->GetEcr();
    // Counts down because Delete moves the later programs up by one; going upwards would pass over
    // the one after each deletion. The list is numbered from 1.
    for (int i = ecr.PrgCount(); i >= 1; --i) {
        const std::string name = ecr.Prg(i)->ClassName();
        if (std::find(std::begin(older), std::end(older), name) == std::end(older))
            ecr.Prgs->Delete(i);
        else
            ecr.Prg(i)->SetProgramID("Shop1");
    }
    // Makes sure that each older name is still found in today's list; one that had gone would
    // leave fewer than ten and weaken the checks below.
    ASSERT_EQ(ecr.PrgCount(), 10);

    // The copy is made from the machine with the shortened list, and what comes back is compared
    // with the ROM's row.
    std::unique_ptr<tMachine> back(CloneAs(machine.get()));
    tEcr &read = *back->GetEcr();
    const TRomRow &row = *FindRomRow(tEcrSam650V045::ClassRef());
    ASSERT_EQ(read.PrgCount(), int(row.Prgs.size()));
    for (int i = 1; i <= read.PrgCount(); ++i) {
        const std::string name = read.Prg(i)->ClassName();
        // Order counts as well as content: the programs have to stand where the ROM's row has
        // them, not with the added ones at the end.
        EXPECT_EQ(name, row.Prgs[std::size_t(i - 1)]);
        const bool kept = std::find(std::begin(older), std::end(older), name) != std::end(older);
        EXPECT_EQ(read.Prg(i)->GetProgramID(), kept ? "Shop1" : "Default") << name;
    }
}

// The function-key catalogues: 58 keys before 3.3; from 3.3 the same with
// "Not Assigned", "Level 1" to "Level 5" and "Macro 01" to "Macro 10".
TEST(Sam650FunctionKeyCatalogues, HoldTheKeysOfEachFirmwareWithTheirPatterns)
{
    const auto keys = sam650::FunctionKeys(), keys33 = sam650::FunctionKeys33();
    EXPECT_EQ(keys.size(), 58u);
    // 74 is 58 plus the 16 keys added: number 0, five levels and ten macros.
    ASSERT_EQ(keys33.size(), 74u);
    std::set<int> numbers;
    for (std::size_t i = 0; i < keys33.size(); ++i) {
        numbers.insert(keys33[i].KeyNumber);
        if (i > 0) {
            // Strictly rising numbers, which also rules out duplicates. The set below could not
            // show one, since it keeps a repeated number once.
            EXPECT_LT(keys33[i - 1].KeyNumber, keys33[i].KeyNumber);
        }
    }
    // Key numbers without a component keep their rows and slots only.
    std::set<int> offered;
    // Starts from all 101 numbers, 0 to 100, and takes away 16 single ones and the 11 from 90 up,
    // which leaves the 74 expected.
    for (int n = 0; n <= 100; ++n)
        offered.insert(n);
    for (int n : {7, 23, 24, 32, 35, 36, 38, 61, 62, 66, 67, 80, 81, 82, 83, 88})
        offered.erase(n);
    for (int n = 90; n <= 100; ++n)
        offered.erase(n);
    EXPECT_EQ(numbers, offered);
    for (const sam650::TFunctionKeyRow &k : keys) {
        // The numbers that came with 3.3: 0, then 39 to 43 for the levels and 44 to 53 for the
        // macros. None of them may be in the earlier catalogue.
        const bool added = k.KeyNumber == 0 || (k.KeyNumber >= 39 && k.KeyNumber <= 53);
        EXPECT_FALSE(added) << k.Title;
        // Searched by number, as the added keys shift the positions: the same key stands at
        // different places in the two lists.
        const auto same = std::find_if(keys33.begin(), keys33.end(),
                                       [&](const auto &o) { return o.KeyNumber == k.KeyNumber; });
        ASSERT_NE(same, keys33.end());
        EXPECT_EQ(std::string(same->Title), k.Title);
        // A key in both catalogues must keep its title and pattern.
        EXPECT_EQ(same->Pattern, k.Pattern);
    }
    struct Key {
        int Number;
        const char *Title;
        int Pattern;
    };
    // Spot checks with fixed values. The comparison above shows only that the two catalogues
    // agree, and would not notice a change made to both.
    for (const Key &k : {Key{0, "Not Assigned", 0}, Key{1, "No Sale", 7}, Key{10, "Cash", 1}, Key{39, "Level 1", 26},
                         Key{44, "Macro 01", 0}, Key{53, "Macro 10", 0}, Key{73, "Subtotal", 26},
                         Key{89, "Validation Key", 28}}) {
        const auto it = std::find_if(keys33.begin(), keys33.end(), [&](const auto &o) { return o.KeyNumber == k.Number; });
        ASSERT_NE(it, keys33.end()) << k.Title;
        EXPECT_EQ(std::string(it->Title), k.Title);
        EXPECT_EQ(it->Pattern, k.Pattern);
    }
}

} // namespace

// Runs on the same family object as the generic suite, so the machines cover the same ROM list.
INSTANTIATE_TEST_SUITE_P(Sam650, Sam650Programs, ::testing::Values(&family()));
