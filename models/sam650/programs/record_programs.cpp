#include <string>

#include "models/sam650/programs/programs.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr int kDefaultGroups = 20;
constexpr int kKeyboardKeys = 98;

} // namespace

void tEcrPrgSam650Plu::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam650::BufToRec(Table, Buf, Pos, Index);
    const plat::TDateTime now = plat::Now();
    Table.FieldByName("DtModified").SetAsDateTime(now);
    Table.FieldByName("DtDeleted").SetAsDateTime(0);
    Table.FieldByName("DtAdded").SetAsDateTime(now);
}

std::int16_t tEcrPrgSam650Plu::BlockCountWord(std::int16_t)
{
    return GetMaxRecsInBlk();
}

void tEcrPrgSam650Grp::CreateDeflt(db::Table &Table)
{
    for (int number = 1; number <= kDefaultGroups; ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        Table.FieldByName("Description").SetAsString("Group" + std::to_string(number));
        Table.FieldByName("Add To Group TTL").SetAsBoolean(true);
        for (const char *flag : {"Send To KP", "KP Port 1", "KP Port 2", "KP Port Num Rcpt", "Print Red On KP",
                                 "Send To KV"})
            Table.FieldByName(flag).SetAsBoolean(false);
        for (const char *numberColumn : {"KV Group Num", "KV Color", "Age Verification"})
            Table.FieldByName(numberColumn).SetAsInteger(0);
        Table.Post();
    }
}

std::string tEcrPrgSam650Grp020::GetTableName()
{
    return "tEcrPrgSam650Grp";
}

void tEcrPrgSam650Keyboard::CreateDeflt(db::Table &Table)
{
    for (int key = 1; key <= kKeyboardKeys; ++key) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(key);
        Table.FieldByName("Key Code").SetAsInteger(0);
        Table.Post();
    }
}
