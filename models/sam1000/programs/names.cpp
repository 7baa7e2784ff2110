/*
 * Expands compact runs of numbered names into flat lists and builds the totalizer, financial and
 * employee line names from them. ExpandNames does the expansion, also for the function key lists;
 * financialLines and employeeLines hold the shared wording, and append adds the lines particular
 * to one list. Each public function builds its list once and returns a reference to it. A name is
 * known only by its position, counted from 0, so the order and count of the runs matter as much as
 * the text.
 */
#include "models/sam1000/programs/names.h"

std::vector<std::string> ExpandNames(std::initializer_list<TNameRun> Runs)
{
    std::vector<std::string> names;
    for (const TNameRun &run : Runs) {
        const std::string pattern = run.Pattern;
        // Only the first '@' is replaced. A pattern without one is repeated unchanged, so {20,
        // "UNDEFINED"} gives twenty equal names, and a Count of 0 adds nothing.
        const std::size_t at = pattern.find('@');
        for (int i = 0; i < run.Count; ++i) {
            std::string name = pattern;
            if (at != std::string::npos)
                name.replace(at, 1, std::to_string(run.First + i));
            // A pair takes two places for each number, plus before minus: {20, "PLU LVL@ TTL", 1,
            // true} starts with "+PLU LVL1 TTL", "-PLU LVL1 TTL" and yields 40 names.
            if (run.Pair) {
                names.push_back("+" + name);
                names.push_back("-" + name);
            } else {
                names.push_back(name);
            }
        }
    }
    return names;
}

namespace sam1000 {

namespace {

// The lines the financial lists share from "ADJST TTL" to "TIP TOTAL"; the
// report definitions spell two of them their own way.
std::vector<std::string> financialLines(const char *FoodStamp, const char *MiscTend)
{
    // Yields 141 names, indexes 0 to 140: the PLU level pairs fill 0 to 39, "ADJST TTL" is 40 and
    // "FD/S DEC AMT" is 140. The lists built on it count on that length, so a run added here moves
    // their own lines. MiscTend needs an '@', or its sixteen names would all be the same.
    return ExpandNames({{20, "PLU LVL@ TTL", 1, true}, {1, "ADJST TTL"}, {1, "NON-TAX"}, {6, "TAX@ SALES"},
                        {6, "TAX@"}, {6, "XMPTAX@ SALES"}, {1, "EAT IN SALES"}, {1, "TAKE OUT SALES"},
                        {1, "DRIVE THRU SALES"}, {10, "% @"}, {1, "NET SALES"}, {6, "CREDIT TAX@"}, {1, FoodStamp},
                        {1, "MDSE RETURN"}, {1, "ERROR CORRECT"}, {1, "PREVIOUS VOID"}, {1, "TRANS VOID"},
                        {1, "CANCEL"}, {1, "GROSS SALES"}, {1, "CASH SALES"}, {1, "CHECK SALES"}, {5, "R/A @"},
                        {5, "P/O @"}, {1, "HASH TOTAL"}, {1, "AUDACTION"}, {1, "NO SALE/NON-ADD#"},
                        {1, "CASH-IN-DRAWER"}, {1, "CHECK-IN-DRAWER"}, {1, "FD/S-IN-DRAWER"}, {16, MiscTend},
                        {5, "FOREIGN @"}, {3, "DRAWER@ TOTAL"}, {1, "PROMO"}, {1, "WASTE"}, {1, "TRAINING TOTAL"},
                        {1, "BAL FORWARD"}, {1, "GUESTS"}, {1, "PREVIOUS BALANCE"}, {1, "CHECKS PAID"},
                        {1, "SERVICE"}, {1, "TIP TOTAL"}, {1, "CASH DEC AMT"}, {1, "CHECK DEC AMT"},
                        {1, "FD/S DEC AMT"}});
}

// Names is taken by value, so the caller's list stays unchanged unless it is moved in. The
// expanded names are a temporary that lasts for the whole loop, which is why they can be moved
// out.
std::vector<std::string> append(std::vector<std::string> Names, std::initializer_list<TNameRun> Runs)
{
    for (std::string &name : ExpandNames(Runs))
        Names.push_back(std::move(name));
    return Names;
}

} // namespace

const std::vector<std::string> &TotalizerNames()
{
    // After the 141 shared lines, the sixteen "MISC@ DEC AMT" names take 141 to 156 and "COUPON
    // SALES" is 157. The twenty "UNDEFINED" entries hold places 160 to 179, so that "GROSS", "NET"
    // and "NEGATIVE" land on 180 to 182.
    static const std::vector<std::string> names =
        append(financialLines("FOOD STMP CREDIT", "MISC TEND @"),
               {{16, "MISC@ DEC AMT"}, {1, "COUPON SALES"}, {1, "ROUND TTL"}, {1, "M & M TOTAL"}, {20, "UNDEFINED"},
                {1, "GROSS"}, {1, "NET"}, {1, "NEGATIVE"}});
    return names;
}

const std::vector<std::string> &FinancialRptNames()
{
    // Has the same positions as TotalizerNames up to "ROUND TTL" at 158, where this list ends.
    static const std::vector<std::string> names = append(financialLines("FOOR STMP CREDIT", "MISC@ TEND"),
                                                         {{16, "MISC@ DEC AMT"}, {1, "COUPON SALES"}, {1, "ROUND TTL"}});
    return names;
}

const std::vector<std::string> &FinancialRptMessages()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = financialLines("FOOD STMP CREDIT", "MISC TEND @");
        // Fixes where the added lines begin: a longer shared list would be cut and a shorter one
        // filled up with empty names. "COUPON SALES" is thus 141 here but 157 in
        // FinancialRptNames, which has the sixteen "MISC@ DEC AMT" lines in between, so an index
        // from one list doesn't fit the other.
        all.resize(141);
        return append(all, {{1, "COUPON SALES"}, {1, "ROUND TTL"}});
    }();
    return names;
}

