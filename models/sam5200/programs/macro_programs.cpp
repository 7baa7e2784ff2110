/*
 * Packs macro rows into transfer blocks and fills the keyboard table with its default keys. The
 * table's cursor is the only state kept between blocks: each call starts at the current row and
 * leaves the cursor on the first row not yet packed.
 */
#include "models/sam5200/programs/programs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

void tEcrPrgSam5200Macro::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    Len = 0;
    // With no rows left, Len stays 0 and BlkNum doesn't move.
    if (Table.Eof())
        return;
    std::int16_t k = 0;
    do {
        // Worked out afresh from k for each record, because BufFromRec takes pos by reference and
        // may change it.
        std::int16_t pos = std::int16_t(kRecordsAt + k * GetPrgRecSize());
        BufFromRec(Buf, Table, pos, k);
        ++k;
        Table.Next();
    } while (!Table.Eof() && k < GetMaxRecsInBlk());
    ++BlkNum;
    Len = kHeadBytes + k * GetPrgRecSize();
}

void tEcrPrgSam5200Macro::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrg::BufToRec(Table, Buf, Pos, Index);
}

void tEcrPrgSam5200Macro::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrg::BufFromRec(Buf, Table, Pos, Index);
}

db::Table *tEcrPrgSam5200Macro::CreateTblObj()
{
    return tEcrPrgSam5100::CreateTblObj();
}

void tEcrPrgSam5200Keyboard::CreateDeflt(db::Table &Table)
{
    for (int number = 1; number <= kKeys; ++number) {
        // Each key's row is posted before the next is appended, numbered from 1.
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        for (const char *column : {"Key Code", "BtnType", "FontColor"})
            Table.FieldByName(column).SetAsInteger(0);
        Table.FieldByName("Color").SetAsInteger(16777215);
        Table.FieldByName("Title").SetAsString("");
        Table.FieldByName("FontName").SetAsString("Arial");
        Table.FieldByName("FontSize").SetAsInteger(8);
        for (const char *style : {"FontBold", "FontItalic", "FontUnderline", "FontStrikeOut"})
            Table.FieldByName(style).SetAsBoolean(false);
        Table.Post();
    }
}
