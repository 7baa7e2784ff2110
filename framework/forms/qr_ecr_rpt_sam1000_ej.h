#pragma once

#include "framework/forms/qr_ecr_rpt.h"

// The electronic-journal print form of the SAM1000 and SAM600 journal
// reports: "Electronic Journal", the register range of the poll ("From Reg:"
// "Misc Data 2", "To Reg:" "Misc Data 3"), columns "EJ Line #" and
// "Descriptor" over "EJ ID" and "Description". A row prints for the report
// class tEcrRptSam600EJ, for a row whose "EJ Kind Flag" is 0, or for a report
// class whose name holds "1000"; other rows are skipped.
class TQrEcrRptSam1000EJ : public TQrEcrRpt {
public:
    explicit TQrEcrRptSam1000EJ(tEcrRpt &Owner);

    void DetailBand1BeforePrint(print::Band &Sender, bool &PrintBand);
};
