// The SAM1000 family under the generic family suite: its class list, its
// register's framing of a received block, the example records of its
// programs sent and received, and the defaults of new tables.
#include <gtest/gtest.h>

#include "models/sam1000/forms/registration.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/programs.h"
#include "models/sam1000/tests/plu_cases.h"
#include "models/sam1000/tests/sam1000_blocks.h"
#include "platform/core/datetime.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace familytest;
using sam1000test::cat;
using sam1000test::rec;
using sam1000test::sent;
using testsupport::hex;

// Builds rows 1 to Count, with the number first in each row and the columns of Extra for that
// number appended behind it. Extra is looked up by number, so an entry outside 1 to Count is
// dropped without notice: numbered(2, {{3, ...}}) gives two plain rows. Column names the key,
// since function key tables count by "Key Number" where others use "Number".
std::vector<Row> numbered(int Count, const std::map<int, Row> &Extra = {}, const char *Column = "Number")
{
    std::vector<Row> rows;
    for (int n = 1; n <= Count; ++n) {
        Row r{{Column, n}};
        // A number missing from Extra still gets its row, holding the number alone. The function
        // key cases lean on this: 223 rows are made while only four of them carry options, and the
        // rest must still go out at their places.
        if (const auto it = Extra.find(n); it != Extra.end())
            r.insert(r.end(), it->second.begin(), it->second.end());
        rows.push_back(r);
    }
    return rows;
}

Bytes zeros(int Count)
{
    // The parentheses choose the constructor taking a count and a fill value; braces would be read
    // as a list of elements.
    return Bytes(std::size_t(Count), 0);
}

