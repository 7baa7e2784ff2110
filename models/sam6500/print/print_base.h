#pragma once

#include <string>

#include "framework/forms/qr_ecr_rpt.h"

// The base of the SAM6500 report prints: the framework's title band with the
// SAM6500 poll header: the transaction number, whether the poll was
// pre-polled, the register polled ("CONSOLIDATION" for a consolidated poll),
// and three lines naming registers 1 to 16 by their state bits 0, 1 and 2.
class TQrEcrRpt6500 : public TQrEcrRpt {
public:
    TQrEcrRpt6500(tEcrRpt &Owner, const char *Title);

    void TitleBand1BeforePrint(print::Band &Sender, bool &PrintBand) override;

protected:
    // The current row's value of Field, 0 when null.
    double FieldValue(const std::string &Field) const;
    // The open table of the machine's program ClassName; nil when the
    // report's machine has no such program.
    db::Table *ProgramTable(const std::string &ClassName) const;
    // Whether the poll printed is a consolidation of polls ("Misc Info 3" -1).
    bool Consolidated() const;
};

namespace sam6500 {

// The 48 characters naming the registers (1 to 16, three characters each,
// right-aligned) whose state byte in State has Bit set; blanks for the others.
std::string RegisterStateLine(const std::string &State, int Bit);

} // namespace sam6500
