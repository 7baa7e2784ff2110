// The second data module's classes whose records need more than a layout:
// printer drivers, serial ports and tax tables.
#include <array>
#include <string>

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "framework/typed_entry.h"
#include "framework/wire_codecs.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/programs.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

using plat::Currency;

// Printer drivers ----------------------------------------------------------

const std::array<const char *, tEcrPrgSam1000PrntDrvr::kModels> kPrinterModels = {
    "SAMSUNG SRP-100", "SAMSUNG SRP-250/270", "SAMSUNG SRP-300/350", "CITIZEN 3541", "CITIZEN 810",
    "CITIZEN 230",     "EPSON T88-2",         "EPSON U200",          "EPSON U295",   "EPSON U300",
    "EPSON U325",      "EPSON U375",          "STAR SP-200",         "STAR SP-298",  "STAR SP-300",
    "STAR TSP-200",    "GENERIC #1",          "GENERIC #2",          "GENERIC #3",   "GENERIC #4",
    "GENERIC #5"};
// Entries are numbered from 1, each with a "Start" and a "Cancel" code column, which makes 22
// codes a driver.
constexpr int kDriverEntries = 11;
// Entry 3's start count: one character in the table, one byte in the record.
constexpr const char *kOneCharCount = "Num Start03";
// Counted from the record's start: two entries of 8 bytes come first, then 6 bytes of entry 3,
// which gives 22.
constexpr int kOneCharCountAt = 2 * 8 + 6;

// Tax tables ---------------------------------------------------------------

constexpr int kBreaks = 100;
// The offsets follow from one another: 100 steps of 2 bytes from 11 end at 211, where the first
// total begins, and its 3 bytes end at 214, where the second begins. A change to the number of
// breaks moves both totals.
constexpr int kStepsAt = 11;
constexpr int kNoRepeatTotalAt = 211;
constexpr int kRepeatTotalAt = 214;
// The limits are what the BCD fields hold: 4 digits in the 2 bytes of a step, 6 digits in the 3
// bytes of a total. In cents that is 99.99 and 9999.99.
constexpr std::int64_t kMaxStep = 9999;
constexpr std::int64_t kMaxTotal = 999999;

// Breaks are numbered from 0, unlike the entries of the other programs here, so the columns run
// from 00 to 99 and the number is also the index into the steps.
std::string breakColumn(int Step)
{
    return NumberedColumn("Break ", Step, 2);
}

constexpr int kTaxAmountDecimals = 2;
// An amount of the tax table in cents, as the send reads it.
constexpr TRecordField kTaxAmount{0, 0, TRecordCodec::Bcd, "", kTaxAmountDecimals, TRecordScale::HalfEven};

// An amount in cents: as the send reads it when Sent (one the register
// cannot hold refuses it), else to the nearest cent, as a sum shows it.
std::int64_t cents(const db::Field &Field, bool Sent = false)
{
    if (Sent)
        return ColumnUnits(kTaxAmount, Field);
    // Ties go to the even cent: 0.125 becomes 12 and 0.375 becomes 38.
    return Currency::FromDouble(Field.AsFloat()).ToUnits(kTaxAmountDecimals, Currency::Rounding::HalfEven);
}

// The way back from cents to the value a table column holds: 1234 gives 12.34.
double amount(std::int64_t Cents)
{
    return Currency::FromUnits(Cents, kTaxAmountDecimals).ToDouble();
}

} // namespace

// Printer drivers ----------------------------------------------------------

namespace {

// Gives the model name for a driver record's number, counted from 1, so number 6 is "CITIZEN 230".
// A number outside the list throws. The strings are static, so the returned reference stays valid.
const std::string &printerModel(int Number)
{
    static const std::array<std::string, tEcrPrgSam1000PrntDrvr::kModels> names = [] {
        std::array<std::string, tEcrPrgSam1000PrntDrvr::kModels> n;
        for (std::size_t i = 0; i < n.size(); ++i)
            n[i] = kPrinterModels[i];
        return n;
    }();
    if (Number < 1 || Number > int(names.size()))
        throw ERecMismatch("Printer driver " + std::to_string(Number) + " names no printer model");
    return names[std::size_t(Number - 1)];
}

} // namespace

