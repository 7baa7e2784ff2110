#include <algorithm>

#include "framework/errors.h"
#include "framework/wire_codecs.h"
#include "models/sam6500/model.h"
#include "models/sam6500/programs/messages.h"
#include "models/sam6500/programs/programs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam6500;

IMPLEMENT_OBJ_CLASS(tEcrPrgSamCashier237, tEcrPrgSamCashier)

std::string tEcrPrgSamGroup::GetTableName()
{
    return "EcrPrgSamGroup";
}

std::string tEcrPrgSamCashier::GetTableName()
{
    return "EcrPrgSamCashier";
}

std::uint8_t tEcrPrgSamCashier::GetPrgCode()
{
    return CompareRomName(Owner(), "V2.36") > 0 ? 35 : 34;
}

std::uint8_t tEcrPrgSamCashier237::GetPrgCode()
{
    return 35;
}

// Message programs ------------------------------------------------------------

int tEcrPrgSamMessages::MessageFieldLen()
{
    return 12;
}

void tEcrPrgSamMessages::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    Len = 0;
    if (BlkNum == 0)
        Table.First();
    if (Table.Eof())
        return;
    const std::vector<std::string> &columns = MessageColumns();
    const int slot = MessageFieldLen();
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const db::Field &field = Table.FieldByName(columns[k]);
        try {
            wire::TextToBuf(Buf, kSendHeader + std::int32_t(k) * slot, std::uint8_t(slot), field.AsString());
        } catch (const std::exception &e) {
            throw EFieldConvertError(columns[k], e.what());
        }
    }
    Table.Next();
    ++BlkNum;
    const std::int32_t first = BlkNum - 1;
    PutSendHeader(Buf, BlkNum, first, first + std::int32_t(columns.size()) - 1);
    Len = kSendHeader + std::int32_t(columns.size()) * slot;
}

void tEcrPrgSamMessages::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    const std::vector<std::string> &columns = MessageColumns();
    const int slot = MessageFieldLen();
    const int recSize = int(columns.size()) * slot;
    const std::int32_t records = RecsInThisBlock(BlkLen, recSize, 1);
    for (std::int32_t i = 0; i < records; ++i) {
        PostReceivedRow(Table, BlkNum, [&] {
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const int pos = kReceiveHeader + i * recSize + int(k) * slot;
                CheckBufRange(pos, slot);
                const auto begin = Buf.begin() + pos;
                Table.FieldByName(columns[k]).SetAsString(std::string(begin, std::find(begin, begin + slot, 0)));
            }
        });
    }
}

std::string tEcrPrgSamRegMsgs::GetTableName() { return "EcrPrgSamRegMsgs"; }
const std::vector<std::string> &tEcrPrgSamRegMsgs::MessageColumns() { return RegisterMessageColumns(); }
std::string tEcrPrgSamErrMsgs::GetTableName() { return "EcrPrgSamErrMsgs"; }
const std::vector<std::string> &tEcrPrgSamErrMsgs::MessageColumns() { return ErrorMessageColumns(); }
std::string tEcrPrgSamErrMsgs237::GetTableName() { return "EcrPrgSamErrMsgs"; }
const std::vector<std::string> &tEcrPrgSamErrMsgs237::MessageColumns() { return ErrorMessage237Columns(); }
std::string tEcrPrgSamFnclRptMsgs::GetTableName() { return "EcrPrgSamFnclRptMsgs"; }
const std::vector<std::string> &tEcrPrgSamFnclRptMsgs::MessageColumns() { return FinancialMessageColumns(); }
std::string tEcrPrgSamCshrMsgs::GetTableName() { return "EcrPrgSamCshrMsgs"; }
const std::vector<std::string> &tEcrPrgSamCshrMsgs::MessageColumns() { return CashierMessageColumns(); }
std::string tEcrPrgSamLaborGroup::GetTableName() { return "EcrPrgSamLaborGroup"; }
const std::vector<std::string> &tEcrPrgSamLaborGroup::MessageColumns() { return LaborGroupColumns(); }
std::string tEcrPrgSamLogoMsg::GetTableName() { return "EcrPrgSamLogoMsg"; }
const std::vector<std::string> &tEcrPrgSamLogoMsg::MessageColumns() { return LogoColumns(6); }
int tEcrPrgSamLogoMsg::MessageFieldLen() { return 24; }
std::string tEcrPrgSamLogoMsg237::GetTableName() { return "EcrPrgSamLogoMsg"; }
const std::vector<std::string> &tEcrPrgSamLogoMsg237::MessageColumns() { return LogoColumns(8); }
