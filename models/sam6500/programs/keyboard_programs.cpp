#include <algorithm>
#include <string>

#include "framework/record_layout.h"
#include "framework/table_staging.h"
#include "framework/wire_codecs.h"
#include "models/sam6500/programs/programs.h"
#include "platform/core/cp1252.h"
#include "platform/core/waits.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr int kPositions = 160;
constexpr int kKeysInBlock = 158;
constexpr int kReceiptFeed = 1;
// The detail feed of the 6500 and of the 6540 keyboard.
constexpr int kDetailFeed6500 = 11;
constexpr int kDetailFeed6540 = 7;
// Keys 88 to 157 (positions 91 to 160) are all 0 on a 6540 keyboard.
constexpr int kFirst6500OnlyKey = 88;
constexpr int k6500OnlyKeys = 70;
// A key code travels as one byte.
constexpr TRecordField kKeyCode{0, 1, TRecordCodec::BinLE, "Key Code"};

struct TKeyLook {
    int LastCode;
    std::int32_t KeyLinkColor, KeyboardColor;
};

// Button colours by key code, for a key-links receive and for a row the keyboard program adds.
const TKeyLook keyLooks[] = {
    {10, 0x00FF0000, 0x0255FF55},  {13, 0x0000FFFF, 0x0255FF55},  {23, 0x00800080, 0x0255FF55},
    {24, 0x00808080, 0x0255FF55},  {37, 0x00FFFFFF, 0x0255FF55},  {47, 0x00008080, 0x0255FF55},
    {66, 0x00FF0000, 0x0255FF55},  {76, 0x0000FFFF, 0x0200BB00},  {78, 0x000000FF, 0x00C0C0C0},
    {91, 0x00008000, 0x02FF00FF},  {96, 0x00808080, 0x0200BB00},  {99, 0x00808080, 0x00C0C0C0},
    {228, 0x00C0C0C0, 0x0200AFFF}, {229, 0x00808080, 0x0200AFFF}, {254, 0x00808080, 0x0200BB00},
};
constexpr std::int32_t kUnnamedKeyLinkColor = 0x00808080;
constexpr std::int32_t kUnnamedKeyboardColor = 0x00C0C0C0;

std::int32_t keyColor(std::int64_t Code, bool KeyLink)
{
    if (Code >= 1 && Code <= 254)
        for (const TKeyLook &look : keyLooks)
            if (Code <= look.LastCode)
                return KeyLink ? look.KeyLinkColor : look.KeyboardColor;
    return KeyLink ? kUnnamedKeyLinkColor : kUnnamedKeyboardColor;
}

// The font and button of a key as a receive leaves it.
void plainLook(db::Table &Table, int FontSize)
{
    Table.FieldByName("FontName").SetAsString("Arial");
    Table.FieldByName("FontSize").SetAsInteger(FontSize);
    Table.FieldByName("FontColor").SetAsInteger(0);
    for (const char *flag : {"FontBold", "FontItalic", "FontUnderline", "FontStrikeOut"})
        Table.FieldByName(flag).SetAsBoolean(false);
    Table.FieldByName("BtnType").SetAsInteger(0);
}

void defaultRows(db::Table &Table, int FontSize, std::int32_t Color)
{
    for (int number = 1; number <= kPositions; ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        Table.FieldByName("Key Code").SetAsInteger(0);
        Table.FieldByName("Color").SetAsInteger(Color);
        plainLook(Table, FontSize);
        Table.Post();
    }
}

// Posts the row in hand; a row the table refuses fails the receive naming the position.
void postKey(db::Table &Table, int Number)
{
    try {
        Table.Post();
    } catch (const db::EDBEngineError &e) {
        Table.Cancel();
        throw plat::Exception(std::string("Got error ") + e.what() + ", adding Record " + std::to_string(Number));
    }
}

// The position the register's key Index of a block of the 6500 (or 6540) keyboard takes.
int positionOfKey(int Key, int DetailFeed)
{
    const int beforeDetail = DetailFeed - 2;   // keys between the receipt and the detail feed
    return Key < beforeDetail ? Key + 2 : Key + 3;
}

// The detail feed's position in the table's keyboard: the 6540's where the
// keys only the 6500 keyboard has are all 0, else the 6500's.
int detailFeedOf(db::DataSet &Table)
{
    std::int64_t sum = 0;
    for (int i = 0; i < k6500OnlyKeys; ++i)
        sum += Table.Lookup("Number", {db::Value(kFirst6500OnlyKey + 3 + i)}, kKeyCode.Column)[0].asInteger();
    return sum == 0 ? kDetailFeed6540 : kDetailFeed6500;
}

// Copies the real table's rows into the emptied staging table, so that a receive updates them.
void stageExistingRows(tEcrPrg &Prg, db::Table &Staging)
{
    if (Staging.RecordCount() > 0)
        return;
    db::Table rows;
    rows.SetDatabaseName(Prg.GetDataBaseName());
    rows.SetTableName(Prg.GetProgramID() + "." + Prg.GetTableName());
    rows.Open();
    CopyRows(rows, Staging);
    rows.Close();
}

} // namespace

void tEcrPrgSamKeyLnk::CreateDeflt(db::Table &Table)
{
    defaultRows(Table, 8, kUnnamedKeyLinkColor);
}

std::optional<TTypedRule> tEcrPrgSamKeyLnk::SendRule(const db::Field &Field)
{
    if (plat::sameTextNoCase(Field.FieldName(), kKeyCode.Column))
        return FieldTypedRule(kKeyCode);
    return tEcrPrgSam6500::SendRule(Field);
}

