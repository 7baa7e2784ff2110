// The SAM6500 family under the generic family suite: its class list, its
// register's framing of a received block, the example records of its
// programs sent and received, and the defaults of new tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "models/sam6500/forms/registration.h"
#include "models/sam6500/model.h"
#include "platform/core/datetime.h"
#include "models/sam6500/tests/framing.h"
#include "models/sam6500/tests/sam6500_bytes.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace familytest;
using namespace sam6500test;
using testsupport::hex;

// A print-options row with every flag set to On, then the values of Rest.
Row printFlags(bool On, Row Rest)
{
    // The row keeps its columns in the order they are added, as name and value pairs, so the
    // overrides below have to search it by name.
    Row r;
    for (const char *flag :
         {"TaxReceipt", "SubtotalReceipt", "TaxLastItems", "VATTAX", "TaxableTotal", "TaxLogo", "ItemizeTaxAmt",
          "Abbreviated", "AbbreviatedReport", "LaborCost", "ZeroSkipFinancial", "AudactionTotal", "ClerkwFinancial",
          "PLUwFinancial", "GroupwFinancial", "AveItempCust", "AveAmtpCust", "AveAmtpItem", "PositiveJournal",
          "DateReceipt", "TimeReceipt", "SubtotalKey", "PrtDetail", "TransNumReceipt", "TenderFinal", "TenderCheck",
          "DateFormat", "PrtSalesPercent", "PrtCashMediaTotals", "CashAudactionTotals", "MultValid", "MultReceipt",
          "StubBuffReceipts", "Logo", "Postamble", "Preamble", "ZeroTotals", "PLUCode", "TimeWorked", "TimeFormat",
          "SecretCode", "LinkedGroups", "PromoWaste", "ItemUsage", "Modifier", "SizeDescriptor", "TotalItemsReceipt",
          "TotalItemsDetail", "ClerkLogOn", "TimeInOut", "TaxExempt", "KitchOrderNum", "OrderNum", "AddCheck",
          "ConsecNumber", "CutReceipt", "GroupKPKV", "CombineKPKV", "DriveThru", "TotalSplit"})
        r.push_back({flag, On});
    // A column already among the flags is changed in place, and any other is appended:
    // "CutReceipt" replaces its flag, while "LineFeedCount" becomes a new entry. No column ends up
    // in the row twice, and if Rest names one twice, the later value stays.
    for (auto &[column, value] : Rest) {
        const auto it = std::find_if(r.begin(), r.end(), [&](const auto &c) { return c.first == column; });
        if (it != r.end())
            it->second = value;
        else
            r.push_back({column, value});
    }
    return r;
}

