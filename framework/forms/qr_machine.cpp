/*
 * Prints a landscape list of the machines whose ids it is given. The constructor lays out the
 * header and columns from kColumns, and Prepare and Preview call fillRows first, so each run looks
 * the machines up afresh. The rows are held in memory as text, and the field names in kColumns tie
 * them to the printed elements.
 */
#include "framework/forms/qr_machine.h"

#include "framework/ecr.h"
#include "framework/machine.h"
#include "platform/print/row_source.h"

namespace {

struct TListingColumn {
    const char *Title;
    const char *Field;
    // A column runs to the next one's left edge: Id has 95, from 0, and Store has 45, from 95 to
    // 140.
    double Left;
};

// Each column is as wide as its longest usual value ("Manufacturer Undefined",
// "Direct to COM2"); together they fill the landscape page.
constexpr TListingColumn kColumns[] = {
    {"Id", "MachineId", 0},          {"Store", "StoreNumber", 95},   {"Machine", "MachineNumber", 140},
    {"ROM ", "RomName", 200},        {"Prog Id", "ProgramID", 310},  {"Mfg.", "MfgName", 395},
    {"Model", "ModelName", 545},     {"Port", "CommPort", 655},      {"Baud", "BaudRate", 770},
    {"Switch", "SwitchNumber", 825}, {"Switch Type", "SwitchType", 875},
};

// The order of these names is the order in which fillRows has to give its values.
std::vector<std::string> fieldNames()
{
    std::vector<std::string> names;
    for (const TListingColumn &c : kColumns)
        names.push_back(c.Field);
    return names;
}

} // namespace

TQrMachine::TQrMachine(const std::vector<std::string> &Ids)
    : FIds(Ids), FRows(std::make_unique<print::MemoryRows>(fieldNames()))
{
    QuickRep.ReportTitle = "Machine Listing";
    QuickRep.Page.PaperSize = print::Paper::Letter;
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    QuickRep.PrintIfEmpty = false;
    QuickRep.setDataSet(FRows.get(), "Machines");

    const double width = QuickRep.Page.contentWidth();
    print::Band &title = QuickRep.addBand(print::BandKind::PageHeader, "TitleBand1", 40);
    title.sysData(print::SysData::DateTime, 0, 4).named("qrsDate");
    title.label("Machine Listing", width / 2, 0).center().size(14).bold().named("qrlTitle");
    title.sysData(print::SysData::PageNumber, width, 4).right().named("qrsPage").Caption = "Page ";
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    for (const TListingColumn &c : kColumns) {
        head.label(c.Title, c.Left).bold();
        detail.field(c.Field, c.Left).named(std::string("qrl") + c.Field);
    }
}

TQrMachine::~TQrMachine() = default;

void TQrMachine::fillRows()
{
    // The assignment destroys the previous rows, so the report has to be pointed at the new ones
    // before it runs again.
    FRows = std::make_unique<print::MemoryRows>(fieldNames());
    QuickRep.setDataSet(FRows.get(), "Machines");
    for (const std::string &id : FIds) {
        // The unique_ptr frees each machine at the end of its turn. An id that is not found is
        // left out, with no blank row.
        std::unique_ptr<tMachine> m(FindMachine(id));
        if (!m)
            continue;
        // May be null; the ROM, manufacturer and model cells are then empty and the machine is
        // still listed.
        tEcr *ecr = m->GetEcr();
        const auto text = [](const std::string &s) { return print::Value::ofText(s); };
        const auto number = [](std::int64_t n) { return print::Value::ofText(std::to_string(n)); };
        // Eleven values in the order of kColumns; a column added there needs its value at the same
        // place here.
        FRows->add({text(m->MachineId), number(m->StoreNumber), number(m->MachineNumber),
                    text(ecr ? ecr->RomName() : ""), text(m->ProgramID), text(ecr ? ecr->MfgName() : ""),
                    text(ecr ? ecr->ModelName() : ""), text(m->CommPort), number(m->BaudRate),
                    number(m->SwitchNumber), text(m->SwitchType)});
    }
}

print::Document TQrMachine::Prepare()
{
    fillRows();
    return QuickRep.Prepare();
}

void TQrMachine::Preview()
{
    fillRows();
    QuickRep.Preview();
}