// Records of function keys First, First + 1, ...: zeros but the pieces given by key.
Bytes keyRecords(int First, int Last, const std::map<int, Bytes> &Keys)
{
    // Both ends count, so keys 1 to 65 give 65 records of 20 bytes, 1300 in all. A key in Keys
    // outside First to Last adds nothing, which means that a wrong range shows up as a missing
    // piece and not as an error here.
    Bytes out;
    for (int key = First; key <= Last; ++key) {
        const auto it = Keys.find(key);
        // A given record is copied at whatever length it has. It must be 20 bytes like the zero
        // ones, or the records of all later keys in the block would shift.
        const Bytes r = it == Keys.end() ? zeros(20) : it->second;
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// Option values each key's bytes can carry: BCD bytes 0-99, the cash key's
// three bits 0-7, plain bytes 0-255.
Row keyOptions(TRowMaker &M, int Key)
{
    // A BCD byte keeps two decimal digits, so 99 is its largest value, while a plain byte reaches
    // 255. Drawing 200 for a BCD byte would give a value the record can't hold, and the round trip
    // would fail through the test's own data.
    const auto bcd = [&](bool Bcd) { return M.in(0, Bcd ? 99 : 255); };
    // Both ranges include their ends: 5 keys from 26 to 30 and 10 from 136 to 145. These keys take
    // BCD in the second option as well as the third, which is why the test is named once and used
    // for both.
    const bool conversionOrModifier = (Key >= 26 && Key <= 30) || (Key >= 136 && Key <= 145);
    // The send cases show the difference by key: key 147 given 12 in its first and third options
    // is expected as 0C and 12, plain in the one and BCD in the other. The key sets here have to
    // agree with the conversions in the table's class.
    const bool bcd3 = conversionOrModifier || Key == 38 || Key == 39 || Key == 147 || Key == 223;
    // In these eight keys the fourth option is BCD: key 200 with 45 is expected as the byte 45,
    // while the cash key, outside the ranges, sends 200 as C8.
    const bool bcd4 = (Key >= 197 && Key <= 200) || (Key >= 214 && Key <= 217);
    // Key 18 is tested before the BCD choice because its third option is neither kind of byte. It
    // sits in bits 4 to 6, so 5 goes out as 50 hex and 7 is the largest value. For the first
    // option key 190 alone is BCD.
    return {{"Pattern1", bcd(Key == 190)},
            {"Pattern2", bcd(conversionOrModifier)},
            {"Pattern3", Key == 18 ? M.in(0, 7) : bcd(bcd3)},
            {"Pattern4", bcd(bcd4)}};
}

// A time of day in whole minutes. The records keep times as four BCD digits, hour then minute
// (11:30 is 11 30), so seconds in a test value would have no place to go and could not come back.
db::Value clock(int Hour, int Minute)
{
    return db::Value::DateTime(plat::EncodeTime(Hour, Minute, 0, 0));
}

// Each case gives a table's class, the rows it holds and the blocks expected, in order. A block
// starts with seven bytes: the block's number from 1, the program's code in the third byte, then
// the first and last record positions, counted from 0 with the low byte first. Function keys at 65
// to a block show it: block 2 carries 41 00 81 00, positions 65 to 129, which are keys 66 to 130.
// The last block is cut to what remains, so keys 196 to 223 end at DE 00, position 222.
std::vector<TSendCase> sendCases()
{
    // The expected memory allocation record with every flag below turned on. Since all flags are
    // set together, this case proves that no flag is lost and no other bit is set, but not which
    // flag owns which bit.
    Bytes fullFlags = zeros(70);
    // 77 hex has six bits set, so these two bytes hold the twelve single options listed first in
    // allFlags.
    for (int at : {60, 61})
        fullFlags[std::size_t(at)] = 0x77;
    // 76 hex has five bits set, one per report level, and the seven bytes match the seven report
    // kinds. Byte 66 lies between them and must stay 0, hence the gap in the list. The levels run
    // down from bit 6, skipping bit 3: the 324 case expects level 5 of its extra kind as 02.
    for (int at : {62, 63, 64, 65, 67, 68, 69})
        fullFlags[std::size_t(at)] = 0x76;
    // Kept as a single row, since the table describes one machine. 70000 is chosen above 65535, so
    // that a PLU count cut to two bytes would be noticed.
    Row allFlags{{"PLU", 70000}};
    for (const char *flag : {"PLU Rpt", "Group Employee", "Chk Tracking", "Projections", "Bitmap", "Eat In",
                             "Take Out", "Drive Thru", "Track1", "Track2", "Track3", "Track4"})
        allFlags.push_back({flag, true});
    // Seven kinds times five levels make 35 flags, the same number as the bits set in the seven
    // bytes of 76 hex above. The column name is the kind followed directly by the level, such as
    // "Z PLU3".
    for (const char *kind : {"Z Grp Time Period", "Z Financial", "Z Employee", "Z PLU", "Z Group", "Z Time Period",
                             "Z Time Keeping"})
        for (int level = 1; level <= 5; ++level)
            allFlags.push_back({kind + std::to_string(level), true});
    // 70000 is 00011170 in hex, expected in bytes 4 to 7 with the high byte first: 00 01 11 70.
    // This is the reverse of the block header, whose positions have the low byte first.
    fullFlags[4] = 0x00;
    fullFlags[5] = 0x01;
    fullFlags[6] = 0x11;
    fullFlags[7] = 0x70;
    // The picture expected in every bitmap block: 05 05, then 99 pairs of 01 00, making 200 bytes.
    // The case has three rows with different contents, one of them empty, and expects this same
    // pattern three times, one record to a block.
    const Bytes pattern = [] {
        Bytes b(200, 0);
        b[0] = b[1] = 5;
        // Starts at 2 to leave the two leading bytes alone and steps by 2, so the odd bytes keep
        // the 0 they were made with.
        for (std::size_t i = 2; i < 200; i += 2)
            b[i] = 1;
        return b;
    }();
    // Numbers are expected mostly as BCD with the decimal point implied by the field. A HALO of
    // 12.34 is 00 00 12 34 in cents, a quantity limit of 1.234 is 00 12 34 in thousandths, and a
    // tip of 0.15 is 00 15 00 in ten-thousandths. Some fields are binary with the high byte first,
    // such as the key code 65535 as FF FF. In texts "~" goes out as FD. A timed entry turned off
    // sends 99 for hour and minute even when its row holds real times, as period 2 of the KP time
    // periods does.
    return {
        // Options by key: HALO 12.34, the cash key's bits, BCD bytes, the "# / No Sale" key;
        // every key before the last one given, each at its place, 65 to a block.
        {"tEcrPrgSam1000FunctionKeys",
         numbered(223, {{18, {{"Descriptor", "CASH"}, {"Halo", 12.34}, {"Pattern3", 5}, {"Pattern4", 200}}},
                        {147, {{"Pattern1", 12}, {"Pattern3", 12}, {"Pattern4", 0}}},
                        {190, {{"Pattern1", 23}, {"Pattern2", 23}}},
                        {223, {{"Pattern3", 12}}}},
                  "Key Number"),
         {cat({hex("01 00 02 00 00 40 00"),
               keyRecords(1, 65, {{18, rec(20, {{0, "43 41 53 48"}, {12, "00 00 12 34 00 00 50 C8"}})}})}),
          cat({hex("02 00 02 41 00 81 00"), keyRecords(66, 130, {})}),
          cat({hex("03 00 02 82 00 C2 00"),
               keyRecords(131, 195, {{147, rec(20, {{16, "0C 00 12 00"}})}, {190, rec(20, {{16, "23 17"}})}})}),
          cat({hex("04 00 02 C3 00 DE 00"), keyRecords(196, 223, {{223, rec(20, {{18, "12"}})}})})}},
        {"tEcrPrgSam1000FunctionKeys324",
         numbered(200, {{147, {{"Halo", 25.50}, {"Pattern3", 7}, {"Pattern4", 0}}}, {200, {{"Pattern4", 45}}}},
                  "Key Number"),
         {cat({hex("01 00 02 00 00 40 00"), keyRecords(1, 65, {})}),
          cat({hex("02 00 02 41 00 81 00"), keyRecords(66, 130, {})}),
          cat({hex("03 00 02 82 00 C2 00"), keyRecords(131, 195, {{147, rec(20, {{12, "00 00 25 50 00 00 07 00"}})}})}),
          cat({hex("04 00 02 C3 00 C7 00"), keyRecords(196, 200, {{200, rec(20, {{19, "45"}})}})})}},
        // 20 levels of 9 to a block: 9, 9 and 2 records.
        {"tEcrPrgSam1000AuthLevels",
         numbered(20, {{1, {{"Descriptor", "MANAGER"}, {"PLU Price", true}}}, {20, {{"Mgr Clock In", true}}}}),
         {cat({hex("01 00 20 00 00 08 00"), rec(20, {{0, "4D 41 4E 41 47 45 52"}, {19, "40"}}), zeros(8 * 20)}),
          cat({hex("02 00 20 09 00 11 00"), zeros(9 * 20)}),
          cat({hex("03 00 20 12 00 13 00"), zeros(20), rec(20, {{18, "04"}})})}},
        {"tEcrPrgSam1000CashDrwrOption",
         {{{"Drawer Open", true}, {"Alarm", true}, {"Cash Limit", 12345.67}, {"Alarm Time", 30}}},
         {cat({hex("01 00 05 00 00 00 00"), rec(37, {{0, "44 01 23 45 67 00 30"}})})}},
        {"tEcrPrgSam1000ChkEndorsementMsg",
         {{{"Justification", 2}}},
         {cat({hex("01 00 19 00 00 00 00"), rec(401, {{0, "40"}})})}},
        {"tEcrPrgSam1000CustomReport",
         numbered(2, {{1, {{"Descriptor", "NET"}, {"Rpt Num", 1}, {"Total Num", 1234}, {"Non Add", 2}}},
                      {2, {{"Red", true}, {"Non Add", 2}}}}),
         {cat({hex("01 00 29 00 00 01 00"), rec(21, {{0, "4E 45 54"}, {17, "01 12 34 20"}}), rec(21, {{20, "60"}})})}},
        {"tEcrPrgSam1000DetailRouting",
         numbered(1, {{1, {{"Printer1", 1}, {"Printer2", 2}, {"Printer5", 12}}}}),
         {cat({hex("01 00 31 00 00 00 00 01 02 00 00 12")})}},
        {"tEcrPrgSam1000Employee",
         numbered(1, {{1, {{"Descriptor", "ANN"}, {"SS Num", 9876543210LL}, {"Job Code6", 7}, {"Training", true}}}}),
         {cat({hex("01 00 3F 00 00 00 00"), rec(42, {{0, "41 4E 4E"}, {12, "98 76 54 32 10"}, {33, "07"}, {41, "40"}})})}},
        {"tEcrPrgSam1000EmployeeCardRead",
         {{{"Read From", 0}, {"Check Card ID", true}, {"Card Id", 12}}},
         {cat({hex("01 00 35 00 00 00 00"), rec(10, {{0, "20"}, {5, "00 00 00 00 12"}})})}},
        {"tEcrPrgSam1000GenFunctionOpt",
         {{{"Qty Limit", 1.234}, {"Guest Chk HALO", 250.0}, {"Employee Key10", 65535}, {"Entry Limit", 7},
           {"Def Destination", 3}}},
         {cat({hex("01 00 03 00 00 00 00"),
               rec(89, {{0, "03"}, {4, "70"}, {10, "00 12 34"}, {31, "FF FF"}, {33, "00 00 02 50 00"}})})}},
        {"tEcrPrgSam1000Group",
         numbered(1, {{1, {{"Add Total", true}}}}),
         {cat({hex("01 00 01 00 00 00 00"), rec(13, {{12, "40"}})})}},
        {"tEcrPrgSam1000GuestChkMsg",
         {{{"Justification", 1}, {"Postamble5", "THANK YOU"}}},
         {cat({hex("01 00 1A 00 00 00 00"), rec(401, {{0, "20"}, {361, "54 48 41 4E 4B 20 59 4F 55"}})})}},
        {"tEcrPrgSam1000Ingredient",
         numbered(1, {{1, {{"Cost", 12.345}}}}),
         {cat({hex("01 00 3D 00 00 00 00"), rec(15, {{12, "01 23 45"}})})}},
        {"tEcrPrgSam1000KPKVOption",
         {{{"Router", true}, {"SortSeat", true}, {"Start Feed", 12}, {"Finish Feed", 3}}},
         {cat({hex("01 00 09 00 00 00 00"), rec(35, {{0, "00 00 10 12 03 01"}})})}},
        {"tEcrPrgSam1000KpTimePeriod",
         {{{"Period", 1}, {"Enabled", true}, {"Start", clock(11, 30)}, {"End", clock(14, 0)}},
          {{"Period", 2}, {"Enabled", false}, {"Start", clock(8, 0)}, {"End", clock(9, 0)}}},
         {cat({hex("01 00 12 00 00 01 00 11 30 14 00 99 99 99 99")})}},
        {"tEcrPrgSam1000KvRouting",
         {{{"Descriptor", "GRILL"}, {"Main REG Num", 12}, {"Main Port", 5}}},
         {cat({hex("01 00 2F 00 00 00 00"), rec(13, {{0, "47 52 49 4C 4C"}, {10, "12 00 50"}})})}},
        {"tEcrPrgSam1000LevelOption",
         {{{"Keyboard", 1}, {"Price", 2}, {"Pop up", 2}, {"Code Entry", true}, {"Overwrite", false},
           {"Def Keyboard", 3}, {"Def Price", 12}}},
         {cat({hex("01 00 07 00 00 00 00 24 44 03 12"), zeros(30)})}},
        {"tEcrPrgSam1000Macro",
         {{{"Macro Num", 1}, {"FctnKey01", 18}, {"FctnKey02", 512}, {"FctnKey50", 1036}, {"Descriptor", "OPEN"},
           {"X Only", true}}},
         {cat({hex("01 00 1B 00 00 00 00"),
               rec(113, {{0, "00 18 05 12"}, {98, "10 36"}, {100, "4F 50 45 4E"}, {112, "40"}})})}},
        {"tEcrPrgSam1000MemAllocSend", {allFlags}, {cat({hex("01 00 34 00 00 00 00"), fullFlags})}},
        {"tEcrPrgSam1000MemAllocSend324",
         {{{"NumMandM", 300}, {"Z MixAndMatch5", true}}},
         {cat({hex("01 00 34 00 00 00 00"), rec(74, {{70, "01 2C 02"}})})}},
        {"tEcrPrgSam1000Nlu",
         {{{"NLU Num", 1}, {"PLU Code WLU Num", 12 * 1e10 + 7}}, {{"NLU Num", 2}, {"PLU Code WLU Num", 99999999999999.0}}},
         {cat({hex("01 00 11 00 00 01 00 00 12 00 00 00 00 07 99 99 99 99 99 99 99")})}},
        // The test pattern, whatever the rows hold.
        {"tEcrPrgSam1000Bitmap",
         {{{"Drawer Open", true}}, {{"Drawer Open", false}}, {}},
         {cat({hex("01 00 53 00 00 00 00"), pattern}), cat({hex("02 00 53 01 00 01 00"), pattern}),
          cat({hex("03 00 53 02 00 02 00"), pattern})}},
        {"tEcrPrgSam1000ChkTable1",
         {{{"Code", 4}, {"Check Num", 1234567890LL}, {"Total Amt", 123456}, {"Training", true}, {"Perc Gross", 1}}},
         {cat({hex("01 00 48 00 00 00 00"),
               rec(431, {{0, "04 12 34 56 78 90"}, {25, "00 12 34 56"}, {37, "80"}, {371, "00 00 00 01"}})})}},
        // The second data module.
        {"tEcrPrgSam1000PayRate",
         numbered(2, {{1, {{"Rate", 12.34}}}, {2, {{"Rate", 43.21}}}}),
         {cat({hex("01 00 22 00 00 01 00 12 34 43 21")})}},
        {"tEcrPrgSam1000ShiftTime",
         numbered(2, {{1, {{"Descriptor", "LUNCH"}, {"Enable", false}, {"Start", clock(11, 0)}}},
                      {2, {{"Enable", true}, {"Start", clock(9, 45)}, {"End", clock(23, 0)}}}}),
         {cat({hex("01 00 2A 00 00 01 00"), rec(16, {{0, "4C 55 4E 43 48"}, {12, "99 99 99 99"}}),
               rec(16, {{12, "09 45 23 00"}})})}},
        {"tEcrPrgSam1000ProdMixTimePeriod",
         numbered(1, {{1, {{"Start", clock(23, 59)}, {"End", clock(0, 0)}, {"Activate", true}}}}),
         {cat({hex("01 00 3B 00 00 00 00 23 59 00 00 40")})}},
        {"tEcrPrgSam1000ProdMixGroup",
         numbered(1, {{1, {{"Descriptor", "BURGERS"}, {"Unit Desc", "EA"}, {"Unit", 12}}}}),
         {cat({hex("01 00 3A 00 00 00 00"), rec(18, {{0, "42 55 52 47 45 52 53"}, {12, "45 41 00 00 00 12"}})})}},
        {"tEcrPrgSam1000ReceiptRouting",
         numbered(1, {{1, {{"Printer1", 3}, {"Printer5", 99}}}}),
         {cat({hex("01 00 30 00 00 00 00 03 00 00 00 99")})}},
        {"tEcrPrgSam1000PrintOption",
         {{{"Slip Printer", true}, {"Date Format", 1}, {"Guest Chk", 1}, {"Home Sym", "$"}, {"Curr Symbol1", "kr."},
           {"Curr Symbol5", "DM"}, {"Feed", 12}, {"Items Prntd Only", true}}},
         {cat({hex("01 00 0B 00 00 00 00"),
               rec(55, {{3, "52"}, {5, "12 24 00 00 6B 72 2E"}, {21, "44 4D 00"}, {26, "04"}})})}},
        {"tEcrPrgSam1000ReportOption",
         {{{"Reset Item", true}, {"Z1 Time Keep", true}}},
         {cat({hex("01 00 0D 00 00 00 00"), rec(34, {{1, "40"}, {3, "04"}})})}},
        {"tEcrPrgSam1000RptPrintOption",
         {{{"Financial", true}, {"Groups Prnt", true}}},
         {cat({hex("01 00 0C 00 00 00 00"), rec(32, {{0, "40"}, {2, "10"}})})}},
        {"tEcrPrgSam1000SModeOption",
         {{{"Dec Position", 2}, {"Store Num", 1234}, {"Check1", 11}, {"Backup Chk1", 21}, {"Check4", 14},
           {"Z Password3", 4321}, {"Sys Password", 9999}, {"Global Order", 7}}},
         {cat({hex("01 00 0F 00 00 00 00"),
               rec(60, {{0, "40 00 12 34"}, {8, "11"}, {11, "14 21"}, {20, "43 21"}, {28, "99 99 07"}})})}},
        {"tEcrPrgSam1000PrntDrvr",
         [] {
             // Gives a value to all 22 start and cancel columns first, because a new printer
             // driver table leaves such a column empty, as the defaults in family() expect for
             // "Start01". The bytes for entries not set below are then plainly 0.
             Row r{{"Number", 1}};
             // Entries are numbered with two digits, "Start01" to "Start11", so the padding is
             // part of the column name.
             for (int n = 1; n <= 11; ++n)
                 for (const char *kind : {"Start", "Cancel"})
                     r.push_back({kind + std::string(n < 10 ? "0" : "") + std::to_string(n), 0});
             // "Start01" and "Cancel01" are now in the row twice, and the expected bytes hold the
             // later value, so this insert has to come after the loop. An entry takes eight bytes:
             // three of start, three of cancel and one count for each. 0x1B4000 therefore gives 1B
             // 40 00 at byte 0, the start count of entry 3 falls on byte 22 (2 * 8 + 6) and the
             // cancel count of entry 11 on byte 87, the last of 88. The count of entry 3 is given
             // as text, unlike the others.
             r.insert(r.end(), {{"Start01", 0x1B4000}, {"Cancel01", 16777215}, {"Num Start01", 2},
                                {"Num Cancel11", 255}, {"Num Start03", "3"}});
             // The type is written out because a lambda can't deduce its return type from a bare
             // braced list.
             return std::vector<Row>{r};
         }(),
         {cat({hex("01 00 2B 00 00 00 00"),
               rec(88, {{0, "1B 40 00 FF FF FF 02"}, {22, "03"}, {87, "FF"}})})}},
        {"tEcrPrgSam1000Recipe",
         numbered(1, {{1, {{"Descriptor", "SALAD"}, {"Recipe Type01", true}, {"Ingred Num01", 1234}, {"Quantity01", 1.5},
                           {"Quantity20", 999.999}}}}),
         {cat({hex("01 00 3C 00 00 00 00"),
               rec(132, {{0, "53 41 4C 41 44"}, {12, "40 12 34 00 15 00"}, {129, "99 99 99"}})})}},
        {"tEcrPrgSam1000SerialPort",
         numbered(1, {{1, {{"Baud", 19200}, {"Data Bits", true}, {"Stop Bits", true}, {"Cutting", true}, {"Parity", 2},
                           {"Logo Size", 5}, {"Kick Drawer", true}, {"Device Num", 8}, {"Device Type", 2}}}}),
         {cat({hex("01 00 2C 00 00 00 00"), rec(23, {{12, "01 92 00 74 52"}, {21, "08 02"}})})}},
        // Running breaks 0.10, 0.27, 0.42 over 0.05 go as their steps, and
        // the totals as the steps' sums; the breaks beyond the three in use
        // play no part.
        {"tEcrPrgSam1000Tax",
         numbered(1, {{1, {{"Rate", 8.25}, {"Type", 1}, {"Taxable1", true}, {"Taxable5", true}, {"No Tax Amt", 0.05},
                           {"Break 00", 0.10}, {"Break 01", 0.27}, {"Break 02", 0.42}, {"Break 05", 0.99},
                           {"Num of No Repeat", 2}, {"Num of Repeat", 1}, {"No Repeat Ttl", 0.22},
                           {"Repeat Ttl", 0.15}, {"High Hold", 123.45}}}}),
         {cat({hex("01 00 1D 00 00 00 00"),
               rec(222, {{0, "00 82 50 30 40 00 00 00 05 02 01 00 05 00 17 00 15"},
                         {211, "00 00 22 00 00 15 00 00 01 23 45"}})})}},
        {"tEcrPrgSam1000TaxOption",
         {{{"Rounding", 2}, {"SubTtl", true}, {"Exempt Qty", 12}}},
         {cat({hex("01 00 04 00 00 00 00 40 01 12"), zeros(30)})}},
        {"tEcrPrgSam1000TaKeyboardLvl",
         numbered(2, {{1, {{"Enable", true}, {"Time", clock(13, 5)}, {"Sun", true}, {"Sat", true}}},
                      {2, {{"Enable", false}, {"Time", clock(8, 0)}, {"Fri", true}}}}),
         {cat({hex("01 00 25 00 00 01 00 13 05 40 40 99 99 01 00")})}},
        {"tEcrPrgSam1000TaMacro",
         numbered(1, {{1, {{"Enable", true}, {"Time", clock(0, 0)}, {"Repeat Every", 9999}, {"Wed", true}}}}),
         {cat({hex("01 00 27 00 00 00 00 00 00 99 99 04 00")})}},
        {"tEcrPrgSam1000TAStringReport",
         numbered(1, {{1, {{"IRC", true}, {"Enable", true}, {"Time", clock(6, 30)}, {"Repeat Every", 15},
                           {"Fri", true}, {"Register", 3}}}}),
         {cat({hex("01 00 28 00 00 00 00 40 06 30 00 15 01 00 03")})}},
        {"tEcrPrgSam1000StringReport",
         numbered(1, {{1, {{"Mode01", 1}, {"Rpt Type01", 3}, {"Rpt Num01", 1}, {"Mode24", 2}, {"Rpt Num24", 99},
                           {"Descriptor", "DAILY~Z"}}}}),
         {cat({hex("01 00 1C 00 00 00 00"),
               rec(97, {{0, "20 03 01"}, {69, "40 00 99"}, {72, "44 41 49 4C 59 FD 5A"}})})}},
        {"tEcrPrgSam1000SysPrintConfig",
         numbered(1, {{1, {{"Descriptor", "KITCHEN"}, {"Main REG Num", 12}, {"Main Port", 3}, {"Backup Port", 5}}}}),
         {cat({hex("01 00 2D 00 00 00 00"), rec(13, {{0, "4B 49 54 43 48 45 4E"}, {10, "12 00 35"}})})}},
        {"tEcrPrgSam1000TareTable", numbered(1, {{1, {{"Weight", 1250}}}}), {cat({hex("01 00 23 00 00 00 00 00 12 50")})}},
        {"tEcrPrgSam1000SuperMacro", numbered(2, {{1, {{"Key Code", 65535}}}, {2, {{"Key Code", 1234}}}}),
         {cat({hex("01 00 3E 00 00 01 00 FF FF 12 34")})}},
        {"tEcrPrgSam1000TimeKeepOption",
         {{{"Clerk Time", true}, {"Hours", 40}, {"Tip", 0.15}, {"OT Factor", 1.5}}},
         {cat({hex("01 00 0E 00 00 00 00 04 00 40 00 15 00 15"), zeros(30)})}},
        {"tEcrPrgSam1000TimeKeepOption", {{{"Tip", 1.2345}, {"OT Factor", 0.7}}},
         {cat({hex("01 00 0E 00 00 00 00 00 00 00 01 23 45 07"), zeros(30)})}},
        {"tEcrPrgSam1000TrackOption",
         {{{"Reset Chk1", 2}, {"Reset Chk2", 1}, {"Reset Chk3", 0}, {"Reset Chk4", 2}, {"Start Chk1", 1000},
           {"Limit4", 9999999999.0}}},
         {cat({hex("01 00 08 00 00 00 00"), rec(74, {{0, "00 04 20 40 00 00 00 10 00"}, {39, "99 99 99 99 99"}})})}},
        {"tEcrPrgSam1000TrainingOption",
         {{{"Open Drawer", true}, {"Training", true}, {"Password", 1234}, {"File Num", 12}}},
         {cat({hex("01 00 06 00 00 00 00 41 12 34 00 12"), zeros(30)})}},
        {"tEcrPrgSam1000ValidSubttlOption",
         {{{"Valid Amt", true}, {"Port", 5}, {"Running Ttl", true}}},
         {cat({hex("01 00 0A 00 00 00 00 40 54"), zeros(30)})}},
        {"tEcrPrgSam1000ValidMsg",
         {{{"Justification", 2}, {"Line3", "PAID~"}}},
         {cat({hex("01 00 18 00 00 00 00"), rec(121, {{0, "40"}, {81, "50 41 49 44 FD"}})})}},
        {"tEcrPrgSam1000TimePeriod",
         numbered(1, {{1, {{"Start", clock(23, 30)}, {"End", clock(0, 15)}, {"Activate", true}, {"Message", "LATE"}}}}),
         {cat({hex("01 00 40 00 00 00 00 23 30 00 15 40")})}},
    };
}

// Each case gives a class, the bytes received, the number of the block they came in, and the rows
// expected. The block number matters as much as the bytes, since it decides the number of the
// first row: full blocks before it times records per block, plus 1. With 65 function keys to a
// block, block 3 starts at 131; with 50 pay rates, block 2 starts at 51; with 52 system
// descriptors, block 3 starts at 105. Rows name just the columns a case is about.
std::vector<TReceiveCase> receiveCases()
{
    // A memory record with one example of each kind of field. 5A is the mode "Z", 33 2E 34 35 the
    // text "3.45", and 00 00 02 56 32 the RAM size 25632 in BCD. 00 01 00 00 is binary with the
    // high byte first, hence 65536, and 00 0C is 12. In the byte after it, 40 sets level 1 of the
    // mix and match report and leaves level 2 off. The two FF bytes must not turn on any flag
    // expected false.
    Bytes memory = rec(110, {{0, "5A"}, {1, "33 2E 34 35"}, {21, "00 00 02 56 32"}, {36, "00 05"},
                             {54, "00 01 00 00"}, {92, "FF"}, {96, "00 0C 40 FF"}});
    // Several cases feed values a register's field can hold but a column can't. An impossible time
    // reads as 0:00, both for an hour of 24 and for a minute of 60. Where an entry has an on/off
    // column, the start time decides it: 99 00 turns a KP period off though its end reads 12:00,
    // while 08 00 with an end of 99 99 stays on. 00 00 is a real time and keeps a price level
    // entry on. Other flags are tested by setting every bit but theirs, as BF in a group's last
    // byte. Both 7E and FD read as "~".
    return {
        // Block 3 starts at key 131; the cash key's bits 4 to 6 alone; key 190's
        // first option in BCD, key 189's plain; key 147's third option from byte 18 alone.
        {"tEcrPrgSam1000FunctionKeys", sent(rec(20, {{0, "4D 4F 44"}, {12, "00 00 12 34"}})), 3, 0,
         {{{"Key Number", 131}, {"Descriptor", "MOD"}, {"Halo", 12.34}}}},
        {"tEcrPrgSam1000FunctionKeys", sent(keyRecords(1, 18, {{18, rec(20, {{18, "D5"}})}})), 1, 0,
         [] {
             // One row for each record received. The first 17 keys are zeros in the block and get
             // empty rows here, which name no columns to check but keep key 18 at its place.
             std::vector<Row> rows(18);
             // D5 is 1101 0101 in bits. Bits 4 to 6 are 101, which is 5; bit 7 and the low four
             // bits are set as well, to show that they are left out of the value.
             rows[17] = {{"Key Number", 18}, {"Pattern3", 5}};
             return rows;
         }()},
        {"tEcrPrgSam1000FunctionKeys324",
         sent(keyRecords(131, 195, {{147, rec(20, {{18, "07 50"}})}, {189, rec(20, {{16, "23"}})},
                                    {190, rec(20, {{16, "23"}})}})),
         3, 0,
         [] {
             // Block 3 is full, with keys 131 to 195, so a key's row is found at the key less 131.
             std::vector<Row> rows(65);
             // The same byte positions hold two codings here: the third option 07 is BCD and the
             // fourth is a plain byte, so 50 hex means 80 and not 50.
             rows[147 - 131] = {{"Key Number", 147}, {"Pattern3", 7}, {"Pattern4", 0x50}};
             // Keys 189 and 190 receive the same byte, 23 hex. For key 189 it is plain, 2 * 16 + 3
             // = 35.
             rows[189 - 131] = {{"Pattern1", 35}};
             // For key 190 the same byte is BCD and gives 23. Reading both keys by one rule would
             // fail one of the two rows.
             rows[190 - 131] = {{"Pattern1", 23}};
             return rows;
         }()},
        // Bit 4 of byte 18 is no flag.
        {"tEcrPrgSam1000AuthLevels", sent(rec(20, {{18, "10"}, {19, "40"}})), 1, 0,
         {{{"Number", 1}, {"Mgr Clock In", false}, {"Breaks", false}, {"PLU Price", true}}}},
        {"tEcrPrgSam1000EJournal", sent(rec(42, {{0, "43 41 53 48"}, {40, "20 48"}})), 1, 0,
         {{{"Number", 1}, {"Descriptor", "CASH"}, {"EJ Kind", 2048}}}},
        {"tEcrPrgSam1000EJournal50", sent(rec(44, {{0, "43 41 53 48"}, {41, "20 48"}})), 1, 0,
         {{{"Descriptor", "CASH"}, {"EJ Kind", 2048}}}},
        {"tEcrPrgSam1000Group", sent(cat({rec(13, {{0, "41"}, {12, "BF"}}), rec(13, {{12, "40"}})})), 2, 0,
         {{{"Number", 100}, {"Descriptor", "A"}, {"Add Total", false}}, {{"Number", 101}, {"Add Total", true}}}},
        {"tEcrPrgSam1000Macro", sent(cat({zeros(3 * 113), rec(113, {{0, "00 18 05 12"}, {112, "BF"}})})), 2, 0,
         {{}, {}, {}, {{"Macro Num", 15}, {"FctnKey01", 18}, {"FctnKey02", 512}, {"X Only", false}}}},
        {"tEcrPrgSam1000MemAlloc324", sent(memory), 1, 0,
         {{{"Mode", "Z"}, {"Version", "3.45"}, {"RAM Size", 25632}, {"Price Lvls", 5}, {"Max Checks3", 65536},
           {"NumMandM", 12}, {"Z MixAndMatch1", true}, {"Z MixAndMatch2", false}, {"Z Time Keeping5", false}}}},
        {"tEcrPrgSam1000KpTimePeriod", sent(hex("99 00 12 00 08 00 99 99")), 1, 0,
         {{{"Period", 1}, {"Enabled", false}, {"Start", clock(0, 0)}, {"End", clock(12, 0)}},
          {{"Period", 2}, {"Enabled", true}, {"Start", clock(8, 0)}, {"End", clock(0, 0)}}}},
        {"tEcrPrgSam1000EmployeeRpt", sent(hex("60 20")), 1, 0,
         {{{"Number", 1}, {"Descriptor", "Net Sales"}, {"Print", true}, {"Red", true}},
          {{"Number", 2}, {"Descriptor", "Non-Tax"}, {"Print", false}, {"Red", true}}}},
        {"tEcrPrgSam1000GenFunctionOpt", sent(rec(89, {{10, "00 12 34"}, {33, "00 00 02 50 01"}, {60, "FF"}})), 1, 0,
         {{{"Qty Limit", 1.234}, {"Guest Chk HALO", 250.01}, {"Rcpt Status", true}, {"DOB Compulsor", true}}}},
        {"tEcrPrgSam1000LevelOption", sent(rec(34, {{0, "66"}})), 1, 0, {{{"Keyboard", 3}, {"Price", 3}}}},
        {"tEcrPrgSam1000EmployeeCardRead", sent(rec(10, {{0, "40"}, {5, "00 00 00 12 34"}})), 1, 0,
         {{{"Read From", 1.0}, {"Check Card ID", false}, {"Card Id", 1234.0}}}},
        // The second data module.
        {"tEcrPrgSam1000PayRate", sent(cat({rec(2, {{0, "01 00"}}), zeros(48 * 2), rec(2, {{0, "12 34"}})})), 2, 0,
         [] {
             // 50 records of two bytes: the first, 48 of zeros, and the last. Only the two ends
             // are filled in, which is enough to catch a row number that starts or ends wrongly.
             std::vector<Row> rows(50);
             // Block 2 follows 50 rates, so its first row is number 51. 01 00 is 1.00 in BCD
             // cents, where a binary reading would give 2.56.
             rows[0] = {{"Number", 51}, {"Rate", 1.0}};
             rows[49] = {{"Number", 100}, {"Rate", 12.34}};
             return rows;
         }()},
        {"tEcrPrgSam1000ShiftTime", sent(cat({rec(16, {{12, "99 99 99 99"}}), rec(16, {{12, "08 30 99 00"}})})), 1, 0,
         {{{"Enable", false}, {"Start", clock(0, 0)}, {"End", clock(0, 0)}},
          {{"Enable", true}, {"Start", clock(8, 30)}, {"End", clock(0, 0)}}}},
        {"tEcrPrgSam1000PrintOption", sent(rec(55, {{3, "5A"}, {6, "6B 72 2E"}})), 1, 0,
         {{{"Slip Printer", true}, {"Date Format", 1}, {"Guest Chk", 1}, {"Auto", false}, {"Home Sym", "kr."}}}},
        {"tEcrPrgSam1000ReportOption", sent(rec(34, {{1, "20"}})), 1, 0,
         {{{"Reset Item", false}, {"Reset Inv", true}, {"Time Keep", false}, {"Confirm", false}}}},
        {"tEcrPrgSam1000RptPrintOption", sent(rec(32, {{2, "7F"}})), 1, 0,
         {{{"Min Stock", true}, {"Grand Ttl", true}, {"Groups Prnt", true}, {"Fnct Key", false}}}},
        {"tEcrPrgSam1000SModeOption", sent(rec(60, {{0, "54 00 12 34"}, {20, "43 21"}})), 1, 0,
         {{{"Dec Position", 2}, {"Send PLU", true}, {"Error", true}, {"Store Num", 1234}, {"Z Password3", 4321}}}},
        {"tEcrPrgSam1000PrntDrvr", sent(cat({zeros(6 * 88), rec(88, {{0, "1B 40 00"}, {22, "07"}})})), 2, 0,
         [] {
             // Block 2 starts at printer 15, so block 1 carries 14, and the seven records reach
             // 21, the last printer in the table.
             std::vector<Row> rows(7);
             // This record is all zeros, and its 88 bytes are fully used by the eleven entries of
             // eight bytes. The name therefore can't come from the register and has to follow from
             // the row's number.
             rows[0] = {{"Number", 15}, {"Descriptor", "STAR SP-300"}};
             // 27 * 65536 + 64 * 256 is 1B 40 00 read with the high byte first, the reverse of the
             // value in the send case. The start count of entry 3 comes back as the text "7",
             // since that column holds text.
             rows[6] = {{"Number", 21}, {"Descriptor", "GENERIC #5"}, {"Start01", 27 * 65536 + 64 * 256},
                         {"Num Start03", "7"}};
             return rows;
         }()},
        {"tEcrPrgSam1000Recipe", sent(rec(132, {{12, "7F 00 07 00 15 00"}, {126, "00 00 01 00 00 01"}})), 1, 0,
         {{{"Recipe Type01", true}, {"Ingred Num01", 7}, {"Quantity01", 1.5}, {"Recipe Type20", false},
           {"Ingred Num20", 1}, {"Quantity20", 0.001}}}},
        {"tEcrPrgSam1000SerialPort", sent(rec(23, {{15, "74 52"}})), 1, 0,
         {{{"Data Bits", true}, {"Stop Bits", true}, {"Cutting", true}, {"Parity", 2}, {"Logo Size", 5},
           {"Bitmap", false}, {"Kick Drawer", true}}}},
        {"tEcrPrgSam1000Tax",
         sent(rec(222, {{7, "00 05 02 01 00 05 00 17 00 15 00 99"}, {211, "00 00 22 00 00 15 00 00 00 00 01"}})), 1, 0,
         {{{"No Tax Amt", 0.05}, {"Break 00", 0.10}, {"Break 01", 0.27}, {"Break 02", 0.42}, {"Break 03", 0.0},
           {"Break 99", 0.0}, {"No Repeat Ttl", 0.22}, {"Repeat Ttl", 0.15}, {"High Hold", 0.01}}}},
        {"tEcrPrgSam1000TaPriceLvl", sent(hex("99 45 7F 7F 00 00 00 00")), 1, 0,
         {{{"Enable", false}, {"Time", clock(0, 0)}, {"Sun", true}, {"Fri", true}, {"Sat", true}},
          {{"Enable", true}, {"Time", clock(0, 0)}, {"Sun", false}}}},
        {"tEcrPrgSam1000TAStringReport", sent(hex("40 06 30 00 15 01 00 03")), 1, 0,
         {{{"IRC", true}, {"Enable", true}, {"Time", clock(6, 30)}, {"Repeat Every", 15}, {"Fri", true},
           {"Thur", false}, {"Register", 3}}}},
        {"tEcrPrgSam1000SysPrintConfig", sent(rec(13, {{12, "BD"}})), 1, 0, {{{"Main Port", 3}, {"Backup Port", 5}}}},
        {"tEcrPrgSam1000SuperMacro", sent(hex("12 34")), 2, 0, {{{"Number", 651}, {"Key Code", 1234}}}},
        {"tEcrPrgSam1000SysDescriptor", sent(cat({rec(25, {{0, "41 7E"}}), rec(25, {{0, "FD"}})})), 3, 0,
         {{{"Number", 105}, {"Descriptor", "A~"}}, {{"Number", 106}, {"Descriptor", "~"}}}},
        {"tEcrPrgSam1000TimeKeepOption", sent(rec(37, {{3, "00 15 00 15"}})), 1, 0, {{{"Tip", 0.15}, {"OT Factor", 1.5}}}},
        {"tEcrPrgSam1000TrackOption", sent(rec(74, {{1, "7F 7F 7F"}, {4, "00 00 00 10 00"}})), 1, 0,
         {{{"Warn", true}, {"Track4", true}, {"Reset Chk1", 3}, {"Reset Chk2", 3}, {"Reset Chk3", 3},
           {"Reset Chk4", 3}, {"Start Chk1", 1000}}}},
        {"tEcrPrgSam1000TimePeriod", sent(cat({hex("24 00 00 30 00"), hex("12 60 23 59 40")})), 1, 0,
         {{{"Number", 1}, {"Start", clock(0, 0)}, {"End", clock(0, 30)}, {"Activate", false}, {"Message", ""}},
          {{"Number", 2}, {"Start", clock(0, 0)}, {"End", clock(23, 59)}, {"Activate", true}}}},
    };
}

// The columns the classes convert in code: a value each send writes and
// one it cannot, refused where typed with the box's words (a word column's
// text that names no word changes nothing); the age verification of the
// 38-byte status group, carried by no send; and what no form types.
std::vector<TCodedColumn> codedColumns()
{
    // The reason given for both PluCO columns below; entries with NotTyped carry no value to type
    // and no message.
    const char *const scratch = "a scratch table the PLU file's changes fill";
    // Shared by the two totals of the tax table. They follow from the breaks, so typing them would
    // only allow a total that disagrees with its steps.
    const char *const stepSums = "the sums of the breaks' steps, which the send writes";
    // Tax 1 of two non-repeating breaks over nothing, the first 0.25; and
    // the second 0.50 with the totals it gives.
    const Row twoBreaks{
        {"Number", 1}, {"No Tax Amt", 0.0}, {"Num of No Repeat", 2}, {"Num of Repeat", 0}, {"Break 00", 0.25}};
    // With a single break in use there is no second one to compare with, so typing 1.00 into
    // "Break 00" tests the decimals alone. It also serves as the row whose count of breaks is held
    // as 1.5.
    const Row oneBreak{{"Number", 1}, {"No Tax Amt", 0.0}, {"Num of No Repeat", 1}, {"Num of Repeat", 0}};
    // A copy, because twoBreaks itself must stay without "Break 01": that is the column typed in
    // the case using it.
    Row taxOfTwoBreaks = twoBreaks;
    // The steps are 0.25 from nothing and 0.25 more up to 0.50, so the non-repeating total is
    // 0.50. With no repeating breaks the other total is 0.
    taxOfTwoBreaks.insert(taxOfTwoBreaks.end(), {{"Break 01", 0.50}, {"No Repeat Ttl", 0.50}, {"Repeat Ttl", 0.0}});
    // The plain entries give class, column, a value taken, a value refused, the words of the
    // refusal and the row to start from. That row matters where one column decides the range of
    // another: "Code01" allows 14 digits when "WLU Type01" is 0 but only 9999 when it is 2. The
    // "Break 01" entry has no words, because 0.10 below a first break of 0.25 is not refused while
    // typing; family() lists it among the expected failures for that reason. The Held entries
    // start from a fraction already stored in the table.
    return {
        {"tEcrPrgSam1000EmployeeCardRead", "Read From", "1", "2", "Read From must be between 0 and 1"},
        {"tEcrPrgSam1000FunctionKeys*", "Pattern1", "255", "256", "Pattern1 must be between 0 and 255"},
        {"tEcrPrgSam1000KpRouting", "Register Number", "1", "0", "Register Number must be between 1 and 2147483647"},
        {"tEcrPrgSam1000KpRouting", "Period Number", "1", "5", "Period Number must be between 1 and 4"},
        {"tEcrPrgSam1000KpRouting", "Route", "1", "11", "Route must be between 1 and 10"},
        {"tEcrPrgSam1000KpRouting", "Sys Printer", "99", "100", "Sys Printer must be between 0 and 99"},
        {"tEcrPrgSam1000KpRouting", "KP_1", "99", "100", "KP_1 must be between 0 and 99"},
        {"tEcrPrgSam1000KpTimePeriod", "Period", "1", "5", "Period must be between 1 and 4"},
        {"tEcrPrgSam1000Tax", "Break 01", "1.00", "0.10", nullptr, twoBreaks},
        {.Class = "tEcrPrgSam1000Tax", .Column = "No Repeat Ttl", .Before = taxOfTwoBreaks,
         .NotTyped = stepSums},
        {.Class = "tEcrPrgSam1000Tax", .Column = "Repeat Ttl", .Before = taxOfTwoBreaks,
         .NotTyped = stepSums},
        {"tEcrPrgSam1000WLU", "WLU Type01", "Condiment", "5"},
        {"tEcrPrgSam1000WLU", "Code01", "99999999999999", "100000000000000",
         "Code01 must be between 0 and 99999999999999", {{"WLU Type01", 0}}},
        {"tEcrPrgSam1000WLU", "Code01", "9999", "10000", "Code01 must be between 0 and 9999", {{"WLU Type01", 2}}},
        {"tEcrPrgSam1000Plu", "Price1", "999999.99", "1000000", "Price1 must be between 0.00 and 999999.99"},
        {"tEcrPrgSam1000Plu", "Price Lvl1", "99", "100", "Price Lvl1 must be between 0 and 99"},
        {.Class = "tEcrPrgSam1000PluCO", .Column = "Price1", .NotTyped = scratch},
        {.Class = "tEcrPrgSam1000PluCO", .Column = "Price Lvl1", .NotTyped = scratch},
        {"tEcrPrgSam1000PluStock", "Count", "99999.99", "100000", "Count must be between -99999.99 and 99999.99"},
        {"tEcrPrgSam1000PluStkMinimum", "Count", "99999.99", "100000", "Count must be between -99999.99 and 99999.99"},
        {.Class = "tEcrPrgSam1000Keyboard", .Column = "Number", .NotTyped = "a key's place, kept by the keyboard editor"},
        {"tEcrPrgSam1000Keyboard", "Key Code", "65534", "65535", "Key Code must be between -1 and 65534"},
        // One decimal more than the register keeps, a fraction of a whole number.
        {"tEcrPrgSam1000EmployeeCardRead", "Read From", "1", "0.5", "Read From can have no decimals"},
        {"tEcrPrgSam1000Tax", "Break 00", "1.00", "1.005", "Break 00 can have at most 2 decimals", oneBreak},
        {"tEcrPrgSam1000WLU", "Code01", "42949673", "42949672.96", "Code01 can have no decimals", {{"WLU Type01", 0}}},
        {"tEcrPrgSam1000WLU", "Code01", "9999", "0.5", "Code01 can have no decimals", {{"WLU Type01", 2}}},
        {"tEcrPrgSam1000Plu", "Price1", "1.00", "1.005", "Price1 can have at most 2 decimals"},
        {"tEcrPrgSam1000Plu", "Price2", "1.00", "1.005", "Price2 can have at most 2 decimals"},
        {"tEcrPrgSam1000PluStock", "Count", "1.00", "1.005", "Count can have at most 2 decimals"},
        {"tEcrPrgSam1000PluStkMinimum", "Count", "1.00", "1.005", "Count can have at most 2 decimals"},
        // A fraction another program left where the class reads a whole number itself.
        {.Class = "tEcrPrgSam1000WLU", .Column = "WLU Type01", .Held = "0.5"},
        {.Class = "tEcrPrgSam1000Keyboard", .Column = "Key Code", .Held = "1.5"},
        {.Class = "tEcrPrgSam1000Keyboard", .Column = "Number", .Before = {{"Number", 2}}, .Held = "2.5"},
        {.Class = "tEcrPrgSam1000KpRouting", .Column = "Route", .Held = "1.5"},
        {.Class = "tEcrPrgSam1000FunctionKeys*", .Column = "Key Number", .Before = {{"Key Number", 2}}, .Held = "2.5"},
        {.Class = "tEcrPrgSam1000Tax", .Column = "Num of No Repeat", .Before = oneBreak, .Held = "1.5"},
    };
}

// Gathers what the generic suite needs to know about this family. The object is built at the first
// call and then stays for the whole run, so its address can be handed to the suite, and no other
// static object's construction order matters to it.
const TFamily &family()
{
    // Filling the object inside a lambda lets the finished one be const. The f inside is a
    // separate object that hides the outer one, which does not exist yet at that point.
    static const TFamily f = [] {
        TFamily f;
        // Keeps an address and no copy, so the list must live at least as long as the family does.
        f.List = &Sam1000ClassList();
        f.Register = RegisterSam1000Classes;
        f.RegisterForms = RegisterSam1000Forms;
        f.ReceivedBlock = sam1000test::receivedBlock;
        // A register whose WLU holds 8 item lines, with the sizes of the PLU cases.
        f.LoggedOn = [](tEcr &Machine) {
            // Starts from default parameters and sets the sizes the cases depend on. The PLU cases
            // are written for the sizes in TSam1000Sizes, so these are read from there and not
            // repeated as numbers that could drift apart.
            TSam1000MemoryParams params;
            params.LinesWLU = 8;
            params.PriceLvls = sam1000test::TSam1000Sizes().PriceLvls;
            params.DigitRptCtrs = sam1000test::TSam1000Sizes().DigitRptCtrs;
            params.NumMandM = sam1000test::TSam1000Sizes().NumMandM;
            // A cast to a reference throws when the machine is of another class, so a wrongly
            // created register stops the test here and does not run on with default sizes.
            dynamic_cast<tEcrSam1000 &>(Machine).SetMemoryParams(params);
        };
        // These lists are assigned whole, so anything put into them earlier would be lost.
        // AddPluCases has to stay below.
        f.Sends = sendCases();
        f.Receives = receiveCases();
        // Each entry gives a class, the number of rows a new table has, and columns of its first
        // row. Some counts come from the table's structure: 96 time periods are the quarter hours
        // of a day, the first running from 0:00 to 0:14, and the 40 KP routings are 4 periods of
        // 10 routes for one register. db::Value() marks a column that starts without a value,
        // which is different from one that starts at 0.
        f.Defaults = {
            {"tEcrPrgSam1000AuthLevels", 1, {{"Number", 1}, {"Descriptor", ""}, {"PLU Price", false}}},
            {"tEcrPrgSam1000CustomReport", 1, {{"Number", 1}, {"Rpt Num", 0}, {"Non Add", 0}, {"Red", false}}},
            {"tEcrPrgSam1000EmployeeRpt", 188, {{"Number", 1}, {"Descriptor", ""}, {"Print", true}, {"Red", false}}},
            {"tEcrPrgSam1000FinancialRpt", 159, {{"Number", 1}, {"Print", true}}},
            {"tEcrPrgSam1000EmplRptMsg", 118, {{"Number", 1}, {"Message", "NET SALES"}}},
            {"tEcrPrgSam1000FinancialRptMsg", 143, {{"Number", 1}, {"Message", "+PLU LVL1 TTL"}}},
            {"tEcrPrgSam1000ErrorMsg", 1, {{"Number", 1}, {"Message", ""}}},
            {"tEcrPrgSam1000FunctionKeys", 253, {{"Key Number", 1}, {"Descriptor", "NUMERIC 1"}, {"Halo", 0.0},
                                                 {"Pattern1", db::Value()}, {"Rate", db::Value()}}},
            {"tEcrPrgSam1000FunctionKeys324", 253, {{"Key Number", 1}, {"Descriptor", "NUMERIC 1"}}},
            {"tEcrPrgSam1000KpRouting", 40, {{"Register Number", 1}, {"Period Number", 1}, {"Route", 1}}},
            {"tEcrPrgSam1000KpTimePeriod", 1, {{"Period", 1}, {"Enabled", true}, {"Start", clock(0, 0)}}},
            {"tEcrPrgSam1000Macro", 1, {{"Macro Num", 1}, {"FctnKey50", 0}, {"X Only", false}}},
            {"tEcrPrgSam1000MemAlloc324", 1, {{"Version", ""}, {"NumMandM", 0}}},
            {"tEcrPrgSam1000Nlu", 1, {{"NLU Num", 1}, {"PLU Code WLU Num", 0.0}}},
            {"tEcrPrgSam1000EmployeeGroup", 1, {{"EmployeeID", 1}, {"Group30", 0}}},
            {"tEcrPrgSam1000PayRate", 1, {{"Number", 1}, {"Rate", 0.0}}},
            {"tEcrPrgSam1000ProdMixGroup", 1, {{"Number", 1}, {"Descriptor", ""}, {"Unit", 0}}},
            {"tEcrPrgSam1000ProdMixTimePeriod", 1, {{"Number", 1}, {"Start", clock(0, 0)}, {"Activate", false}}},
            {"tEcrPrgSam1000ShiftTime", 1, {{"Number", 1}, {"Start", clock(0, 0)}, {"End", clock(0, 0)}, {"Enable", true}}},
            {"tEcrPrgSam1000PrintOption", 1, {{"Date Format", 0}, {"Guest Chk", 0}, {"Feed", 0}, {"Home Sym", ""}}},
            {"tEcrPrgSam1000SModeOption", 1, {{"Dec Position", 0}, {"Send PLU", false}, {"Sys Password", 0}}},
            {"tEcrPrgSam1000RptPrintOption", 1, {{"Financial", false}, {"Groups Prnt", false}}},
            {"tEcrPrgSam1000PrntDrvr", 21, {{"Number", 1}, {"Descriptor", "SAMSUNG SRP-100"}, {"Start01", db::Value()},
                                            {"Num Start03", db::Value()}}},
            {"tEcrPrgSam1000Recipe", 11, {{"Number", 1}, {"Recipe Type20", false}, {"Ingred Num20", 0}, {"Quantity20", 0.0}}},
            {"tEcrPrgSam1000SerialPort", 1, {{"Number", 1}, {"Device Num", 0}, {"Device Type", 0}, {"Parity", 0}}},
            {"tEcrPrgSam1000Tax", 1, {{"Number", 1}, {"Rate", 0.0}, {"Break 00", 0.0}, {"Break 99", 0.0}}},
            {"tEcrPrgSam1000TaxOption", 1, {{"Rounding", 0}, {"SubTtl", false}, {"Exempt Qty", 0}}},
            {"tEcrPrgSam1000TaKeyboardLvl", 1, {{"Number", 1}, {"Time", clock(0, 0)}, {"Enable", true}, {"Sat", false}}},
            {"tEcrPrgSam1000StringReport", 1, {{"Number", 1}, {"Mode01", 0}, {"Rpt Num24", 0}, {"Descriptor", ""}}},
            {"tEcrPrgSam1000SysPrintConfig", 1, {{"Number", 1}, {"Descriptor", ""}, {"Main Port", 0}}},
            {"tEcrPrgSam1000TareTable", 1, {{"Number", 1}, {"Weight", 0}}},
            {"tEcrPrgSam1000TimePeriod", 96, {{"Number", 1}, {"Start", clock(0, 0)}, {"End", clock(0, 14)},
                                              {"Activate", true}, {"Message", "0:0 - 0:14"}}},
            {"tEcrPrgSam1000TrackOption", 1, {{"Reset Chk1", 0}, {"Start Chk1", 0.0}, {"Warn", false}}},
            {"tEcrPrgSam1000ValidMsg", 1, {{"Justification", 0}, {"Line1", ""}}},
            {"tEcrPrgSam1000TimeKeepOption", 1, {{"Tip", 0.0}, {"OT Factor", 0.0}, {"Out", false}}},
        };
        // Every key's options within what its bytes carry.
        for (const char *keys : {"tEcrPrgSam1000FunctionKeys", "tEcrPrgSam1000FunctionKeys324"})
            f.RoundTrips.push_back({keys, 253, keyOptions, {}, {}});
        // "Read From" travels as one bit.
        f.RoundTrips.push_back({"tEcrPrgSam1000EmployeeCardRead", 0,
                                [](TRowMaker &M, int) { return Row{{"Read From", double(M.in(0, 1))}}; }, {}, {}});
        // The report definitions name their rows from the built-in lists.
        f.RoundTrips.push_back({"tEcrPrgSam1000EmployeeRpt", 0, [](TRowMaker &, int) { return Row{}; }, {},
                                {"Descriptor"}});
        // The maker sets no column. "Descriptor" is named as an exception because the names are
        // built in, so whatever a row held there before is not what comes back.
        f.RoundTrips.push_back({"tEcrPrgSam1000FinancialRpt", 0, [](TRowMaker &, int) { return Row{}; }, {},
                                {"Descriptor"}});
        // Registers of 40 rows in key order; periods as times of day.
        f.RoundTrips.push_back({"tEcrPrgSam1000KpRouting", 7 * 40,
                                [](TRowMaker &M, int Number) {
                                    // Turns the running row number into the three key columns,
                                    // counting from 0 so that division and remainder work. Row 75
                                    // is slot 74: 74 / 40 gives register 2, 74 % 40 is 34 and
                                    // gives period 4, and 74 % 10 gives route 5. The last of the
                                    // 280 rows is register 7, period 4, route 10.
                                    const int slot = Number - 1;
                                    Row r{{"Register Number", slot / 40 + 1},
                                          {"Period Number", slot % 40 / 10 + 1},
                                          {"Route", slot % 10 + 1},
                                          {"Sys Printer", M.in(0, 99)}};
                                    // The KP columns take 0 to 99, the same range that
                                    // codedColumns() expects the form to allow for "KP_1".
                                    for (int kp = 1; kp <= 9; ++kp)
                                        r.push_back({"KP_" + std::to_string(kp), M.in(0, 99)});
                                    return r;
                                },
                                {},
                                {}});
        // Four rows, because codedColumns() expects "Period" to be refused above 4; the row number
        // is used as the period.
        f.RoundTrips.push_back({"tEcrPrgSam1000KpTimePeriod", 4,
                                [](TRowMaker &M, int Number) {
                                    // Drawn before the times because they depend on it. A period
                                    // that is off is sent as 99 99 99 99 and read back as 0:00 to
                                    // 0:00, so any other times in such a row could not survive the
                                    // trip.
                                    const bool enabled = M.flag();
                                    return Row{{"Period", Number},
                                               {"Enabled", enabled},
                                               {"Start", enabled ? clock(int(M.in(0, 23)), int(M.in(0, 59))) : clock(0, 0)},
                                               {"End", enabled ? clock(int(M.in(0, 23)), int(M.in(0, 59))) : clock(0, 0)}};
                                },
                                {},
                                {}});
        f.RoundTrips.push_back({"tEcrPrgSam1000ShiftTime", 0,
                                [](TRowMaker &M, int) {
                                    // The same rule as for the KP time periods: a shift that is
                                    // off loses its times on the way and returns with 0:00 in
                                    // both, so the row has to start with them.
                                    const bool enabled = M.flag();
                                    return Row{{"Enable", enabled},
                                               {"Start", enabled ? clock(int(M.in(0, 23)), int(M.in(0, 59))) : clock(0, 0)},
                                               {"End", enabled ? clock(int(M.in(0, 23)), int(M.in(0, 59))) : clock(0, 0)}};
                                },
                                {},
                                {}});
        // Printer models are named by number; entry 3's start count is one digit.
        f.RoundTrips.push_back({"tEcrPrgSam1000PrntDrvr", 21,
                                [](TRowMaker &M, int) {
                                    // The column holds text, so the digit is passed as a string.
                                    // Staying within 0 to 9 gives text without a leading zero or a
                                    // second digit, which compares equal when it comes back, as
                                    // "7" does in the receive case.
                                    return Row{{"Num Start03", std::to_string(M.in(0, 9))}};
                                },
                                {},
                                {"Descriptor"}});
        // Breaks rise within the steps in use and are 0 beyond; the totals
        // are the steps' sums.
        f.RoundTrips.push_back({"tEcrPrgSam1000Tax", 0,
                                [](TRowMaker &M, int) {
                                    // Two counts of at most 50 can't use more than the 100 break
                                    // columns, "Break 00" to "Break 99". Either count may be 0.
                                    const int noRepeat = int(M.in(0, 50)), repeat = int(M.in(0, 50));
                                    // Amounts are added up in whole cents and divided by 100 only
                                    // when put into the row, so that the totals match the steps
                                    // exactly and no rounding errors pile up over 100 additions.
                                    std::int64_t cents = M.in(0, 9999);
                                    // The first step is measured from the amount free of tax and
                                    // not from 0, so the start has to be kept while cents moves
                                    // on.
                                    const std::int64_t from = cents;
                                    // Both start at 0 for the case of no breaks of a kind: with a
                                    // count of 0 for the non-repeating ones, the first test in the
                                    // loop never matches.
                                    std::int64_t totals[2] = {0, 0};
                                    Row r{{"No Tax Amt", cents / 100.0}, {"Num of No Repeat", noRepeat},
                                          {"Num of Repeat", repeat}};
                                    for (int i = 0; i < 100; ++i) {
                                        // A step of 0 to 99 cents keeps the breaks from falling,
                                        // which the send would refuse. It also keeps them small:
                                        // the largest start and 100 full steps give 198.99. The
                                        // sum goes on past the steps in use, but those columns are
                                        // written as 0 and the totals have been taken by then.
                                        cents += M.in(0, 99);
                                        r.push_back({"Break " + std::string(i < 10 ? "0" : "") + std::to_string(i),
                                                     i < noRepeat + repeat ? cents / 100.0 : 0.0});
                                        // After the last non-repeating step, the distance from the
                                        // start is the sum of those steps. From 0.05 with steps of
                                        // 0.05, 0.17 and 0.15 and counts of 2 and 1, this gives
                                        // 0.22 after the second step.
                                        if (i + 1 == noRepeat)
                                            totals[0] = cents - from;
                                        // The repeating total is the whole distance less the first
                                        // total: in the same example 0.37 - 0.22 = 0.15. With no
                                        // repeating steps both tests match in the same turn, and
                                        // this one has to come second so that the first total is
                                        // already known and the result is 0.
                                        if (i + 1 == noRepeat + repeat)
                                            totals[1] = cents - from - totals[0];
                                    }
                                    // The totals can only be added after the loop, when both are
                                    // known. They must agree with the breaks, because the send
                                    // writes the sums of the steps and a different value here
                                    // would not come back.
                                    r.push_back({"No Repeat Ttl", totals[0] / 100.0});
                                    r.push_back({"Repeat Ttl", totals[1] / 100.0});
                                    return r;
                                },
                                {},
                                {}});
        // Timed entries: a time of day when enabled, 00:00 when not.
        for (const char *timed : {"tEcrPrgSam1000TaKeyboardLvl", "tEcrPrgSam1000TaPriceLvl", "tEcrPrgSam1000TaMacro",
                                  "tEcrPrgSam1000TAStringReport"})
            f.RoundTrips.push_back({timed, 0,
                                    [](TRowMaker &M, int) {
                                        // One maker serves the four timed tables, which share the
                                        // "Enable" and "Time" columns. The flag is drawn first
                                        // since the time depends on it.
                                        const bool enabled = M.flag();
                                        // An entry turned off is sent with 99 99 for its time and
                                        // reads back as 0:00. An entry turned on may also draw
                                        // 0:00, which is a valid time and must not come back as
                                        // off.
                                        return Row{{"Enable", enabled},
                                                   {"Time", enabled ? clock(int(M.in(0, 23)), int(M.in(0, 59)))
                                                                    : clock(0, 0)}};
                                    },
                                    {},
                                    {}});
        // Item lines: a function key's code of 4 digits, any other item's of 14.
        f.RoundTrips.push_back({"tEcrPrgSam1000WLU", 0,
                                [](TRowMaker &M, int) {
                                    // The row leaves out the number and fills just the item lines,
                                    // each a pair of type and code.
                                    Row r;
                                    for (int k = 1; k <= 8; ++k) {
                                        // The type is drawn before the code because it sets how
                                        // many digits the code may have. Type 2 is the function
                                        // key.
                                        const std::int64_t type = M.in(0, 3);
                                        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
                                        r.push_back({"WLU Type" + n, type});
                                        // Type 2 allows up to 9999 and the others up to 14 digits,
                                        // the same limits codedColumns() checks for "Code01". A
                                        // double holds whole numbers exactly up to about 9 *
                                        // 10^15, so 14 digits pass through it unchanged.
                                        r.push_back({"Code" + n, double(M.in(0, type == 2 ? 9999 : 99999999999999))});
                                    }
                                    return r;
                                },
                                {},
                                {}});
        // A time period starts at a time of day; its message stays here.
        f.RoundTrips.push_back({"tEcrPrgSam1000TimePeriod", 0,
                                [](TRowMaker &M, int) {
                                    // Only the start is drawn, with any hour and minute of the
                                    // day, so the table's quarter hour grid is not kept by these
                                    // rows.
                                    return Row{{"Start", clock(int(M.in(0, 23)), int(M.in(0, 59)))}};
                                },
                                {},
                                {}});
        // A line names report 1 or 2.
        f.RoundTrips.push_back({"tEcrPrgSam1000CustomReport", 0,
                                [](TRowMaker &M, int) { return Row{{"Rpt Num", M.in(0, 2)}}; }, {}, {}});
        // A received record adds an empty row.
        f.RoundTrips.push_back({"tEcrPrgSam1000Bitmap", 0, [](TRowMaker &, int) { return Row{}; }, {},
                                {"Drawer Open"}});
        // Ten BCD bytes have room for 20 digits, one of which is taken by the sign. The text is
        // shared by the four total columns below, since the limit is the same for each.
        constexpr const char *registerTotal =
            "10-byte signed BCD register total: 19 digits of cents; no column type keeps more than 15 exactly";
        // Replaces the whole list, so it has to come before the push_back near the end, which adds
        // the tax break entry.
        f.ExpectedFailures = {
        {"ColumnRange", "tEcrRptSam1000Fncl", "Total", registerTotal},
        {"ColumnRange", "tEcrRptSam1000Gt", "Gross", registerTotal},
        {"ColumnRange", "tEcrRptSam1000Gt", "Net", registerTotal},
        {"ColumnRange", "tEcrRptSam1000Gt", "Negative", registerTotal},
        };
        // Placed after the lists above are assigned, so that what it adds to them is kept. "Coded"
        // and "CarriedByRow" are assigned after this call, and anything it put there would be
        // replaced.
        sam1000test::AddPluCases(f);
        f.Coded = codedColumns();
        // Shared by the columns whose value is lost when their row is turned off. A KP period of
        // 8:00 to 9:00 that is off goes out as 99 99 99 99, the same bytes as one of 0:00 to 0:00.
        const char *const offMark = "an entry turned off goes as the mark of no time, whatever its times";
        // Columns whose value reaches the register or not depending on other columns of the same
        // row. For the tax breaks the two counts decide: with 2 and 1 in use, 0.99 in "Break 05"
        // leaves no trace in the record. A table whose times depend on an on/off column needs an
        // entry here and a maker above that gives 0:00 when off.
        f.CarriedByRow = {
            {"tEcrPrgSam1000Tax", "Break *", "a break beyond the row's counts goes as 0"},
            {"tEcrPrgSam1000KpTimePeriod", "Start", offMark},
            {"tEcrPrgSam1000KpTimePeriod", "End", offMark},
            {"tEcrPrgSam1000ShiftTime", "Start", offMark},
            {"tEcrPrgSam1000ShiftTime", "End", offMark},
            {"tEcrPrgSam1000TaKeyboardLvl", "Time", offMark},
            {"tEcrPrgSam1000TaPriceLvl", "Time", offMark},
            {"tEcrPrgSam1000TaMacro", "Time", offMark},
            {"tEcrPrgSam1000TAStringReport", "Time", offMark},
        };
        // A rule across columns that the send keeps: a break below the one
        // before it is taken where typed and refused as it is sent.
        f.ExpectedFailures.push_back({"Coded", "tEcrPrgSam1000Tax", "Break 01",
                                      "a break goes as the step from the one before it: a rule across columns "
                                      "that the send keeps"});
        return f;
    }();
    return f;
}

} // namespace

// Runs every test of the generic suite with this family as its parameter. Passing the address
// avoids a copy of the lists and is valid because family() returns a static object. The first
// argument becomes part of the test names and has to be unique among the instantiations of the
// suite in one test program.
INSTANTIATE_TEST_SUITE_P(Sam1000, FamilySuite, ::testing::Values(&family()));
