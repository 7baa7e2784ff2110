// The Sam650 family under the generic family suite: its class list, its
// register's framing of a received block, the example records of its
// programs sent and received, and the defaults of new tables.
#include <gtest/gtest.h>

#include "models/sam650/model.h"
#include "models/sam650/programs/programs.h"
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
    };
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
        {"tEcrPrgSam650Stk",
         cat({hex("01 00"), rec(12, {{0, "7F 9C 00 00 AB 0E D9 04"}, {8, "06 FF FF FF"}})}),
         1,
         8,
         {{{"Number", 1}, {"Code", 4006381333931.0}, {"Total", -2.5}}}},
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
        };
        // A received PLU is stamped added and modified now.
        f.RoundTrips = {{"tEcrPrgSam650Plu", 0, {}, {}, {"DtAdded", "DtDeleted", "DtModified"}}};
        return f;
    }();
    return f;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Sam650, FamilySuite, ::testing::Values(&family()));
