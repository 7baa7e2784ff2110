/*
 * Decodes the register's memory records into table rows and copies a stored row into the model
 * object. BufToTbl writes the columns by name while LoadModelParams reads them by position, so the
 * table's column order matters as much as its names. Nothing is encoded for sending.
 */
#include "models/sam6500/programs/mem_program.h"

#include "framework/wire_codecs.h"
#include "models/sam6500/model.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"


namespace {

const char *const countColumns[] = {"Cashiers Reserved", "Cashiers Assigned", "PLUs Reserved",
                                    "PLUs Assigned",     "Checks Reserved",   "Checks Assigned"};
const char *const flagColumns[] = {"Z3 Allocated", "Group By Cashier", "48 Time Periods"};

int bcd(const TBlockBuf &Buf, int Pos, int Len)
{
    return int(wire::BcdFromBuf(Buf, Pos, std::uint8_t(Len), false));
}

// The software date: a month or day that is not one of the calendar's reads
// as 1, as does a day its month does not have; years 90 to 99 are the 1900s.
plat::TDateTime softwareDate(const TBlockBuf &Buf, int Pos)
{
    int month = bcd(Buf, Pos, 1);
    int day = bcd(Buf, Pos + 1, 1);
    const int year = bcd(Buf, Pos + 2, 1);
    if (month < 1 || month > 12)
        month = 1;
    if (day < 1 || day > 31)
        day = 1;
    // Year 89 gives 2089, year 90 gives 1990.
    const int fullYear = year + (year >= 90 ? 1900 : 2000);
    plat::TDateTime date = 0;
    // Catches a day up to 31 that this month lacks: 30 February 1999 becomes 1 February 1999.
    if (!plat::TryEncodeDate(fullYear, month, day, date))
        date = plat::EncodeDate(fullYear, month, 1);
    return date;
}

} // namespace

void tEcrPrgSamMem::BufFromRec(TBlockBuf &, db::Table &, std::int16_t &, std::int16_t) {}

void tEcrPrgSamMem::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    const int records = std::max(0, (BlkLen - kSamsungBlockOverhead) / kRecSize);
    for (int i = 0; i < records; ++i) {
        // Nine bytes precede the first record, so the second starts at 47. Within a record the
        // version takes bytes 0 to 1, the date 2 to 4, the six counts 5 to 22, the memory size 23
        // to 24 and the flags 25 to 27; bytes 28 to 37 are not stored.
        const int p = 9 + kRecSize * i;
        CheckBufRange(p, kRecSize);
        Table.Append();
        Table.FieldByName("Version").SetAsInteger(bcd(Buf, p, 2));
        Table.FieldByName("Date").SetAsDateTime(softwareDate(Buf, p + 2));
        for (int c = 0; c < 6; ++c)
            Table.FieldByName(countColumns[c]).SetAsInteger(bcd(Buf, p + 5 + 3 * c, 3));
        Table.FieldByName("Memory Size").SetAsInteger(bcd(Buf, p + 23, 2));
        for (int f = 0; f < 3; ++f)
            Table.FieldByName(flagColumns[f]).SetAsBoolean((Buf[p + 25 + f] & 1) != 0);
        Table.Post();
    }
}

bool tEcrPrgSamMem::LoadModelParams()
{
    // Throws std::bad_cast for an owner of another class, before the table is opened.
    auto &model = dynamic_cast<tEcrSam6500 &>(*Owner());
    db::Table &table = OpenPrgTable();
    const bool loaded = !table.Eof();
    if (loaded) {
        model.MemVersion = table.Fields(0).AsInteger();
        model.MemDate = table.Fields(1).AsDateTime();
        // Must stay in the order of table columns 2 to 8; a swapped entry would silently fill the
        // wrong field.
        std::int32_t *counts[] = {&model.CashiersReserved, &model.CashiersAssigned, &model.PLUsReserved,
                                  &model.PLUsAssigned,     &model.ChecksReserved,   &model.ChecksAssigned,
                                  &model.MemorySize};
        for (int c = 0; c < 7; ++c)
            *counts[c] = table.Fields(2 + c).AsInteger();
        model.Z3Allocated = table.Fields(9).AsBoolean();
        model.GroupByCashier = table.Fields(10).AsBoolean();
        model.TimePeriods48 = table.Fields(11).AsBoolean();
    }
    table.Close();
    return loaded;
}