// Checks everything the layout cannot check before the base class writes the record, then puts the
// one-character count in as a byte. The offset is taken from Pos after the base call, so the base
// must leave Pos at the record's start.
void tEcrPrgSam1000PrntDrvr::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    // A blank code is refused by the name of its column, so that the user can find it, instead of
    // going out as some number.
    for (int n = 1; n <= kDriverEntries; ++n)
        for (const char *kind : {"Start", "Cancel"}) {
            const std::string column = NumberedColumn(kind, n, 2);
            if (Table.FieldByName(column).IsNull())
                throw EFieldConvertError(column, "no code is given");
        }
    const db::Field &count = Table.FieldByName(kOneCharCount);
    std::int64_t value = 0;
    // The column holds text, so it has to be both a number and a single digit: "7" passes, while a
    // blank, "x", "-1" and "10" are refused with the value shown in the message.
    if (count.IsNull() || !plat::TryStrToInt64(count.AsString(), value) || value < 0 || value > 9) {
        const std::string shown = count.IsNull() ? std::string("a blank") : "\"" + count.AsString() + "\"";
        throw EFieldConvertError(kOneCharCount, shown + " is no count of one digit");
    }
    tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);
    // The numeric value is stored, not the character: "3" goes out as byte 3. It comes after the
    // base call so that nothing the layout writes there can replace it.
    Buf[Pos + kOneCharCountAt] = std::uint8_t(value);
}

// The one-character count is a digit the send writes as a byte.
std::optional<TTypedRule> tEcrPrgSam1000PrntDrvr::SendRule(const db::Field &Field)
{
    // The same range as the check in BufFromRec. Keep the two alike, or a value accepted while
    // typing would be refused at the send.
    if (plat::sameTextNoCase(Field.FieldName(), kOneCharCount))
        return TTypedRule{.Least = 0, .Greatest = 9, .Digits = true};
    return tEcrPrgSam1000::SendRule(Field);
}

void tEcrPrgSam1000PrntDrvr::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // Looked up before the base class touches the row, so a record number without a model is
    // refused with the row unchanged.
    const std::string &model = printerModel(RecordNumber(Index));
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    // The name comes from the list by record number and replaces whatever the base call left in
    // the column.
    Table.FieldByName("Descriptor").SetAsString(model);
    const std::uint8_t count = Buf[Pos + kOneCharCountAt];
    // The column has room for one character, so a byte of 12, for example, is refused instead of
    // being cut to "1".
    if (count > 9)
        throw ERecMismatch(std::string(kOneCharCount) + " " + std::to_string(count) + " does not fit one character");
    Table.FieldByName(kOneCharCount).SetAsString(std::to_string(count));
}

void tEcrPrgSam1000PrntDrvr::CreateDeflt(db::Table &Table)
{
    // One row for each printer model, numbered from 1, so that a row's number and its name agree
    // with what BufToRec gives for the same record.
    for (int number = 1; number <= int(kPrinterModels.size()); ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        Table.FieldByName("Descriptor").SetAsString(printerModel(number));
        Table.Post();
    }
}

// Tax tables ---------------------------------------------------------------