// Each case gives a program class, the rows its table holds and the blocks the send must produce.
// A block is seven header bytes and then the records: byte 0 is the block number, byte 2 the
// program's code, bytes 3 and 4 the first record and bytes 5 and 6 the last, counted from 0 with
// the low byte first. Two groups therefore go out under 01 00 01 00 00 01 00. rec takes the
// record's size and the bytes expected at given offsets.
std::vector<TSendCase> sendCases()
{
    // Numbers travel in two encodings, and the cases pin which one a field uses. BCD shows the
    // decimal digits: a rate of 8.25 is 00 82 50 and a price of 1.02 is 00 00 01 02. Binary
    // numbers go low byte first: 12.34 is 1234 hundredths, hex 04D2, sent as D2 04 00 00; 70000 is
    // hex 11170, sent as 70 11 01 00; a guest check's tax of 8.25 is 825, hex 0339, sent as 39 03.
    // Negative ones are two's complement, so -2 is FE FF and -0.01 is FF FF FF FF.
    return {
        // Flags NONAddToGrpTtl and KP give 03, KV alone 04; devices are BCD, KVNum a plain byte.
        {"tEcrPrgSamGroup",
         {{{"Number", 1}, {"Descriptor", "GROCERY"}, {"NONAddToGrpTtl", true}, {"KP", true}, {"KPDevice1", 12},
           {"KVDevice7", 99}, {"KVNum", 200}},
          {{"Number", 2}, {"KV", true}}},
         {cat({hex("01 00 01 00 00 01 00"),
               rec(28, {{0, "47 52 4F 43 45 52 59"}, {12, "03 12"}, {26, "99 C8"}}), rec(28, {{12, "04"}})})}},
        {"tEcrPrgSamGroup237",
         {{{"Number", 1}, {"AgeVerif", 21}, {"KPDevice1", 12}, {"KVNum", 255}}},
         {cat({hex("01 00 01 00 00 00 00"), rec(29, {{13, "21 12"}, {28, "FF"}})})}},
        // A four-digit code fills the last two of its five bytes.
        {"tEcrPrgSamCashier",
         {{{"Number", 1}, {"Secret Code", 1234}, {"Description", "ANN"}, {"Labor Group", 3}, {"Drawer Num", 2},
           {"Disabled", true}, {"Link Group07", 15}}},
         {cat({hex("01 00 22 00 00 00 00"),
               rec(40, {{0, "00 00 00 12 34"}, {5, "41 4E 4E"}, {17, "03 02 01"}, {26, "15"}})})}},
        // "NET SALE" and 67 empty messages: an 823-byte block, last message 67.
        {"tEcrPrgSamCshrMsgs",
         {{{"NET SALE", "NET SALE"}}},
         {cat({hex("01 00 0D 00 00 43 00"), rec(816, {{0, "4E 45 54 20 53 41 4C 45"}})})}},
        // A tilde goes out as FD.
        {"tEcrPrgSamRegMsgs",
         {{{"Printed Time", "A~B"}, {"Abbreviated", "ABCDEFGHIJKLMN"}}},
         {cat({hex("01 00 0A 00 00 5F 00"),
               rec(1152, {{0, "41 FD 42"}, {1140, "41 42 43 44 45 46 47 48 49 4A 4B 4C"}})})}},
        // Labor group 30 starts at 355; a logo line is cut to its 24 bytes.
        {"tEcrPrgSamLaborGroup",
         {{{"Labor Group 01", "KITCHEN"}, {"Labor Group 30", "BAR"}}},
         {cat({hex("01 00 12 00 00 1D 00"), rec(360, {{0, "4B 49 54 43 48 45 4E"}, {348, "42 41 52"}})})}},
        {"tEcrPrgSamLogoMsg237",
         {{{"Logo Msg 8", "123456789012345678901234567890"}}},
         {cat({hex("01 00 0E 00 00 07 00"),
               rec(192, {{168, "31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36 37 38 39 30 31 32 33 34"}})})}},
        // 14 digits fill the code's 7 bytes; a price goes out in cents (1.00 as 01 00).
        {"tEcrPrgSamPLU",
         {{{"PLU_Code", 12345678901234.0}, {"Index", 0}, {"Link_PLU_Code", 1}, {"Descriptor", "AB~"},
           {"Price", 1.00}, {"Link_Group_1", 12}, {"Taxable by Rate1", true}, {"Condiment Item", true},
           {"Negative Item", true}, {"PluType", 3}, {"Modify Before Z Flag", true}},
          {{"PLU_Code", 12345678901235.0}, {"Index", 1}, {"Price", 1.02}, {"Price Print", true},
           {"Compulsary Valid", true}}},
         {cat({hex("01 00 2C 00 00 01 00"),
               rec(37, {{0, "12 34 56 78 90 12 34"}, {7, "00 00 00 00 00 00 01"}, {14, "41 42 FD"},
                        {26, "00 00 01 00 12"}, {33, "41 01 00 B0"}}),
               rec(37, {{0, "12 34 56 78 90 12 35"}, {26, "00 00 01 02"}, {35, "02 02"}})})}},
        {"tEcrPrgSamAgeVerif",
         {{{"Number", 1}, {"Age", 18}}, {{"Number", 2}, {"Age", 21}}, {{"Number", 3}, {"Age", 19}},
          {{"Number", 4}, {"Age", 0}}, {{"Number", 5}, {"Age", 0}}},
         {hex("01 00 13 00 00 04 00 18 21 19 00 00")}},
        // The type byte goes whole; rate in thousandths of a per cent as BCD; amounts in cents.
        {"tEcrPrgSamTaxTbl",
         {{{"Number", 1}, {"Rate", 8.25}, {"Type", 1}, {"GST Type", 0x31}, {"First Tax Amt", 12.34},
           {"No Tax Amt", 0.5}, {"Num of No Repeat", 12}, {"Break 01", 150}, {"Break 60", 7},
           {"No Repeat Ttl", 70000}}},
         {cat({hex("01 00 11 00 00 00 00"), rec(142, {{0, "00 82 50 31 D2 04 00 00 32 00 00 00 12"},
                                                      {14, "96 00"}, {132, "07 00 70 11 01 00"}})})}},
        // "PluOvrd" on is a clear bit; money in BCD cents; CheckHalo2 moves to 28 in 66 bytes.
        {"tEcrPrgSamPModeOptns", {{{"PluOvrd", true}}}, {cat({hex("01 00 03 00 00 00 00"), rec(31, {})})}},
        {"tEcrPrgSamPModeOptns231",
         {{{"PluOvrd", false}, {"ClrkSignOn", 3}, {"Clerks", true}, {"CashInDrwrLmt", 1234.56}, {"NonTaxAmt", 25.0},
           {"CheckHalo2", 12345678}, {"DefaultMode", 7}, {"SwedishRound", true}, {"WhenChargeTax", true}}},
         {cat({hex("01 00 03 00 00 00 00"), rec(66, {{4, "07"}, {8, "04"}, {12, "01"}, {15, "00 12 34 56"},
                                                      {24, "04 00 25 00 12 34 56 78 00 07"}})})}},
        {"tEcrPrgSamPModeOptns223",
         {{{"PluOvrd", true}, {"SwedishRound", true}, {"CheckHalo2", 99}, {"DefaultSize", 12}}},
         {cat({hex("01 00 03 00 00 00 00"), rec(63, {{8, "04"}, {25, "00 00 00 99 12"}})})}},
        // "PLU Price Type" 2 is bit 2 of byte 13; passwords four BCD digits.
        {"tEcrPrgSamSModeOptns",
         {{{"PLU by Range", true}, {"PLU Price Type", 2}, {"Dec Pos", 3}, {"Z2 Password", 1234}, {"X Password", 9999}}},
         {cat({hex("01 00 05 00 00 00 00"), rec(23, {{9, "03"}, {13, "05"}, {15, "12 34"}, {21, "99 99"}})})}},
        {"tEcrPrgSamSModeOptns072",
         {{{"Z3 Password", 42}, {"Z1 Password", 1}, {"X Password", 2}}},
         {cat({hex("01 00 05 00 00 00 00"), rec(19, {{17, "00 42"}})})}},
        {"tEmuTyrVdtRSoynQuxun675",
         {{{"PrintSBTL", true}, {"OneVoid", true}, {"Time Period", true}}},
         {cat({hex("01 00 05 00 00 00 00"), rec(23, {{2, "04"}, {6, "02"}, {7, "04"}})})}},
        // Every flag off sets exactly the inverted flags' bits.
        {"tEcrPrgSamPrntOptns231", {printFlags(false, {{"LineFeedCount", 12}, {"SlipPort", 3}})},
         {cat({hex("01 00 04 00 00 00 00"),
               rec(32, {{0, "01 04"}, {4, "06"}, {7, "07 06"}, {11, "04"}, {17, "12"}, {21, "03 00 02 01"},
                        {28, "02 01 00 03"}})})}},
        {"tEcrPrgSamPrntOptns231", {printFlags(true, {{"CurrencySymbol", "$"}, {"CutReceipt", true}})},
         {cat({hex("01 00 04 00 00 00 00"),
               rec(32, {{0, "06 03 01 03 01 07 07 00 01 03 01 03 03 01 07 03 07 00 07 03 03 00 01 05 02 24"},
                        {28, "05"}})})}},
        {"tEcrPrgSamPrntOptns", {printFlags(true, {{"RemotePrinterPort", 5}})},
         {cat({hex("01 00 04 00 00 00 00"),
               rec(30, {{0, "06 03 01 03 01 07 07 00 01 03 01 03 03 01 07 03 07 00 07 03 03 00 01 05 02"},
                        {28, "05"}})})}},
        // The header names the entries as records: 0 to 129, 0 to 87.
        {"tEcrPrgSamNLU",
         {{{"NluNumber001", 987}, {"NluNumber002", 12345678901234.0}, {"NluNumber130", 5}}},
         {cat({hex("01 00 08 00 00 81 00"),
               rec(910, {{0, "00 00 00 00 00 09 87 12 34 56 78 90 12 34"}, {903, "00 00 00 00 00 00 05"}})})}},
        {"tEcrPrgSamTimSch",
         {[] {
             // The whole schedule is a single row of numbered columns, built in code because it
             // has 88 times: 48 for strings and 40 for macros. They all start at 00:00, and just
             // two entries get a number below, one of each kind.
             Row r;
             for (int n = 1; n <= 48; ++n)
                 r.push_back({(n < 10 ? "String_Time0" : "String_Time") + std::to_string(n), db::Value::DateTime(0)});
             for (int n = 1; n <= 40; ++n)
                 r.push_back({(n < 10 ? "Macro_Time0" : "Macro_Time") + std::to_string(n), db::Value::DateTime(0)});
             for (auto &[column, value] : r) {
                 // The time is given with 40 seconds, but the expected entry is 03 14 30: an entry
                 // has room for the number, the hour and the minute, so the seconds are dropped.
                 if (column == "String_Time05")
                     value = db::Value::DateTime(plat::EncodeTime(14, 30, 40, 0));
             }
             r.push_back({"String_Num05", 3});
             // Macro 1 keeps its time of 00:00. With a number beside it, that midnight is a real
             // time and goes out as 00 00 instead of 99 99.
             r.push_back({"Macro_Num01", 7});
             return r;
         }()},
         {[] {
             // Hex 57 is 87, the last of 88 entries counted from 0. At three bytes an entry the
             // records take 264 bytes, and the block with its header 271.
             Bytes r = hex("01 00 09 00 00 57 00");
             for (int n = 1; n <= 88; ++n) {
                 // Entries 1 to 48 are the strings and 49 to 88 the macros, so entry 49 is macro
                 // 1. The 86 entries that have neither a number nor a time are expected as 00 99
                 // 99.
                 const Bytes entry = n == 5 ? hex("03 14 30") : n == 49 ? hex("07 00 00") : hex("00 99 99");
                 r.insert(r.end(), entry.begin(), entry.end());
             }
             return r;
         }()}},
        // HALO: keys 12 to 23 whole, the others in cents; each key is the record of its place.
        {"tEcrPrgSamFnctKysVII",
         [] {
             // Fourteen keys reach past the first key whose HALO is a whole number, key 12. The
             // header's last record, hex 0D, is 13, the fourteenth key counted from 0.
             std::vector<Row> keys;
             for (int n = 1; n <= 14; ++n)
                 keys.push_back({{"Key Number", n}});
             // Replaces the whole row of key 1. Its HALO of 1.5 goes out in cents as 00 00 01 50,
             // the same four bytes that key 12 gives for 150, so the bytes mean nothing without
             // the key's number.
             keys[0] = {{"Key Number", 1}, {"Descriptor", "CASH"}, {"Halo", 1.5}, {"Pattern1", 1}, {"Pattern4", 255}};
             // Index 11 is key 12, whose 150 is sent undivided. Keys 2 to 11 before it carry no
             // values, which is why the expected block has ten blank records between the two.
             keys[11].push_back({"Halo", 150});
             // Index 13 is key 14, also in the whole-number range: 12500 goes out as 00 01 25 00,
             // with no factor of 100.
             keys[13].push_back({"Halo", 12500});
             return keys;
         }(),
         {cat({hex("01 00 02 00 00 0D 00"), rec(20, {{0, "43 41 53 48"}, {12, "00 00 01 50 01 00 00 FF"}}),
               rec(20 * 10, {}), rec(20, {{12, "00 00 01 50"}}), rec(20, {}), rec(20, {{12, "00 01 25 00"}})})}},
        // Step 1 in Z mode of report 300.
        {"tEcrPrgSamStrRpt",
         {{{"Report Number", 1}, {"IRC", true}, {"Mode 01", 2}, {"Report Number 01", 300}}, {{"Report Number", 2}}},
         {cat({hex("01 00 10 00 00 01 00"), rec(76, {{0, "01 02 2C 01"}}), rec(76, {})})}},
        {"tEcrPrgSam6500StrRpt205",
         {{{"Report Number", 1}, {"Mode 01", 2}, {"Report Number 01", 300}, {"Mode 25", 1}, {"Report Number 25", -2}}},
         {cat({hex("01 00 10 00 00 00 00"), rec(102, {{2, "02 00 2C 01"}, {98, "01 00 FE FF"}})})}},
        // Check 1234: four BCD bytes before V1.76, five after; amounts in hundredths.
        {"tEcrPrgSam6500GstChk028",
         {{{"Check Number", 1234}, {"Guest Number", 3}, {"Amount", 12.34}, {"Add Check 7", -0.01}, {"Training", true}}},
         {cat({hex("01 00 31 00 00 00 00"),
               rec(175, {{0, "00 00 00 12 34"}, {7, "03 00"}, {15, "D2 04 00 00"}, {167, "FF FF FF FF 01"}})})}},
        {"tEcrPrgSam6500GstChk205",
         {{{"Check Number", 1234}, {"Guest Number", 3}, {"Training", true}}},
         {cat({hex("01 00 31 00 00 00 00"), rec(176, {{0, "00 00 00 12 34"}, {8, "03 00"}, {172, "01"}})})}},
        {"tEcrPrgSam6500GstChk223",
         {{{"Check Number", 1}, {"Non Add Num", 5}, {"Training", true}, {"Tax Percent 1", 8.25}}},
         {cat({hex("01 00 31 00 00 00 00"),
               rec(182, {{0, "00 00 00 00 01"}, {111, "39 03"}, {171, "00 00 00 00 00 00 05 01"}})})}},
        // The default keyboard is a 6540 one: positions 1 and 7 stay home.
        {"tEcrPrgSamKeyLnk",
         [] {
             std::vector<Row> rows;
             // Only row 8 has a key code, 55, which is hex 37. Rows 1 and 7 take no byte, so rows
             // 2 to 6 fill offsets 0 to 4 and row 8 lands at offset 5. The 160 rows leave 158
             // bytes, and the header's last record is hex 9D, 157.
             for (int n = 1; n <= 160; ++n)
                 rows.push_back({{"Number", n}, {"Key Code", n == 8 ? 55 : 0}});
             return rows;
         }(),
         {cat({hex("01 00 07 00 00 9D 00"), rec(158, {{5, "37"}})})}},
        // One 405-byte block: the options, then the default ports, devices and tare weights.
        {"tEcrPrgSamCommOptns",
         {{{"TaReg", 12}, {"Store_Num", 1234}, {"MastPrntPlu", true}, {"SatPrntItmGrp", true}}},
         {cat({hex("01 00 06 00 00 00 00"), rec(398, {{0, "12 00 00 00 12 34"}, {13, "01"}, {40, "01"}})})}},
    };
}

