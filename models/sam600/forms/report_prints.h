#pragma once

#include "models/sam650/forms/report_prints.h"

// The SAM600 financial print: the SAM650 one without its average lines.
class TQrEcrRptSam600Financial : public TQrEcrRptSam650Financial {
public:
    explicit TQrEcrRptSam600Financial(tEcrRpt &Owner);
};

// The PLU print: the SAM650 one without the transaction number; a
// consolidated poll shows the PLU program's description of each printed
// line in place of the report's, and leaves the report's rows as stored.
class TQrEcrRptSam600PLU : public TQrEcrRptSam650PLU {
public:
    explicit TQrEcrRptSam600PLU(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
};

// The clerk-time print of 80 entries a clerk: the work time on line 80,
// odd lines "Time Out:", even ones "Time In:".
class TQrEcrRptSam600ClerkTime : public TQrEcrRptSam650ClerkTime {
public:
    explicit TQrEcrRptSam600ClerkTime(tEcrRpt &Owner);
};

// The Mix & Match print: description, count and amount a definition; the
// totals line (definition 100) gets a rule above it and "Totals", and every
// line after it keeps them.
class TQrEcrRptSam600MixMatch : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam600MixMatch(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
};

// Registers the SAM600 report prints (the forms the SAM650 prints serve
// unchanged under SAM600 names among them).
void RegisterSam600ReportPrints();