namespace {

const char *const kTotalColumns[2] = {"No Repeat Ttl", "Repeat Ttl"};

// The steps the send writes of the row, in cents: each break in use less
// the one before it (the first less "No Tax Amt"), 0 beyond them; and their
// sums, the non-repeating steps' and the repeating ones'. Sent: the amounts
// as the send reads them (cents).
struct TTaxSteps {
    std::array<std::int64_t, kBreaks> Steps{};
    std::int64_t Totals[2] = {0, 0};
};

// A count of breaks: as the send reads it when Sent (a fraction refuses
// it), else as the row shows it (a fraction counts none).
std::int64_t breakCount(const db::Field &Field, bool Sent)
{
    return Sent ? ColumnWhole(Field) : HeldWhole(Field).value_or(0);
}

// The breaks the row's counts put in use.
std::int64_t breaksInUse(const db::DataSet &Row, bool Sent = false)
{
    return breakCount(Row.FieldByName("Num of No Repeat"), Sent) + breakCount(Row.FieldByName("Num of Repeat"), Sent);
}

// Each step is a difference, so the two totals together equal the last break in use less "No Tax
// Amt". With "No Tax Amt" 0.10, breaks 0.15, 0.35 and 0.60, one non-repeating and two repeating,
// the steps are 5, 20 and 25 and the totals 5 and 45.
TTaxSteps taxSteps(const db::DataSet &Row, bool Sent = false)
{
    TTaxSteps s;
    const std::int64_t noRepeat = breakCount(Row.FieldByName("Num of No Repeat"), Sent);
    const std::int64_t inUse = breaksInUse(Row, Sent);
    std::int64_t previous = cents(Row.FieldByName("No Tax Amt"), Sent);
    // The limit of 100 guards the array when the two counts add up to more; the excess is ignored
    // here. Counts that add up to zero or less leave all steps and totals zero.
    for (int i = 0; i < kBreaks && i < inUse; ++i) {
        const std::int64_t current = cents(Row.FieldByName(breakColumn(i)), Sent);
        // A break lower than the one before it gives a negative step. It is kept as it is:
        // BufFromRec refuses it, while the shown totals simply include it.
        s.Steps[std::size_t(i)] = current - previous;
        s.Totals[i < noRepeat ? 0 : 1] += current - previous;
        previous = current;
    }
    return s;
}

} // namespace

// The base class writes the fields of the layout, then the steps and their totals are worked out
// from the row and written at their own offsets. The checks throw while the buffer is being
// filled, so after an exception its contents are incomplete.
void tEcrPrgSam1000Tax::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);
    const TTaxSteps s = taxSteps(Table, true);
    for (int i = 0; i < kBreaks; ++i) {
        const std::int64_t step = s.Steps[std::size_t(i)];
        // The first break has no break before it, so its message names "No Tax Amt" instead.
        if (step < 0)
            throw EFieldConvertError(breakColumn(i), "Break " + std::to_string(i) + " is lower than break " +
                                                         (i == 0 ? std::string("No Tax Amt") : std::to_string(i - 1)));
        if (step > kMaxStep)
            throw EFieldConvertError(breakColumn(i), "the step to it does not fit 4 digits");
        // Step 0 goes to offset 11 and step 99 to 209. All 100 are written, with zeros for the
        // breaks not in use.
        wire::BcdToBuf(Buf, Pos + kStepsAt + 2 * i, 2, false, step);
    }
    // A total needs no test against falling below zero, because each step has passed that test
    // above.
    for (int t = 0; t < 2; ++t) {
        if (s.Totals[t] > kMaxTotal)
            throw EFieldConvertError(kTotalColumns[t], "the steps' total does not fit 6 digits");
    }
    wire::BcdToBuf(Buf, Pos + kNoRepeatTotalAt, 3, false, s.Totals[0]);
    wire::BcdToBuf(Buf, Pos + kRepeatTotalAt, 3, false, s.Totals[1]);
}

// Reads the row leniently, not as the send does, because it runs while a row is being edited: a
// fractional count is taken as none instead of throwing.
void tEcrPrgSam1000Tax::StoreStepTotals(db::DataSet &Row)
{
    const TTaxSteps s = taxSteps(Row);
    for (int t = 0; t < 2; ++t)
        Row.FieldByName(kTotalColumns[t]).SetAsFloat(amount(s.Totals[t]));
}

// Any column that feeds taxSteps brings the stored totals up to date. The total columns themselves
// are not in the condition, so storing them gives no reason for another round.
void tEcrPrgSam1000Tax::AfterTyped(db::Field &Field)
{
    const std::string &column = Field.FieldName();
    if (IsNumberedColumn(column, "Break ") || plat::sameTextNoCase(column, "No Tax Amt") ||
        plat::sameTextNoCase(column, "Num of No Repeat") || plat::sameTextNoCase(column, "Num of Repeat"))
        StoreStepTotals(Field.DataSet());
}

bool tEcrPrgSam1000Tax::CarriesOnRow(const db::Field &Field)
{
    const std::optional<int> step = ColumnNumber(Field.FieldName(), "Break ");
    // Break numbers start at 0, so with 3 breaks in use 00 to 02 are carried and 03 is not.
    // Columns other than breaks are carried on each row.
    return !step || *step < breaksInUse(Field.DataSet());
}

