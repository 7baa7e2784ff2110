/*
 * Builds the page header that poll reports share and runs the report over two sources: TheTable
 * for the rows and the current AllPolls row for the identification. The constructor lays out the
 * header from kHeaderPairs and leaves the column and detail bands for a derived form to fill.
 * Prepare, Print and Preview attach the poll index just before the report runs, and
 * TitleBand1BeforePrint then adapts the header to a consolidated poll. That step finds its
 * elements by the names given in the constructor, so the tables of names below have to agree.
 */
#include "framework/forms/qr_ecr_rpt.h"

#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/ecr_rpt.h"
#include "platform/print/dataset_rows.h"

namespace {

// The label and value pairs of the title band: (left, top) positions of the
// label and of the AllPolls field.
struct THeaderPair {
    const char *Label;
    const char *Field;
    // The ending shared by both element names; changing one means changing kConsolidatedCaptions
    // and kMovedValues too.
    const char *Name;
    double LabelLeft, FieldLeft, Top;
};

// Three groups of three rows, 20 apart at 38, 58 and 78; the next step, 98, is kRangeTop.
constexpr THeaderPair kHeaderPairs[] = {
    {"Machine ID:", "Machine Id", "MachineId", 16, 128, 38},
    {"Store Number:", "Store Number", "StoreNumber", 16, 128, 58},
    {"Machine Number:", "Machine Number", "MachineNumber", 16, 128, 78},
    {"Polled Date:", "Poll Date", "PollDate", 280, 362, 38},
    {"ECR Date:", "Ecr Date", "EcrDate", 280, 362, 58},
    {"Z Counter:", "Z Counter", "ZCounter", 280, 362, 78},
    {"Totalizer:", "Data Type", "DataType", 536, 600, 38},
    {"Type:", "Poll Type", "PollType", 536, 600, 58},
    {"Area:", "Polled Area", "PolledArea", 536, 600, 78},
};

// The captions of a consolidated poll, by element name.
constexpr std::pair<const char *, const char *> kConsolidatedCaptions[] = {
    {"qrlMachineId", "First Store:"},  {"qrlStoreNumber", "Last Store:"}, {"qrlMachineNumber", "First Machine:"},
    {"qrlZCounter", "Last Machine:"},  {"qrlPollDate", "First Date:"},    {"qrlEcrDate", "Last Date:"},
};

// The register range's row, under the identification's rows.
constexpr double kRangeTop = 98, kRangeBandHeight = 120;

// The values of the middle group, which move together from 362 to 370 and so stay aligned: "Last
// Machine:" needs more room than "Z Counter:".
constexpr const char *kMovedValues[] = {"qrdPollDate", "qrdEcrDate", "qrdZCounter"};
constexpr double kConsolidatedValueLeft = 370;

} // namespace

// The band references are made from QuickRep, so it has to stay declared ahead of them in the
// class.
TQrEcrRpt::TQrEcrRpt(tEcrRpt &Owner)
    : TitleBand1(QuickRep.addBand(print::BandKind::PageHeader, "TitleBand1", 100)),
      ColumnHeaderBand1(QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1")),
      DetailBand1(QuickRep.addBand(print::BandKind::Detail, "DetailBand1")), FOwner(Owner),
      FRows(std::make_unique<print::DataSetRows>(TheTable))
{
    TheTable.SetDatabaseName(DataAlias);
    QuickRep.ReportTitle = Owner.RptName();
    QuickRep.Page.PaperSize = print::Paper::Letter;
    QuickRep.Page.Orientation = print::Orientation::Portrait;
    QuickRep.FirstPageHeader = true;
    QuickRep.PrintIfEmpty = false;
    QuickRep.setDataSet(FRows.get(), "TheTable");

    const double width = QuickRep.Page.contentWidth();
    TitleBand1.sysData(print::SysData::DateTime, 0, 0).named("qrsDatePrinted").Caption = "Date Printed: ";
    TitleBand1.sysData(print::SysData::ReportTitle, width / 2, 0).center().size(12).bold().named("qrsTitle");
    TitleBand1.sysData(print::SysData::PageNumber, width, 0).right().named("qrsPage").Caption = "Page: ";
    for (const THeaderPair &p : kHeaderPairs) {
        TitleBand1.label(p.Label, p.LabelLeft, p.Top).bold().named(std::string("qrl") + p.Name);
        // "AllPolls" is only a name at this point; attachPollIndex supplies the rows behind it
        // before printing.
        TitleBand1.field(p.Field, p.FieldLeft, p.Top).from("AllPolls").named(std::string("qrd") + p.Name);
    }
    // The call is virtual, so a derived form's override handles the band.
    TitleBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) { TitleBand1BeforePrint(Sender, PrintBand); };
}

TQrEcrRpt::~TQrEcrRpt() = default;

void TQrEcrRpt::attachPollIndex()
{
    // Attaches once. While there is no dmAllPolls nothing is recorded, so the next run tries
    // again.
    if (FPollRows || !dmAllPolls())
        return;
    FPollRows = std::make_unique<print::DataSetRows>(dmAllPolls()->tblAllPolls);
    QuickRep.addDataSet("AllPolls", FPollRows.get());
}

print::Document TQrEcrRpt::Prepare()
{
    attachPollIndex();
    return QuickRep.Prepare();
}

void TQrEcrRpt::Print()
{
    attachPollIndex();
    QuickRep.Print();
}

void TQrEcrRpt::Preview()
{
    attachPollIndex();
    QuickRep.Preview();
}

void TQrEcrRpt::AddRegisterRange()
{
    TitleBand1.label("From Reg:", 16, kRangeTop).bold().named("qrlFromReg");
    TitleBand1.field("Misc Data 2", 128, kRangeTop).from("AllPolls").named("qrdFromReg");
    TitleBand1.label("To Reg:", 280, kRangeTop).bold().named("qrlToReg");
    TitleBand1.field("Misc Data 3", 362, kRangeTop).from("AllPolls").named("qrdToReg");
    // The band was made 100 high and the new row starts at 98, so without the extra height the row
    // would not fit.
    TitleBand1.Height = kRangeBandHeight;
}

void TQrEcrRpt::TitleBand1BeforePrint(print::Band &Sender, bool &PrintBand)
{
    PrintBand = true;
    const print::RowSource *poll = QuickRep.namedDataSet("AllPolls");
    // Without an attached poll index, or for an ordinary poll, the header stays as it was laid
    // out.
    if (!poll || poll->field("Misc Info 3").asFloat() != -1)
        return;
    // Every range shows, also where a family's print leaves a pair out for
    // its ordinary polls (the SAM5100 prints no Z counter).
    for (const auto &[name, caption] : kConsolidatedCaptions) {
        if (print::Element *e = Sender.find(name)) {
            e->Caption = caption;
            e->Enabled = true;
        }
        // Adding 3 skips the "qrl" prefix: "qrlZCounter" gives "ZCounter" and so finds
        // "qrdZCounter". Each name in the table needs a prefix of that length.
        if (print::Element *value = Sender.find("qrd" + std::string(name + 3)))
            value->Enabled = true;
    }
    for (const char *name : kMovedValues)
        if (print::Element *e = Sender.find(name))
            e->Left = kConsolidatedValueLeft;
}
