#include <string>

#include "framework/ecr.h"
#include "framework/record_layout.h"
#include "framework/sale_lists.h"
#include "framework/table_staging.h"
#include "framework/wire_codecs.h"
#include "models/sam5200/programs/programs.h"
#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// The description goes out blank-padded to this many characters.
constexpr std::size_t kPaddedDescription = 12;
constexpr std::uint8_t kPriceBytes = 4;
constexpr int kPluPriceDecimals = 2;
// The price, 4 binary bytes of cents (at the class's PriceAt).
constexpr TRecordField kPluPrice{0, kPriceBytes, TRecordCodec::BinLE, "Price", kPluPriceDecimals,
                                 TRecordScale::HalfEven};
// Five minutes, in days.
constexpr double kSaleStampDays = 5.0 / (24 * 60);

// The PLU file of the owning model of the given class; nil when it has none.
tEcrPrg *modelPrg(TComponent *Owner, const char *ClassName)
{
    const tEcr *model = dynamic_cast<const tEcr *>(Owner);
    return model ? model->FindPrg(ClassName) : nullptr;
}

} // namespace

int tEcrPrgSam5200PLU::DescriptionAt() { return 0; }
std::uint8_t tEcrPrgSam5200PLU::DescriptionBytes() { return 13; }
int tEcrPrgSam5200PLU::PriceAt() { return 26; }
const char *tEcrPrgSam5200PLU::PluClass() { return "tEcrPrgSam5200PLU"; }
void tEcrPrgSam5200PLU::StampSentOnSale(db::Table &) {}
void tEcrPrgSam5200PLU::DateReceived(db::Table &) {}

int tEcrPrgSam5200MPLU::DescriptionAt() { return 8; }
std::uint8_t tEcrPrgSam5200MPLU::DescriptionBytes() { return 19; }
int tEcrPrgSam5200MPLU::PriceAt() { return 44; }
const char *tEcrPrgSam5200MPLU::PluClass() { return "tEcrPrgSam5200MPLU"; }

db::Table *tEcrPrgSam5200PLU::saleLists()
{
    if (!FSaleLists) {
        if (tEcrPrg *sale = modelPrg(Owner(), "tEcrPrgSam5200PLUSale"))
            FSaleLists = &sale->OpenPrgTable();
    } else if (!FSaleLists->Active()) {
        FSaleLists->Open();   // closed meanwhile by the sale lists' maintenance
    }
    return FSaleLists;
}

std::optional<plat::Currency> tEcrPrgSam5200PLU::SalePrice(db::Table &Table)
{
    db::Table *lists = saleLists();
    if (!lists)
        return std::nullopt;
    const std::string code = std::to_string(Table.FieldByName("PLU Code").AsLargeInt());
    const plat::TDateTime now = plat::Now();
    return FindSalePrice(*lists, code,
                         [now](plat::TDateTime Begin, plat::TDateTime End) { return Begin <= now && now <= End; });
}

std::optional<TTypedRule> tEcrPrgSam5200PLU::SendRule(const db::Field &Field)
{
    // As BufFromRec writes it: 4 binary bytes of cents.
    if (plat::sameTextNoCase(Field.FieldName(), "Price"))
        return FieldTypedRule(kPluPrice);
    return tEcrPrgSam5200::SendRule(Field);
}

void tEcrPrgSam5200PLU::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    std::optional<plat::Currency> sale;
    std::int64_t cents = 0;
    try {
        sale = SalePrice(Table);
        cents = sale ? SaleUnits(kPluPrice, "Price", *sale)
                     : ColumnUnits(kPluPrice, Table.FieldByName("Price"));
    } catch (...) {
        RethrowFieldError("Price");
    }
    CodedNumberToBuf(kPluPrice, "Price", Buf, Pos + PriceAt(), cents);
    std::string description = Table.FieldByName("Description").AsString();
    if (description.size() < kPaddedDescription)
        description.resize(kPaddedDescription, ' ');
    try {
        wire::TextToBuf(Buf, Pos + DescriptionAt(), DescriptionBytes(), description);
    } catch (const std::exception &e) {
        throw EFieldConvertError("Description", e.what());
    }
    tEcrPrgSam5200::BufFromRec(Buf, Table, Pos, Index);
    if (sale)
        StampSentOnSale(Table);
}

