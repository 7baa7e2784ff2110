// The SAM5100 family as the generic family suite runs it: its class list,
// its register's block framing, the example records of its programs sent
// and received, the defaults of new tables, and the rules of the columns its
// classes convert in code.
#include "models/sam5100/tests/sam5100_family.h"

#include "models/sam5100/forms/registration.h"
#include "models/sam5100/model.h"
#include "models/sam5100/programs/macro_keys.h"
#include "models/sam5100/programs/prg_sam5100.h"
#include "models/sam5100/programs/records.h"

namespace sam5100test {

using namespace familytest;
using db::Value;
using testsupport::hex;

std::string receivedBlock(const Bytes &records, int blkNum)
{
    // The braces list the nine leading bytes one by one and the tail passes its length, because
    // both hold zero bytes at which a plain C string would end. The check bytes are left zero, and
    // blkNum is cut to a single byte.
    return std::string({'\x10', '\x02', '\0', char(blkNum), '\0', '\0', '\0', '\0', '\0'}) +
           testsupport::bytesText(records) + std::string("\x10\x03\x00\x00", 4);
}

// Pieces are laid over the zeros in the order given, so a later piece wins where two overlap.
Bytes rec(int size, std::initializer_list<std::pair<int, const char *>> pieces)
{
    Bytes r(std::size_t(size), 0);
    for (const auto &[pos, text] : pieces) {
        const Bytes b = hex(text);
        // The copy does not grow r, so a piece has to end within size: a two-byte piece in a
        // 79-byte record can start at 77 at the latest.
        std::copy(b.begin(), b.end(), r.begin() + pos);
    }
    return r;
}

// Joins the parts with nothing between them, so Bytes(36, 0) in front makes the next part the
// fourth 12-byte record.
Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &b : parts)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

