#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5200/reports/rpt_sam5200.h"
#include "platform/core/cp1252.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// These lines count from 1, while BufToRec's Index counts from 0.
constexpr int kItemsLine = 3;
constexpr int kCustomerLine = 25;
constexpr int kHundredthLines = 3;
// A whole financial report; its lines 83 and 84 make room for the computed ones.
constexpr std::int32_t kFullReport = 84;

} // namespace

// The logo is read once a poll and closed again; without the logo program
// the descriptors stay empty.
void tEcrRptSam5200Financial::StartPoll()
{
    // Cleared before any early return, so descriptors of an earlier poll cannot linger.
    FDescriptors.clear();
    tEcr *model = dynamic_cast<tEcr *>(Owner());
    if (!model)
        return;
    // A capital M anywhere in the ROM name selects the M logo program.
    const bool m = model->RomName().find('M') != std::string::npos;
    tEcrPrg *logo = model->FindPrg(m ? "tEcrPrgSam5200MLogoFin" : "tEcrPrgSam5200LogoFin");
    if (!logo)
        return;
    db::Table &table = logo->OpenPrgTable();
    // Only the first row is read, and its field 0 is skipped, so the descriptor of line n comes
    // from field n.
    table.First();
    if (!table.Eof())
        for (int i = 1; i < table.FieldCount(); ++i)
            FDescriptors.push_back(table.Fields(i).AsString());
    table.Close();
}

void tEcrRptSam5200Financial::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam5200::BufToRec(Table, Buf, Pos, Index);
    const int line = Index + 1;
    if (std::size_t(line) <= FDescriptors.size())
        Table.FieldByName("Descriptor").SetAsString(FDescriptors[std::size_t(line - 1)]);
    const sam5200::TNumberForm form =
        line <= kHundredthLines ? sam5200::TNumberForm::HundredthsFF : sam5200::TNumberForm::WholeFF;
    const std::int32_t start = RecordStart(Pos);
    Table.FieldByName("Count").SetAsFloat(sam5200::NumberFromBuf(form, Buf, start));
    if (line == kItemsLine)
        ItemsCnt = sam5200::UnitsFromBuf(form, Buf, start);
    if (line == kCustomerLine) {
        CustCnt = sam5200::UnitsFromBuf(form, Buf, start);
        // The same bytes and form as the layout's "Amount", read again as whole cents to keep the
        // division exact.
        CustAmt = sam5200::UnitsFromBuf(sam5200::TNumberForm::SplitHighFirst, Buf, start + 4);
    }
}

std::vector<TTypedRule> tEcrRptSam5200Financial::PolledRules(const std::string &Column)
{
    // The column mixes both forms, so both rules apply.
    if (plat::sameTextNoCase(Column, "Count"))
        return {sam5200::FormRule(sam5200::TNumberForm::HundredthsFF), sam5200::FormRule(sam5200::TNumberForm::WholeFF)};
    return tEcrRptSam5200::PolledRules(Column);
}

void tEcrRptSam5200Financial::AfterBlock(db::Table &Table, std::int32_t Records)
{
    if (Records != kFullReport)
        return;
    // The cursor must be on the report's last row. That row becomes 86 and the one before it 85,
    // which frees 83 and 84 before the computed rows are appended.
    Table.Edit();
    Table.FieldByName("Number").SetAsInteger(86);
    Table.Post();
    Table.Prior();
    Table.Edit();
    Table.FieldByName("Number").SetAsInteger(85);
    Table.Post();
    // Both ratios truncated toward zero to hundredths, exactly in integers:
    // items are in hundredths, the amount in cents, customers in units.
    const std::int64_t items = CustCnt == 0 ? 0 : ItemsCnt / CustCnt;
    // 10000 cents over 3 customers give 3333, stored as 33.33; no customers give 0 instead of a
    // division by zero.
    const std::int64_t average = CustCnt == 0 ? 0 : CustAmt / CustCnt;
    CustRatio = double(items) / 100.0;
    const auto computed = [&](int Number, const char *Descriptor, double Count, double Amount) {
        Table.Append();
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        Table.FieldByName("Number").SetAsInteger(Number);
        Table.FieldByName("Descriptor").SetAsString(Descriptor);
        Table.FieldByName("Count").SetAsFloat(Count);
        Table.FieldByName("Amount").SetAsFloat(Amount);
        Table.Post();
    };
    computed(83, "ITEMS/CUST", CustRatio, 0);
    computed(84, "AVG $/CUST", 0, double(average) / 100.0);
}
