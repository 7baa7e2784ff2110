/*
 * Supplies what the function keys are called and what maintaining one opens, for firmware before
 * 3.24 and from 3.24 on. Titles and descriptors are lists indexed directly by table key, built
 * once on first use, and each 3.24 list is a patched copy of the earlier one. FunctionKeyCatalogue
 * joins the titles to component names and maintenance flags, while FunctionKeyDetail searches a
 * table of key runs. The key number is the only link between these tables, so inserting or
 * dropping a name shifts the later keys of that list.
 */
#include "models/sam1000/programs/function_keys.h"
#include "models/sam1000/programs/names.h"

#include <algorithm>
#include <cctype>

// The function keys' titles, default descriptors and detail forms, by table
// key (1 to 253).
namespace sam1000 {

namespace {

// Titles of keys 1 to 253; key 20 has none.
const std::vector<std::string> &titles(bool V324)
{
    // The empty first entry fills index 0, so that a key is its own index; the runs add up to 254
    // entries. Key 20 keeps an empty entry for the same reason: without it Check would move from
    // 21 to 20 and the later titles with it. Some families put two spaces before a single digit
    // and one before two digits, hence split runs such as {31, "Macro @", 10}, which gives Macro
    // 10 to Macro 40 for keys 86 to 116.
    static const std::vector<std::string> before = ExpandNames({
        {1, ""},
        {9, "Numeric @"}, {1, "Numeric 0"}, {1, "Numeric 00"}, {1, "Numeric 000"}, {1, "Add Check"},
        {1, "Backspace"}, {1, "Bold"}, {1, "Cancel"}, {1, "Caps"}, {1, "Cash"}, {1, "Tip Declare"}, {1, ""},
        {1, "Check"}, {1, "Check Cash"}, {1, "Check Endorsement"}, {1, "Clear"}, {1, "Continue"},
        {5, "Currency Conversion @"}, {1, "Cursor Down"}, {1, "Cursor Left"}, {1, "Cursor Right"},
        {1, "Cursor Up"}, {1, "Decimal"}, {1, "Delete"}, {1, "Done"}, {1, "Drive Thru"}, {1, "Eat In"},
        {1, "Employee"}, {9, "Employee  @"}, {1, "Employee 10"}, {1, "Enter"}, {1, "Error Correct"},
        {1, "FD/S Shift"}, {1, "FD/S Subtl"}, {1, "FD/S Tend"}, {1, "Guest Count"}, {1, "Hold Order/Item"},
        {1, "Inactive"}, {5, "Keyboard Level @"}, {4, "List Check @"}, {1, "Macro Off"}, {1, "Macro P"},
        {1, "Macro Pause"}, {1, "Macro R"}, {1, "Macro S"}, {1, "Macro Set"}, {1, "Macro Void"}, {1, "Macro X"},
        {1, "Macro Z"}, {9, "Macro  @"}, {31, "Macro @", 10}, {1, "Macro#"}, {1, "MDSE Return"},
        {9, "Misc. Tend  @"}, {7, "Misc. Tend @", 10}, {1, "Misc Tend #"}, {9, "Modifier  @"},
        {1, "Modifier 10"}, {1, "Next Record"}, {1, "# / No Sale"}, {1, "P/Bal"}, {1, "Page Down"},
        {1, "Page Up"}, {5, "Paid Out @"}, {1, "Paid Recall"}, {9, "% @"}, {1, "%10"}, {1, "PLU"},
        {1, "Prev Record"}, {1, "Price Inq."}, {9, "Price Level  @"}, {11, "Price Level @", 10}, {1, "Print"},
        {1, "Print Check"}, {1, "Print Hold"}, {1, "Promo"}, {1, "Print Screen"}, {1, "Quit"},
        {1, "Receipt On/Off"}, {4, "Recall Check @"}, {5, "Recd Acct @"}, {1, "Receipt"}, {1, "Repeat"},
        {1, "Scale"}, {1, "Seat #"}, {1, "Shift"}, {1, "Split Item"}, {1, "Split Payment"}, {1, "Stock Inq."},
        {4, "Store Check @"}, {1, "Subtotal"}, {4, "Table # @"}, {1, "Take Out"}, {1, "Tax Exempt"},
        {6, "Tax Shift @"}, {1, "Time In/Out"}, {3, "Tip @"}, {4, "Transfer Check @"}, {1, "Tray Subtotal"},
        {1, "Valid"}, {1, "Void Item"}, {1, "Waste"}, {1, "WLU"}, {1, "X/Time"}, {1, "Yes / No"},
        {1, "Park Order"}, {1, "Serve Order"}, {1, "KP Routing"}, {1, "Split Check"}, {1, "Alpha Text"},
        {1, "Not Found PLU"}, {1, "NEXT DOLLAR"}, {1, "PRINT ALL"}});
    // Copies the list above, which therefore has to be declared first. Only the spelling of keys
    // 252 and 253 changes, so both lists keep the same length.
    static const std::vector<std::string> v324 = [] {
        std::vector<std::string> t = before;
        t[252] = "Next Dollar";
        t[253] = "Print All";
        return t;
    }();
    return V324 ? v324 : before;
}

// A run of keys First to Last and what maintaining one of them opens.
struct TDetailRun {
    int First, Last;
    TFunctionKeyDetail Detail;
};

// A detail carries either a form or a message; the pointer that is null tells which of the two it
// lacks.
constexpr TFunctionKeyDetail dtl(const char *Form)
{
    return {Form, nullptr};
}

// kMacro and kNoKey are reached through detailRuns, kUnsupported only through the range check in
// FunctionKeyDetail.
const TFunctionKeyDetail kMacro{nullptr, "Use Macro Program instead of Function Key - Macro"};
const TFunctionKeyDetail kNoKey{nullptr, "No Programmable Key in Register"};
const TFunctionKeyDetail kUnsupported{nullptr, "Unsupported Option"};

// detailRuns copies these values, so they have to stand above it. kDtl1 is in no run: it is what
// FunctionKeyDetail falls back to.
const TFunctionKeyDetail kDtl1 = dtl("TfrmEcrPrgSam1000FnctKeyDtl1");
const TFunctionKeyDetail kDtl2 = dtl("TfrmEcrPrgSam1000FnctKeyDtl2");
const TFunctionKeyDetail kDtl3 = dtl("TfrmEcrPrgSam1000FnctKeyDtl3");
const TFunctionKeyDetail kDtl4 = dtl("TfrmEcrPrgSam1000FnctKeysDtl4");
const TFunctionKeyDetail kDtl5 = dtl("TfrmEcrPrgSam1000FnctKeyDtl5");
const TFunctionKeyDetail kDtl6 = dtl("TfrmEcrPrgSam1000FnctKeyDtl6");
const TFunctionKeyDetail kDtl7 = dtl("TfrmEcrPrgSam1000FnctKeyDtl7");
const TFunctionKeyDetail kDtl8 = dtl("TfrmEcrPrgSam1000FnctKeyDtl8");

// The keys of every detail form and message; a key of no run opens the
// descriptor-only form.
const TDetailRun detailRuns[] = {
    {13, 13, kDtl2}, {57, 57, kDtl2}, {59, 67, kDtl2}, {156, 156, kDtl2}, {169, 189, kDtl2}, {192, 192, kDtl2},
    {206, 207, kDtl2}, {209, 209, kDtl2}, {211, 213, kDtl2}, {235, 238, kDtl2}, {244, 244, kDtl2},
    {246, 247, kDtl2},
    {52, 52, kDtl3}, {148, 148, kDtl3}, {151, 155, kDtl3}, {191, 191, kDtl3}, {201, 205, kDtl3},
    {231, 231, kDtl3}, {241, 241, kDtl3}, {251, 251, kDtl3},
    {16, 16, kDtl4}, {19, 19, kDtl4}, {22, 23, kDtl4}, {56, 56, kDtl4}, {118, 118, kDtl4}, {190, 190, kDtl4},
    {242, 242, kDtl4},
    {136, 145, kDtl5}, {147, 147, kDtl5}, {193, 193, kDtl5}, {224, 224, kDtl5},
    {197, 200, kDtl6}, {214, 217, kDtl6},
    {18, 18, kDtl7}, {21, 21, kDtl7}, {119, 134, kDtl7},
    {38, 39, kDtl8}, {223, 223, kDtl8},
    {248, 248, dtl("TfrmEcrPrgSam1000FnctKeyDtl9")},
    {232, 234, dtl("TfrmEcrPrgSam1000FnctKeyDtl10")},
    {239, 239, dtl("TfrmEcrPrgSam1000FnctKeyDtl11")},
    {243, 243, dtl("TfrmEcrPrgSam1000FnctKeyDtl12")},
    {26, 30, dtl("TfrmEcrPrgSam1000FnctKeyCurrConv")},
    {55, 55, dtl("TfrmEcrPrgSam1000FnctKeyFDSTend")},
    {157, 166, dtl("TfrmEcrPrgSam1000FnctKeyPerc")},
    {77, 116, kMacro},
    {14, 15, kNoKey}, {17, 17, kNoKey}, {20, 20, kNoKey}, {36, 36, kNoKey}, {68, 76, kNoKey},
    {210, 210, kNoKey},
};

// Has no run in detailRuns, since its form depends on the version and a run holds a single form.
constexpr int kScaleKey = 208;

} // namespace

const std::vector<std::string> &FunctionKeyDescriptors(bool V324)
{
    // Same key positions as in titles(), though the runs are cut differently: {40, "MACRO @"}
    // alone covers keys 77 to 116. Key 20 has no title but does have a descriptor, because
    // CreateDeflt writes a row for it too.
    static const std::vector<std::string> before = ExpandNames({
        {1, ""},
        {9, "NUMERIC @"}, {1, "NUMERIC 0"}, {1, "NUMERIC 00"}, {1, "NUMERIC 000"}, {1, "ADD CHECK"},
        {1, "BACKSPACE"}, {1, "BOLD"}, {1, "CANCEL"}, {1, "CAPS"}, {1, "CASH"}, {1, "TIP DECLARE"},
        {1, "FUTURE USE"}, {1, "CHECK"}, {1, "CHECK CASH"}, {1, "CHECK ENDRSE"}, {1, "CLEAR"}, {1, "CONTINUE"},
        {5, "CURR. CONV @"}, {1, "CURSOR DOWN"}, {1, "CURSOR LEFT"}, {1, "CURSOR RIGHT"}, {1, "CURSOR UP"},
        {1, "DECIMAL"}, {1, "DELETE"}, {1, "DONE"}, {1, "DRIVE THRU"}, {1, "EAT IN"}, {1, "EMPLOYEE"},
        {10, "EMPLOYEE @"}, {1, "ENTER"}, {1, "ERR CORRECT"}, {1, "FD/S SHIFT"}, {1, "FD/S SUBTTL"},
        {1, "FD/S TEND"}, {1, "GUEST COUNT"}, {1, "HOLD ORD/ITM"}, {1, "INACTIVE"}, {5, "KEYBD LVL @"},
        {4, "LIST CHECK @"}, {1, "MACRO OFF"}, {1, "MACRO P"}, {1, "MACRO PAUSE"}, {1, "MACRO R"},
        {1, "MACRO S"}, {1, "MACRO SET"}, {1, "MACRO VOID"}, {1, "MACRO X"}, {1, "MACRO Z"}, {40, "MACRO @"},
        {1, "MACRO #"}, {1, "MDSE RETURN"}, {16, "MISC TEND @"}, {1, "MISC TEND #"}, {10, "MODIFIER @"},
        {1, "NEXT RECORD"}, {1, "#/NOSALE"}, {1, "P/BAL"}, {1, "PAGE DOWN"}, {1, "PAGE UP"},
        {5, "PAID OUT @"}, {1, "PAID RECALL"}, {10, "% @"}, {1, "PLU"}, {1, "PREV RECORD"}, {1, "PRICE INQ."},
        {20, "PRICE LVL @"}, {1, "PRINT"}, {1, "PRINT CHECK"}, {1, "PRINT HOLD"}, {1, "PROMO"},
        {1, "PRINT SCREEN"}, {1, "QUIT"}, {1, "RCPT ON/OFF"}, {4, "RECALL CHK @"}, {5, "RECD ACCT @"},
        {1, "RECEIPT"}, {1, "REPEAT"}, {1, "SCALE"}, {1, "SEAT #"}, {1, "SHIFT"}, {1, "SPLIT ITEM"},
        {1, "SPLIT PAYMNT"}, {1, "STOCK INQ."}, {4, "STORE CHK @"}, {1, "SUBTOTAL"}, {3, "TABLE @"},
        {1, "TABLE 5"}, {1, "TAKE OUT"}, {1, "TAX EXEMPT"}, {6, "TAX SHIFT @"}, {1, "TIME IN/OUT"},
        {3, "TIP @"}, {4, "TRNSFR CHK @"}, {1, "TRAY SUBTTL"}, {1, "VALID"}, {1, "VOID ITEM"}, {1, "WASTE"},
        {1, "WLU"}, {1, "X/TIME"}, {1, "YES/NO"}, {1, "PARK ORDER"}, {1, "SERVE ORDER"}, {1, "KP ROUTING"},
        {1, "Split Check"}, {1, "Alpha Text"}, {1, "Not Found PLU"}, {1, "NEXT DOLLAR"}, {1, "PRINT ALL"}});
    // 3.24 and later: each key's title in capitals, "TABLE 4" for the fourth
    // table key; the earlier list already holds every other short form.
    static const std::vector<std::string> v324 = [] {
        std::vector<std::string> d = before;
        d[222] = "TABLE 4";
        // The earlier list spells these three in mixed case; key 249 goes from "Split Check" to
        // "SPLIT CHECK". The cast to unsigned char is needed because toupper is undefined for a
        // negative char value.
        for (int key : {249, 250, 251})
            for (char &c : d[std::size_t(key)])
                c = char(std::toupper(static_cast<unsigned char>(c)));
        return d;
    }();
    return V324 ? v324 : before;
}

const std::vector<TFunctionKeyEntry> &FunctionKeyCatalogue(bool V324)
{
    const auto make = [](bool V324) {
        const std::vector<std::string> &t = titles(V324);
        std::vector<int> order;
        for (int key = 1; key <= tEcrPrgSam1000FunctionKeys::kKeys; ++key)
            if (key != 20)
                order.push_back(key);
        // The last five entries are keys 249 to 253. The rotation covers the first three and
        // brings the third to the front, so 249, 250, 251 becomes 251, 249, 250, while 252 and 253
        // stay at the end. The offsets from the end depend on kKeys being 253.
        if (!V324)
            std::rotate(order.end() - 5, order.end() - 3, order.end() - 2);   // 251 before 249 and 250
        std::vector<TFunctionKeyEntry> keys;
        // KeyNumber is not the entry's position in the list: with key 20 left out, key 21 has
        // KeyNumber 20 but stands at index 19. Find an entry by KeyNumber or Component, not by
        // index.
        for (int key : order)
            keys.push_back({"FunctionKey" + std::to_string(key), key - 1, t[std::size_t(key)], V324 || key < 252});
        return keys;
    };
    // Both lists are built on the first call, whichever version it asks for, and live until the
    // program ends, so the returned reference stays valid.
    static const std::vector<TFunctionKeyEntry> before = make(false), v324 = make(true);
    return V324 ? v324 : before;
}

// Key 30 falls in the run 26 to 30 and opens the currency conversion form, key 24 is in no run and
// gets kDtl1, key 20 gets the kNoKey message. The version matters for the scale key alone: keys
// 252 and 253 get kDtl1 either way, and only Maintained in the catalogue says that they can't be
// maintained before 3.24.
TFunctionKeyDetail FunctionKeyDetail(int Key, bool V324)
{
    // Has to come before the fallback, which would otherwise hand kDtl1 to keys such as 0 or 254.
    if (Key < 1 || Key > tEcrPrgSam1000FunctionKeys::kKeys)
        return kUnsupported;
    if (Key == kScaleKey)
        return dtl(V324 ? "TfrmEcrPrgSam1000FnctKeyScale324" : "TfrmEcrPrgSam1000FnctKeyScale");
    // The first match wins. No two runs overlap, so their order has no effect until a new run
    // covers a key that is already listed.
    for (const TDetailRun &run : detailRuns)
        if (Key >= run.First && Key <= run.Last)
            return run.Detail;
    return kDtl1;
}

} // namespace sam1000
