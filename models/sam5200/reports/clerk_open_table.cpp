/*
 * Decodes the clerk report's records and types its polled columns, and sets the column lists from
 * which the open table report's SQL is made. The clerk's number forms appear both in BufToRec and
 * in PolledRules and must be changed together.
 */
#include "framework/wire_codecs.h"
#include "models/sam5200/reports/rpt_sam5200.h"
#include "models/sam5200/reports/tables.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam5200;

// Record 0 is the clerk: its number is the block's place in the poll. Record
// n is line n, its count and amount as many bytes later as the descriptor is
// wider than 12.
void tEcrRptSam5200Clerk::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    const std::int32_t start = RecordStart(Pos);
    if (Index == 0) {
        Table.FieldByName("Clerk Number").SetAsInteger(BlkNum);
        Table.FieldByName("Clerk Descriptor").SetAsString(wire::TextFromBuf(Buf, start, std::uint8_t(DescriptorWidth())));
        return;
    }
    const std::int32_t at = start + DescriptorWidth() - 12;
    const std::int32_t count = 2 * Index + 1;
    Table.Fields(count).SetAsFloat(NumberFromBuf(TNumberForm::WholeFF, Buf, at));
    Table.Fields(count + 1).SetAsFloat(NumberFromBuf(TNumberForm::SplitHighFirst, Buf, at + 4));
}

std::vector<TTypedRule> tEcrRptSam5200Clerk::PolledRules(const std::string &Column)
{
    // The suffix test is case-sensitive; a column with neither ending has no rule.
    if (Column.ends_with(" Cnt"))
        return {FormRule(TNumberForm::WholeFF)};
    if (Column.ends_with(" Amt"))
        return {FormRule(TNumberForm::SplitHighFirst)};
    return {};
}

void tEcrRptSam5200OpenTable::SetSQLGroupList()
{
    tEcrRptSam5200::SetSQLGroupList();
    // The assignment replaces whatever the base put in the list.
    SQLGroupList = {"IndexNo", "CheckNo", "ClerkNo", "Descriptor"};
}

void tEcrRptSam5200OpenTable::SetSQLFieldsList()
{
    tEcrRptSam5200::SetSQLFieldsList();
    // "Amount" is absent from the group list because it is summed.
    SQLFieldsList = {"IndexNo", "CheckNo", "ClerkNo", "Descriptor", "Amount"};
}

void tEcrRptSam5200OpenTable::SetSQLSumFieldsList()
{
    tEcrRptSam5200::SetSQLSumFieldsList();
    SQLSumFieldsList = {"Amount"};
}
