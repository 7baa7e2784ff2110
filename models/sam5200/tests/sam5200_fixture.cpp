/*
 * Sets up and tears down a SAM5200 model for tests and supplies the case tables that check how its
 * programs turn database rows into byte blocks and back. ModelTest builds the surroundings of one
 * model, and fillRows puts generated rows into a program's table. Rec and Block spell expected
 * bytes out by offset for the send and receive tables. Amounts in them are cents, low byte first:
 * 12.34 is 1234, or D2 04.
 */
#include "models/sam5200/tests/sam5200_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam5200/programs/programs.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/table.h"

namespace sam5200test {

using namespace familytest;
using testsupport::hex;

// These set-up calls run for each fixture object, so they have to tolerate being repeated in one
// process. The model is created last, once classes, data alias and work directory are in place.
ModelTest::ModelTest(TClass ModelClass)
{
    RegisterFrameworkClasses();
    RegisterSam5200Classes();
    db::EnsureDataAlias();
    plat::ForceDirectories("C:\\Work", 0700);
    // The cast is unchecked, so ModelClass must name a class derived from tEcr.
    model_.reset(static_cast<tEcr *>(CreateComponent(ModelClass, nullptr)));
}

ModelTest::~ModelTest()
{
    // Left to implicit member destruction, the model would go only after this body had closed the
    // machine file, the polls and both databases.
    model_.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

// Turns a null from FindPrg into an exception that carries the class name, so callers need no null
// check.
tEcrPrg &ModelTest::prg(const std::string &ClassName)
{
    if (tEcrPrg *p = model_->FindPrg(ClassName))
        return *p;
    throw std::runtime_error("no program " + ClassName);
}

// Calls Make with 1 to Count, not from 0, and collects the rows before opening the table, so an
// exception from Make leaves it unopened. A Count of zero or less still hands fill an empty list.
void ModelTest::fillRows(tEcrPrg &Prg, int Count, const std::function<Row(int)> &Make)
{
    std::vector<Row> rows;
    for (int n = 1; n <= Count; ++n)
        rows.push_back(Make(n));
    db::Table &t = Prg.OpenPrgTable();
    familytest::fill(t, rows);
    t.Close();
}

std::string ReceivedBlock(const Bytes &SendBlock, int)
{
    // The count constructor is needed here: a literal made of NULs would convert to an empty
    // string.
    return testsupport::bytesText(SendBlock) + std::string(3, '\0');
}

// Lays each piece of hex text at its own offset over a zeroed record, so a case lists just the
// bytes that matter. Each piece has to end within Size; where pieces overlap, the later one wins.
Bytes Rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces)
{
    Bytes r(std::size_t(Size), 0);
    for (const auto &[pos, text] : Pieces) {
        const Bytes b = hex(text);
        std::copy(b.begin(), b.end(), r.begin() + pos);
    }
    return r;
}

// Joins records behind two zero bytes, so record n, counted from 0, starts at 2 + n * record size.
Bytes Block(std::initializer_list<Bytes> Records)
{
    Bytes out(2, 0);
    for (const Bytes &r : Records)
        out.insert(out.end(), r.begin(), r.end());
    return out;
}

namespace {

// The function-key blocks of the 84 default rows: descriptors only.
std::vector<Bytes> defaultKeyBlocks()
{
    std::vector<Bytes> blocks(2, Bytes(2, 0));
    for (int key = 1; key <= tEcrPrgSam5200FunctionKeys::kKeys; ++key) {
        // A description may fill at most the first 12 bytes, because the price begins at offset
        // 12.
        Bytes r(21, 0);
        const std::string d = tEcrPrgSam5200FunctionKeys::DefaultDescription(key);
        std::copy(d.begin(), d.end(), r.begin());
        // With 84 keys the blocks get 50 and 34 records, or 1052 and 716 bytes including the two
        // leading zeros.
        Bytes &b = blocks[key <= 50 ? 0 : 1];
        b.insert(b.end(), r.begin(), r.end());
    }
    return blocks;
}

std::vector<Row> defaultKeyRows()
{
    std::vector<Row> rows;
    for (int key = 1; key <= tEcrPrgSam5200FunctionKeys::kKeys; ++key)
        rows.push_back({{"Number", key}, {"Description", tEcrPrgSam5200FunctionKeys::DefaultDescription(key)}});
    // SendCases writes this same price into the expected block, so the two have to change
    // together.
    rows[0].push_back({"Price", 12.34});
    return rows;
}

// 192 logo lines, line n holding bytes n + j.
std::vector<Row> logoRows()
{
    std::vector<Row> rows;
    for (int line = 1; line <= 192; ++line) {
        std::string data(48, '\0');
        for (int j = 0; j < 48; ++j)
            data[std::size_t(j)] = char(0x20 + (line + j) % 0x50);
        rows.push_back({{"Line", line}, {"LogoData", db::Value::Bytes(data)}});
    }
    return rows;
}

// Repeats the formula of logoRows, so both have to change together. Unlike Block it adds no
// leading zeros: a line is 48 data bytes and two zeros, and 20 lines fill 1000 bytes. The 192
// lines give nine full blocks and one of 12 lines.
std::vector<Bytes> logoBlocks()
{
    std::vector<Bytes> blocks;
    for (int line = 1; line <= 192; ++line) {
        if ((line - 1) % 20 == 0)
            blocks.emplace_back();
        for (int j = 0; j < 48; ++j)
            blocks.back().push_back(std::uint8_t(0x20 + (line + j) % 0x50));
        blocks.back().push_back(0);
        blocks.back().push_back(0);
    }
    return blocks;
}

} // namespace

// Pairs a program class with table rows and the blocks that sending them must yield. An MPLU code
// is split into two four-byte numbers, the last eight digits in the second: 123456789012 becomes
// 1234 and 56789012. TaxRate is scaled by 1000, so 8.25 is 8250, or 3A 20. A tilde in a group
// description goes out as FD.
std::vector<TSendCase> SendCases()
{
    // In MTax the decimal digits of TStatus become hex digits, and from tax 4 on the GST flags add
    // 1, 2 and 4: status 20 with flags 1 and 3 gives 25. Tax 1 sends plain 12 although its flag is
    // set. Four taxes fill a block, so tax 5 opens the second. In LogoFin and MLogoFin a text's
    // offset is its index times its width: 25 * 12 is 300, 25 * 18 is 450.
    std::vector<TSendCase> cases = {
        {"tEcrPrgSam5200Clerk",
         {{{"Clerk Number", 1}, {"Description", "ANN"}, {"Code", 123456}, {"Status", 2}},
          {{"Clerk Number", 2}, {"Description", "ABCDEFGHIJKL"}, {"Code", 16777215}, {"Status", 255}}},
         {Block({Rec(19, {{0, "41 4E 4E"}, {13, "40 E2 01"}, {18, "02"}}),
                 Rec(19, {{0, "41 42 43 44 45 46 47 48 49 4A 4B 4C"}, {13, "FF FF FF"}, {18, "FF"}})})}},
        {"tEcrPrgSam5200MClerk",
         {{{"Clerk Number", 1}, {"Description", "ABCDEFGHIJKLMNOPQR"}, {"Code", 2147483647}, {"Status", 1}}},
         {Block({Rec(25, {{0, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52"},
                          {19, "FF FF FF 7F"},
                          {24, "01"}})})}},
        {"tEcrPrgSam5200Group",
         {{{"Group Number", 1}, {"Description", "A~B"}, {"Send To KP", true}, {"Print Red on KP", true}}},
         {Block({Rec(17, {{0, "41 FD 42"}, {13, "22"}})})}},
        {"tEcrPrgSam5200FunctionKeys", defaultKeyRows(), {}},
        {"tEcrPrgSam5200PLU",
         {{{"PLU Code", 300}, {"Description", "ABC"}, {"Price", 19.99}, {"Group 1", 3}, {"Tax 1", true},
           {"Print on Journal", true}, {"Auto Tare", 4}, {"Link PLU Code", 65535}, {"MixMatch", 9}},
          {{"PLU Code", 301}, {"Description", "ABCDEFGHIJKLM"}, {"Price", 0.12}}},
         {Block({Rec(30, {{0, "41 42 43 20 20 20 20 20 20 20 20 20"},
                          {13, "03 00 00 04 00 00 04 04 2C 01 FF FF 09 CF 07 00 00"}}),
                 Rec(30, {{0, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D"}, {21, "2D 01"}, {26, "0C"}})})}},
        {"tEcrPrgSam5200MPLU",
         {{{"PLU Code", 123456789012.0}, {"Description", "ABCDE"}, {"Price", 1.5},
           {"Link PLU Code", 999999999999999.0}, {"Negative Item", true}}},
         {Block({Rec(48, {{0, "D2 04 00 00 14 88 62 03"},
                          {8, "41 42 43 44 45 20 20 20 20 20 20 20"},
                          {30, "80"},
                          {35, "7F 96 98 00 FF E0 F5 05"},
                          {44, "96"}})})}},
        {"tEcrPrgSam5200PluStock",
         {{{"Number", 1}, {"PLU Code", 300}, {"Count", 12.5}}, {{"Number", 2}, {"PLU Code", 7}, {"Count", -1.5}}},
         {Block({Rec(6, {{0, "2C 01 E2 04 00 00"}}), Rec(6, {{0, "07 00 6A FF FF FF"}})})}},
        {"tEcrPrgSam5200MPluStock",
         {{{"Number", 1}, {"PLU Code", 123456789012.0}, {"Count", -1.5}}},
         {Block({Rec(12, {{0, "D2 04 00 00 14 88 62 03 6A FF FF FF"}})})}},
        {"tEcrPrgSam5200PrintOptions",
         {{{"GTMethod", true}, {"PrnPluNoOnRcpt", true}, {"PrePrnLogo", true}, {"PostPrnLogoOnGC", true},
           {"HomeCurrencySymbl", "$"}, {"NoPreFeedLines", 5}, {"NoPostFeedLines", 3}}},
         {Block({Rec(30, {{4, "24"}, {19, "85"}, {22, "04"}, {24, "05 03"}})})}},
        {"tEcrPrgSam5200PrintOptions24",
         {{{"NotPrnPollRpt", true}, {"PrnPluNoOnPluRpt", true}, {"GTMethod", true}, {"SendOrderToKPatST", true},
           {"PrnDateOnHardChk", true}, {"OpenChkTotOnFin", 1}}},
         {Block({Rec(30, {{22, "1F"}, {27, "01"}})})}},
        {"tEcrPrgSam5200PrintOptions27",
         {{{"NotPrnPollRpt", true}, {"PrnPluNoOnPluRpt", true}, {"GTMethod", true}, {"SendOrderToKPatST", true},
           {"PrnDateOnHardChk", true}, {"MaskCreditCard", true}, {"NumRcptCopies", 2}}},
         {Block({Rec(30, {{22, "3E"}, {28, "02 01"}})})}},
        {"tEcrPrgSam5200SysOptions",
         {{{"ResetZ Fin Rpt", true}, {"ResetZ Time Rpt", true}, {"ResetZ PLU Rpt", true}, {"ResetZ Clerk Rpt", true},
           {"ResetZ Group Rpt", true}, {"ClerkInterrupt", true}, {"OverlayDesc", true}, {"Disable Cash Decl", true},
           {"DateFormat", 2}, {"Modifier", 1}, {"SplitPrice", 2}, {"DirectMultMore", true}}},
         {Block({Rec(35, {{9, "02 01 00 02"}, {14, "1F"}, {22, "01"}, {24, "20"}, {27, "05"}})})}},
        {"tEcrPrgSam5200SysOptions25", {{{"DisplayType", 1}, {"TenderValidation", true}}},
         {Block({Rec(35, {{22, "02"}, {31, "01"}})})}},
        {"tEcrPrgSam5200SysOptions46", {{{"DisplayType", true}, {"EFT Draft", true}, {"Embedded Barcodes", 7}}},
         {Block({Rec(35, {{31, "03 07"}})})}},
        {"tEcrPrgSam5200Tax",
         {{{"Tax Number", 1}, {"Description", "STATE"}, {"FirstAmt", 12.34}, {"NonAmt", 0.12}, {"NonRtotal", 0.38},
           {"TaxRate", 8.25}, {"TBreak60", 65535}, {"GSTTax2", true}}},
         {Block({Rec(155, {{0, "53 54 41 54 45"}, {12, "D2 04 00 00 0C 00 00 00 26"}, {148, "FF FF 3A 20"},
                           {154, "02"}})})}},
        // Every tax in its place: taxes 2 and 3 empty.
        {"tEcrPrgSam5200MTax",
         {{{"Tax Number", 1}, {"TStatus", 12}, {"GSTTax1", true}},
          {{"Tax Number", 2}},
          {{"Tax Number", 3}},
          {{"Tax Number", 4}, {"TStatus", 10}, {"GSTTax2", true}},
          {{"Tax Number", 5}, {"TStatus", 20}, {"GSTTax1", true}, {"GSTTax3", true}},
          {{"Tax Number", 6}, {"TStatus", 0}, {"TBreak60", 1}}},
         {Block({Rec(161, {{160, "12"}}), Rec(161, {}), Rec(161, {}), Rec(161, {{160, "12"}})}),
          Block({Rec(161, {{160, "25"}}), Rec(161, {{154, "01"}})})}},
        {"tEcrPrgSam5200LogoDescr",
         {{{"LineNo", 1}, {"Preamble 1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}, {"Postamble 6", ""},
           {"Endorsement 10", "Z"}}},
         {Block({Rec(704, {{0, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A 30 31 "
                                "32 33 34 35"},
                           {672, "5A"}})})}},
        {"tEcrPrgSam5200LogoFin",
         {{{"LineNo", 1}, {"Credit Tax l", "CT1"}, {"Blank", "B"}}},
         {Block({Rec(1008, {{300, "43 54 31"}, {996, "42"}})})}},
        {"tEcrPrgSam5200MLogoFin",
         {{{"LineNo", 1}, {"Credit Tax l", "CT1"}, {"Blank", "B"}}},
         {Block({Rec(1512, {{450, "43 54 31"}, {1494, "42"}})})}},
        {"tEcrPrgSam5200LogoClerk",
         {{{"LineNo", 1}, {"NetSale", "N"}, {"Payment", "P"}}},
         {Block({Rec(840, {{0, "4E"}, {828, "50"}})})}},
        {"tEcrPrgSam5200MLogoClerk", {{{"LineNo", 1}, {"Payment", "P"}}}, {Block({Rec(1260, {{1242, "50"}})})}},
        {"tEcrPrgSam5200PreambleLogo", logoRows(), logoBlocks()},
        {"tEcrPrgSam5200MixMatch",
         {{{"LineNo", 1}, {"Description", "TWO FOR"}, {"TripLevel", 300}, {"Price", 2.5}}},
         {Block({Rec(19, {{0, "54 57 4F 20 46 4F 52"}, {13, "2C 01 FA 00 00 00"}})})}},
    };
    // The function-key case is listed without blocks and gets them here, built from the default
    // descriptions.
    for (TSendCase &c : cases)
        if (c.Class == std::string("tEcrPrgSam5200FunctionKeys")) {
            c.Blocks = defaultKeyBlocks();
            // Offset 2 passes the leading zeros and 12 the description of key 1; the upper two
            // bytes of the price stay zero.
            c.Blocks[0][2 + 12] = 0xD2;
            c.Blocks[0][2 + 13] = 0x04;
        }
    return cases;
}

// Feeds one block to a program class and lists field values the table must then hold. The number
// after the block sets the first row: at 20 clerks a block, block 2 starts with clerk 21, while
// function keys start at 51, MTax at 5 and MixMatch at 11.
std::vector<TReceiveCase> ReceiveCases()
{
    // Of two PLU records with code 300 the first is kept. FD and C1 both read back as a tilde, and
    // a 13th letter is dropped from a clerk's description. The stock count 00 00 00 80 is the
    // lowest 32-bit number, hence -21474836.48. An MTax status byte of 12 stays 12 for tax 1 but
    // splits into status 10 and GST flag 2 for tax 5.
    return {
        {"tEcrPrgSam5200Clerk",
         Block({Rec(19, {{0, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D"}, {13, "40 E2 01"}, {18, "02"}})}),
         2,
         0,
         {{{"Clerk Number", 21}, {"Description", "ABCDEFGHIJKL"}, {"Code", 123456}, {"Status", 2}}}},
        {"tEcrPrgSam5200Group",
         Block({Rec(17, {{0, "41 FD 42 C1"}, {13, "FF"}})}),
         1,
         0,
         {{{"Group Number", 1}, {"Description", "A~B~"}, {"Add To Group Ttl", true}, {"Print Red on KP", true}}}},
        {"tEcrPrgSam5200FunctionKeys",
         Block({Rec(21, {{12, "D2 04 00 00 FF FF FF FF FF"}})}),
         2,
         0,
         {{{"Number", 51}, {"Price", 12.34}, {"Status0", 255}, {"Status4", 255}}}},
        {"tEcrPrgSam5200MPLU",
         Block({Rec(48, {{0, "D2 04 00 00 14 88 62 03"}, {8, "41 42 43 20 20"}, {44, "CF 07"}})}),
         1,
         0,
         {{{"PLU Code", 123456789012.0}, {"Description", "ABC  "}, {"Price", 19.99}, {"DtDeleted", "12/30/1899"}}}},
        {"tEcrPrgSam5200PLU",
         Block({Rec(30, {{0, "41 42 43"}, {21, "2C 01"}, {26, "CF 07 00 00"}}),
                Rec(30, {{0, "44"}, {21, "2C 01"}, {26, "01"}})}),
         1,
         0,
         {{{"PLU Code", 300}, {"Description", "ABC"}, {"Price", 19.99}, {"DtModified", ""}}}},
        {"tEcrPrgSam5200PluStock",
         Block({Rec(6, {{0, "2C 01 6A FF FF FF"}}), Rec(6, {{0, "01 00 00 00 00 80"}})}),
         2,
         0,
         {{{"Number", 51}, {"PLU Code", 300}, {"Count", -1.5}}, {{"Number", 52}, {"Count", -21474836.48}}}},
        {"tEcrPrgSam5200MTax",
         Block({Rec(161, {{160, "12"}}), Rec(161, {{160, "12"}}), Rec(161, {{160, "28"}})}),
         1,
         0,
         {{{"Tax Number", 1}, {"TStatus", 12}, {"GSTTax2", false}},
          {{"Tax Number", 2}, {"TStatus", 12}},
          {{"Tax Number", 3}, {"TStatus", 28}}}},
        {"tEcrPrgSam5200MTax",
         Block({Rec(161, {{160, "12"}}), Rec(161, {{160, "28"}})}),
         2,
         0,
         {{{"Tax Number", 5}, {"TStatus", 10}, {"GSTTax1", false}, {"GSTTax2", true}},
          {{"Tax Number", 6}, {"TStatus", 20}, {"GSTTax1", false}, {"GSTTax2", false}, {"GSTTax3", false}}}},
        {"tEcrPrgSam5200SysOptions",
         Block({Rec(35, {{22, "FF"}, {24, "FF"}})}),
         1,
         0,
         {{{"ClerkInterrupt", true}, {"DirectMultMore", true}, {"TenderValidation", true}}}},
        {"tEcrPrgSam5200PrintOptions24", Block({Rec(30, {{27, "05"}})}), 1, 0, {{{"OpenChkTotOnFin", 5}}}},
        {"tEcrPrgSam5200PrintOptions27",
         Block({Rec(30, {{4, "24"}, {27, "05"}})}),
         1,
         0,
         {{{"HomeCurrencySymbl", "$"}, {"Conv1", ""}, {"OpenChkTotOnFin", true}, {"PrntPLUBeforeFin", false}}}},
        {"tEcrPrgSam5200MixMatch",
         Block({Rec(19, {{13, "2C 01 FA"}}), Rec(19, {{0, "42"}})}),
         2,
         0,
         {{{"LineNo", 11}, {"TripLevel", 300}, {"Price", 2.5}}, {{"LineNo", 12}, {"Description", "B"}}}},
        {"tEcrPrgSam5200LogoFin", Block({Rec(1008, {{300, "43 54 31"}})}), 2, 0, {{{"LineNo", 2}, {"Credit Tax l", "CT1"}}}},
    };
}

// Gives the row count expected from a class's defaults and some values to match; a count of 0 goes
// with an empty list. DisplayType is expected as a number in SysOptions25 but as a boolean in
// SysOptions46.
std::vector<TDefaultCase> DefaultCases()
{
    return {
        {"tEcrPrgSam5200FunctionKeys", 84, {{"Number", 1}, {"Description", "Nosale"}, {"Price", ""}}},
        {"tEcrPrgSam5200MFunctionKeys", 84, {{"Number", 1}, {"Description", "Nosale"}}},
        {"tEcrPrgSam5200SysOptions", 0, {}},
        {"tEcrPrgSam5200SysOptions25", 1, {{"DisplayType", 0}, {"BeeperActive", ""}}},
        {"tEcrPrgSam5200SysOptions46", 1, {{"DisplayType", false}, {"Embedded Barcodes", 0}}},
        {"tEcrPrgSam5200Clerk", 0, {}},
        {"tEcrPrgSam5200MPLU", 0, {}},
        {"tEcrPrgSam5200PreambleLogo", 0, {}},
    };
}

// Supplies row generators whose values are meant to survive a send and a receive, so a wider range
// has to fit the record format too.
std::vector<TRoundTripRule> RoundTripRules()
{
    auto letters = [](TRowMaker &Maker, int Count) {
        std::string s;
        for (int i = 0; i < Count; ++i)
            s += char('A' + Maker.in(0, 25));
        return s;
    };
    // Captures by value, since the makers live on in the returned rules. Full-width descriptions
    // avoid padding, which would come back as part of the text: ReceiveCases expects ABC with its
    // two trailing spaces.
    auto plu = [letters](int Width, bool M) {
        return [letters, Width, M](TRowMaker &Maker, int Number) -> Row {
            // Whole cents over 100 keep to two decimals, and the top value of 999999.99 fits the
            // four-byte amount.
            Row r{{"Description", letters(Maker, Width)}, {"Price", double(Maker.in(0, 99999999)) / 100}};
            // Gives each PLU row a distinct code, such as 39 for row 3. The code has two bytes in
            // the record, so Number can go up to 5041.
            if (!M)
                r.push_back({"PLU Code", Number * 13});
            return r;
        };
    };
    return {
        {"tEcrPrgSam5200PLU", 0, plu(12, false), nullptr, {}},
        {"tEcrPrgSam5200MPLU", 0, plu(18, true), nullptr, {"DtModified", "DtAdded", "DtDeleted"}},
        {"tEcrPrgSam5200MTax", 0,
         [](TRowMaker &Maker, int Number) -> Row {
             // From tax 4 on the low digit of the status byte holds the GST flags, so the status
             // must end in 0. A status of 12 would come back as 10 with flag 2 set.
             const int status[] = {0, 10, 20};
             // Taxes 1 to 3 keep both digits, so 0 to 99 fits, and their flags stay false because
             // the status byte doesn't carry them.
             return {{"TStatus", Number < 4 ? Maker.in(0, 99) : status[Maker.in(0, 2)]},
                     {"GSTTax1", Number >= 4 && Maker.in(0, 1) == 1},
                     {"GSTTax2", Number >= 4 && Maker.in(0, 1) == 1},
                     {"GSTTax3", Number >= 4 && Maker.in(0, 1) == 1}};
         },
         nullptr,
         {}},
    };
}

} // namespace sam5200test