namespace {

// Each case gives a class, the rows put in its table and the record bytes its send has to produce.
// Numbers go high byte first: price 1.25 is 125 cents, 00 00 00 7D. The PLU status is a number
// built from decimal digits, with the type in the hundreds: Scale and type 3 give 100000 + 300 =
// 100300, or 00 01 87 CC. Group 2 comes before Group 1 in the record.
std::vector<TSendCase> sendCases()
{
    // A tilde marks a character sent with its high bit set and a space after it: ~C becomes C3 20.
    // Status1 to Status8 win over the Status bytes. A macro holds 50 two-byte keys and, in byte
    // 100, the number of keys in use. The options $, 30 and 7 go out as zero, just like blank or
    // 0. The last tax byte has the GST flags in bits 0 to 2 and the type from bit 3: type 1 with
    // GST Tax 2 is 8 + 2 = 0A. The rate is in thousandths, so 8.25 is 8250.
    return {
        {"tEcrPrgSam5100PLU",
         {{{"PLU Number", 1}, {"Price", 1.25}, {"Negative", true}, {"Tax 1", true}, {"PLU Type", 0}, {"Group 2", 2},
           {"Group 1", 5}, {"Link PLU", 65535}},
          {{"PLU Number", 2}, {"Price", 19.99}, {"Scale", true}, {"PLU Type", 3}, {"Group 1", 255}, {"Link PLU", 258}}},
         {hex("00 00 00 7D 00 0F 42 41 02 05 FF FF  00 00 07 CF 00 01 87 CC 00 FF 01 02")}},
        {"tEcrPrgSam5100PLUDesc",
         {{{"PLU Number", 1}, {"Descriptor", "AB~C"}}},
         {hex("41 42 C3 20 00 00 00 00 00 00 00 00")}},
        {"tExhTyjEre5938Gsgieml",
         {{{"Clerk Num", 1}, {"Descriptor", "ANN"}, {"Secret Code", 1234}, {"Drawer Num", 1}},
          {{"Clerk Num", 2}, {"Secret Code", 123456}, {"Drawer Num", 2}}},
         {hex("00 00 04 D2 01  00 01 E2 40 02")}},
        {"tExhTyjEre5938GsgiemlDesc",
         {{{"Clerk Num", 1}, {"Descriptor", "ANN"}}},
         {hex("41 4E 4E 00 00 00 00 00 00 00 00 00")}},
        {"tEcrPrgSam5100GroupDesc",
         {{{"Group Number", 1}, {"Descriptor", "~~"}}},
         {hex("FE 20 00 00 00 00 00 00 00 00 00 00")}},
        {"tEcrPrgSam5100Groups",
         {{{"Group Number", 1}, {"Not Add To Grp Ttl", true}, {"KP Item", true}},
          {{"Group Number", 2}, {"Not Add To Grp Ttl", false}, {"KP Item", true}}},
         {hex("03 02")}},
        {"tEcrPrgSam5100FunctionKeyDesc",
         {{{"Number", 1}, {"Descriptor", "ABCDEFGHIJKLMNOPQRST"}}},
         {hex("41 42 43 44 45 46 47 48 49 4A 4B 4C")}},
        {"tEcrPrgSam5100LogoMessage",
         {{{"Number", 1}, {"Descriptor", "THANK YOU"}}},
         {rec(21, {{0, "54 48 41 4E 4B 20 59 4F 55"}})}},
        {"tEcrPrgSam5100FunctionKeys",
         {{{"Number", 1}, {"Status1", 1}, {"Status2", 2}, {"Status3", 3}, {"Status4", 4}, {"Status5", 5},
           {"Status6", 6}, {"Status7", 7}, {"Status8", 8}, {"Status", Value::Bytes("zzzzzzzz")}}},
         {hex("01 02 03 04 05 06 07 08")}},
        {"tEcrPrgSam5100SoftKey",
         {{{"Key 01", 5}, {"Key 27", 7}, {"Key 02", 200}}},
         {rec(28, {{1, "07"}, {8, "C8"}, {23, "05"}})}},
        {"tEcrPrgSam5100Macro",
         {{{"Macro Num", 1}, {"Key 01", 1}, {"Key 02", 101}, {"Key 03", 230}},
          {{"Macro Num", 2}, {"Key 50", 146}}},
         {rec(101, {{0, "FF 01 17 FF E0 FF"}, {100, "03"}}), rec(101, {{98, "D8 FF"}, {100, "01"}})}},
        {"tEcrPrgSam5100SysOptions",
         {{{"Cash Decl Comp", true}, {"Drwr No Open On Rep", true}, {"Curr Sym", "$"}, {"Drawer Open", 30},
           {"Feed Lines", 7}, {"Default Level", 1}, {"Level Sys 1", true}, {"Drawer Limit", 258},
           {"ECR On Time", 65535}, {"Machine Num", 9}},
          {{"Curr Sym", "\x9C"}, {"Drawer Open", 12}, {"Feed Lines", 0}, {"Default Level", 0}},
          {{"Curr Sym", ""}, {"Drawer Open", 0}, {"Feed Lines", 3}, {"Default Level", 2}}},
         {rec(79, {{0, "05"}, {59, "01"}, {61, "01 09"}, {64, "01 02"}, {77, "FF FF"}}),
          rec(79, {{15, "9C"}, {18, "0C"}}),
          rec(79, {{43, "03"}, {61, "02"}})}},
        {"tEcrPrgSam5100TaxTable",
         {{{"Tax Num", 1}, {"Tax Type", 1}, {"Break 1", 150}, {"Break 2", 300}, {"First Amount", 0.5},
           {"Non Repeat Break Count", 2}, {"Tax Rate", 8.25}, {"GST Tax 2", true}},
          {{"Tax Num", 2}, {"Tax Type", 0}, {"Tax Rate", 8.25}, {"Break 1", 7}, {"Repeat Break Count", 1}},
          {{"Tax Num", 3}, {"Tax Type", 2}, {"GST Tax 1", true}, {"GST Tax 3", true}}},
         {rec(143, {{0, "00 00 00 32"}, {16, "02"}, {18, "00 96 01 2C FF FF"}, {138, "00 00 20 3A"}, {142, "0A"}}),
          rec(143, {{17, "01"}, {138, "00 00 20 3A"}}),
          rec(143, {{142, "15"}})}},
    };
}

// Each case gives the records, the block number, a code and the rows expected after the receive. A
// row's number follows from its place: ten PLUs fill a block and a code spans a hundred, so the
// fourth record of block 2 under code 1 is 1 × 100 + 10 + 4 = 114. Clerks come 15 to a block and
// groups 25, so their second blocks start at 16 and 26. An empty row names no columns and only
// holds the place of a record.
std::vector<TReceiveCase> receiveCases()
{
    // Soft keys are not stored in column order: Key 01 sits in byte 23 and Key 27 in byte 1.
    Bytes softKey(28, 0);
    softKey[23] = 5;
    softKey[1] = 7;
    Bytes macro(101, 0);
    // Only the first pair spells out its type, and the list takes the type of the others from it.
    // FF 32 is key 50, 12 34 matches no key and reads as 0, and D8 FF, which the send writes for
    // key 146, reads back as 145.
    for (const auto &[at, code] : {std::pair{0, "FF 32"}, {2, "FF 28"}, {4, "12 34"}, {6, "D8 FF"}, {98, "00 00"}}) {
        const Bytes b = hex(code);
        std::copy(b.begin(), b.end(), macro.begin() + at);
    }
    // A zero record of system options reads as $, 30, 7 and 1, not as blanks. In a tax record the
    // type decides what is taken: type 1 takes the amounts, counts and breaks and leaves the rate
    // 0, while type 2 takes the rate and drops the others. A break of FF FF reads as 0. A last
    // byte of hex 18, with both type bits set, reads as type 2.
    return {
        {"tEcrPrgSam5100PLU",
         cat({Bytes(36, 0), hex("00 00 00 7D 00 0F 42 41 02 05 FF FF")}), 2, 1,
         {{}, {}, {},
          {{"PLU Number", 114}, {"Price", 1.25}, {"Negative", true}, {"Tax 1", true}, {"Scale", false},
           {"Tax 2", false}, {"Gallonage", false}, {"PLU Type", 0}, {"Group 2", 2}, {"Group 1", 5},
           {"Link PLU", 65535}, {"Descriptor", ""}, {"DtAdded", ""}}}},
        {"tEcrPrgSam5100PLU", hex("00 00 07 CF 00 01 87 CC 00 00 00 00"), 1, 0,
         {{{"PLU Number", 1}, {"Price", 19.99}, {"Scale", true}, {"PLU Type", 3}}}},
        {"tEcrPrgSam5100PLUDesc", cat({Bytes(12, 0), hex("41 42 43 44 45 46 47 48 49 4A C1 20")}), 1, 9,
         {{{"PLU Number", 901}, {"Descriptor", ""}}, {{"PLU Number", 902}, {"Descriptor", "ABCDEFGHIJ~A"}}}},
        {"tExhTyjEre5938Gsgieml", hex("00 00 04 D2 01  00 00 00 00 00  00 01 E2 40 02"), 2, 0,
         {{{"Clerk Num", 16}, {"Secret Code", 1234}, {"Drawer Num", 1}, {"Descriptor", ""}},
          {{"Clerk Num", 17}, {"Secret Code", 0}, {"Drawer Num", 0}},
          {{"Clerk Num", 18}, {"Secret Code", 123456}, {"Drawer Num", 2}}}},
        {"tEcrPrgSam5100Groups", hex("03 02 FC"), 2, 0,
         {{{"Group Number", 26}, {"Not Add To Grp Ttl", true}, {"KP Item", true}},
          {{"Group Number", 27}, {"Not Add To Grp Ttl", false}, {"KP Item", true}},
          {{"Group Number", 28}, {"Not Add To Grp Ttl", false}, {"KP Item", false}}}},
        {"tEcrPrgSam5100FunctionKeyDesc", hex("41 42 43 44 45 46 47 48 49 4A 4B 4C"), 1, 0,
         {{{"Number", 1}, {"Descriptor", "ABCDEFGHIJKL"}}}},
        {"tEcrPrgSam5100FunctionKeys", cat({Bytes(16, 0), hex("01 02 03 04 05 06 07 08")}), 1, 0,
         {{}, {},
          {{"Number", 3}, {"Status1", 1}, {"Status4", 4}, {"Status8", 8},
           {"Status", Value::Bytes(testsupport::bytesText(hex("01 02 03 04 05 06 07 08")))}}}},
        {"tEcrPrgSam5100SoftKey", softKey, 1, 0, {{{"Key 01", 5}, {"Key 27", 7}, {"Key 02", 0}}}},
        {"tEcrPrgSam5100Macro", macro, 4, 0,
         {{{"Macro Num", 4}, {"Key 01", 50}, {"Key 02", 40}, {"Key 03", 0}, {"Key 04", 145}, {"Key 50", 0}}}},
        {"tEcrPrgSam5100SysOptions", Bytes(79, 0), 1, 0,
         {{{"Curr Sym", "$"},
           {"Drawer Open", 30},
           {"Feed Lines", 7},
           {"Default Level", 1},
           {"Cash Decl Comp", false}}}},
        {"tEcrPrgSam5100SysOptions",
         rec(79, {{0, "FF"}, {15, "9C"}, {18, "05"}, {43, "06"}, {61, "03"}, {64, "01 02"}}),
         1, 0,
         {{{"Curr Sym", "\x9C"}, {"Drawer Open", 5}, {"Feed Lines", 6}, {"Default Level", 3}, {"Cash Decl Comp", true},
           {"Drwr No Open On Rep", true}, {"Drawer Limit", 258}}}},
        {"tEcrPrgSam5100TaxTable",
         rec(143, {{0, "00 00 00 32"}, {16, "02 03"}, {18, "00 96 FF FF"}, {138, "00 00 20 3A"}, {142, "09"}}), 3, 0,
         {{{"Tax Num", 3}, {"Tax Type", 1}, {"GST Tax 1", true}, {"GST Tax 2", false}, {"First Amount", 0.5},
           {"Non Repeat Break Count", 2}, {"Repeat Break Count", 3}, {"Break 1", 150}, {"Break 2", 0},
           {"Tax Rate", 0}}}},
        {"tEcrPrgSam5100TaxTable",
         rec(143, {{0, "00 00 00 32"}, {16, "02"}, {18, "00 96"}, {138, "00 00 20 3A"}, {142, "18"}}), 1, 0,
         {{{"Tax Num", 1}, {"Tax Type", 2}, {"First Amount", 0}, {"Non Repeat Break Count", 0}, {"Break 1", 0},
           {"Tax Rate", 8.25}}}},
    };
}

// The number after the class is the count of rows a new table starts with, and the columns listed
// belong to its first row.
std::vector<TDefaultCase> defaultCases()
{
    // The system option defaults are the same values that a received zero record gives in
    // receiveCases, so the two lists have to change together. PLUSale starts empty and so has no
    // columns to list.
    return {
        {"tEcrPrgSam5100PLU", 1, {{"PLU Number", 1}, {"Price", 0.0}, {"Negative", false}, {"PLU Type", 0}}},
        {"tEcrPrgSam5100PLUDesc", 1, {{"PLU Number", 1}, {"Descriptor", ""}}},
        {"tEcrPrgSam5100PLUSale", 0, {}},
        {"tExhTyjEre5938Gsgieml", 1, {{"Clerk Num", 1}, {"Secret Code", 0}, {"Drawer Num", 0}}},
        {"tEcrPrgSam5100Groups", 1, {{"Group Number", 1}, {"KP Item", false}}},
        {"tEcrPrgSam5100Macro", 1, {{"Macro Num", 1}, {"Key 01", 0}, {"Key 50", 0}}},
        {"tEcrPrgSam5100FunctionKeys", 1, {{"Number", 1}, {"Status1", 0}}},
        {"tEcrPrgSam5100SoftKey", 1, {{"Key 01", 0}, {"Key 27", 0}}},
        {"tEcrPrgSam5100SysOptions", 1,
         {{"Curr Sym", "$"}, {"Drawer Open", 30}, {"Feed Lines", 7}, {"Default Level", 1}, {"Allow Train", false},
          {"Machine Num", 0}}},
        {"tEcrPrgSam5100TaxTable", 1, {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 0.0}, {"GST Tax 1", false}}},
        {"tEcrPrgSam5100Keyboard", 160,
         {{"Number", 1}, {"Key Code", 0}, {"BtnType", 0}, {"Color", 12632256}, {"FontName", "Arial"},
          {"FontColor", 0}, {"FontSize", 8}, {"FontBold", false}, {"FontStrikeOut", false}, {"Picture", ""}}},
    };
}

