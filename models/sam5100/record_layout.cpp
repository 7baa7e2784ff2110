/*
 * Moves one record between a block buffer and a dataset row, guided by a layout whose numbers are
 * stored as BCD. The two public functions walk the layout, find each column by name and hand it to
 * a converter for its codec, one for each direction. They neither open the row for editing nor
 * post it, so the caller must do both around a read.
 */
#include "models/sam5100/record_layout.h"

#include <string>

#include "framework/ecr_fnct.h"
#include "platform/core/currency.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace {

using plat::Currency;

// Pos is the start of the record and F.Offset counts from there. Scaled numbers are whole units in
// the buffer: 1250 reads as 12.50 in Cents and as 1.25 in Thousandths.
void fieldFromBuf(tEcrFnct &Fnct, const TRecField &F, const TBlockBuf &Buf, std::int32_t Pos, db::Field &Col)
{
    const std::int32_t at = Pos + F.Offset;
    switch (F.Codec) {
    case TFieldCodec::Number:
        Col.SetAsInteger(Fnct.BcdNumFromBuf(Buf, at, F.Len, false));
        break;
    case TFieldCodec::Cents:
        Col.SetAsFloat(Currency::FromUnits(Fnct.BcdNumFromBuf(Buf, at, F.Len, false), 2).ToDouble());
        break;
    case TFieldCodec::Thousandths:
        Col.SetAsFloat(Currency::FromUnits(Fnct.BcdNumFromBuf(Buf, at, F.Len, false), 3).ToDouble());
        break;
    case TFieldCodec::Text: {
        std::string s;
        Fnct.StrFromBuf(Buf, at, F.Len, s);
        Col.SetAsString(s);
        break;
    }
    case TFieldCodec::Bit:
        Col.SetAsBoolean(Fnct.BitFromBuf(Buf, at, std::uint8_t(F.Arg)));
        break;
    // Both codecs read alike, with 0 replaced by Arg; they differ in fieldToBuf, where only
    // ZeroMeans turns Arg back into 0.
    case TFieldCodec::ZeroMeans:
    case TFieldCodec::ZeroReadsAs: {
        const std::int64_t n = Fnct.BcdNumFromBuf(Buf, at, F.Len, false);
        Col.SetAsInteger(n == 0 ? F.Arg : n);
        break;
    }
    case TFieldCodec::Char: {
        const std::int64_t n = Fnct.BcdNumFromBuf(Buf, at, F.Len, false);
        Col.SetAsString(std::string(1, char(n == 0 ? F.Arg : n)));
        break;
    }
    }
}

void fieldToBuf(tEcrFnct &Fnct, const TRecField &F, const db::Field &Col, TBlockBuf &Buf, std::int32_t Pos)
{
    const std::int32_t at = Pos + F.Offset;
    switch (F.Codec) {
    case TFieldCodec::Number:
    case TFieldCodec::ZeroReadsAs:
        Fnct.BcdNumToBuf(Buf, at, F.Len, false, Col.AsLargeInt());
        break;
    // Digits below a cent are cut off, not rounded: 12.349 is sent as 1234.
    case TFieldCodec::Cents:
        Fnct.BcdNumToBuf(Buf, at, F.Len, false,
                         Currency::FromDouble(Col.AsFloat()).ToUnits(2, Currency::Rounding::Truncate));
        break;
    case TFieldCodec::Thousandths:
        Fnct.BcdNumToBuf(Buf, at, F.Len, false,
                         Currency::FromDouble(Col.AsFloat()).ToUnits(3, Currency::Rounding::Truncate));
        break;
    case TFieldCodec::Text:
        Fnct.StrToBuf(Buf, at, F.Len, Col.AsString());
        break;
    case TFieldCodec::Bit:
        Fnct.BitToBuf(Buf, at, std::uint8_t(F.Arg), Col.AsBoolean());
        break;
    // With Arg 30, both 30 and a stored 0 are sent as 0, and either reads back as 30.
    case TFieldCodec::ZeroMeans: {
        const std::int64_t n = Col.AsLargeInt();
        Fnct.BcdNumToBuf(Buf, at, F.Len, false, n == F.Arg ? 0 : n);
        break;
    }
    case TFieldCodec::Char: {
        // An empty value is sent as 0, the register's own default character.
        const std::string s = Col.AsString();
        // Only the first character is sent. The cast keeps codes above 127 positive where char is
        // signed.
        const std::uint8_t c = s.empty() ? 0 : std::uint8_t(s[0]);
        Fnct.BcdNumToBuf(Buf, at, F.Len, false, c == F.Arg ? 0 : c);
        break;
    }
    }
}

} // namespace

void LayoutFromBuf(tEcrFnct &Fnct, TRecLayout Layout, const TBlockBuf &Buf, std::int32_t Pos, db::DataSet &Row)
{
    for (const TRecField &f : Layout)
        fieldFromBuf(Fnct, f, Buf, Pos, Row.FieldByName(f.Column));
}

// Writes only the bytes the layout names; anything else in the record keeps what the caller put
// there.
void LayoutToBuf(tEcrFnct &Fnct, TRecLayout Layout, db::DataSet &Row, TBlockBuf &Buf, std::int32_t Pos)
{
    for (const TRecField &f : Layout)
        fieldToBuf(Fnct, f, Row.FieldByName(f.Column), Buf, Pos);
}