// The register has no key code at the receipt feed's place nor at the
// detail feed's of the table's keyboard.
bool tEcrPrgSamKeyLnk::CarriesOnRow(const db::Field &Field)
{
    if (!plat::sameTextNoCase(Field.FieldName(), kKeyCode.Column))
        return true;
    db::DataSet &row = Field.DataSet();
    const std::optional<std::int64_t> number = HeldWhole(row.FieldByName("Number"));
    if (number == kReceiptFeed)
        return false;
    return (number != kDetailFeed6500 && number != kDetailFeed6540) || number != detailFeedOf(row);
}

void tEcrPrgSamKeyLnk::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    if (BlkNum == GetFirstBlk() - 1)
        Table.First();
    Len = 0;
    if (Table.Eof())
        return;
    int keys = 0;
    while (!Table.Eof() && keys < kKeysInBlock) {
        const db::Field &code = Table.FieldByName(kKeyCode.Column);
        // The key's place says whether the register has a code there.
        ColumnWhole(Table.FieldByName("Number"));
        if (!CarriesOnRow(code)) {
            Table.Next();
            continue;
        }
        CodedNumberToBuf(kKeyCode, kKeyCode.Column, Buf, kSendHeader + keys, ColumnUnits(kKeyCode, code));
        ++keys;
        Table.Next();
    }
    if (keys == 0)
        return;
    ++BlkNum;
    Len = kSendHeader + keys;
    const std::int32_t first = kKeysInBlock * (BlkNum - 1);
    PutSendHeader(Buf, BlkNum, first, first + keys - 1);
}

void tEcrPrgSamKeyLnk::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum < GetFirstBlk() || BlkNum > GetLastBlk())
        return;
    const std::int32_t keys = RecsInThisBlock(BlkLen, 1, kKeysInBlock);
    stageExistingRows(*this, Table);
    bool only6540 = true;
    for (int i = 0; i < k6500OnlyKeys; ++i)
        only6540 = only6540 && (kReceiveHeader + kFirst6500OnlyKey + i >= BlkLen || Buf[std::size_t(kReceiveHeader + kFirst6500OnlyKey + i)] == 0);
    const int detailFeed = only6540 ? kDetailFeed6540 : kDetailFeed6500;

    auto setKey = [&](int Number, std::int64_t Code, const char *Title) {
        if (!Table.Locate("Number", {db::Value(Number)}))
            return;   // a table without the position keeps what it holds
        Table.Edit();
        if (Table.FieldByName("Key Code").AsInteger() != Code || Title)
            Table.FieldByName("Title").SetAsString(Title ? Title : "");
        Table.FieldByName("Key Code").SetAsInteger(Code);
        Table.FieldByName("Color").SetAsInteger(keyColor(Code, true));
        plainLook(Table, 8);
        postKey(Table, Number);
    };
    plat::MessagePacer pacer;
    for (std::int32_t i = 0; i < keys; ++i) {
        pacer.Step();
        const int key = int(RecordsBefore(1, kKeysInBlock) + i);
        if (key == 0)
            setKey(kReceiptFeed, 0, "RCPT FEED");
        if (key == detailFeed - 2)
            setKey(detailFeed, 0, "DETL FEED");
        setKey(positionOfKey(key, detailFeed), Buf[std::size_t(kReceiveHeader + i)], nullptr);
    }
}

void tEcrPrgSam6500Keyboard::CreateDeflt(db::Table &Table)
{
    defaultRows(Table, 10, kUnnamedKeyboardColor);
}

void tEcrPrgSam6500Keyboard::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t)
{
    const std::int32_t number = Table.FieldByName("Number").AsInteger();
    if (number == kReceiptFeed || number == kDetailFeed6500)
        Table.Next();
    Buf[std::size_t(Pos)] = std::uint8_t(Table.Eof() ? 0 : Table.FieldByName("Key Code").AsInteger() & 0xFF);
}

void tEcrPrgSam6500Keyboard::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum < GetFirstBlk() || BlkNum > GetLastBlk())
        return;
    const std::int32_t keys = RecsInThisBlock(BlkLen, 1, kKeysInBlock);
    stageExistingRows(*this, Table);
    auto setKey = [&](int Number, std::int64_t Code, const char *Title) {
        const bool added = !Table.Locate("Number", {db::Value(Number)});
        if (added)
            Table.Append();
        else
            Table.Edit();
        Table.FieldByName("Number").SetAsInteger(Number);
        Table.FieldByName("Key Code").SetAsInteger(Code);
        if (Title)
            Table.FieldByName("Title").SetAsString(Title);
        if (added) {
            Table.FieldByName("Color").SetAsInteger(keyColor(Code, false));
            plainLook(Table, 10);
        } else if (Table.FieldByName("BtnType").IsNull()) {
            Table.FieldByName("BtnType").SetAsInteger(0);
        }
        postKey(Table, Number);
    };
    plat::MessagePacer pacer;
    for (std::int32_t i = 0; i < keys; ++i) {
        pacer.Step();
        const int key = int(RecordsBefore(1, kKeysInBlock) + i);
        setKey(positionOfKey(key, kDetailFeed6500), Buf[std::size_t(kReceiveHeader + i)], nullptr);
        if (key == 0)
            setKey(kReceiptFeed, 0, "RCPT Feed");
        if (key == kDetailFeed6500 - 2)
            setKey(kDetailFeed6500, 0, "DETL Feed");
    }
}
