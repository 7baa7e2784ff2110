/*
 * Checks the PLU, mix-and-match, keyboard and option programs in both directions by giving a
 * shared suite exact bytes and rows. Table rows are paired with the blocks they must become, and
 * received bytes with the rows they must store. AddPluCases moves both sets into the family, then
 * adds the expected fresh tables and the makers of random rows for the round trips. The byte
 * strings hold for a register of two price levels and six counter digits. Other sizes would change
 * the record lengths, and with them the expected blocks and the row numbers of a second block.
 */
#include "models/sam1000/tests/plu_cases.h"

#include "models/sam1000/programs/plu_programs.h"
#include "models/sam1000/tests/sam1000_blocks.h"

namespace sam1000test {

using namespace familytest;
using testsupport::hex;

namespace {

// Gives the table a row for each of the 845 keys, because a keyboard with a key missing is not
// sent. Codes names only the keys under test; the others get code 0, which keyboardBlocks expects
// as 00 01.
std::vector<Row> keyboardRows(const std::map<int, int> &Codes)
{
    std::vector<Row> rows;
    for (int n = 1; n <= 845; ++n) {
        const auto it = Codes.find(n);
        rows.push_back({{"Number", n}, {"Key Code", it == Codes.end() ? 0 : it->second}});
    }
    return rows;
}

// The two keyboard blocks of keys 1 to 845 whose register values are
// Values (all others 00 01).
std::vector<Bytes> keyboardBlocks(const std::map<int, const char *> &Values)
{
    // A key takes two bytes, high byte first, holding its code plus one: code 0 is 00 01, 511 is
    // 02 00, 767 is 03 00 and -1 is 00 00. The loop runs in key order, since a key is known only
    // by its position.
    Bytes keys;
    for (int n = 1; n <= 845; ++n) {
        const auto it = Values.find(n);
        const Bytes value = hex(it == Values.end() ? "00 01" : it->second);
        keys.insert(keys.end(), value.begin(), value.end());
    }
    // A record is one level of 169 keys, 338 bytes. The first block takes three levels, which is
    // 1014 bytes or keys 1 to 507, and the second takes the last two, keys 508 to 845.
    const std::size_t split = 3 * 338;
    // The headers number the records from zero, 0 to 2 in the first block and 3 to 4 in the
    // second.
    return {cat({hex("01 00 10 00 00 02 00"), Bytes(keys.begin(), keys.begin() + split)}),
            cat({hex("02 00 10 03 00 04 00"), Bytes(keys.begin() + split, keys.end())})};
}

// A case names a program, the rows put in its table and the exact blocks its send must produce.
// The rows set only the columns under test, so the zero bytes expected elsewhere show that columns
// left out add nothing.
std::vector<TSendCase> sends()
{
    // Forty groups are more than one block takes, so this case covers a send split in two, groups
    // 1 to 31 and groups 32 to 40.
    std::vector<Row> groups324;
    for (int n = 1; n <= 40; ++n)
        groups324.push_back({{"Number", n}});
    // Only the first group carries values, which keeps the other 39 records zero. Its three flags
    // share byte 19 and together make 54 in hexadecimal.
    groups324[0].insert(groups324[0].end(), {{"MandMLink", 12}, {"Grill", true}, {"Red Receipt", true},
                                             {"Print KP", true}, {"Lnkd PLU", 12345.0}});
    // Record numbers run on across blocks, so the second header names records 31 (1F) to 39 (27).
    Bytes groups324Block2 = hex("02 00 41 1F 00 27 00");
    // resize fills the added bytes with zero, which gives the nine blank 41-byte records of groups
    // 32 to 40.
    groups324Block2.resize(groups324Block2.size() + 9 * 41);
    // A block opens with seven bytes: its number from 1, the program's code, then its first and
    // last record from 0, two-byte numbers low byte first. Prices are packed two decimal digits to
    // a byte, so 12.34 is 00 00 12 34. A stock count ends in a sign half-byte, C for plus and D
    // for minus, so -12.34 is 00 01 23 4D. Prices of 0.29 and 1.15 fall just short of 29 and 115
    // when a double is multiplied by 100, so a conversion that cuts instead of rounding fails.
    // Price3 has no bytes in a two-level record.
    return {
        // Two price levels: 43-byte records; a price goes in hundredths.
        {"tEcrPrgSam1000Plu",
         {{{"Number", 1}, {"Code", 1234.0}, {"Descriptor", "COFFEE"}, {"Lnk Grp1", 5}, {"Lnk Stat Grp", 12},
           {"Inactive", true}, {"Override", true}, {"Price1", 12.34}, {"Price Lvl1", 1}, {"Price2", 19.99},
           {"Price Lvl2", 2}, {"Price3", 5.0}, {"Price Lvl3", 3}},
          {{"Number", 2}, {"Code", 99999999999999.0}, {"Count", 65535}, {"Price1", 0.29}, {"Price2", 1.15}}},
         {cat({hex("01 00 43 00 00 01 00"),
               rec(43, {{0, "00 00 00 00 00 12 34"}, {7, "43 4F 46 46 45 45"}, {23, "05 00 12"}, {32, "50"},
                        {33, "00 00 12 34 01 00 00 19 99 02"}}),
               rec(43, {{0, "99 99 99 99 99 99 99"}, {28, "FF FF"}, {33, "00 00 00 29 00 00 00 01 15"}})})}},
        {"tEcrPrgSam1000NonPLU",
         {{{"Number", 1}, {"Descriptor", "PLU#02~"}, {"Length F1", 2}, {"Length F2", 12}, {"Content F2", 2},
           {"Price Chk", true}, {"Tab F2", 5}}},
         {cat({hex("01 00 1E 00 00 00 00 02 12 44 05")})}},
        {"tEcrPrgSam1000PluStatusGrp",
         {{{"Number", 1}, {"Descriptor", "HOT"}, {"Tax Rate1", true}, {"Stock", true}, {"Print KP", true},
           {"Lnkd PLU", 12345.0}, {"Age Verf", 7}}},
         {cat({hex("01 00 41 00 00 00 00"),
               rec(38, {{0, "48 4F 54"}, {12, "40 00 01 00 00 00 00 04"}, {29, "00 00 00 00 01 23 45"}})})}},
        {"tEcrPrgSam1000PluStatusGrp047",
         {{{"Number", 1}, {"Age Verf", 21}, {"PMix Grp2", 1234}}},
         {cat({hex("01 00 41 00 00 00 00"), rec(39, {{27, "12 34"}, {38, "21"}})})}},
        // 31 groups to a block.
        {"tEcrPrgSam1000PluStatusGrp324", groups324,
         {cat({hex("01 00 41 00 00 1E 00"), rec(41, {{19, "54"}, {29, "00 00 00 00 01 23 45"}, {39, "00 12"}}),
               Bytes(30 * 41, 0)}),
          groups324Block2}},
        // Counts of six digits in hundredths: 11-byte records.
        {"tEcrPrgSam1000PluStock",
         {{{"Number", 1}, {"Code", 1234.0}, {"Count", 12.34}},
          {{"Number", 2}, {"Code", 5.0}, {"Count", -12.34}},
          {{"Number", 3}, {"Count", 0.12}},
          {{"Number", 4}, {"Count", 0.38}},
          {{"Number", 5}, {"Count", 12.35}}},
         {cat({hex("01 00 51 00 00 04 00"), rec(11, {{0, "00 00 00 00 00 12 34 00 01 23 4C"}}),
               rec(11, {{0, "00 00 00 00 00 00 05 00 01 23 4D"}}), rec(11, {{7, "00 00 01 2C"}}),
               rec(11, {{7, "00 00 03 8C"}}), rec(11, {{7, "00 01 23 5C"}})})}},
        {"tEcrPrgSam1000PluStkMinimum",
         {{{"Number", 1}, {"Code", 77.0}, {"Count", 2.5}}},
         {cat({hex("01 00 44 00 00 00 00"), rec(11, {{6, "77 00 00 25 0C"}})})}},
        {"tEcrPrgSam1000MandM",
         {{{"Number", 1}, {"Descriptor", "BUY 2~"}, {"TripLevel", 25}, {"Price", 123.45}},
          {{"Number", 2}, {"Price", 0.12}},
          {{"Number", 3}, {"Price", 0.38}}},
         {cat({hex("01 00 46 00 00 02 00"), rec(17, {{0, "42 55 59 20 32 FD"}, {12, "25 00 01 23 45"}}),
               rec(17, {{13, "00 00 00 12"}}), rec(17, {{13, "00 00 00 38"}})})}},
        // NLU keys to a PLU and a WLU, and a key the register holds as 0.
        {"tEcrPrgSam1000Keyboard", keyboardRows({{1, 511}, {2, 767}, {845, -1}}),
         keyboardBlocks({{1, "02 00"}, {2, "03 00"}, {845, "00 00"}})},
        // Bit 3 of byte 3 is no flag.
        {"tEcrPrgSam1000PrintOption324",
         {{{"Slip Printer", true}, {"Date Format", 1}, {"Guest Chk", 1}, {"Home Sym", "$"}, {"TipOnReceipt", true},
           {"LanTranReceipt", 3}}},
         {cat({hex("01 00 0B 00 00 00 00"), rec(55, {{3, "52"}, {6, "24 00 00"}, {26, "02 03"}})})}},
        {"tEcrPrgSam1000ReportOption324",
         {{{"Reset Item", true}, {"Reset Inv", false}, {"DisplayZRpts", true}}},
         {cat({hex("01 00 0D 00 00 00 00"), rec(34, {{1, "40"}, {4, "20"}})})}},
        {"tEcrPrgSam1000RptPrintOption324",
         {{{"IndivPlus", true}, {"AutoCutString", true}, {"Min Stock", true}}},
         {cat({hex("01 00 0C 00 00 00 00"), rec(32, {{2, "4C"}})})}},
        {"tEcrPrgSam1000RptPrintOption345",
         {{{"IndivPlus", true}, {"PrintInOut", true}}},
         {cat({hex("01 00 0C 00 00 00 00"), rec(32, {{2, "0A"}})})}},
        {"tEcrPrgSam1000TaxOption324",
         {{{"Rounding", 3}, {"Vat", true}, {"Exempt Qty", 12}, {"Print On Vat", true}}},
         {cat({hex("01 00 04 00 00 00 00"), rec(33, {{0, "70 00 12 01"}})})}},
        {"tEcrPrgSam1000SModeOption324",
         {{{"Dec Position", 3}, {"RefreshRate", true}, {"Store Num", 123456}, {"Z Password2", 4321}}},
         {cat({hex("01 00 0F 00 00 00 00"), rec(60, {{0, "62 12 34 56"}, {18, "43 21"}})})}},
    };
}

// A case gives the content of one block, the number of that block and the rows the table must then
// hold. The block's number decides the row numbers: with 31 groups to a block the first record of
// block 2 is group 32, and with 118 stock records to a block it is row 119.
std::vector<TReceiveCase> receives()
{
    // Eleven four-byte records, zero but for byte 2 of the last. Content F2 sits in bits 5 and 6
    // of that byte, so 60 gives 3, and the clear bit 2 gives a false Price Chk.
    Bytes nonPlu;
    for (int k = 0; k < 11; ++k) {
        const Bytes r = rec(4, {{2, k == 10 ? "60" : "00"}});
        nonPlu.insert(nonPlu.end(), r.begin(), r.end());
    }
    // The same byte can mean different things to two firmware programs: 0A sets only IndivPlus in
    // the 324 report print options, while 345 also reads PrintInOut from bit 1. A price level
    // beyond the register's two is stored as null and not as 0, as Price3 shows. A received FD
    // becomes ~ in a descriptor. The 38-byte status group ends with Donut and leaves Age Verf at
    // 0, because only the longer records have a byte for it.
    return {
        {"tEcrPrgSam1000Plu",
         sent(rec(43, {{0, "00 00 00 00 00 12 34"}, {32, "70"}, {33, "00 00 12 34 01 00 00 00 05 02"}})), 1, 0,
         {{{"Number", 1}, {"Code", 1234.0}, {"Inactive", true}, {"Preset", true}, {"Override", true},
           {"Price1", 12.34}, {"Price Lvl1", 1}, {"Price2", 0.05}, {"Price Lvl2", 2}, {"Price3", db::Value()},
           {"Price Lvl3", db::Value()}}}},
        // Labels follow the record's place, whatever the table held.
        {"tEcrPrgSam1000NonPLU", sent(nonPlu), 1, 0,
         {{{"Number", 1}, {"Descriptor", "PLU#02~"}},
          {}, {}, {}, {}, {}, {}, {}, {}, {},
          {{"Number", 11}, {"Descriptor", "PLU#29~"}, {"Content F2", 3}, {"Price Chk", false}}}},
        {"tEcrPrgSam1000PluStatusGrp", sent(rec(38, {{29, "00 00 00 00 01 23 45"}, {37, "09"}})), 2, 0,
         {{{"Number", 39}, {"Lnkd PLU", 12345.0}, {"Donut", 9}, {"Age Verf", 0}}}},
        {"tEcrPrgSam1000PluStatusGrp324",
         sent(rec(41, {{19, "7F"}, {29, "00 00 00 00 00 12 34"}, {38, "18 00 05"}})), 2, 0,
         {{{"Number", 32}, {"Grill", true}, {"Red Receipt", true}, {"Print KP", true}, {"Lnkd PLU", 1234.0},
           {"Age Verf", 18}, {"MandMLink", 5}}}},
        {"tEcrPrgSam1000PluStock", sent(rec(11, {{0, "00 00 00 00 00 12 34 00 01 23 4D"}})), 2, 0,
         {{{"Number", 119}, {"Code", 1234.0}, {"Count", -12.34}}}},
        {"tEcrPrgSam1000MandM", sent(rec(17, {{0, "FD 41"}, {12, "25 00 01 23 45"}})), 1, 0,
         {{{"Number", 1}, {"Descriptor", "~A"}, {"TripLevel", 25}, {"Price", 123.45}}}},
        {"tEcrPrgSam1000PrintOption324", sent(rec(55, {{3, "5A"}, {6, "41 42 43"}, {26, "02 07"}})), 1, 0,
         {{{"Slip Printer", true}, {"Date Format", 1}, {"Guest Chk", 1}, {"Auto", false}, {"TipOnReceipt", true},
           {"LanTranReceipt", 7}}}},
        {"tEcrPrgSam1000RptPrintOption324", sent(rec(32, {{2, "0A"}})), 1, 0,
         {{{"IndivPlus", true}, {"AutoCutString", false}}}},
        {"tEcrPrgSam1000RptPrintOption345", sent(rec(32, {{2, "0A"}})), 1, 0,
         {{{"IndivPlus", true}, {"PrintInOut", true}}}},
        {"tEcrPrgSam1000TaxOption324", sent(rec(33, {{0, "50"}, {3, "01"}})), 1, 0,
         {{{"Rounding", 2}, {"Vat", true}, {"Taxable RJ", false}, {"Print On Vat", true}}}},
        {"tEcrPrgSam1000SModeOption324", sent(rec(60, {{0, "62 12 34 56"}, {18, "43 21"}})), 1, 0,
         {{{"Dec Position", 3}, {"RefreshRate", true}, {"Store Num", 123456}, {"Z Password2", 4321}}}},
        {"tEcrPrgSam1000ReportOption324", sent(rec(34, {{1, "20"}, {4, "20"}})), 1, 0,
         {{{"Reset Item", false}, {"Reset Inv", true}, {"DisplayZRpts", true}}}},
    };
}

} // namespace

// Appends to the lists of F and replaces nothing, so it can be called on a family that already
// holds other cases.
void AddPluCases(TFamily &F)
{
    // The vector returned by sends() lives until the loop ends, so its cases can be moved out
    // instead of copied with their rows and bytes.
    for (TSendCase &c : sends())
        F.Sends.push_back(std::move(c));
    for (TReceiveCase &c : receives())
        F.Receives.push_back(std::move(c));
    // These are tables as first created, with their number of rows and some values of one row. The
    // non-PLU table starts with 11 labelled rows and the keyboard with all 845 keys, while the
    // sale table starts empty. A PLU's price starts as null, where a mix-and-match price starts as
    // 0.
    F.Defaults.insert(
        F.Defaults.end(),
        {{"tEcrPrgSam1000Plu", 1, {{"Number", 1}, {"Code", 0.0}, {"Descriptor", ""}, {"Price1", db::Value()}}},
         {"tEcrPrgSam1000PluCO", 1, {{"Number", 1}, {"Code", 0.0}}},
         {"tEcrPrgSam1000PluSale", 0, {}},
         {"tEcrPrgSam1000NonPLU", 11, {{"Number", 1}, {"Descriptor", "PLU#02~"}, {"Length F1", db::Value()}}},
         {"tEcrPrgSam1000PluStatusGrp", 1, {{"Number", 1}, {"Descriptor", ""}, {"Stock", false}, {"Age Verf", 0}}},
         {"tEcrPrgSam1000PluStatusGrp324", 1, {{"Number", 1}, {"MandMLink", 0}}},
         {"tEcrPrgSam1000PluStock", 1, {{"Number", 1}, {"Code", 0.0}, {"Count", 0.0}}},
         {"tEcrPrgSam1000MandM", 1, {{"Number", 1}, {"Descriptor", ""}, {"TripLevel", 0}, {"Price", 0.0}}},
         {"tEcrPrgSam1000Keyboard", 845,
          {{"Number", 1}, {"Key Code", 0}, {"FontName", "Arial"}, {"FontSize", 8}, {"FontColor", 0},
           {"Color", 12632256}, {"Title", db::Value()}, {"FontBold", false}}},
         {"tEcrPrgSam1000PrintOption324", 1, {{"TipOnReceipt", false}, {"LanTranReceipt", 0}}},
         {"tEcrPrgSam1000SModeOption324", 1, {{"RefreshRate", false}, {"Store Num", 0}}}});
    // Prices in whole hundredths, as many as the register's levels; the
    // dates are those of the receipt.
    F.RoundTrips.push_back({"tEcrPrgSam1000Plu", 0,
                            [](TRowMaker &M, int) {
                                Row r;
                                // Only the register's own levels are filled. A third price has no
                                // place in the 43-byte record and would not come back.
                                for (int level = 1; level <= TSam1000Sizes().PriceLvls; ++level) {
                                    r.push_back({"Price" + std::to_string(level), M.money(99999999)});
                                    // The level takes one byte of two decimal digits, hence 0 to
                                    // 99.
                                    r.push_back({"Price Lvl" + std::to_string(level), M.in(0, 99)});
                                }
                                return r;
                            },
                            {},
                            {"DtModified", "DtAdded", "DtDeleted"}});
    // A non-PLU row is labelled by its place in its block.
    F.RoundTrips.push_back({"tEcrPrgSam1000NonPLU", 0,
                            [](TRowMaker &, int Number) {
                                // The label depends on the place alone, so it must be derived the
                                // way a receive writes it. Row 12 is the first place of the second
                                // block: (12 - 1) % 11 + 1 = 1.
                                return Row{{"Descriptor", tEcrPrgSam1000NonPLU::Label((Number - 1) % 11 + 1)}};
                            },
                            {}, {}});
    // The 38-byte record holds no age verification.
    F.RoundTrips.push_back({"tEcrPrgSam1000PluStatusGrp", 0, [](TRowMaker &, int) { return Row{{"Age Verf", 0}}; },
                            {}, {}});
    // Signed counts in hundredths of the register's digits.
    for (const char *stock : {"tEcrPrgSam1000PluStock", "tEcrPrgSam1000PluStkMinimum"})
        F.RoundTrips.push_back({stock, 0,
                                [](TRowMaker &M, int) {
                                    // With six counter digits the count takes four bytes, seven
                                    // digits and a sign, so 9999999 hundredths is the greatest on
                                    // either side of zero.
                                    const double count = M.money(9999999);
                                    return Row{{"Count", M.flag() ? -count : count}};
                                },
                                {},
                                {}});
    // Every key position, each with a code the register holds.
    F.RoundTrips.push_back({"tEcrPrgSam1000Keyboard", 845,
                            [](TRowMaker &M, int Number) {
                                // One of four kinds is picked: -1, which the register holds as 0,
                                // the two NLU codes 511 and 767, or a plain code. The plain code
                                // is drawn for every row, even when the next draw picks another
                                // kind, so each row makes the same calls on M.
                                const std::int64_t kinds[] = {-1, 511, 767, M.in(0, 252)};
                                return Row{{"Number", Number}, {"Key Code", kinds[M.in(0, 3)]}};
                            },
                            {},
                            {}});
    // A keyboard is 845 rows in five levels; its failed receive is tested on its own.
    F.ExpectedFailures.push_back({"FailedReceive", "tEcrPrgSam1000Keyboard"});
}

} // namespace sam1000test