// The text a 12-byte field keeps of a longer descriptor.
std::string firstTwelveBytes(const std::string &text)
{
    std::string kept;
    int bytes = 0;
    // The limit is tested on the bytes counted so far, so a pair that starts in the twelfth byte
    // is kept whole: its character comes first and fits, and only the space after it is lost.
    // ABCDEFGHIJK~L counts 11 bytes before the tilde and stays as it is.
    for (std::size_t i = 0; i < text.size() && bytes < 12; ++i) {
        // A tilde at the very end has no character to mark and counts as one byte.
        const bool pair = text[i] == '~' && i + 1 < text.size();
        kept += text.substr(i, pair ? 2 : 1);
        bytes += pair ? 2 : 1;
        // Steps over the marked character, so the second tilde of ~~ does not open a pair of its
        // own.
        i += pair ? 1 : 0;
    }
    return kept;
}

// The digits argument is a minimum width: "Key " with 7 and 2 gives Key 07, "Break " with 7 gives
// Break 7, and a longer number is kept whole.
std::string columnName(const char *prefix, int n, int digits = 1)
{
    std::string number = std::to_string(n);
    if (int(number.size()) < digits)
        number.insert(0, std::size_t(digits) - number.size(), '0');
    return prefix + number;
}

// Each rule gives a class, a number of rows, a function that fills columns of a row, one that
// turns the sent row into what should come back, and columns to leave out. The row counts matter:
// 130 PLUs run through several blocks of ten and past the hundred of one code, and 20 clerks need
// a second block of 15.
std::vector<TRoundTripRule> roundTripRules()
{
    // The descriptor is sent by a class of its own, so receiving the main record leaves it blank.
    auto descriptorGone = [](Snapshot &r) { r["Descriptor"] = ""; };
    return {
        {"tEcrPrgSam5100PLU", 130,
         [](TRowMaker &r, int n) {
             // 4294967295 cents is the most the four price bytes hold, and the type is one decimal
             // digit of the status number, which limits it to 9.
             Row row = {{"Descriptor", r.text(12)}, {"Price", r.money(4294967295LL)}, {"PLU Type", int(r.in(0, 9))},
                        {"DtAdded", Value::DateTime(45000 + n)}};
             // Takes the flag columns from the model's own list, so a flag added there gets a
             // value here as well.
             for (const sam5100::TPluStatusFlag &f : sam5100::kPluStatusFlags)
                 row.push_back({f.Column, r.flag()});
             return row;
         },
         [](Snapshot &r) {
             // Neither the descriptor nor the dates are part of the 12-byte PLU record, so the
             // values filled in above cannot come back. DtDeleted is expected as the text of date
             // value 0.
             r["Descriptor"] = "";
             r["DtAdded"] = "";
             r["DtDeleted"] = Value::DateTime(0).asString();
         },
         {"DtModified"}},
        {"tEcrPrgSam5100PLUDesc", 110, {}, {}, {}},
        {"tExhTyjEre5938Gsgieml", 20, [](TRowMaker &r, int) { return Row{{"Descriptor", r.text(12)}}; },
         descriptorGone, {}},
        {"tExhTyjEre5938GsgiemlDesc", 16, {}, {}, {}},
        // A descriptor longer than its 12 bytes keeps what fits.
        {"tEcrPrgSam5100FunctionKeyDesc", 16, [](TRowMaker &r, int) { return Row{{"Descriptor", r.text(24)}}; },
         [](Snapshot &r) { r["Descriptor"] = firstTwelveBytes(r["Descriptor"]); }, {}},
        // Every group the register keeps.
        {"tEcrPrgSam5100Groups", 20, [](TRowMaker &r, int) { return Row{{"Descriptor", r.text(12)}}; },
         descriptorGone, {}},
        {"tEcrPrgSam5100GroupDesc", 16, {}, {}, {}},
        {"tEcrPrgSam5100LogoMessage", 12, {}, {}, {}},
        {"tEcrPrgSam5100FunctionKeys", 16,
         [](TRowMaker &r, int) { return Row{{"Descriptor", r.text(12)}, {"Status", Value::Bytes(r.text(8))}}; },
         [](Snapshot &r) {
             r["Descriptor"] = "";
             // Status is rebuilt from Status1 to Status8, the columns the send takes its bytes
             // from, so the text first put in Status must not survive. The snapshot holds text, so
             // each number is parsed before it becomes a byte.
             std::string status;
             for (int i = 1; i <= 8; ++i)
                 status += char(std::stoi(r[columnName("Status", i)]));
             r["Status"] = status;
         },
         {}},
        {"tEcrPrgSam5100SoftKey", 2, {}, {}, {}},
        {"tEcrPrgSam5100Macro", 3,
         [](TRowMaker &r, int) {
             const auto keys = sam5100::MacroKeys();
             Row row;
             for (int k = 1; k <= 50; ++k) {
                 // Starting at the rejected value makes the loop draw at least once. Key 146 is
                 // left out because it shares the code D8 FF with 145 and would come back as 145.
                 std::int32_t key = 146;
                 while (key == 146)
                     key = keys[std::size_t(r.in(0, std::int64_t(keys.size()) - 1))].Key;
                 row.push_back({columnName("Key ", k, 2), key});
             }
             return row;
         },
         {}, {}},
        {"tEcrPrgSam5100SysOptions", 2,
         [](TRowMaker &r, int) {
             return Row{{"Curr Sym", std::string(1, char(r.in(0x21, 0xFE)))},
                        {"Drawer Open", int(r.in(1, 255))},
                        {"Feed Lines", int(r.in(1, 255))},
                        {"Default Level", int(r.in(1, 255))}};
         },
         {}, {}},
        // Every tax the register keeps.
        {"tEcrPrgSam5100TaxTable", 4,
         [](TRowMaker &r, int n) {
             // With n from 1 to 4 the types are 0, 1, 2 and 0, so each type makes the trip at
             // least once.
             Row row = {{"Tax Type", (n - 1) % 3},
                        {"First Amount", r.money(4294967295LL)},
                        {"Non Taxable Amount", r.money(4294967295LL)},
                        {"Last Non Repeat Break", r.money(99999)},
                        {"Diff Repeat Break", r.money(99999)},
                        {"Non Repeat Break Count", int(r.in(0, 255))},
                        {"Repeat Break Count", int(r.in(0, 255))},
                        {"Tax Rate", r.money(4294967295LL, 3)}};
             // About one break in four is 0. The others stop at 65534, since FF FF stands for no
             // break. Sixty breaks of two bytes fill bytes 18 to 137, right up to the rate at 138.
             for (int i = 1; i <= 60; ++i)
                 row.push_back({columnName("Break ", i), r.in(0, 3) == 0 ? 0 : int(r.in(1, 65534))});
             return row;
         },
         [](Snapshot &r) {
             // Only type 1 keeps its amounts, counts and breaks, and it loses the rate. The other
             // types keep the rate and lose the rest.
             const bool breakTable = r["Tax Type"] == "1";
             // Made from a floating-point value so that it has the text such a column shows; the
             // two counts below are expected as a plain 0.
             const std::string zero = Value(0.0).asString();
             if (breakTable) {
                 r["Tax Rate"] = zero;
                 return;
             }
             for (const char *c : {"First Amount", "Non Taxable Amount", "Last Non Repeat Break", "Diff Repeat Break"})
                 r[c] = zero;
             r["Non Repeat Break Count"] = "0";
             r["Repeat Break Count"] = "0";
             for (int i = 1; i <= 60; ++i)
                 r[columnName("Break ", i)] = zero;
         },
         {}},
    };
}

