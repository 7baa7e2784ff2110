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

const TRecordField plu[] = {
    {0, 7, C::Bcd, "PLU_Code", 0, TRecordScale::Nearest},
    {7, 7, C::Bcd, "Link_PLU_Code", 0, TRecordScale::Nearest},
    {14, 12, C::Text, "Descriptor"},
    {30, 1, C::Bcd, "Link_Group_1"},
    {31, 1, C::Bcd, "Link_Group_2"},
    {32, 1, C::Bcd, "Link_Group_3"},
    {33, 1, C::Bit, "Taxable by Rate1", 0},
    {33, 1, C::Bit, "Taxable by Rate2", 1},
    {33, 1, C::Bit, "Taxable by Rate3", 2},
    {33, 1, C::Bit, "Taxable by Rate4", 4},
    {33, 1, C::Bit, "FD Stampable", 5},
    {33, 1, C::Bit, "Condiment Item", 6},
    {34, 1, C::Bit, "Negative Item", 0},
    {34, 1, C::Bit, "Single Item", 1},
    {34, 1, C::Bit, "Hash PLU", 2},
    {34, 1, C::Bit, "Gallonage PLU", 4},
    {34, 1, C::Bit, "Discountable", 5},
    {34, 1, C::Bit, "Compulsory Scale", 6},
    {35, 1, C::Bit, "Compulsary NonAdd", 0},
    {35, 1, C::Bit, "Compulsary Valid", 1},
    {35, 1, C::Bit, "Condiment Msg Rqrd", 2},
    {35, 1, C::Bit, "Print Red on KP", 4},
    {35, 1, C::Bit, "PLU No Print Receipt", 5},
    {35, 1, C::Bit, "PLU No Print Detail", 6},
    {36, 1, C::Bit, "No Print on Check Printer", 0},
    {36, 1, C::Bit, "Price Print", 1},
    {36, 2, C::Bits, "PluType", 4},
    {36, 1, C::Bit, "Disable Promo", 6},
    {36, 1, C::Bit, "Modify Before Z Flag", 7},
};

const TRecordField ageVerif[] = {
    {0, 1, C::Bcd, "Age"},
};

const TRecordField tax[] = {
    {0, 3, C::Bcd, "Rate", 3, TRecordScale::Nearest},
    {3, 1, C::BinLE, "GST Type"},
    {4, 4, C::BinLE, "First Tax Amt", 2, TRecordScale::Nearest},
    {8, 4, C::BinLE, "No Tax Amt", 2, TRecordScale::Nearest},
    {12, 1, C::Bcd, "Num of No Repeat"},
    {13, 1, C::Bcd, "Num of Repeat"},
    {14, 2, C::BinLE, "Break ", 0, TRecordScale::Nearest, 60, 2, 1, 2},
    {134, 4, C::BinLE, "No Repeat Ttl"},
    {138, 4, C::BinLE, "Repeat Ttl"},
};

} // namespace

const TRecordLayout kPluRecord = plu;
const TRecordLayout kAgeVerifRecord = ageVerif;
const TRecordLayout kTaxRecord = tax;
const TRecordLayout kGroupRecord = group;
const TRecordLayout kGroup237Record = group237;
const TRecordLayout kCashierRecord = cashier;

} // namespace sam6500