db::Value tEcrPrgSam1000Tax::ShownValue(const db::Field &Field)
{
    // The totals are worked out from the row in hand instead of being read from their columns, so
    // they agree with the breaks even where the stored value is out of date.
    for (int t = 0; t < 2; ++t)
        if (plat::sameTextNoCase(Field.FieldName(), kTotalColumns[t]))
            return db::Value(amount(taxSteps(Field.DataSet()).Totals[t]));
    return tEcrPrgSam1000::ShownValue(Field);
}

std::optional<TTypedRule> tEcrPrgSam1000Tax::SendRule(const db::Field &Field)
{
    const std::string &column = Field.FieldName();
    // A break goes out as the step from the break before it, which the send
    // checks; the totals are the send's own sums.
    if (IsNumberedColumn(column, "Break ") || plat::sameTextNoCase(column, "No Repeat Ttl") ||
        plat::sameTextNoCase(column, "Repeat Ttl"))
        return TTypedRule{.Decimals = kTaxAmountDecimals};
    return tEcrPrgSam1000::SendRule(Field);
}

// The reverse of BufFromRec: adds the steps up from "No Tax Amt" to get the breaks back. Steps of
// 5, 20 and 25 on 0.10 give 0.15, 0.35 and 0.60. The base call must come first, as it fills in the
// counts and the starting amount used here.
void tEcrPrgSam1000Tax::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    const std::int64_t steps =
        Table.FieldByName("Num of No Repeat").AsInteger() + Table.FieldByName("Num of Repeat").AsInteger();
    std::int64_t running = cents(Table.FieldByName("No Tax Amt"));
    for (int i = 0; i < kBreaks; ++i) {
        running += wire::BcdFromBuf(Buf, Pos + kStepsAt + 2 * i, 2, false);
        // Breaks past the counts are stored as zero; without this they would all repeat the last
        // amount reached.
        Table.FieldByName(breakColumn(i)).SetAsFloat(i < steps ? amount(running) : 0.0);
    }
    // The totals are taken from the record as the register sent them, not summed again from the
    // steps.
    Table.FieldByName("No Repeat Ttl").SetAsFloat(amount(wire::BcdFromBuf(Buf, Pos + kNoRepeatTotalAt, 3, false)));
    Table.FieldByName("Repeat Ttl").SetAsFloat(amount(wire::BcdFromBuf(Buf, Pos + kRepeatTotalAt, 3, false)));
}

// Serial ports -------------------------------------------------------------

namespace {

// These codes start at 0 while the printer driver records start at 1, so "CITIZEN 230" is code 5
// here and driver 6 there.
const TWord printerModels[] = {
    {0, "SAM SRP-100"},  {1, "SAM SRP-250"},  {2, "SAM SRP-300"},   {3, "CITIZEN 3541"}, {4, "CITIZEN 810"},
    {5, "CITIZEN 230"},  {6, "EPSON T88-2"},  {7, "EPSON U200"},    {8, "EPSON U295"},   {9, "EPSON U300"},
    {10, "EPSON U325"},  {11, "EPSON U375"},  {12, "STAR SP-200"},  {13, "STAR SP-298"}, {14, "STAR SP-300"},
    {15, "STAR TSP-200"}, {16, "GENERIC #1"}, {17, "GENERIC #2"},   {18, "GENERIC #3"},  {19, "GENERIC #4"},
    {20, "GENERIC #5"}};
const TWord scaleModels[] = {{0, "NCI IS-4100"}, {1, "CAS"}};
const TWord poleDisplayModels[] = {{0, "EPSON"}, {1, "ICD"}, {2, "SAMSUNG"}};

constexpr int kPrinterDevice = 1, kScaleDevice = 4, kPoleDisplayDevice = 8, kLastDevice = 9;

// The models of the row's device kind; nothing for a kind without a list.
TWordList deviceModels(const db::DataSet &Set)
{
    const db::Field &device = Set.FieldByName("Device Num");
    // A blank device becomes -1, which matches no kind and gives an empty list.
    return tEcrPrgSam1000SerialPort::DeviceModels(device.IsNull() ? -1 : device.AsInteger());
}

// Text for the row's "Device Type". A kind with a list shows the model's name, or nothing when the
// type is blank. A kind from 0 to 9 without a list, such as 2, shows a fixed word; a blank or
// out-of-range device shows nothing.
std::string deviceTypeText(const db::DataSet &Set)
{
    const db::Field &device = Set.FieldByName("Device Num");
    const db::Field &type = Set.FieldByName("Device Type");
    const TWordList models = deviceModels(Set);
    if (!models.empty())
        return type.IsNull() ? std::string() : WordOfCode(models, type.AsLargeInt());
    if (device.IsNull() || device.AsInteger() < 0 || device.AsInteger() > kLastDevice)
        return {};
    return "Unavailible";
}

} // namespace