// The columns the classes convert in code: a value the send writes of each,
// and one it cannot write, refused where typed with the box's words.
std::vector<TCodedColumn> codedColumns()
{
    // These rows set the type under which a column applies: type 1 for the amounts, counts and
    // breaks, type 0 for the rate.
    const Row breakTable{{"Tax Type", 1}}, rate{{"Tax Type", 0}};
    // The upper limits follow from the record. 42949672.95 is 4294967295 cents, the most four
    // bytes hold, so one cent more is refused; the rate, kept in thousandths, ends at 4294967.295
    // for the same reason. Break 65535 would fit two bytes but is taken by the FF FF mark. Key
    // number 5 falls in the gap between 3 and 9.
    return {
        {"tEcrPrgSam5100PLU", "Price", "42949672.95", "42949672.96", "Price must be between 0.00 and 42949672.95"},
        {"tEcrPrgSam5100PLU", "PLU Type", "9", "10", "PLU Type must be between 0 and 9"},
        {"tEcrPrgSam5100Macro", "Key 01", "230", "5", "Key 01 must be a key number: 0-3, 9-56 or 101-230"},
        {"tEcrPrgSam5100SysOptions", "Drawer Open", "255", "256", "Drawer Open must be between 0 and 255"},
        {"tEcrPrgSam5100SysOptions", "Feed Lines", "255", "256", "Feed Lines must be between 0 and 255"},
        {"tEcrPrgSam5100SysOptions", "Default Level", "255", "256", "Default Level must be between 0 and 255"},
        {"tEcrPrgSam5100TaxTable", "Tax Type", "2", "3", "Tax Type must be between 0 and 2"},
        {"tEcrPrgSam5100TaxTable", "Non Repeat Break Count", "255", "256",
         "Non Repeat Break Count must be between 0 and 255", breakTable},
        {"tEcrPrgSam5100TaxTable", "Repeat Break Count", "255", "256", "Repeat Break Count must be between 0 and 255",
         breakTable},
        {"tEcrPrgSam5100TaxTable", "Break 1", "65534", "65535", "Break 1 must be between 0 and 65534", breakTable},
        {"tEcrPrgSam5100TaxTable", "Tax Rate", "4294967.295", "4294967.296",
         "Tax Rate must be between 0.000 and 4294967.295", rate},
        {"tEcrPrgSam5100TaxTable", "First Amount", "42949672.95", "-0.01",
         "First Amount must be between 0.00 and 42949672.95", breakTable},
        {"tEcrPrgSam5100TaxTable", "Non Taxable Amount", "42949672.95", "-0.01",
         "Non Taxable Amount must be between 0.00 and 42949672.95", breakTable},
        {"tEcrPrgSam5100TaxTable", "Last Non Repeat Break", "42949672.95", "-0.01",
         "Last Non Repeat Break must be between 0.00 and 42949672.95", breakTable},
        {"tEcrPrgSam5100TaxTable", "Diff Repeat Break", "42949672.95", "-0.01",
         "Diff Repeat Break must be between 0.00 and 42949672.95", breakTable},
        // One decimal more than the register keeps, a fraction of a whole number.
        {"tEcrPrgSam5100PLU", "Price", "1.00", "1.006", "Price can have at most 2 decimals"},
        {"tEcrPrgSam5100TaxTable", "Break 1", "65534", "0.5", "Break 1 can have no decimals", breakTable},
        {"tEcrPrgSam5100TaxTable", "Tax Rate", "8.125", "8.1255", "Tax Rate can have at most 3 decimals", rate},
        {"tEcrPrgSam5100TaxTable", "First Amount", "1.00", "1.005", "First Amount can have at most 2 decimals",
         breakTable},
        {"tEcrPrgSam5100TaxTable", "Non Taxable Amount", "1.00", "1.005",
         "Non Taxable Amount can have at most 2 decimals", breakTable},
        {"tEcrPrgSam5100TaxTable", "Last Non Repeat Break", "1.00", "1.005",
         "Last Non Repeat Break can have at most 2 decimals", breakTable},
        {"tEcrPrgSam5100TaxTable", "Diff Repeat Break", "1.00", "1.005", "Diff Repeat Break can have at most 2 decimals",
         breakTable},
        // A fraction another program left where the class reads a whole number itself.
        {.Class = "tEcrPrgSam5100PLU", .Column = "PLU Type", .Held = "1.5"},
        {.Class = "tEcrPrgSam5100TaxTable", .Column = "Tax Type", .Held = "1.5"},
        {.Class = "tEcrPrgSam5100Macro", .Column = "Key 01", .Held = "1.5"},
        {.Class = "tEcrPrgSam5100PLU", .Column = "PLU Number", .Before = {{"PLU Number", 2}}, .Held = "2.5"},
    };
}

} // namespace

