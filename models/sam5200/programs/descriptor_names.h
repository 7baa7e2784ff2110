/*
 * Holds two fixed lookup tables that turn a report line's position into a column name. A reader of
 * line n takes entry n - 1, so the order of the strings carries the meaning as much as their text
 * does. The tables share many names but not their positions or every spelling, so an index into
 * one can't be used on the other.
 */
#pragma once

// The names of the financial report's 84 lines and the clerk report's 70,
// which name the report-text programs' columns (index 0 is line 1).
namespace sam5200 {

inline constexpr const char *kFinDescr[84] = {
    "AddPLUTtl",       "SubPLUTtl",       "AdjustTtl",       "NonTax",          "Tax 1 Sales",     "Tax 2 Sales",
    "Tax 3 Sales",     "Tax 4 Sales",     "Tax 1",           "Tax 2",           "Tax 3",           "Tax 4",
    "Xmpt 1 Sales",    "Xmpt 2 Sales",    "Xmpt 3 Sales",    "Xmpt 4 Sales",    "EatInTtl",        "TakeOutTtl",
    "DrThruTtl",       "Prct1",           "Prct2",           "Prct3",           "Prct4",           "Prct5",
    "Net Sale",        "Credit Tax l",    "Credit Tax 2",    "Credit Tax 3",    "Credit Tax 4",    "FDS Credit",
    "Return",          "Error Corr",      "Previous VD",     "Void Mode",       "Cancel",          "Gross Sales",
    "Cash Sales",      "Check Sales",     "RA 1",            "RA 2",            "RA 3",            "PO 1",
    "PO 2",            "PO 3",            "HashTtl",         "Audaction",       "NoSale",          "CashInDrawer",
    "CheckInDrawer",   "FoodStInDrawer",  "Charge1InDrawer", "Charge2InDrawer", "Charge3InDrawer", "Charge4InDrawer",
    "Charge5InDrawer", "Charge6InDrawer", "Charge7InDrawer", "Charge8InDrawer", "Charge1Sales",    "Charge2Sales",
    "Charge3Sales",    "Charge4Sales",    "Charge5Sales",    "Charge6Sales",    "Charge7Sales",    "Charge8Sales",
    "Foreign1",        "Foreign2",        "Foreign3",        "Foreign4",        "DrawerTtl",       "Promo",
    "Waste",           "Tip",             "TrainTtl",        "Bal Forward",     "Guests",          "PBal",
    "Checks Paid",     "Service",         "MixAndMatch",     "PaymentTtl",      "OpenChkTtl",      "Blank"};

inline constexpr const char *kClerkDescr[70] = {
    "NetSale",       "NonTax",        "Tax 1 Sales",    "Tax 2 Sales",  "Tax 3 Sales",  "Tax 4 Sales",  "Tax 1",
    "Tax 2",         "Tax 3",         "Tax 4",          "Xmpt 1 Sales", "Xmpt 2 Sales", "Xmpt 3 Sales", "Xmpt 4 Sales",
    "EatInTtl",      "TakeOutTtl",    "DrThruTtl",      "Prct1",        "Prct2",        "Prct3",        "Prct4",
    "Prct5",         "Credit Tax 1",  "Credit Tax 2",   "Credit Tax 3", "Credit Tax 4", "FDS Credit",   "Return",
    "Error Corr",    "Previous VD",   "Void Mode",      "Cancel",       "Gross Sales",  "Cash Sales",   "Check Sales",
    "RA 1",          "RA 2",          "RA 3",           "PO 1",         "PO 2",         "PO 3",         "HashTtl",
    "CashInDrawer",  "CheckInDrawer", "FoodStInDrawer", "Charge1Sales", "Charge2Sales", "Charge3Sales", "Charge4Sales",
    "Charge5Sales",  "Charge6Sales",  "Charge7Sales",   "Charge8Sales", "Foreign1",     "Foreign2",     "Foreign3",
    "Foreign4",      "DrawerTtl",     "Promo",          "Waste",        "Tip",          "TrainTtl",     "Bal Forward",
    "Guests",        "PBal",          "Checks Paid",    "Service",      "NoSale",       "MixAndMatch",  "Payment"};

} // namespace sam5200
