/*
 * Describes the form of each function-key pattern in static tables and finds the description for a
 * pattern number. Bit tables pair a status column and a bit number with a caption, number tables
 * describe status columns edited as a number, and the rows of patterns join them to a form class
 * and a kind of price. The order of those rows carries meaning: the first 28 are reached by index,
 * the ones after them by search. All of it is static, so the pointers and spans handed out stay
 * valid while the program runs.
 */
#include "models/sam650/forms/key_patterns.h"

namespace {

using B = TPatternBit;
using N = TPatternNumber;
using P = TPriceKind;

// Column names shared by the tables below. A column is used either for bits or for a number within
// one pattern, so that the two don't overwrite each other.
constexpr const char *S1 = "Status1", *S2 = "Status2", *S3 = "Status3";

// The eight flags that patterns 1 and 2 have in common; they fill Status1 completely, so what a
// pattern adds starts in Status2.
const B tender[] = {{S1, 0, "Amount Tender Comp"}, {S1, 1, "Over/Under Tender"}, {S1, 2, "Disable Under Tender"},
                    {S1, 3, "Does Drawer Open"},   {S1, 4, "Exempt Tax 1"},      {S1, 5, "Exempt Tax 2"},
                    {S1, 6, "Exempt Tax 3"},       {S1, 7, "Exempt Tax 4"}};
// The entries are copied one by one, since an array can't be placed whole inside another array's
// initializer.
const B p1[] = {tender[0], tender[1], tender[2], tender[3], tender[4], tender[5], tender[6], tender[7],
                {S2, 0, "Compulsory Validation"}};
// Check endorsement takes bit 0 of Status2 here and moves validation to bit 1, while p1 has
// validation at bit 0. The two tables are therefore not interchangeable.
const B p2[] = {tender[0], tender[1], tender[2], tender[3], tender[4], tender[5], tender[6], tender[7],
                {S2, 0, "Compulsory Check Endorse"}, {S2, 1, "Compulsory Validation"}};
// Sixteen flags fill both columns. The tax flags run across the border: Tax 1 is bit 7 of Status1,
// and Tax 2 to 4 are bits 0 to 2 of Status2.
const B p3[] = {{S1, 0, "Is Amount"},         {S1, 1, "Key Disable"},          {S1, 2, "Under Manager Control"},
                {S1, 3, "Open (Not Preset)"}, {S1, 4, "Sale (Not Item)"},      {S1, 5, "Overrideable"},
                {S1, 6, "Positive"},          {S1, 7, "Taxable By Tax 1"},     {S2, 0, "Taxable By Tax 2"},
                {S2, 1, "Taxable By Tax 3"},  {S2, 2, "Taxable By Tax 4"},     {S2, 3, "F/S Eligible"},
                {S2, 4, "Only After Subtotal Entry"}, {S2, 5, "Multiple Amt Discount"},
                {S2, 6, "Preset Overide in Mgr Only"}, {S2, 7, "Validation Is Compulsory"}};
const B p4[] = {{S1, 0, "Key Disable"}, {S1, 1, "Under Manager Control"}};
// Serves pattern 27 as well as pattern 5, so a change here shows in both forms.
const B p5[] = {{S1, 0, "Key Disable"}, {S1, 1, "Under Manager Control"}, {S1, 2, "Validation Is Compulsory"}};
const B p6[] = {{S1, 0, "Key Disable"},           {S1, 1, "Under Manager Control"},
                {S1, 2, "Key Is Manual Entry"},   {S1, 3, "Tare-Weight Compulsory"},
                {S1, 4, "Weight Symbol Is KG (Not LB)"}, {S1, 5, "Allow Dollar Entry"}};
const B p7[] = {{S1, 0, "Key Disable"},      {S1, 1, "Under Manager Control"}, {S1, 2, "Inhibit No Sale"},
                {S1, 3, "Enforce Num Entry"}, {S1, 4, "Print On N/S"},         {S1, 5, "Non-Add Num Prohibit"},
                {S1, 6, "Non-Add Must Match Max Dig"}};
// Takes over the seven flags of p7 and adds bit 7, the one p7 leaves free; a caption changed in p7
// changes here too.
const B p733[] = {p7[0], p7[1], p7[2], p7[3], p7[4], p7[5], p7[6], {S1, 7, "Print on Guest Check"}};
// The tax exemptions are bits 0 to 3 here but 4 to 7 in the tender flags: equal captions don't
// mean equal bits from one pattern to another.
const B p8[] = {{S1, 0, "Exempt Tax 1"}, {S1, 1, "Exempt Tax 2"}, {S1, 2, "Exempt Tax 3"}, {S1, 3, "Exempt Tax 4"},
                {S1, 4, "Compulsory Validation"}};
const B p9[] = {{S1, 0, "Exempt Tax 1"}, {S1, 1, "Exempt Tax 2"}, {S1, 2, "Exempt Tax 3"}, {S1, 3, "Exempt Tax 4"},
                {S1, 4, "All Decimal Food Stamp Prog"}, {S1, 5, "Change Is Issued As Cash"},
                {S1, 6, "Does Drawer Open"}, {S1, 7, "Compulsory Valid"}};
const B p10[] = {{S1, 0, "Compulsory For Guest Check"}, {S1, 1, "Compulsory For All Sales"},
                 {S1, 2, "Print At Remote Printer"}};
const B p11[] = {{S1, 0, "Enter Any Time"}, {S1, 1, "Require At Start Of Sale"}};
// All flags are in Status2 because the Com Port number of this pattern takes Status1; p28 is
// arranged the same way for the same reason.
const B p12[] = {{S2, 0, "Auto Service Check"}, {S2, 1, "Prn Check On Receipt"}, {S2, 2, "Skip Prn Of Consec # On Check"}};
const B p13[] = {{S1, 0, "Key Disable"}, {S1, 1, "Under Manager Control"}, {S1, 2, "Tax 1"},
                 {S1, 3, "Tax 2"},       {S1, 4, "Tax 3"},                 {S1, 5, "Tax 4"}};
const B p14[] = {{S1, 0, "Enforce On Check Track"}, {S1, 1, "Enforce On All Sales"}, {S1, 2, "Print At Remote Printer"}};
// The exemptions run across the border again: Tax 1 and 2 are bits 6 and 7 of Status1, Tax 3 and 4
// bits 0 and 1 of Status2.
const B p15[] = {{S1, 0, "Amount Tend Comp"}, {S1, 1, "Over/Under Tend"}, {S1, 2, "Disable Under Tend"},
                 {S1, 3, "Does Drawer Open"}, {S1, 4, "Allow Over Tend"}, {S1, 5, "Non-Add Num Comp"},
                 {S1, 6, "Exempt By Tax 1"},  {S1, 7, "Exempt By Tax 2"}, {S2, 0, "Exempt By Tax 3"},
                 {S2, 1, "Exempt By Tax 4"},  {S2, 2, "Validation Comp"}};
// The eleven flags of p15 and one more at bit 3 of Status2, the next bit after p15's last.
const B p1533[] = {p15[0], p15[1], p15[2], p15[3], p15[4], p15[5], p15[6], p15[7], p15[8], p15[9], p15[10],
                   {S2, 3, "Connect Eft"}};
const B p17[] = {{S1, 0, "Under Manager Control"}, {S1, 1, "Affect PLU #"}, {S1, 2, "Print On Check"},
                 {S1, 3, "Print Receipt"}};
// The four flags of p17 and one more at bit 4 of Status1. Status2 and Status3 are not free for
// flags, as n1733 keeps its numbers there.
const B p1733[] = {p17[0], p17[1], p17[2], p17[3], {S1, 4, "Send Desc to KP"}};
const B p18[] = {{S1, 0, "Key Disable"},  {S1, 1, "Compulsory Before Tend"}, {S1, 2, "Consec Num Advanced"},
                 {S1, 3, "Receipt Condense Add Check Prog"}, {S1, 4, "Exempt Tax 1"}, {S1, 5, "Exempt Tax 2"},
                 {S1, 6, "Exempt Tax 3"}, {S1, 7, "Exempt Tax 4"}, {S2, 0, "Compulsory Validation"}};
const B p19[] = {{S1, 0, "Exempt Tax 1"}, {S1, 1, "Exempt Tax 2"}, {S1, 2, "Exempt Tax 3"}, {S1, 3, "Exempt Tax 4"},
                 {S1, 4, "Non-Add Num Compulsory"}, {S1, 5, "Compulsory Validation"}};
// Only the percent flag is in Status1; the key's other flags start over at bit 0 of Status2.
const B p20[] = {{S1, 0, "Percent (Not Amt)"}, {S2, 0, "Key Disable"}, {S2, 1, "Under Manager Control"},
                 {S2, 2, "Add Tax 1"},         {S2, 3, "Add Tax 2"},   {S2, 4, "Add Tax 3"},
                 {S2, 5, "Add Tax 4"},         {S2, 6, "Amt Added To Net And Gross"}};
const B p21[] = {{S1, 0, "Non-Add Num Compulsory"}, {S1, 1, "Print On Receipt"}, {S1, 2, "Negative Balance"},
                 {S1, 3, "Calc Tax 1"}, {S1, 4, "Calc Tax 2"}, {S1, 5, "Calc Tax 3"}, {S1, 6, "Calc Tax 4"},
                 {S1, 7, "Validation Compulsory"}};
const B p22[] = {{S1, 0, "Key Disable"}, {S1, 1, "Under Manager Control"}, {S1, 2, "#5 Is Manual Tare"}};
// The scan flag goes to Status3 because the eight flags before it fill Status1 and n23 keeps the
// check length in Status2.
const B p23[] = {{S1, 0, "Key Disable"}, {S1, 1, "Compuls For All Sales"}, {S1, 2, "Opening Clrk Exclusive Access"},
                 {S1, 3, "Print On Receipt Check Track Prog"}, {S1, 4, "Print On Remote"},
                 {S1, 5, "Allow Only 1 Check Per Table"}, {S1, 6, "Check # Assigned By Register"},
                 {S1, 7, "Drive Thru Enabled"}, {S3, 0, "Scan Check#"}};
const B p24[] = {{S1, 0, "Key Disable"}};
const B p25[] = {{S1, 0, "Key Disable"}, {S1, 1, "Prn Chk Amt In Endorsement"}, {S1, 2, "Date"},
                 {S1, 3, "Time"},        {S1, 4, "Clerk"},                      {S1, 5, "Consecutive #"}};
const B p26[] = {{S1, 0, "Key Disable"}};
const B p28[] = {{S2, 0, "Key Disable"}, {S2, 1, "Allow Multiple Valid"}};

// Gives just the column, the caption and the length; the members left out take their default
// values.
const N n7[] = {{S2, "Max Digit (0-8)", 1}};
// The same column and caption as n7, with a range and the message for a value above 8.
const N n733[] = {{S2, "Max Digit (0-8)", 1, true, -1000, 8, nullptr, "Max Value is 8", 0, 8}};
// Shared by patterns 12 and 28, so a changed limit or text applies to both forms.
const N comPort[] = {{S1, "Com Port (0-2)", 1, true, 0, 2, "Valid Values are 0-2", "Valid Values are 0-2", 0, 0}};
// Pattern 16 has no bit table, so this number is the only use of a status column there.
const N n16[] = {{S1, "Num Of Dec", 1, true, -1000, 7, nullptr, "Max Value is 7", 0, 7}};
const N n17[] = {{S2, "Affect Digit (1-14)", 2}, {S3, "Value Of Affected Dig (0-9)", 1}};
// The same two numbers as n17, each now with its upper limit: 14 for the digit's position and 9
// for its value.
const N n1733[] = {{S2, "Affect Digit (1-14)", 2, true, -1000, 14, nullptr, "Max Value is 14", 0, 14},
                   {S3, "Value Of Affected Dig (0-9)", 1, true, -1000, 9, nullptr, "Max Value is 9", 0, 9}};
// The same range and messages as comPort, but in Status2, since the flags of p21 take all eight
// bits of Status1.
const N n21[] = {{S2, "Prn Port (0-2)", 1, true, 0, 2, "Valid Values are 0-2", "Valid Values are 0-2", 0, 0}};
const N n23[] = {{S2, "Length Of Check (0-9)", 1}};

// For the first 28 rows the position is the pattern number less one, so a row put in or taken out
// among them would give the later patterns the wrong form. The last three repeat the numbers 7, 15
// and 17 with other forms; a further replacement belongs at the end with them.
const TKeyPattern patterns[] = {
    {"TfrmEcrPrgSam650FuncKeysPat1", 1, P::Bounded, "HALO", 8, p1, {}},
    {"TfrmEcrPrgSam650FuncKeysPat2", 2, P::Bounded, "Price", 8, p2, {}},
    {"TfrmEcrPrgSam650FuncKeysPat3", 3, P::Rate, "Rate", 6, p3, {}},
    {"TfrmEcrPrgSam650FuncKeysPat4", 4, P::Bounded, "Price/HALO", 8, p4, {}},
    {"TfrmEcrPrgSam650FuncKeysPat5", 5, P::Bounded, "Price/HALO", 8, p5, {}},
    {"TfrmEcrPrgSam650FuncKeysPat6", 6, P::None, nullptr, 0, p6, {}},
    {"TfrmEcrPrgSam650FuncKeysPat7", 7, P::None, nullptr, 0, p7, n7},
    {"TfrmEcrPrgSam650FuncKeysPat8", 8, P::Hidden, "Price", 8, p8, {}},
    {"TfrmEcrPrgSam650FuncKeysPat9", 9, P::Bounded, "Halo", 8, p9, {}},
    {"TfrmEcrPrgSam650FuncKeysPat10", 10, P::None, nullptr, 0, p10, {}},
    {"TfrmEcrPrgSam650FuncKeysPat11", 11, P::Hidden, "Price", 8, p11, {}},
    {"TfrmEcrPrgSam650FuncKeysPat12", 12, P::None, nullptr, 0, p12, comPort},
    {"TfrmEcrPrgSam650FuncKeysPat13", 13, P::Hidden, "Price", 8, p13, {}},
    {"TfrmEcrPrgSam650FuncKeysPat14", 14, P::Hidden, "Price", 8, p14, {}},
    {"TfrmEcrPrgSam650FuncKeysPat15", 15, P::Free, "Price", 0, p15, {}},
    {"TfrmEcrPrgSam650FuncKeysPat16", 16, P::Conversion, "Rate", 8, {}, n16},
    {"TfrmEcrPrgSam650FuncKeysPat17", 17, P::None, nullptr, 0, p17, n17},
    {"TfrmEcrPrgSam650FuncKeysPat18", 18, P::Hidden, "Price", 8, p18, {}},
    {"TfrmEcrPrgSam650FuncKeysPat19", 19, P::Hidden, "Price", 8, p19, {}},
    {"TfrmEcrPrgSam650FuncKeysPat20", 20, P::Hidden, "Price", 8, p20, {}},
    {"TfrmEcrPrgSam650FuncKeysPat21", 21, P::None, nullptr, 0, p21, n21},
    {"TfrmEcrPrgSam650FuncKeysPat22", 22, P::None, nullptr, 0, p22, {}},
    {"TfrmEcrPrgSam650FuncKeysPat23", 23, P::None, nullptr, 0, p23, n23},
    {"TfrmEcrPrgSam650FuncKeysPat24", 24, P::None, nullptr, 0, p24, {}},
    {"TfrmEcrPrgSam650FuncKeysPat25", 25, P::None, nullptr, 0, p25, {}},
    {"TfrmEcrPrgSam650FuncKeysPat26", 26, P::Hidden, "Price", 8, p26, {}, false, true},
    {"TfrmEcrPrgSam650FuncKeysPat27", 27, P::Hidden, "Price", 8, p5, {}},
    {"TfrmEcrPrgSam650FuncKeysPat28", 28, P::None, nullptr, 0, p28, comPort},
    {"TfrmEcrPrgSam650FuncKeysPat733", 7, P::None, nullptr, 0, p733, n733},
    {"TfrmEcrPrgSam650FuncKeysPat1533", 15, P::Bounded, "Price", 8, p1533, {}, true},
    {"TfrmEcrPrgSam650FuncKeysPat1733", 17, P::None, nullptr, 0, p1733, n1733},
};

// Both the highest pattern number and the index of the first replacement row: rows 28, 29 and 30
// hold patterns 7, 15 and 17.
constexpr int kPatterns = 28;

} // namespace

// Returns the replacement rows too, so a caller going through the span meets the numbers 7, 15 and
// 17 twice and must tell the rows apart by form class.
std::span<const TKeyPattern> Sam650KeyPatterns()
{
    return patterns;
}

// Pattern 15 with Older true gives row 14, the Pat15 form; with Older false the search from row 28
// on finds Pat1533. Pattern 16 has no replacement and gives row 15 either way.
const TKeyPattern *Sam650KeyPattern(int Pattern, bool Older)
{
    // Keeps the index below in range: 0 and 29 give null, which the caller has to test for.
    if (Pattern < 1 || Pattern > kPatterns)
        return nullptr;
    // The replacements are searched first, and a pattern without one falls through to its row
    // among the first 28.
    if (!Older)
        for (const TKeyPattern &p : std::span(patterns).subspan(kPatterns))
            if (p.Pattern == Pattern)
                return &p;
    return &patterns[Pattern - 1];
}