// Each case feeds one received block to a class and names the rows it must leave. The block's
// number is given beside the bytes, since it also stands in byte 0 of the header. The expected
// rows list just the columns the case is about, so a wide record can be checked by a few of its
// fields.
std::vector<TReceiveCase> receiveCases()
{
    // The header's first record sets where numbering goes on, and the columns differ in whether
    // they count from 1 or 0. Hex 2E is 46, so that block starts at group 47; hex 20 is 32 and
    // gives cashier 33; but hex 23 is 35 and gives a PLU "Index" of 35, which counts from 0. The
    // field encodings mirror the sends: the byte 12 is 12 in a BCD device field and 18 as the
    // plain "KVNum", and A0 86 01 00 is hex 186A0, 100000. Keys 23 and 24 hold equal HALO bytes
    // and give 150 and 1.5.
    return {
        // Block 2 of groups: numbers from 47; 12 is BCD in a device, a plain byte (18) as KVNum.
        {"tEcrPrgSamGroup",
         cat({hex("02 00 01 2E 00 2F 00"), rec(28, {{0, "53 4F 55 50"}, {12, "FF 12"}, {27, "12"}}), rec(28, {})}),
         2,
         0,
         {{{"Number", 47}, {"Descriptor", "SOUP"}, {"NONAddToGrpTtl", true}, {"KP", true}, {"KV", true},
           {"KPDevice1", 12}, {"KVNum", 18}},
          {{"Number", 48}, {"KV", false}}}},
        {"tEcrPrgSamGroup237",
         cat({hex("01 00 01 00 00 00 00"), rec(29, {{13, "12 34"}, {27, "56 78"}})}),
         1,
         0,
         {{{"Number", 1}, {"AgeVerif", 12}, {"KPDevice1", 34}, {"KVDevice7", 56}, {"KVNum", 120}}}},
        // FF at offset 19 sets Disabled and nothing else.
        {"tEcrPrgSamCashier",
         cat({hex("02 00 22 20 00 20 00"), rec(40, {{0, "00 00 00 12 34"}, {19, "FF"}, {39, "99"}})}),
         2,
         0,
         {{{"Number", 33}, {"Secret Code", 1234}, {"Disabled", true}, {"Labor Group", 0}, {"Link Group20", 99}}}},
        // FD comes back as the character of code 253, not as a tilde.
        {"tEcrPrgSamRegMsgs",
         cat({hex("01 00 0A 00 00 5F 00"), rec(1152, {{0, "41 FD 42"}, {12, "31 32 33 34 35 36 37 38 39 30 31 32"}})}),
         1,
         0,
         {{{"Printed Time", "A\xFD" "B"}, {"Date", "123456789012"}, {"Change on Receipt", ""}}}},
        {"tEcrPrgSamLogoMsg",
         cat({hex("01 00 0E 00 00 05 00"),
              rec(144, {{120, "31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36 37 38 39 30 31 32 33 34"}})}),
         1,
         0,
         {{{"Logo Msg 6", "123456789012345678901234"}, {"Logo Msg 1", ""}}}},
        // A tax by table keeps no rate; the totals are long integers.
        {"tEcrPrgSamTaxTbl",
         cat({hex("01 00 11 00 00 01 00"), rec(142, {{0, "00 82 50 31"}, {138, "A0 86 01 00"}}),
              rec(142, {{0, "00 82 50 02 D2 04 00 00"}})}),
         1,
         0,
         {{{"Number", 1}, {"Type", 1}, {"GST Type", 49}, {"Rate", 0}, {"Repeat Ttl", 100000}},
          {{"Number", 2}, {"Type", 2}, {"GST Type", 2}, {"Rate", 8.25}, {"First Tax Amt", 12.34}}}},
        // Bit 1 of byte 24 is "ConsecNumber"; a clear bit 0 is "CutReceipt" on.
        {"tEcrPrgSamPrntOptns231",
         cat({hex("01 00 04 00 00 00 00"), rec(32, {{24, "02 24 A9"}, {30, "07 08"}})}),
         1,
         0,
         {{{"ConsecNumber", true}, {"CutReceipt", true}, {"TaxReceipt", true}, {"SubtotalReceipt", false},
           {"CurrencySymbol", "$"}, {"Currency1Symbol", "\xA9"}, {"RemotePrinterPort", 7}, {"SlipPort", 8}}}},
        // The 30-byte record leaves the ports empty.
        {"tEcrPrgSamPrntOptns",
         cat({hex("01 00 04 00 00 00 00"), rec(30, {{0, "01"}})}),
         1,
         0,
         {{{"TaxReceipt", false}, {"RemotePrinterPort", ""}, {"SlipPort", ""}}}},
        {"tEcrPrgSamPModeOptns",
         cat({hex("01 00 03 00 00 00 00"), rec(31, {{4, "FF"}, {12, "01"}, {15, "00 00 10 00"}})}),
         1,
         0,
         {{{"PluOvrd", false}, {"ClrkSignOn", 3}, {"Clerks", true}, {"CashInDrwrLmt", 10}}}},
        // A password that is no BCD number below 10000 is stored as 0.
        {"tEcrPrgSamSModeOptns",
         cat({hex("01 00 05 00 00 00 00"), rec(23, {{15, "FF FF 12 34"}, {21, "00 07"}})}),
         1,
         0,
         {{{"Z2 Password", 0}, {"Z3 Password", 1234}, {"Z1 Password", 0}, {"X Password", 7}}}},
        {"tEcrPrgSamSModeOptns072",
         cat({hex("01 00 05 00 00 00 00"), rec(19, {{15, "00 01 00 02"}})}),
         1,
         0,
         {{{"Z2 Password", 1}, {"Z3 Password", 2}, {"Z1 Password", 0}, {"X Password", 0}}}},
        // 00 99 99 is no time; an hour out of the clock reads as 0; codes by column name.
        {"tEcrPrgSamTimSch",
         cat({hex("01 00 09 00 00 57 00"), rec(264, {{0, "00 99 99 05 25 10"}, {261, "40 23 59"}})}),
         1,
         0,
         {{{"String_Num01", 0}, {"String_Time01", db::Value::DateTime(0)}, {"String_Num02", 5},
           {"String_Time02", db::Value::DateTime(plat::EncodeTime(0, 10, 0, 0))}, {"Macro_Num40", 40},
           {"Macro_Time40", db::Value::DateTime(plat::EncodeTime(23, 59, 0, 0))}}}},
        {"tEcrPrgSamNLU",
         cat({hex("01 00 08 00 00 81 00"), rec(910, {{0, "00 00 00 00 00 01 23"}, {903, "99 99 99 99 99 99 99"}})}),
         1,
         0,
         {{{"NluNumber001", 123}, {"NluNumber002", 0}, {"NluNumber130", 99999999999999.0}}}},
        // The second block's first macro is macro 27.
        {"tEcrPrgSamMacro",
         cat({hex("02 00 0F 1A 00 1A 00"), rec(50, {{0, "01 37 FE"}, {49, "FF"}})}),
         2,
         0,
         {{{"Macro_Num", 27}, {"FctnKey_01", 1}, {"FctnKey_02", 55}, {"FctnKey_03", 254}, {"FctnKey_50", 255}}}},
        // Record 0 of block 2 is key 66.
        {"tEcrPrgSamFnctKys",
         cat({hex("02 00 02 41 00 41 00"), rec(20, {{12, "00 00 01 50 07"}})}),
         2,
         0,
         {{{"Key Number", 66}, {"Halo", 1.5}, {"Pattern1", 7}}}},
        {"tEcrPrgSamFnctKys",
         cat({hex("01 00 02 00 00 0B 00"), rec(20 * 22, {}), rec(20, {{12, "00 00 01 50"}}), rec(20, {{12, "00 00 01 50"}})}),
         1,
         0,
         {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {{"Key Number", 23}, {"Halo", 150}},
          {{"Key Number", 24}, {"Halo", 1.5}}}},
        // Numbered across blocks: record 0 of block 2 is report 3.
        {"tEcrPrgSamStrRpt",
         cat({hex("02 00 10 02 00 02 00"), rec(76, {{0, "FF 02 2C 01"}, {74, "FF FF"}})}),
         2,
         0,
         {{{"Report Number", 3}, {"IRC", true}, {"Mode 01", 2}, {"Report Number 01", 300}, {"Report Number 25", -1}}}},
        {"tEcrPrgSam6500GstChk",
         cat({hex("01 00 31 00 00 00 00"), rec(171, {{0, "00 00 12 34 00 99"}, {14, "FF FF FF FF"}, {170, "FF"}})}),
         1,
         0,
         {{{"Check Number", 1234}, {"Table Number", 99}, {"Amount", -0.01}, {"Training", true}, {"Non Add Num", ""}}}},
        // Block 2: "Index" from 35; FD is "~"; stamps are now.
        {"tEcrPrgSamPLU",
         cat({hex("02 00 2C 23 00 23 00"),
              rec(37, {{0, "00 00 00 00 00 12 34"}, {14, "53 4F 55 50 FD"}, {26, "00 01 23 45 99"},
                       {33, "FF FF FF FF"}})}),
         2,
         0,
         {{{"PLU_Code", 1234}, {"Index", 35}, {"Descriptor", "SOUP~"}, {"Price", 123.45}, {"Link_Group_1", 99},
           {"Taxable by Rate4", true}, {"Condiment Item", true}, {"PLU No Print Detail", true},
           {"Price Print", true}, {"PluType", 3}, {"Modify Before Z Flag", true}, {"DtDeleted", "12/30/1899"}}}},
    };
}

