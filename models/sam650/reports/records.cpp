/*
 * Describes the report records as field tables: offset, length, codec, column and, for scaled
 * fields, two decimals with truncation. The arrays stay private and are published through the
 * layout constants at the end. A report class decodes a record by passing its layout on, so a
 * changed offset here changes what is stored.
 */
#include "models/sam650/reports/records.h"

namespace sam650 {

namespace {

using C = TRecordCodec;
constexpr auto T = TRecordScale::Truncate;

const TRecordField fncl[] = {{4, 8, C::TwoHalfSigned, "Total", 2, T}};
// The two entries cover the same bytes as alternatives, whole and in hundredths. They supply the
// rules for polled values and are not meant to be decoded one after the other.
const TRecordField fnclCount[] = {{0, 4, C::BinLESigned, "Count"}, {0, 4, C::BinLESigned, "Count", 2, T}};
const TRecordField countTotal[] = {{0, 4, C::BinLESigned, "Count"}, {4, 8, C::TwoHalfSigned, "Total", 2, T}};
const TRecordField group[] = {{0, 4, C::BinLESigned, "Count", 2, T}, {4, 8, C::TwoHalfSigned, "Total", 2, T}};
const TRecordField plu[] = {
    {0, 8, C::TwoHalf, "PLU Code"}, {8, 4, C::BinLESigned, "Count", 2, T}, {12, 8, C::TwoHalfSigned, "Total", 2, T}};
// The fields of plu, moved up by the 12 bytes of the name.
const TRecordField plu024[] = {{0, 12, C::Text, "Description"},
                               {12, 8, C::TwoHalf, "PLU Code"},
                               {20, 4, C::BinLESigned, "Count", 2, T},
                               {24, 8, C::TwoHalfSigned, "Total", 2, T}};
const TRecordField stock[] = {{0, 8, C::TwoHalf, "PLU Code"}, {8, 4, C::BinLESigned, "Count", 2, T}};
const TRecordField stock024[] = {
    {0, 12, C::Text, "Description"}, {12, 8, C::TwoHalf, "PLU Code"}, {20, 4, C::BinLESigned, "Count", 2, T}};
const TRecordField openTable[] = {
    {0, 4, C::BinLE, "Table Num"}, {4, 1, C::BinLE, "Clerk Num"}, {5, 4, C::BinLESigned, "Total", 2, T}};
const TRecordField openTable023[] = {{0, 12, C::Text, "Clerk Name"},
                                     {12, 4, C::BinLE, "Table Num"},
                                     {16, 1, C::BinLE, "Clerk Num"},
                                     {17, 4, C::BinLESigned, "Total", 2, T}};
// 12 + 4 + 8 bytes make 24, which must equal kGroupEntryBytes, the step from one entry to the
// next.
const TRecordField groupEntry[] = {{0, 12, C::Text, "Description"},
                                   {12, 4, C::BinLESigned, "Count", 2, T},
                                   {16, 8, C::TwoHalfSigned, "Total", 2, T}};
// Its 12 bytes are the fixed part of the group record's size.
const TRecordField groupTotals[] = {{0, 4, C::BinLE, "Count", 2, T}, {4, 8, C::TwoHalf, "Total", 2, T}};
const TRecordField clerkName[] = {{0, 12, C::Text, "Clerk Name"}};
// Offset 0 is not the byte's place in the clerk-time record; the class reads it at a computed
// position.
const TRecordField clerkTimeIndex[] = {{0, 1, C::BinLE, "Index"}};

} // namespace

// These constants get external linkage from the extern declarations in the header; without that
// include they would be local to this file.
const TRecordLayout kFnclRptRecord = fncl;
const TRecordLayout kFnclCountFields = fnclCount;
const TRecordLayout kCountTotalRptRecord = countTotal;
const TRecordLayout kGroupRptRecord = group;
const TRecordLayout kPluRptRecord = plu;
const TRecordLayout kPlu024RptRecord = plu024;
const TRecordLayout kStockRptRecord = stock;
const TRecordLayout kStock024RptRecord = stock024;
const TRecordLayout kOpenTableRptRecord = openTable;
const TRecordLayout kOpenTable023RptRecord = openTable023;
const TRecordLayout kGroupEntry = groupEntry;
const TRecordLayout kGroupTotalsEntry = groupTotals;
const TRecordLayout kClerkNameRecord = clerkName;
const TRecordLayout kClerkTimeIndexField = clerkTimeIndex;

} // namespace sam650