namespace {

// The employee lists: the two spellings differ in case and in a few words.
std::vector<std::string> employeeLines(bool Upper)
{
    // Both spellings run in parallel from index 0, "NET SALES", to 97, "ROUND TTL". The mixed-case
    // list has one more, "M&M Total" at 98, so an index taken from it must be checked before it is
    // used on the capitals. A line added to one list belongs at the same place in the other.
    if (Upper)
        return ExpandNames({{1, "NET SALES"}, {1, "NON-TAX"}, {6, "TAX@ SALES"}, {6, "TAX@"}, {6, "XMPTAX@ SALES"},
                            {1, "EAT IN SALES"}, {1, "TAKE OUT SALES"}, {1, "DRIVE THRU SALES"}, {10, "% @"},
                            {6, "CREDIT TAX@"}, {1, "FOOD STMP CREDIT"}, {1, "MDSE RETURN"}, {1, "ERROR CORRECT"},
                            {1, "PREVIOUS VOID"}, {1, "TRANS VOID"}, {1, "CANCEL"}, {1, "GROSS SALES"},
                            {1, "CASH SALES"}, {1, "CHECK SALES"}, {5, "R/A @"}, {5, "P/O @"}, {1, "HASH TOTAL"},
                            {1, "AUDACTION"}, {1, "NO SALE/NON-ADD#"}, {1, "CASH-IN-DRAWER"}, {1, "CHECK-IN-DRAWER"},
                            {1, "FD/S-IN-DRAWER"}, {16, "MISC TEND @"}, {5, "FOREIGN @"}, {3, "DRAWER@ TOTAL"},
                            {1, "PROMO"}, {1, "WASTE"}, {1, "TRAINING TOTAL"}, {1, "BAL FORWARD"}, {1, "GUESTS"},
                            {1, "PREVIOUS BALANCE"}, {1, "CHECKS PAID"}, {1, "SERVICE"}, {1, "TIP TOTAL"},
                            {1, "ROUND TTL"}});
    return ExpandNames({{1, "Net Sales"}, {1, "Non-Tax"}, {6, "Tax@ Sales"}, {6, "Tax@"}, {6, "XMPTax@ Sales"},
                        {1, "Eat in Sales"}, {1, "Take Out Sales"}, {1, "Drive Thru Sales"}, {10, "%@"},
                        {6, "Credit Tax@"}, {1, "Food Stnp Credit"}, {1, "Mdse Return"}, {1, "Error Correct"},
                        {1, "Previous Void"}, {1, "Trans Void"}, {1, "Cancel"}, {1, "Gross Sales"}, {1, "Cash Sales"},
                        {1, "Check Sales"}, {5, "R/A @"}, {5, "P/O @"}, {1, "Hash Total"}, {1, "Audaction"},
                        {1, "No Sale/Non-Add#"}, {1, "Cash-In-Drawer"}, {1, "Check-In-Drawer"}, {1, "F/S-In-Drawer"},
                        {16, "Misc@ Tend"}, {5, "Foreign @"}, {3, "Drawer@ Total"}, {1, "Promo"}, {1, "Waste"},
                        {1, "Training Total"}, {1, "Bal Forward"}, {1, "Guests"}, {1, "Previous Balance"},
                        {1, "Checks Paid"}, {1, "Service"}, {1, "Tip Total"}, {1, "Round TTL"}, {1, "M&M Total"}});
}

} // namespace

const std::vector<std::string> &EmployeeRptNames()
{
    // The mixed-case list of 99 names; EmployeeRptMessages holds the 98 in capitals.
    static const std::vector<std::string> names = employeeLines(false);
    return names;
}

const std::vector<std::string> &EmployeeRptMessages()
{
    static const std::vector<std::string> names = employeeLines(true);
    return names;
}

} // namespace sam1000