// The columns the classes convert in code: a value each send writes and
// one it cannot, refused where typed with the box's words; a PLU's place in
// the register's file, shown read-only; the key codes of the keyboard
// offered for nothing, and what the changes-only send's scratch table
// holds, typed by no one.
std::vector<TCodedColumn> codedColumns()
{
    // The five leading values are the class, the column, a text that is accepted, one that is
    // refused and the exact message for it. The accepted and refused texts sit on both sides of a
    // limit, so 9999 passes as four BCD digits and 10000 does not. Where a member is named
    // instead, the others keep their defaults: NotTyped gives the reason a column is not typed
    // into, and Held a value that is already in the table. "Key Code" is tried on row 2, because
    // position 1 is a paper feed whose code does not travel.
    std::vector<TCodedColumn> columns = {
        {"tEcrPrgSamTaxTbl", "Type", "1", "3", "Type must be between 0 and 2"},
        {"tEcrPrgSamPLU", "Price", "999999.99", "1000000", "Price must be between 0.00 and 999999.99"},
        {.Class = "tEcrPrgSamPLU", .Column = "Index",
         .NotTyped = "the record's place in the register's file, which a receive gives it"},
        {.Class = "tEcrPrgSamPLUCO", .Column = "Price", .NotTyped = "a scratch table the PLU file's changes fill"},
        {.Class = "tEcrPrgSamPLUCO", .Column = "Index", .NotTyped = "a scratch table the PLU file's changes fill"},
        {"tEcrPrgSamKeyLnk", "Key Code", "255", "256", "Key Code must be between 0 and 255", {{"Number", 2}}},
        {.Class = "tEcrPrgSam6500Keyboard", .Column = "Key Code", .NotTyped = "the keyboard is offered for nothing"},
        {"tEcrPrgSamFnctKys*", "Halo", "999999.99", "1000000", "Halo must be between 0.00 and 999999.99"},
        {"tEcrPrgSamSModeOptns*", "Z2 Password", "9999", "10000", "Z2 Password must be between 0 and 9999"},
        {"tEcrPrgSamSModeOptns*", "Z3 Password", "9999", "10000", "Z3 Password must be between 0 and 9999"},
        // One decimal more than the register keeps.
        {"tEcrPrgSamPLU", "Price", "1.00", "1.006", "Price can have at most 2 decimals"},
        {"tEcrPrgSamFnctKys*", "Halo", "1.00", "1.006", "Halo can have at most 2 decimals"},
        // A fraction another program left where the class reads a whole number itself.
        {.Class = "tEcrPrgSamTaxTbl", .Column = "Type", .Held = "1.5"},
        {.Class = "tEcrPrgSamTimSch", .Column = "String_Num01", .Held = "0.5"},
        {.Class = "tEcrPrgSamKeyLnk", .Column = "Number", .Before = {{"Number", 2}}, .Held = "2.5"},
    };
    // The two classes are named singly, unlike the pattern used for the Z2 and Z3 passwords,
    // because the 19-byte record of tEcrPrgSamSModeOptns072 has no place for the Z1 and X
    // passwords.
    for (const char *cls : {"tEcrPrgSamSModeOptns", "tEmuTyrVdtRSoynQuxun675"}) {
        columns.push_back({cls, "Z1 Password", "9999", "10000", "Z1 Password must be between 0 and 9999"});
        columns.push_back({cls, "X Password", "9999", "10000", "X Password must be between 0 and 9999"});
    }
    // The remote printer port is byte 30 of the record, so it needs at least 31 bytes. The plain
    // tEcrPrgSamPrntOptns, with its 30, is therefore not in this list.
    for (const char *cls : {"tEcrPrgSamPrntOptns07*", "tEcrPrgSamPrntOptns231"})
        columns.push_back({cls, "RemotePrinterPort", "99", "100", "RemotePrinterPort must be between 0 and 99"});
    // The slip port is byte 31 and needs the full 32 bytes, which leaves out
    // tEcrPrgSamPrntOptns072 with its 31.
    for (const char *cls : {"tEcrPrgSamPrntOptns075", "tEcrPrgSamPrntOptns231"})
        columns.push_back({cls, "SlipPort", "99", "100", "SlipPort must be between 0 and 99"});
    return columns;
}

