/*
 * Describes as data the key forms in which the SAM600 departs from the SAM650, and picks the
 * description for a pattern number. Each pattern joins a list of flags, stored as bits of status
 * columns, with at most one number entry stored in a status column of its own. Lookups try the
 * table here first and fall back to the SAM650 patterns, so only differing patterns need a row.
 */
#include "models/sam600/forms/key_patterns.h"

namespace {

using B = TPatternBit;
using N = TPatternNumber;
using P = TPriceKind;

constexpr const char *S1 = "Status1", *S2 = "Status2", *S3 = "Status3";
constexpr const char *kPorts = "Valid Values are 0-4";
constexpr const char *kPrintOptions = "Print Options";

// Eight flags use up bits 0 to 7 of Status1, so the overtender flag starts Status2 at bit 0.
const B p9[] = {{S1, 0, "Exempt Tax 1"},
                {S1, 1, "Exempt Tax 2"},
                {S1, 2, "Exempt Tax 3"},
                {S1, 3, "Exempt Tax 4"},
                {S1, 4, "All Decimal Food Stamp Prog"},
                {S1, 5, "Change Is Issued As Cash"},
                {S1, 6, "Does Drawer Open"},
                {S1, 7, "Compulsory Valid", "chkCompVal"},
                {S2, 0, "Overtender", "chkOverTend"}};
const B p12[] = {{S2, 0, "Auto Service Check"}, {S2, 1, "Prn Check On Receipt"}, {S2, 2, "Skip Prn Of Consec # On Check"}};
const B p21[] = {{S1, 0, "Non-Add Num Compulsory"}, {S1, 1, "Print On Receipt"}, {S1, 2, "Negative Balance"},
                 {S1, 3, "Calc Tax 1"}, {S1, 4, "Calc Tax 2"}, {S1, 5, "Calc Tax 3"}, {S1, 6, "Calc Tax 4"},
                 {S1, 7, "Validation Compulsory"}};
// The flags go from Status1 straight to Status3 because Status2 holds the check length (n23).
const B p23[] = {{S1, 0, "Key Disable"},
                 {S1, 1, "Compuls For All Sales"},
                 {S1, 2, "Opening Clrk Exclusive Access"},
                 {S1, 3, "Print On Receipt Check Track Prog"},
                 {S1, 4, "Print On Remote"},
                 {S1, 5, "Allow Only 1 Check Per Table"},
                 {S1, 6, "Check # Assigned By Register"},
                 {S1, 7, "Drive Thru Enabled"},
                 {S3, 0, "Scan Check#", "chkScanCheck"},
                 {S3, 1, "Share Check File"},
                 {S3, 2, "Print Check To Server"},
                 {S3, 3, "Print Check to Satellite"}};
const B p25[] = {{S1, 0, "Key Disable"},
                 {S1, 1, "Prn Chk Amt In Endorsement"},
                 {S1, 2, "Date", "chkPrintDate", kPrintOptions},
                 {S1, 3, "Time", "chkPrintTime", kPrintOptions},
                 {S1, 4, "Clerk", "chkPrintClerk", kPrintOptions},
                 {S1, 5, "Consecutive #", "chkConsNum", kPrintOptions}};
const B p28[] = {{S2, 0, "Key Disable"}, {S2, 1, "Allow Multiple Valid", "chkMultValid"}};

// Shared by patterns 12 and 28, whose flags are all in Status2, which leaves Status1 free for the
// port. Patterns 21 and 25 have it the other way round.
const N comPort[] = {{S1, "Com Port (0-4)", 1, true, 0, 4, kPorts, kPorts, 0, 0}};
const N n21[] = {{S2, "Prn Port (0-4)", 1, true, 0, 4, kPorts, kPorts, 0, 0}};
const N n23[] = {{S2, "Length Of Check (0-9)", 1}};
const N n25[] = {{S2, "Comm. Port (0-4)", 1, true, 0, 4, kPorts, kPorts, 0, 0, "DBEdit2"}};

const TKeyPattern patterns[] = {
    {"TfrmEcrPrgSam600FuncKeysPat9", 9, P::Bounded, "Halo", 8, p9, {}},
    {"TfrmEcrPrgSam600FuncKeysPat12", 12, P::None, nullptr, 0, p12, comPort},
    {"TfrmEcrPrgSam600FuncKeysPat21", 21, P::None, nullptr, 0, p21, n21},
    {"TfrmEcrPrgSam600FuncKeysPat23", 23, P::None, nullptr, 0, p23, n23},
    {"TfrmEcrPrgSam600FuncKeysPat25", 25, P::None, nullptr, 0, p25, n25},
    {"TfrmEcrPrgSam600FuncKeysPat28", 28, P::None, nullptr, 0, p28, comPort},
};

// Pattern 9 without Overtender skips the table, and a number with no row runs through it; both end
// at the SAM650 lookup. So 9 gives the first row here with true but the SAM650 form with false,
// while 12 gives the row here either way.
const TKeyPattern *sam600Pattern(int Pattern, bool Overtender)
{
    if (Pattern != 9 || Overtender)
        for (const TKeyPattern &p : patterns)
            if (p.Pattern == Pattern)
                return &p;
    return Sam650KeyPattern(Pattern, false);
}

} // namespace

// Lists every row, pattern 9 included, although Sam600KeyPattern33 never returns that one.
std::span<const TKeyPattern> Sam600KeyPatterns()
{
    return patterns;
}

// This and the next function take only the pattern number, since they are passed as the lookup to
// the catalogue constructors; the firmware choice is therefore fixed inside each.
const TKeyPattern *Sam600KeyPattern23(int Pattern)
{
    return sam600Pattern(Pattern, true);
}

const TKeyPattern *Sam600KeyPattern33(int Pattern)
{
    return sam600Pattern(Pattern, false);
}