void tEcrPrgSam5200PLU::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5200::BufToRec(Table, Buf, Pos, Index);
    db::Field &description = Table.FieldByName("Description");
    description.SetAsString(
        wire::HighTextFromBuf(Buf, Pos + DescriptionAt(), DescriptionBytes()).substr(0, std::size_t(description.Size())));
    Table.FieldByName("Price")
        .SetAsFloat(plat::Currency::FromUnits(wire::BinFromBuf(Buf, Pos + PriceAt(), kPriceBytes, false, false),
                                              kPluPriceDecimals)
                        .ToDouble());
    DateReceived(Table);
}

void tEcrPrgSam5200MPLU::DateReceived(db::Table &Table)
{
    const plat::TDateTime now = plat::Now();
    Table.FieldByName("DtModified").SetAsDateTime(now);
    Table.FieldByName("DtAdded").SetAsDateTime(now);
    Table.FieldByName("DtDeleted").SetAsDateTime(0);
}

void tEcrPrgSam5200MPLU::StampSentOnSale(db::Table &Table)
{
    tEcrPrg *plu = modelPrg(Owner(), PluClass());
    if (!plu)
        return;
    const plat::TDateTime stamp = plat::Now() + kSaleStampDays;
    if (plu == this) {
        // The table being sent is the PLU file itself: its current row.
        Table.Edit();
        Table.FieldByName("DtModified").SetAsDateTime(stamp);
        Table.Post();
        return;
    }
    db::Table &all = plu->OpenPrgTable();
    if (all.Locate("PLU Code", {Table.FieldByName("PLU Code").AsValue()})) {
        all.Edit();
        all.FieldByName("DtModified").SetAsDateTime(stamp);
        all.Post();
    }
    all.Close();
}

namespace {

// Whether a sale list active now holds the PLU of row Row of the PLU file
// Plus. A sale price the list keeps in a form that is no amount refuses the
// send by program, row and column, as the send of the PLU itself would; a
// table that fails goes on as it is, so that the send is tried again.
bool onSale(tEcrPrgSam5200PLU &Prg, db::Table &Plus, std::int64_t Row)
{
    try {
        return Prg.SalePrice(Plus).has_value();
    } catch (...) {
        try {
            RethrowFieldError("Price");
        } catch (const EFieldConvertError &e) {
            throw EPrgConvertError(Prg.PrgName(), Row, e.Column, e.what());
        }
    }
}

// Copies the PLUs to send into the emptied scratch table of Prg: those
// changed since its last send and since the last send of the PLU file, and
// those a sale list active now holds.
void collectChanges(tEcrPrgSam5200PLU &Prg, tEcrPrg &Plu, db::Table &Work)
{
    db::Table &all = Plu.OpenPrgTable();
    try {
        std::int64_t row = 0;
        for (all.First(); !all.Eof(); all.Next()) {
            ++row;
            const plat::TDateTime modified = all.FieldByName("DtModified").AsDateTime();
            const bool changed = modified >= Prg.LastSnt() && modified > Plu.LastSnt();
            if (!changed && !onSale(Prg, all, row))
                continue;
            Work.Append();
            for (const std::string &name : Work.GetFieldNames())
                Work.FieldByName(name).SetValue(all.FieldByName(name).AsValue());
            Work.Post();
        }
    } catch (...) {
        all.Close();
        throw;
    }
    all.Close();
}

void emptyScratch(tEcrPrg &Prg)
{
    db::Table &work = Prg.OpenPrgTable();
    DeleteAllRows(work);
    work.Close();
}

// The changes-only send of Prg, whose base's transfer file Write builds.
template <typename Write> void sendChanges(tEcrPrgSam5200PLU &Prg, const char *PluClass, Write &&Send)
{
    db::Table &work = Prg.OpenPrgTable();
    DeleteAllRows(work);
    try {
        if (tEcrPrg *plu = modelPrg(Prg.Owner(), PluClass))
            collectChanges(Prg, *plu, work);
        work.Close();
        Send();
    } catch (...) {
        emptyScratch(Prg);
        throw;
    }
    emptyScratch(Prg);
}

} // namespace


void tEcrPrgSam5200PluCO::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    sendChanges(*this, "tEcrPrgSam5200PLU", [&] { tEcrPrgSam5200PLU::PrgFlFromTbl(FileName, NewFile); });
}

void tEcrPrgSam5200MPluCO::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    sendChanges(*this, "tEcrPrgSam5200MPLU", [&] { tEcrPrgSam5200MPLU::PrgFlFromTbl(FileName, NewFile); });
}
