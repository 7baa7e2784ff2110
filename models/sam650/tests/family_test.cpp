// The Sam650 family under the generic family suite: its class list, its
// register's framing of a received block, the example records of its
// programs sent and received, and the defaults of new tables.
#include <gtest/gtest.h>

#include "framework/block_file.h"
#include "framework/ecr.h"
#include "models/sam650/model.h"
#include "models/sam650/programs/composites.h"
#include "models/sam650/programs/function_keys.h"
#include "models/sam650/programs/programs.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace familytest;
using testsupport::hex;

// A received block as the register frames it: frame start and block header
// (the block number in it), then the data as a send block lays it out (the
// count word and the records), then DLE ETX and the check byte.
std::string receivedBlock(const Bytes &Data, int BlkNum)
{
    std::string block(tEcrPrgSam650::kHeadBytes - tEcrPrgSam650::kCountBytes, '\0');
    block[0] = '\x10';
    block[1] = '\x02';
    block[3] = char(BlkNum);
    block += testsupport::bytesText(Data);
    return block + std::string("\x10\x03\x00", tEcrPrgSam650::kTailBytes);
}

// A record of Size zero bytes with hex pieces placed at their offsets.
Bytes rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces)
{
    Bytes r(std::size_t(Size), 0);
    for (const auto &[pos, text] : Pieces) {
        const Bytes b = hex(text);
        std::copy(b.begin(), b.end(), r.begin() + pos);
    }
    return r;
}