const TFamily &Sam5100Family()
{
    // Built once, on the first call, and kept until the program ends, so callers can hold on to
    // the reference.
    static const TFamily family = [] {
        TFamily f;
        f.List = &Sam5100ClassList();
        f.Register = RegisterSam5100Classes;
        f.RegisterForms = RegisterSam5100Forms;
        f.ReceivedBlock = receivedBlock;
        // Casting to a reference throws std::bad_cast when the program is not a SAM5100 one, where
        // a pointer cast would give null.
        f.LastCode = [](tEcrPrg &p) { return int(dynamic_cast<tEcrPrgSam5100 &>(p).MaxNumForInc()); };
        // The code is cut to one byte, so only 0 to 255 arrive unchanged.
        f.SetCode = [](tEcrPrg &p, int code) { dynamic_cast<tEcrPrgSam5100 &>(p).CodeNum = std::uint8_t(code); };
        f.Sends = sendCases();
        f.Receives = receiveCases();
        f.Defaults = defaultCases();
        f.RoundTrips = roundTripRules();
        f.Coded = codedColumns();
        f.CarriedByRow = {{"tEcrPrgSam5100TaxTable", "Break *", "a rate tax sends no breaks, a table tax its own"}};
        // Both parts at their largest give 2147483647 × 10^9 + 2147483647 = 2147483649147483647
        // cents, which are the 19 digits named in the reason.
        for (const char *cls : {"tEcrRptSam5100Financial", "tEcrRptSam5100Time", "tEcrRptSam5100PLU",
                                "tEcrRptSam5100Clerk", "tEcrRptSam5100Daily", "tEcrRptSam5100Group",
                                "tEcrRptSam5100PLUByGroup"})
            f.ExpectedFailures.push_back(
                {"ColumnRange", cls, "Amount",
                 "amount of two signed 4-byte parts, the high one in 10^9 cents, reaches 19 digits of cents; no column "
                 "type keeps more than 15 exactly"});
        return f;
    }();
    return family;
}

} // namespace sam5100test