TWordList tEcrPrgSam1000SerialPort::DeviceModels(std::int64_t DeviceNum)
{
    switch (DeviceNum) {
    case kPrinterDevice:
        return printerModels;
    case kScaleDevice:
        return scaleModels;
    case kPoleDisplayDevice:
        return poleDisplayModels;
    default:
        return {};
    }
}

db::Table *tEcrPrgSam1000SerialPort::CreateTblObj()
{
    db::Table *table = tEcrPrgSam1000::CreateTblObj();
    // The handlers are attached each time the table opens, when its fields can be looked up. They
    // ask for the model list at each call, because the same type code means a different model once
    // the row's device changes.
    table->AfterOpen = [](db::DataSet &Set) {
        db::Field &type = Set.FieldByName("Device Type");
        type.OnGetText = [](db::Field &Sender, std::string &Text, bool) { Text = deviceTypeText(Sender.DataSet()); };
        type.OnSetText = [](db::Field &Sender, std::string_view Text) {
            // Text that names no model of the row's device leaves the field as it was.
            if (const auto code = CodeOfText(deviceModels(Sender.DataSet()), Text))
                Sender.SetAsInteger(*code);
        };
    };
    return table;
}

// Recipes ------------------------------------------------------------------

namespace {

constexpr int kComponents = 20;

// Entries are numbered from 1 with two digits. entryOf depends on that width, since it reads the
// last two characters back.
std::string component(const char *Kind, int Entry)
{
    return NumberedColumn(Kind, Entry, 2);
}

// The entry number of a component column ("Ingred Num07" is 7).
int entryOf(const db::Field &Field)
{
    const std::string &name = Field.FieldName();
    return int(plat::StrToInt64(name.substr(name.size() - 2)));
}

// Whether another entry than Entry names recipe Number.
bool namesOtherRecipe(const db::DataSet &Set, int Entry, std::int64_t Number)
{
    // The entry itself is left out, or an entry that already names the recipe would count as its
    // own duplicate. Ingredients with the same number do not count either, since the type must be
    // set.
    for (int m = 1; m <= kComponents; ++m)
        if (m != Entry && Set.FieldByName(component("Recipe Type", m)).AsBoolean() &&
            Set.FieldByName(component("Ingred Num", m)).AsInteger() == Number)
            return true;
    return false;
}

} // namespace