Bytes cat(std::initializer_list<Bytes> Parts)
{
    Bytes out;
    for (const Bytes &b : Parts)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

std::vector<TSendCase> sendCases()
{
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
         {{{"Tender Validation", 2}, {"Price Level Mgr", true}, {"Embeded price CODE", 7}, {"Disp Add Price", true}}},
         {cat({hex("1E 00"), rec(30, {{23, "01 07"}})})}},
        {"tEcrPrgSam650Sys081",
         {{{"Disp Add Price", true}, {"PgmDescByCode", true}, {"EftDraft", 1}, {"MsrConnected", 1}}},
         {cat({hex("1E 00"), rec(30, {{25, "61 01"}})})}},
        {"tEcrPrgSam650Tax",
         {{{"Tax Num", 1}, {"Tax Type", 2}, {"Tax Rate", 8.25}, {"GST Tax 1", true}},
          {{"Tax Num", 2}, {"Tax Type", 1}, {"First Amount", 12.3456}, {"Non Repeat Break Count", 2},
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
        // hundredths truncated; a key without a row and slot 100 go as zeros;
        // the count word says 100.
        {"tEcrPrgSam650Fnct33",
         {{{"Number", 3}, {"Status1", 1}, {"Price", 12.34}},
          {{"Number", 4}, {"Status1", 0}, {"Price", 12.345}},
          {{"Number", 10}, {"Description", "CASH"}, {"Price", 1.239}},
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
    c.Rows[0] = {{"Number", 1}, {"Description", ""}, {"FL 1 Key 1", db::Value()}};
    c.Rows[2] = {{"Number", 3}, {"Price", 12.345}, {"Status1", 0}};
    c.Rows[3] = {{"Number", 4}, {"Price", 123.45}, {"Status1", 1}};
    c.Rows[9] = {{"Number", 10}, {"Description", "CASH"}, {"Price", 123.45}};
    c.Rows[99] = {{"Number", 100}, {"Description", "Z"},  {"Price", 0.05},       {"Status1", 3},
                  {"FL 1 Key 1", 93}, {"FL 1 Key 2", 0}, {"FL 2 Key 8", 181}};
    return c;
}

std::vector<TReceiveCase> receiveCases()
{
    const Bytes plu = rec(57, {{0, "7F 9C 00 00 AB 0E D9 04"}, {8, "53 4F 55 50"}, {24, "FF"}, {28, "57"},
                               {37, "C7 00 00 00"}, {53, "01 00 00 00"}});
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

const TFamily &family()
{
    static const TFamily f = [] {
        TFamily f;
        f.List = &Sam650ClassList();
        f.Register = RegisterSam650Classes;
        f.ReceivedBlock = receivedBlock;
        f.Sends = sendCases();
        f.Receives = receiveCases();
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
        // One block holds every key: a send has no third block to damage.
        f.ExpectedFailures = {{"FailedReceive", "tEcrPrgSam650Fnct"}, {"FailedReceive", "tEcrPrgSam650Fnct33"}};
        // A received PLU is stamped added and modified now.
        f.RoundTrips = {{"tEcrPrgSam650Plu", 0, {}, {}, {"DtAdded", "DtDeleted", "DtModified"}}};
        // A rate keeps no amounts, counts or breaks, a table no rate; a
        // type other than 0 to 2 goes out as 0.
        for (const char *cls : {"tEcrPrgSam650Tax", "tEcrPrgSam650Tax058", "tEcrPrgSam650RTax"})
            f.RoundTrips.push_back({cls, 0,
                                    [](TRowMaker &M, int) {
                                        const std::int64_t type = M.in(0, 3);
                                        Row r{{"Tax Type", type}};
                                        if (type == 1) {
                                            r.push_back({"Tax Rate", 0});
                                            return r;
                                        }
                                        for (const char *c : {"First Amount", "Non Taxable Amount",
                                                              "Non Repeat Break Total", "Repeat Break Total",
                                                              "Non Repeat Break Count", "Repeat Break Count"})
                                            r.push_back({c, 0});
                                        for (int n = 1; n <= 60; ++n)
                                            r.push_back({"Break " + std::to_string(n), 0});
                                        return r;
                                    },
                                    [](Snapshot &S) {
                                        if (S["Tax Type"] == "3")
                                            S["Tax Type"] = "0";
                                    },
                                    {}});
        // "Tender Validation" travels as one bit, set for 1 only.
        for (const char *cls : {"tEcrPrgSam650Sys", "tEcrPrgSam650Sys020", "tEcrPrgSam650Sys027",
                                "tEcrPrgSam650Sys033", "tEcrPrgSam650Sys070", "tEcrPrgSam650Sys081"})
            f.RoundTrips.push_back(
                {cls, 0, [](TRowMaker &M, int) { return Row{{"Tender Validation", M.in(0, 2)}}; },
                 [](Snapshot &S) {
                     if (S["Tender Validation"] == "2")
                         S["Tender Validation"] = "0";
                 },
                 {}});
        // The 100 keys: a "%" key without "Is Amount" keeps a rate of three
        // decimals; slot 100 comes back as zeros; the look-ups travel in row 100.
        for (const char *cls : {"tEcrPrgSam650Fnct", "tEcrPrgSam650Fnct33"})
            f.RoundTrips.push_back(
                {cls, 100,
                 [](TRowMaker &M, int Number) {
                     const std::int64_t status = M.in(0, 255);
                     const bool rate = Number >= 2 && Number <= 6 && (status & 1) == 0;
                     Row r{{"Status1", status}, {"Price", M.money(0xFFFFFFFF, rate ? 3 : 2)}};
                     if (Number == 100)
                         for (const char *list : {"FL 1 Key ", "FL 2 Key "})
                             for (int k = 1; k <= 8; ++k)
                                 r.push_back({list + std::to_string(k), M.in(0, 255)});
                     return r;
                 },
                 [](Snapshot &S) {
                     if (S["Number"] != "100")
                         return;
                     S["Description"] = "";
                     S["Price"] = db::Value(0.0).asString();
                     for (int n = 1; n <= 5; ++n)
                         S["Status" + std::to_string(n)] = "0";
                 },
                 {}});
        return f;
    }();
    return f;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Sam650, FamilySuite, ::testing::Values(&family()));
