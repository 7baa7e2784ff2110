/*
 * Turns the item numbers of the financial and clerk reports into the descriptor text of their
 * rows. Each lookup checks a number counted from 1 against the item count of its report and reads
 * the entry one place lower in a fixed table. The report classes work the number out from the
 * record's place in the poll, so the order of the strings must follow the order of the records.
 */
#include "models/sam5100/reports/item_names.h"

#include "platform/core/cp1252.h"

namespace sam5100 {

namespace {

// A list shorter than the declared size still compiles and leaves null pointers at its end, which
// must not become a std::string.
const char *const financialNames[kFinancialItems] = {
    "+PLU TTL",    "-PLU TTL",    "ADJST TTL",   "NONTAX",      "TAX1 SALES",  "TAX2 SALES",  "TAX3 SALES",
    "TAX4 SALES",  "TAX1",        "TAX2",        "TAX3",        "TAX4",        "XMPT1 SALES", "XMPT2 SALES",
    "XMPT3 SALES", "XMPT4 SALES", "EATIN TTL",   "TAKEOUT TTL", "DRTHRU TTL",  "% 1",         "% 2",
    "% 3",         "% 4",         "% 5",         "NET SALE",    "CREDIT TAX1", "CREDIT TAX2", "CREDIT TAX3",
    "CREDIT TAX4", "FD/S CREDIT", "RETURN",      "ERROR CORR",  "PREVIOUS VD", "MODE VOID",   "CANCEL",
    "GROSS SALES", "CASH SALES",  "CHECK SALES", "R/A",         "P/O",         "HASH TTL",    "AUDACTION",
    "NOSALE",      "CASH-IN-D",   "CHECK-IN-D",  "FDS-IN-D",    "CHG1 SALES",  "CHG2 SALES",  "CHG3 SALES",
    "CHG4 SALES",  "CHG5 SALES",  "FOREIGN 1",   "FOREIGN 2",   "DRWR TTL",    "PROMO",       "WASTE",
    "TRAIN TTL",   "BAL FORWARD", "GUESTS",      "P/BAL",       "CHECKS PAID", "SERVICE",
};

// Kept in lower case as the register prints them; the report writes them upper-cased.
const char *const clerkNames[kClerkItems] = {
    "net sale",    "nontax",      "tax1 sales",  "tax2 sales", "tax3 sales",  "tax4 sales",  "tax1",
    "tax2",        "tax3",        "tax4",        "% 1",        "% 2",         "% 3",         "% 4",
    "% 5",         "credit tax1", "credit tax2", "credit tax3", "credit tax4", "fd/s credit", "return",
    "errcorr",     "void",        "mode void",   "cancel",     "r/a",         "p/o",         "cash-in-d",
    "check-in-d",  "fd/s-in-d",   "charge1",     "charge2",    "charge3",     "charge4",     "charge5",
    "drwr ttl",    "promo",       "waste",       "train ttl",  "bal forward", "guest #",     "p/bal",
    "checks paid", "service",     "no sale",     "unused",     "unused",      "unused",      "unused",
    "unused",
};

} // namespace

std::string FinancialItemName(int Item)
{
    // Item 1 reads entry 0, "+PLU TTL", and item 62 reads "SERVICE"; 0 and 63 give "Unused".
    return Item >= 1 && Item <= kFinancialItems ? financialNames[Item - 1] : "Unused";
}

std::string ClerkItemName(int Item)
{
    // The fallback is inside the call, so it comes out upper-cased too.
    return plat::upperCase(Item >= 1 && Item <= kClerkItems ? clerkNames[Item - 1] : "unused");
}

} // namespace sam5100