// The two setters together keep one recipe from being named twice within a row. Whichever of type
// and number is typed last, an entry that would repeat another entry's recipe becomes an
// ingredient.
db::Table *tEcrPrgSam1000Recipe::CreateTblObj()
{
    db::Table *table = tEcrPrgSam1000::CreateTblObj();
    table->AfterOpen = [](db::DataSet &Set) {
        // The order matters: the type setter takes the first word as the recipe and the rest as
        // the ingredient. The array is static, so the handlers can use it without a capture after
        // this function has returned.
        static const TWord kinds[] = {{1, "Another Recipe"}, {0, "Ingredient"}};
        for (int n = 1; n <= kComponents; ++n) {
            db::Field &type = Set.FieldByName(component("Recipe Type", n));
            type.OnGetText = [](db::Field &Sender, std::string &Text, bool) {
                Text = Sender.IsNull() ? std::string() : WordOfCode(kinds, Sender.AsBoolean() ? 1 : 0);
            };
            type.OnSetText = [](db::Field &Sender, std::string_view Text) {
                const auto code = CodeOfText(std::span(kinds).subspan(1), Text);
                if (code) {
                    Sender.SetAsBoolean(false);
                    return;
                }
                // Text that is neither word changes nothing.
                if (!CodeOfText(std::span(kinds).first(1), Text))
                    return;
                const int entry = entryOf(Sender);
                const db::DataSet &set = Sender.DataSet();
                // If entry 3 already names recipe 12 and entry 5 holds the number 12, choosing
                // "Another Recipe" for entry 5 stores an ingredient instead.
                Sender.SetAsBoolean(
                    !namesOtherRecipe(set, entry, set.FieldByName(component("Ingred Num", entry)).AsInteger()));
            };
            db::Field &number = Set.FieldByName(component("Ingred Num", n));
            number.OnSetText = [](db::Field &Sender, std::string_view Text) {
                std::int64_t value = 0;
                if (!plat::TryStrToTypedInt64(Text, value))
                    throw plat::EConvertError("'" + std::string(Text) + "' is not a valid integer value");
                const int entry = entryOf(Sender);
                db::Field &type = Sender.DataSet().FieldByName(component("Recipe Type", entry));
                // The type is cleared before the number is stored, so the row does not hold the
                // same recipe twice even for a moment.
                if (type.AsBoolean() && namesOtherRecipe(Sender.DataSet(), entry, value))
                    type.SetAsBoolean(false);
                Sender.SetAsInteger(value);
            };
        }
    };
    return table;
}

void tEcrPrgSam1000Recipe::CreateDeflt(db::Table &Table)
{
    for (int number = 1; number <= kDefaultRecipes; ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        // Each entry gets real values, ingredient 0 with quantity 0, instead of being left null.
        for (int n = 1; n <= kComponents; ++n) {
            Table.FieldByName(component("Recipe Type", n)).SetAsBoolean(false);
            Table.FieldByName(component("Ingred Num", n)).SetAsInteger(0);
            Table.FieldByName(component("Quantity", n)).SetAsFloat(0);
        }
        Table.Post();
    }
}

// WLU ----------------------------------------------------------------------

namespace {

// A record is a head of 19 bytes and 8 bytes for each line, one for the type and up to seven for
// the code. The number of lines depends on the register, so the record's size is worked out when
// needed.
constexpr int kWluHeadBytes = 19;
constexpr int kWluLineBytes = 8;
constexpr int kWluBlockBytes = 1300;
constexpr std::int64_t kFunctionKeyType = 2;
// A line: its type in bits 5 and 6 of its first byte, then its code, BCD of
// 2 bytes for a function key and 7 for an item.
constexpr TRecordField kWluType{0, 2, TRecordCodec::Bits, "WLU Type", 5};

// The code starts right after the type byte. Two bytes hold 4 digits for a function key, seven
// hold 14 for an item.
TRecordField wluCode(bool FunctionKey)
{
    return {1, std::uint8_t(FunctionKey ? 2 : 7), TRecordCodec::Bcd, "Code", 0, TRecordScale::Nearest};
}

} // namespace

// Gives the number of item lines from the owning model's memory settings, and throws when the
// owner is not a SAM1000 model or the number lies outside 1 to kMaxLines. The sizes and the line
// loops below rely on that range.
int tEcrPrgSam1000WLU::Lines()
{
    const auto *model = dynamic_cast<const tEcrSam1000 *>(Owner());
    if (!model)
        throw plat::Exception("\"WLU\" belongs to no SAM1000 model, so the register's lines a WLU are not known");
    const int lines = model->RequireMemoryParams("the WLU program").LinesWLU;
    if (lines < 1 || lines > kMaxLines)
        throw plat::Exception("The register's memory gives a WLU " + std::to_string(lines) +
                              " item lines; the WLU program holds 1 to " + std::to_string(kMaxLines));
    return lines;
}

bool tEcrPrgSam1000WLU::Carries(const std::string &Column)
{
    return !BeyondMemory(Column, {"WLU Type", "Code"}, &TSam1000MemoryParams::LinesWLU) &&
           tEcrPrgSam1000::Carries(Column);
}

std::int16_t tEcrPrgSam1000WLU::GetPrgRecSize()
{
    // With 10 lines a record takes 19 + 80 = 99 bytes.
    return std::int16_t(kWluHeadBytes + kWluLineBytes * Lines());
}

