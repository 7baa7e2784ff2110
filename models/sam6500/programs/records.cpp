#include "models/sam6500/programs/records.h"

namespace sam6500 {

namespace {

using C = TRecordCodec;

const TRecordField group[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 1, C::Bit, "NONAddToGrpTtl", 0},
    {12, 1, C::Bit, "KP", 1},
    {12, 1, C::Bit, "KV", 2},
    {13, 1, C::Bcd, "KPDevice", 0, TRecordScale::None, 7, 1},
    {20, 1, C::Bcd, "KVDevice", 0, TRecordScale::None, 7, 1},
    {27, 1, C::BinLE, "KVNum"},
};

const TRecordField group237[] = {
    {0, 12, C::Text, "Descriptor"},
    {12, 1, C::Bit, "NONAddToGrpTtl", 0},
    {12, 1, C::Bit, "KP", 1},
    {12, 1, C::Bit, "KV", 2},
    {13, 1, C::Bcd, "AgeVerif"},
    {14, 1, C::Bcd, "KPDevice", 0, TRecordScale::None, 7, 1},
    {21, 1, C::Bcd, "KVDevice", 0, TRecordScale::None, 7, 1},
    {28, 1, C::BinLE, "KVNum"},
};

const TRecordField cashier[] = {
    {0, 5, C::Bcd, "Secret Code", 0, TRecordScale::Nearest},
    {5, 12, C::Text, "Description"},
    {17, 1, C::Bcd, "Labor Group"},
    {18, 1, C::Bcd, "Drawer Num"},
    {19, 1, C::Bit, "Disabled", 0},
    {20, 1, C::Bcd, "Link Group", 0, TRecordScale::None, 20, 1, 1, 2},
};

} // namespace

const TRecordLayout kGroupRecord = group;
const TRecordLayout kGroup237Record = group237;
const TRecordLayout kCashierRecord = cashier;

} // namespace sam6500
