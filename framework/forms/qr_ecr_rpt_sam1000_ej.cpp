/*
 * Adds the electronic journal's title, register range and two columns to the shared poll report,
 * and decides row by row what prints.
 */
#include "framework/forms/qr_ecr_rpt_sam1000_ej.h"

#include "framework/ecr_rpt.h"
#include "platform/print/row_source.h"

TQrEcrRptSam1000EJ::TQrEcrRptSam1000EJ(tEcrRpt &Owner) : TQrEcrRpt(Owner)
{
    QuickRep.ReportTitle = "Electronic Journal";
    AddRegisterRange();
    ColumnHeaderBand1.label("EJ Line #", 16).bold();
    ColumnHeaderBand1.label("Descriptor", 128).bold();
    DetailBand1.field("EJ ID", 16).named("qrdEJID");
    DetailBand1.field("Description", 128).named("qrdDescription");
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) { DetailBand1BeforePrint(Sender, PrintBand); };
}

void TQrEcrRptSam1000EJ::DetailBand1BeforePrint(print::Band &, bool &PrintBand)
{
    const std::string owner = Owner().ClassName();
    // The tests run left to right: a tEcrRptSam600EJ report never reads the flag, and the "1000"
    // test matters only for a flag other than 0.
    PrintBand = owner == "tEcrRptSam600EJ" || QuickRep.dataSet()->field("EJ Kind Flag").asFloat() == 0 ||
                owner.find("1000") != std::string::npos;
}