std::int16_t tEcrPrgSam1000WLU::GetMaxRecsInBlk()
{
    // Whole records only: at 99 bytes, 13 fit in 1300 and the 13 bytes left over stay unused.
    // Lines() gives at least 1, so the divisor cannot be zero.
    return std::int16_t(kWluBlockBytes / GetPrgRecSize());
}

void tEcrPrgSam1000WLU::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    // Called for its exception alone, so that unusable memory settings stop the conversion before
    // the base class starts on the file.
    Lines();
    tEcrPrgSam1000::PrgFlFromTbl(FileName, NewFile);
}

void tEcrPrgSam1000WLU::PrgFlToTbl(const std::string &FileName)
{
    Lines();
    tEcrPrgSam1000::PrgFlToTbl(FileName);
}

void tEcrPrgSam1000WLU::Maintain()
{
    // Lines the register's memory does not give cannot be edited: a box
    // says why, and the clerk goes on with the machine's other programs.
    try {
        Lines();
    } catch (const plat::Exception &e) {
        ShowMessage(e.what());
        return;
    }
    tEcrPrgSam1000::Maintain();
}

void tEcrPrgSam1000WLU::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);
    const int lines = Lines();
    // The range for all the lines is checked once, before the loop writes any of them.
    CheckBufRange(Pos, kWluHeadBytes + kWluLineBytes * lines);
    for (int k = 1; k <= lines; ++k) {
        const std::int32_t at = Pos + kWluHeadBytes + kWluLineBytes * (k - 1);
        const std::string typeColumn = NumberedColumn("WLU Type", k, 2);
        const std::string codeColumn = NumberedColumn("Code", k, 2);
        const std::int64_t type = ColumnWhole(Table.FieldByName(typeColumn));
        CodedNumberToBuf(kWluType, typeColumn, Buf, at + kWluType.Pos, type);
        // The type has to be read first, since it decides how many bytes the code takes.
        const TRecordField codeField = wluCode(type == kFunctionKeyType);
        const std::int64_t code = ColumnUnits(codeField, Table.FieldByName(codeColumn));
        // Up to its digits: a function key's FF FF is no key code.
        CheckCodedNumber(codeColumn, code, FieldTypedRule(codeField));
        CodedNumberToBuf(codeField, codeColumn, Buf, at + codeField.Pos, code);
    }
}

std::optional<TTypedRule> tEcrPrgSam1000WLU::SendRule(const db::Field &Field)
{
    // As BufFromRec writes it: BCD of 2 bytes for a function key, 7 for an
    // item, by the line's type on the row in hand.
    const std::string &column = Field.FieldName();
    if (IsNumberedColumn(column, "Code")) {
        // The two characters after "Code" are the line number, so "Code07" looks at "WLU Type07".
        // A type that is absent or blank gives the rule for an item, the wider of the two.
        const db::Field *type = Field.DataSet().FindField("WLU Type" + column.substr(4));
        return FieldTypedRule(wluCode(type && HeldWhole(*type) == kFunctionKeyType));
    }
    return tEcrPrgSam1000::SendRule(Field);
}

void tEcrPrgSam1000WLU::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    const int lines = Lines();
    CheckBufRange(Pos, kWluHeadBytes + kWluLineBytes * lines);
    for (int k = 1; k <= lines; ++k) {
        const std::int32_t at = Pos + kWluHeadBytes + kWluLineBytes * (k - 1);
        // Type 2, a function key, is the bit pattern 0x40: shifted down by 5 and cut to two bits
        // it gives 2.
        const std::int64_t type = wire::BitsFromBuf(Buf, at, 5, 2);
        Table.FieldByName(NumberedColumn("WLU Type", k, 2)).SetAsInteger(std::int32_t(type));
        const bool functionKey = type == kFunctionKeyType;
        // The code's width follows the type just read, as in the send. Even 14 digits fit a double
        // exactly.
        Table.FieldByName(NumberedColumn("Code", k, 2))
            .SetAsFloat(double(wire::BcdFromBuf(Buf, at + 1, functionKey ? 2 : 7, false)));
    }
}