// Gathers all that the generic suite needs to know about this family: its class list and
// registration, the framing of a received block, the fixed send and receive examples, the defaults
// of new tables, the row makers for the round trips and the columns converted in code. The
// description is built on the first call and stays for the life of the program, which the suite
// relies on because it gets a pointer to it.
const TFamily &family()
{
    static const TFamily f = [] {
        // This local hides the static of the same name; it is filled in step by step and returned
        // to initialize the static once.
        TFamily f;
        // Held by address, so the suite works on the family's own list and not on a copy of it.
        f.List = &Sam6500ClassList();
        f.Register = RegisterSam6500Classes;
        f.RegisterForms = RegisterSam6500Forms;
        // The suite keeps blocks as byte vectors while ReceivedFrame takes text, so the bytes are
        // turned into text first and handed on with the block's number.
        f.ReceivedBlock = [](const Bytes &Block, int BlkNum) {
            return ReceivedFrame(testsupport::bytesText(Block), BlkNum);
        };
        f.Sends = sendCases();
        f.Receives = receiveCases();
        // An entry gives a class, the number of rows its new table holds and the values expected
        // in a row. A count of 0 with no values means that the new table is empty; the function
        // keys start with 66 rows and the taxes with 4. "TaxReceipt" and "PluOvrd" start as true
        // although most flags start as false: both travel inverted, so a clear bit in the record
        // is what stands for on.
        f.Defaults = {
            {"tEcrPrgSamGroup",
             1,
             {{"Number", 1}, {"Descriptor", ""}, {"NONAddToGrpTtl", false}, {"KV", false}, {"KP", false},
              {"KPDevice1", 0}, {"KVDevice7", 0}, {"KVNum", 0}}},
            {"tEcrPrgSamCashier",
             1,
             {{"Number", 1}, {"Secret Code", 0}, {"Description", ""}, {"Disabled", false}, {"Link Group20", 0}}},
            {"tEcrPrgSamCshrMsgs", 0, {}},
            {"tEcrPrgSamErrMsgs237", 0, {}},
            {"tEcrPrgSamMem", 0, {}},
            {"tEcrPrgSamPLU",
             1,
             {{"PLU_Code", 1}, {"Index", 1}, {"Descriptor", "PLU 1"}, {"Price", 0}, {"PluType", 1},
              {"Negative Item", false}}},
            {"tEcrPrgSamPLUSale", 0, {}},
            {"tEcrPrgSamMacro", 1, {{"Macro_Num", 1}, {"FctnKey_01", 0}, {"FctnKey_50", 0}}},
            {"tEcrPrgSamFnctKys", 66, {{"Key Number", 1}, {"Descriptor", ""}, {"Halo", 0}, {"Pattern4", 0}}},
            {"tEcrPrgSamStrRpt", 2, {{"Report Number", 1}, {"IRC", false}, {"Mode 25", 0}}},
            {"tEcrPrgSam6500GstChk", 1, {{"Check Number", 0}, {"Amount", 0}, {"Training", false}}},
            {"tEcrPrgSamCommPorts", 4, {{"PortNum", 1}, {"BaudRate", 0}, {"Two Stop Bits", false}}},
            {"tEcrPrgSamKpKvDevices", 24, {{"Device Number", 1}, {"Descriptor", ""}, {"Backup Port", 0}}},
            {"tEcrPrgSamTareTbl", 1, {{"Tare Weight 01", 0}, {"Tare Weight 20", 0}}},
            {"tEcrPrgSamNLU", 1, {{"NluNumber001", 0}, {"NluNumber130", 0}}},
            {"tEcrPrgSamTimSch", 1, {{"String_Num01", 0}, {"Macro_Time40", db::Value::DateTime(0)}}},
            {"tEcrPrgSamPrntOptns",
             1,
             {{"TaxReceipt", true}, {"SubtotalReceipt", false}, {"CurrencySymbol", "$"}, {"Currency2Symbol", "\xA9"},
              {"LineFeedCount", 0}}},
            {"tEcrPrgSamPModeOptns", 1, {{"PluOvrd", true}, {"OpenCshDrwr", false}, {"CashInDrwrLmt", 0}}},
            {"tEmuTyrVdtRSoynQuxun675", 1, {{"OneVoid", false}, {"Dec Pos", 0}, {"X Password", 0}}},
            {"tEcrPrgSamAgeVerif", 1, {{"Number", 1}, {"Age", 0}}},
            {"tEcrPrgSam6500DtTm", 1, {{"Dummy", db::Value()}}},
            {"tEcrPrgSamTaxTbl", 4, {{"Number", 1}, {"Type", 0}, {"Rate", 0}, {"GST Type", 0}, {"Break 60", 0}}},
        };
        // Three blocks of PLUs in code order: "Index" is the record's place in the register's file.
        f.RoundTrips = {{"tEcrPrgSamPLU", 71,
                         [](TRowMaker &M, int Number) {
                             // Number times 10^11 plus a remainder below 10^11 makes the codes
                             // unique and rising with the row, so code order and row order agree.
                             // Row 71 stays below 7.2 * 10^12, which fits the 14 digits of the
                             // field and is exact in a double. The LL suffix makes the product 64
                             // bits wide; an int would overflow at the first row.
                             return Row{{"PLU_Code", double(Number * 100000000000LL + M.in(0, 99999999999LL))},
                                        {"Index", Number - 1},
                                        {"Price", M.money(99999999)}};
                         },
                         {},
                         {"DtModified", "DtDeleted", "DtAdded"}}};
        // The type comes back from the type byte; a tax by table keeps no rate.
        f.RoundTrips.push_back({"tEcrPrgSamTaxTbl", 0,
                                [](TRowMaker &M, int) {
                                    // The low two bits of the type byte are the tax's type, so the
                                    // two columns have to be generated together. A byte of 49, hex
                                    // 31, gives type 1, and 50 gives type 2; independent values
                                    // would not come back as they were stored.
                                    const std::int64_t gst = M.in(0, 255);
                                    Row r{{"GST Type", gst}, {"Type", gst & 3}};
                                    // Type 1 is the tax by table. A receive stores 0 as its rate
                                    // whatever the record holds, so a generated rate would be lost
                                    // on the way and the row starts with 0.
                                    if ((gst & 3) == 1)
                                        r.push_back({"Rate", 0});
                                    return r;
                                },
                                {},
                                {}});
        // The inverted flags and the ports the record reaches, generated like the others.
        const std::pair<const char *, int> printRecords[] = {{"tEcrPrgSamPrntOptns", 30},
                                                             {"tEcrPrgSamPrntOptns072", 31},
                                                             {"tEcrPrgSamPrntOptns075", 32},
                                                             {"tEcrPrgSamPrntOptns231", 32}};
        // The record size decides which columns the maker fills, since a port beyond the record's
        // end cannot come back. Both values are captured by copy because the maker is stored in
        // the list and may run after this loop has moved on to the next class.
        for (const auto &[cls, size] : printRecords)
            f.RoundTrips.push_back({cls, 0,
                                    [cutReceipt = std::string(cls) == "tEcrPrgSamPrntOptns231", size = size](
                                        TRowMaker &M, int) {
                                        Row r;
                                        // Byte 30 holds this port, so a record of 31 bytes or more
                                        // carries it; the 30-byte record leaves the column empty
                                        // after a receive.
                                        if (size > 30)
                                            r.push_back({"RemotePrinterPort", M.in(0, 99)});
                                        // Byte 31 is the last of the 32-byte records, so only
                                        // tEcrPrgSamPrntOptns075 and tEcrPrgSamPrntOptns231 get a
                                        // slip port here.
                                        if (size > 31)
                                            r.push_back({"SlipPort", M.in(0, 99)});
                                        // Both values of these flags must survive the trip. A flag
                                        // that was inverted on one side and not on the other would
                                        // come back as its opposite, which a row with random flags
                                        // shows.
                                        for (const char *c : {"TaxReceipt", "TaxLogo", "ZeroSkipFinancial",
                                                              "AudactionTotal", "PositiveJournal", "DateReceipt",
                                                              "TimeReceipt", "PrtDetail", "TransNumReceipt",
                                                              "CashAudactionTotals", "ClerkLogOn", "TimeInOut",
                                                              "OrderNum", "CombineKPKV", "TotalSplit"})
                                            r.push_back({c, M.flag()});
                                        // Given by the maker for tEcrPrgSamPrntOptns231 alone,
                                        // where the flag is inverted as well: a clear bit 0 in
                                        // byte 24 reads as on.
                                        if (cutReceipt)
                                            r.push_back({"CutReceipt", M.flag()});
                                        return r;
                                    },
                                    {},
                                    {}});
        // The HALO scale follows the key number.
        for (const char *cls : {"tEcrPrgSamFnctKys", "tEcrPrgSamFnctKysVII"})
            f.RoundTrips.push_back({cls, 0,
                                    [](TRowMaker &M, int Number) {
                                        // Keys 12 to 23 take whole numbers up to 99999999, and the
                                        // others amounts in cents. An amount such as 1.50 on key
                                        // 12 would lose its fraction, and so could not come back
                                        // as stored. Both ends of the range belong to it: key 23
                                        // is whole, key 24 in cents.
                                        return Row{{"Halo", Number >= 12 && Number <= 23 ? double(M.in(0, 99999999))
                                                                                          : M.money(99999999)}};
                                    },
                                    {},
                                    {}});
        // A keyboard of 160 positions; the two paper feeds travel not and come back 0.
        f.RoundTrips.push_back({"tEcrPrgSamKeyLnk", 160,
                                [](TRowMaker &M, int Number) {
                                    // On this keyboard of 160 positions the feeds are 1 and 11,
                                    // unlike the default 6540 keyboard, where they are 1 and 7.
                                    // Their codes are set to 0 because that is what a receive
                                    // leaves there.
                                    const bool feed = Number == 1 || Number == 11;
                                    // The other positions get 1 to 255 and never 0, so a code lost
                                    // on the way, or one shifted onto a feed position, cannot pass
                                    // for a correct value.
                                    return Row{{"Number", Number}, {"Key Code", feed ? 0 : M.in(1, 255)}};
                                },
                                {},
                                {"Title", "Color", "FontName", "FontSize", "FontColor", "FontBold", "FontItalic",
                                 "FontUnderline", "FontStrikeOut", "BtnType", "Picture"}});
        // The communication options are one row of one block.
        f.RoundTrips.push_back({"tEcrPrgSamCommOptns", 1, {}, {}, {}});
        // Times of whole minutes; an entry without a number at 00:00 travels as 99 99.
        f.RoundTrips.push_back({"tEcrPrgSamTimSch", 0,
                                [](TRowMaker &M, int Number) {
                                    Row r;
                                    // One counter runs through both groups in the order of the
                                    // record's entries: 1 to 48 are the strings and 49 to 88 the
                                    // macros.
                                    for (int n = 1; n <= 88; ++n) {
                                        const bool macro = n > 48;
                                        // Macro columns are numbered from 01 again, so 48 is taken
                                        // off first: entry 49 becomes "01" and entry 58 becomes
                                        // "10". The zero is added below 10 to match the two-digit
                                        // column names.
                                        const std::string suffix = (n - (macro ? 48 : 0) < 10 ? "0" : "") +
                                                                   std::to_string(n - (macro ? 48 : 0));
                                        // Row 1 keeps every time at 00:00, which covers the
                                        // entries that travel as 99 99 and must be read back as
                                        // 00:00. The other rows use whole minutes, because an
                                        // entry has no byte for seconds and any would be lost.
                                        const double time = Number == 1 ? 0 : plat::EncodeTime(int(M.in(0, 23)), int(M.in(0, 59)), 0, 0);
                                        r.push_back({(macro ? "Macro_Time" : "String_Time") + suffix, db::Value::DateTime(time)});
                                    }
                                    return r;
                                },
                                {},
                                {}});
        // "PluOvrd" is stored as the opposite of its bit in all three record lengths, 31, 63 and
        // 66 bytes, so each class is run with both values of the flag.
        for (const char *cls : {"tEcrPrgSamPModeOptns", "tEcrPrgSamPModeOptns223", "tEcrPrgSamPModeOptns231"})
            f.RoundTrips.push_back({cls, 0, [](TRowMaker &M, int) { return Row{{"PluOvrd", M.flag()}}; }, {}, {}});
        // The 19-byte record has no Z1 and X passwords: they come back 0.
        for (const char *cls : {"tEcrPrgSamSModeOptns", "tEcrPrgSamSModeOptns072", "tEmuTyrVdtRSoynQuxun675"})
            f.RoundTrips.push_back({cls, 0,
                                    [](TRowMaker &M, int) {
                                        Row r;
                                        // Four BCD digits hold 0 to 9999. A larger number has no
                                        // encoding in the two bytes, and a receive stores 0 for a
                                        // password that is no such number.
                                        for (const char *pw : {"Z2 Password", "Z3 Password", "Z1 Password", "X Password"})
                                            r.push_back({pw, M.in(0, 9999)});
                                        return r;
                                    },
                                    std::string(cls) == "tEcrPrgSamSModeOptns072"
                                        ? std::function<void(Snapshot &)>([](Snapshot &S) {
                                              // Corrects the expected snapshot, not the stored
                                              // row: all four passwords are generated for every
                                              // class, but the 19-byte record carries two of them.
                                              // The snapshot holds its values as text, hence "0"
                                              // in quotes. The other two classes pass no
                                              // correction and must give back all four.
                                              S["Z1 Password"] = "0";
                                              S["X Password"] = "0";
                                          })
                                        : nullptr,
                                    {}});
        f.Coded = codedColumns();
        // Whether a key code travels depends here on the row's position and not on the code's
        // value, as in the send case where rows 1 and 7 take no byte. The column therefore needs
        // its own entry besides the one among the coded columns.
        f.CarriedByRow = {{"tEcrPrgSamKeyLnk", "Key Code", "the receipt and detail feed keys go as no key code"}};
        return f;
    }();
    return f;
}

} // namespace

// Runs every test of the generic suite with this family as the single parameter. The parameter is
// a pointer, so the large description is not copied for each test.
INSTANTIATE_TEST_SUITE_P(Sam6500, FamilySuite, ::testing::Values(&family()));
