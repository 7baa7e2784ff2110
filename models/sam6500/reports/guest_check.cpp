/*
 * Describes the guest-check records of five firmware generations and stores them, one row per
 * check. The generations share one body of fields, shifted by the width of the check number and by
 * an extra byte in one of them; the layout and size arrays are indexed by generation. The report
 * classes differ here in the record size they return. BufToTbl handles block 1 like the others,
 * after using it for the AllPolls row as well, and steps through each block by that size.
 */
#include "models/sam6500/reports/guest_check.h"

#include "framework/table_def.h"
#include "models/sam6500/reports/reports.h"
#include "platform/core/datetime.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace sam6500 {

namespace {

using C = TRecordCodec;
// The scale for counts and money alike: with two decimals a raw 1250 is 12.50.
constexpr auto kCents = TRecordScale::Truncate;

// The check body from byte B of the record, S bytes further from body byte 2 on.
#define GSTCHK_BODY(B, S)                                                                           \
    {B, 2, C::Bcd, "Table Number"}, {B + 2 + S, 2, C::BinLE, "Guest Number"},                      \
        {B + 4 + S, 2, C::BinLE, "Clerk Number"}, {B + 6 + S, 4, C::BinLESigned, "Count", 2, kCents}, \
        {B + 10 + S, 4, C::BinLESigned, "Amount", 2, kCents},                                      \
        {B + 14 + S, 4, C::BinLESigned, "NonTaxTotal", 2, kCents},                                 \
        {B + 22 + S, 4, C::BinLESigned, "Taxable ", 2, kCents, 7, 4},                              \
        {B + 50 + S, 4, C::BinLESigned, "Tax ", 2, kCents, 4, 4},                                  \
        {B + 66 + S, 4, C::BinLESigned, "Tax Total", 2, kCents},                                   \
        {B + 74 + S, 4, C::BinLESigned, "Tax Exempt ", 2, kCents, 7, 4},                           \
        {B + 106 + S, 4, C::BinLESigned, "Tax Percent ", 2, kCents, 7, 4},                         \
        {B + 138 + S, 4, C::BinLESigned, "Add Check ", 2, kCents, 7, 4}

// The body takes 166 bytes, so from byte 4 it ends at 169 and the training byte follows at 170.
const TRecordField first[] = {{0, 4, C::Bcd, "Check Number"}, GSTCHK_BODY(4, 0), {170, 1, C::Bit, "Training", 0}};
const TRecordField fiveDigit[] = {{0, 5, C::Bcd, "Check Number"}, GSTCHK_BODY(5, 0), {171, 1, C::Bit, "Training", 0}};
// The table number stays at byte 5 and byte 7 is passed over. From the guest number on everything
// moves by one, which puts the training byte at 172.
const TRecordField tableByte[] = {{0, 5, C::Bcd, "Check Number"}, GSTCHK_BODY(5, 1), {172, 1, C::Bit, "Training", 0}};
// The body ends at byte 170, so the seven bytes of the non-add number take 171 to 177 and push the
// training byte to 178.
const TRecordField nonAdd[] = {{0, 5, C::Bcd, "Check Number"},
                               GSTCHK_BODY(5, 0),
                               {171, 7, C::Bcd, "Non Add Num"},
                               {178, 1, C::Bit, "Training", 0}};

#undef GSTCHK_BODY

// Generations 0 and 1 share their fields because byte 170, the last one read, is still inside the
// 171-byte record. The order here must match that of sizes, as one index serves both.
const TRecordLayout layouts[] = {first, first, fiveDigit, tableByte, nonAdd};
const std::int16_t sizes[] = {174, 171, 175, 176, 182};

constexpr std::int16_t kMaxChecksInBlock = 7;

} // namespace

// Generation must be 0 to 4; it indexes the array directly, here and in GuestCheckRecordSize.
TRecordLayout GuestCheckRecord(int Generation) { return layouts[Generation]; }
std::int16_t GuestCheckRecordSize(int Generation) { return sizes[Generation]; }

