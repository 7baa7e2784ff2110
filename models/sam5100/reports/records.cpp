/*
 * Decodes the count and amount of a report record and states which value ranges such a record can
 * bring into a column. Reading goes through the report object's number codec, and the amount stays
 * in whole hundredths until CentsToAmount makes it a column value.
 */
#include "models/sam5100/reports/records.h"

#include "framework/ecr_fnct.h"
#include "platform/core/cp1252.h"

namespace sam5100 {

namespace {

// The high part counts in units of 10,000,000, that is 1,000,000,000 hundredths.
constexpr std::int64_t kHighPartCents = 1'000'000'000;

} // namespace

TRptRecord ReadRptRecord(tEcrFnct &Fnct, const TBlockBuf &Buf, std::int32_t Pos, std::int32_t RecSize)
{
    TRptRecord r;
    r.Count = Fnct.BcdNumFromBuf(Buf, Pos, 4, true);
    r.Cents = Fnct.BcdNumFromBuf(Buf, Pos + 4, 4, true);
    // A high part of 2 and a low part of 345 give 2,000,000,345 hundredths, that is 20,000,003.45.
    if (RecSize >= 12)
        r.Cents += Fnct.BcdNumFromBuf(Buf, Pos + 8, 4, true) * kHighPartCents;
    return r;
}

std::vector<TTypedRule> RptRecordRules(std::string_view Column)
{
    using C = TRecordCodec;
    // Both rows describe the same four bytes: a count kept whole, and one kept in hundredths.
    static const TRecordField count[] = {{0, 4, C::BinBESigned, "Count"},
                                         {0, 4, C::BinBESigned, "Count", 2, TRecordScale::Truncate}};
    if (plat::sameTextNoCase(Column, "Amount")) {
        // Both parts are signed four-byte numbers, so one part's limits serve for the high and the
        // low part.
        const TTypedRule part = FieldReadRule({4, 4, C::BinBESigned, "Amount"});
        return {{.Decimals = 2,
                 .Least = *part.Least * kHighPartCents + *part.Least,
                 .Greatest = *part.Greatest * kHighPartCents + *part.Greatest}};
    }
    return LayoutRules({count}, Column);
}

namespace {

const TRecordField openTblRecord[] = {
    {0, 1, TRecordCodec::BinBE, "Clerk"},
    {1, 4, TRecordCodec::BinBESigned, "Amount", 2, TRecordScale::Truncate},
};

} // namespace

const TRecordLayout kOpenTblRecord = openTblRecord;

double CentsToAmount(std::int64_t Cents)
{
    return double(Cents) / 100.0;
}

std::string TimePeriodName(std::int64_t Period)
{
    if (Period == 24)
        return "Totals";
    return std::to_string(Period) + ":00-" + std::to_string(Period + 1) + ":00";
}

} // namespace sam5100
