#pragma once

#include "foundation/obj_compare.h"

// The foundation's registered compare functions (registered under their own
// names, e.g. "CompareStringCombo").

// TStringCombo texts, with and without regard to case.
TCompareResult CompareStringCombo(const TObject *A, const TObject *B);
TCompareResult CompareStringComboNoCase(const TObject *A, const TObject *B);

// Bucket values by their type. A bucket shorter than its type reads as if
// padded with zero bytes.
TCompareResult CompareShortIntBucket(const TObject *A, const TObject *B);
TCompareResult CompareIntegerBucket(const TObject *A, const TObject *B);
TCompareResult CompareLongIntBucket(const TObject *A, const TObject *B);
TCompareResult CompareByteBucket(const TObject *A, const TObject *B);
TCompareResult CompareWordBucket(const TObject *A, const TObject *B);
TCompareResult CompareCharBucket(const TObject *A, const TObject *B);
TCompareResult CompareBooleanBucket(const TObject *A, const TObject *B);
TCompareResult CompareWordBoolBucket(const TObject *A, const TObject *B);
TCompareResult CompareLongBoolBucket(const TObject *A, const TObject *B);
TCompareResult CompareRealBucket(const TObject *A, const TObject *B);
TCompareResult CompareSingleBucket(const TObject *A, const TObject *B);
TCompareResult CompareDoubleBucket(const TObject *A, const TObject *B);
TCompareResult CompareExtendedBucket(const TObject *A, const TObject *B);
TCompareResult CompareCompBucket(const TObject *A, const TObject *B);
TCompareResult CompareDateTimeBucket(const TObject *A, const TObject *B);

// Orders that keep no order: every pair equal, less or greater.
TCompareResult CompareEqual(const TObject *A, const TObject *B);
TCompareResult CompareLess(const TObject *A, const TObject *B);
TCompareResult CompareGreater(const TObject *A, const TObject *B);