const db::TableDef &GuestCheckRptTable()
{
    using namespace db;
    // Built on the first call and kept, so the reference returned stays valid for later callers.
    static const TableDef def = [] {
        // "Table Number" is a long integer: its two BCD bytes read FF FF as 65535.
        std::vector<TColDef> columns{{"Poll Id", ftInteger},     {"Check Number", ftFloat}, {"Table Number", ftInteger},
                                     {"Guest Number", ftInteger}, {"Clerk Number", ftInteger}, {"Count", ftFloat},
                                     {"Amount", ftCurrency},      {"NonTaxTotal", ftCurrency}};
        // The counts passed below equal the repeats in GSTCHK_BODY, such as 7 for "Taxable " and 4
        // for "Tax ", so a change to one side needs the same change on the other.
        const auto add = [&](const char *Prefix, int Count) {
            for (const TColDef &c : NumberedColumns(Prefix, 1, Count, 1, ftCurrency))
                columns.push_back(c);
        };
        add("Taxable ", 7);
        add("Tax ", 4);
        columns.push_back({"Tax Total", ftCurrency});
        add("Tax Exempt ", 7);
        add("Tax Percent ", 7);
        add("Add Check ", 7);
        columns.push_back({"Training", ftBoolean});
        // Fourteen digits: a number column keeps them exactly where a long integer cannot.
        columns.push_back({"Non Add Num", ftFloat});
        // The key lets a check number appear once in a poll, while another poll can hold the same
        // number.
        return TTableDefBuilder().Columns(columns).Primary("Poll Id;Check Number").Def();
    }();
    return def;
}

} // namespace sam6500

using namespace sam6500;

std::string tEcrRptSamGstChk::GetOptFrmClass() { return "TfmEcrRptOptSam6500GstChk"; }
std::string tEcrRptSamGstChk::GetTableName() { return "tEcrRptSamGstChk"; }
std::int16_t tEcrRptSamGstChk::GetMaxRecsInBlk() { return kMaxChecksInBlock; }
std::int16_t tEcrRptSamGstChk::GetPrgRecSize() { return GuestCheckRecordSize(0); }
std::int16_t tEcrRptSamGstChk025::GetPrgRecSize() { return GuestCheckRecordSize(1); }
std::int16_t tEcrRptSamGstChk028::GetPrgRecSize() { return GuestCheckRecordSize(2); }
std::int16_t tEcrRptSamGstChk205::GetPrgRecSize() { return GuestCheckRecordSize(3); }
std::int16_t tEcrRptSamGstChk223::GetPrgRecSize() { return GuestCheckRecordSize(4); }

void tEcrRptSamGstChk::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    // No header block: the first block carries records too.
    if (BlkNum == 1)
        BufToAllPoll(Table, Buf);
    // The step from record to record, which includes the tail bytes that no field reads: with 174
    // bytes the first record starts at byte 9 and the second at 183.
    const std::int16_t size = PrgRecSize();
    const std::int32_t records = RecsInThisBlock(BlkLen, size, GetMaxRecsInBlk());
    for (std::int32_t i = 0; i < records; ++i) {
        plat::Application::ProcessMessages();
        std::int16_t pos = std::int16_t(9 + i * size);
        Table.Append();
        BufToRec(Table, Buf, pos, std::int16_t(i));
        Table.Post();
    }
}

void tEcrRptSamGstChk::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam::BufToRec(Table, Buf, Pos, Index);
    // The full record size is added, unread tail included. BufToTbl works out each start afresh,
    // so its own loop does not depend on the moved Pos.
    Pos = std::int16_t(Pos + PrgRecSize());
}

// The AllPolls row from bytes inside the first record, as they stand.
void tEcrRptSamGstChk::BufToAllPoll(db::Table &, const TBlockBuf &Buf)
{
    FillAllPoll([&](db::Table &allPolls) {
        // Both dates are the current time of the program; the block supplies neither.
        allPolls.FieldByName("Poll Date").SetAsDateTime(plat::Now());
        allPolls.FieldByName("Ecr Date").SetAsDateTime(plat::Now());
        const std::int32_t mode = GetIntOpt(5);
        // A mode other than 0 or 1 leaves the poll type empty.
        allPolls.FieldByName("Poll Type").SetAsString(mode == 0 ? "X" : mode == 1 ? "Z" : "");
        allPolls.FieldByName("Polled Area").SetAsString("AREA 1");
        allPolls.FieldByName("Z Counter").SetAsInteger(BcdNumFromBuf(Buf, 17, 2, false));
        allPolls.FieldByName("Misc Info 1").SetAsInteger(BcdNumFromBuf(Buf, 19, 4, false));
        allPolls.FieldByName("Misc Info 2").SetAsInteger(Buf[23]);
        allPolls.FieldByName("Misc Info 3").SetAsInteger(BcdNumFromBuf(Buf, 24, 1, false));
        // Copies the sixteen bytes 25 to 40 unchanged, so a zero byte among them does not end the
        // string.
        allPolls.FieldByName("Misc Data 1").SetAsString(std::string(Buf.begin() + 25, Buf.begin() + 41));
    });
}
