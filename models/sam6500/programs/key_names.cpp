/*
 * Translates between key codes and key names in both directions. A short list of runs is expanded
 * on first use into one array indexed by code. KeyName indexes that array, and KeyCodeOfName
 * searches it from code 0 upwards, so the order of the codes decides which of several matching
 * names wins.
 */
#include "models/sam6500/programs/key_names.h"

#include <array>
#include <vector>

#include "platform/core/cp1252.h"

namespace sam6500 {

namespace {

// Runs of codes: the first code, the name, and for a numbered run its
// count and first number ("Charge" 1 to 8).
struct TKeyRun {
    int First;
    const char *Name;
    int Count = 1;
    int FirstNumber = 0;
};

// Together the runs fill codes 0 to 253 without a gap or an overlap; a code left out would have an
// empty name. The Macro keys lie in three runs: 67 to 76 are Macro1 to Macro10, 92 to 96 go on to
// 15, and 230 to 253 go on to 39.
const TKeyRun keyRuns[] = {
    {0, "Not Used"},       {1, "Cash"},           {2, "Check"},          {3, "Charge", 8, 1},
    {11, "Food Stamp"},    {12, "Currency", 2, 1}, {14, "% Key", 10, 1},  {24, "Error Correct"},
    {25, "Void"},          {26, "Cancel"},        {27, "Paid Out"},      {28, "Received Acct"},
    {29, "Return"},        {30, "Exempt"},        {31, "Eat-In"},        {32, "Take Out"},
    {33, "Drivethru"},     {34, "Print"},         {35, "Food Stamp Subtotal"}, {36, "Food Stamp Shift"},
    {37, "No Sale"},       {38, "Modifier", 5, 1}, {43, "Size", 5, 1},   {48, "Promotion"},
    {49, "Waste"},         {50, "Check Cashing"}, {51, "Time IN/OUT"},   {52, "Cashier"},
    {53, "Tax"},           {54, "Add Check"},     {55, "Subtotal"},      {56, "X/Time"},
    {57, "Scale"},         {58, "Valid"},         {59, "P/Bal"},         {60, "Check Number"},
    {61, "Table Number"},  {62, "Guest Number"},  {63, "Service"},       {64, "Print Check"},
    {65, "Tip"},           {66, "Price Inquiry"}, {67, "Macro", 10, 1},  {77, "Clear"},
    {78, "PLU Number"},    {79, "Numeric", 10, 0}, {89, "Numeric00"},    {90, "Numeric000"},
    {91, "Decimal Point"}, {92, "Macro", 5, 11},  {97, "Undefined"},     {98, "Undefined"},
    {99, "Inactive"},      {100, "NLU", 130, 1},  {230, "Macro", 24, 16},
};

// One past the last code of the final run (230 + 24); a run reaching further would write beyond
// the array unless this grows with it.
constexpr int kNamedCodes = 254;

const std::array<std::string, kNamedCodes> &names()
{
    static const std::array<std::string, kNamedCodes> table = [] {
        std::array<std::string, kNamedCodes> t;
        for (const TKeyRun &run : keyRuns)
            for (int i = 0; i < run.Count; ++i)
                t[std::size_t(run.First + i)] =
                    run.Count == 1 ? run.Name : run.Name + std::to_string(run.FirstNumber + i);
        return t;
    }();
    return table;
}

std::string upper(std::string_view Text)
{
    std::string s(Text);
    for (char &c : s)
        c = char(plat::cp1252Upper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::string KeyName(std::int64_t Code)
{
    return Code >= 0 && Code < kNamedCodes ? names()[std::size_t(Code)] : std::string();
}

std::optional<int> KeyCodeOfName(std::string_view Text)
{
    const std::size_t first = Text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::string typed = upper(Text.substr(first, Text.find_last_not_of(' ') - first + 1));
    // The search below would stop at 35, "Food Stamp Subtotal", before it reached 55.
    if (typed == "SUBTOTAL")
        return 55;
    // Part of a name is enough: "1" gives 3, the code of Charge1. "Undefined" gives 97, so 98,
    // which has the same name, is never returned.
    for (int code = 0; code < kNamedCodes; ++code)
        if (upper(names()[std::size_t(code)]).find(typed) != std::string::npos)
            return code;
    return std::nullopt;
}

} // namespace sam6500
