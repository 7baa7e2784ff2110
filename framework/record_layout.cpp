#include "framework/record_layout.h"

#include <algorithm>

#include "framework/ecr_fnct.h"
#include "framework/ecr_prg.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"
#include "platform/db/dataset.h"

std::int16_t RecordSize(TRecordLayout Layout)
{
    int size = 0;
    for (const TRecordField &f : Layout) {
        const bool oneByte = f.Codec == TRecordCodec::Bits || f.Codec == TRecordCodec::Bit;
        size = std::max(size, f.Pos + (oneByte ? 1 : f.Len));
    }
    return std::int16_t(size);
}

void RecordFromBuf(tEcrFnct &Fnct, TRecordLayout Layout, db::DataSet &Table, const TBlockBuf &Buf, std::int32_t Base)
{
    for (const TRecordField &f : Layout) {
        db::Field &field = Table.FieldByName(f.Column);
        const std::int32_t pos = Base + f.Pos;
        switch (f.Codec) {
        case TRecordCodec::Number:
        case TRecordCodec::SignedNumber:
            field.SetAsInteger(Fnct.BcdNumFromBuf(Buf, pos, f.Len, f.Codec == TRecordCodec::SignedNumber));
            break;
        case TRecordCodec::Scaled:
            field.SetAsFloat(plat::Currency::FromUnits(Fnct.BcdNumFromBuf(Buf, pos, f.Len, true), f.Arg).ToDouble());
            break;
        case TRecordCodec::Date:
            field.SetAsDateTime(Fnct.BcdDateFromBuf(Buf, pos, f.Len, f.Arg));
            break;
        case TRecordCodec::Time:
            field.SetAsDateTime(Fnct.BcdTimeFromBuf(Buf, pos, f.Len));
            break;
        case TRecordCodec::Bits:
            field.SetAsInteger(Fnct.BitsFromBuf(Buf, pos, f.Arg, f.Len));
            break;
        case TRecordCodec::Bit:
            field.SetAsBoolean(Fnct.BitFromBuf(Buf, pos, f.Arg));
            break;
        case TRecordCodec::Text: {
            std::string text;
            Fnct.StrFromBuf(Buf, pos, f.Len, text);
            field.SetAsString(text);
            break;
        }
        }
    }
}

void RecordToBuf(tEcrFnct &Fnct, TRecordLayout Layout, TBlockBuf &Buf, std::int32_t Base, db::DataSet &Table)
{
    for (const TRecordField &f : Layout) {
        const db::Field &field = Table.FieldByName(f.Column);
        const std::int32_t pos = Base + f.Pos;
        try {
            switch (f.Codec) {
            case TRecordCodec::Number:
            case TRecordCodec::SignedNumber:
                Fnct.BcdNumToBuf(Buf, pos, f.Len, f.Codec == TRecordCodec::SignedNumber, field.AsLargeInt());
                break;
            case TRecordCodec::Scaled:
                Fnct.BcdNumToBuf(Buf, pos, f.Len, true,
                                 plat::Currency::FromDouble(field.AsFloat()).ToUnits(f.Arg, plat::Currency::Rounding::Truncate));
                break;
            case TRecordCodec::Date:
                Fnct.BcdDateToBuf(Buf, pos, f.Len, f.Arg, field.AsDateTime());
                break;
            case TRecordCodec::Time:
                Fnct.BcdTimeToBuf(Buf, pos, f.Len, field.AsDateTime());
                break;
            case TRecordCodec::Bits:
                Fnct.BitsToBuf(Buf, pos, f.Arg, f.Len, field.AsInteger());
                break;
            case TRecordCodec::Bit:
                Fnct.BitToBuf(Buf, pos, f.Arg, field.AsBoolean());
                break;
            case TRecordCodec::Text:
                Fnct.StrToBuf(Buf, pos, f.Len, field.AsString());
                break;
            }
        } catch (const std::exception &e) {
            throw EFieldConvertError(f.Column, e.what());
        }
    }
}
