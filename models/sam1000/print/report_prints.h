#pragma once

#include <string>
#include <vector>

#include "framework/forms/qr_ecr_rpt.h"
#include "platform/core/currency.h"

// The SAM1000 report prints. A print is declared as data where it can be:
// its title, its columns (caption, field, place, mask) and the fields whose
// zero values "Zero Skip" leaves out; the forms with rules of their own add
// band handlers.

struct TSam1000PrintColumn {
    const char *Caption;
    const char *Field;
    double Left;
    const char *Mask = "";
    bool Right = false;
    const char *Name = "";
    // A caption wider than this breaks into lines of this width over the column.
    double CaptionWidth = 0;
};

struct TSam1000PrintLayout {
    const char *Title;
    std::vector<TSam1000PrintColumn> Columns = {};
    // A row prints under "Zero Skip" when one of these is neither null nor 0.
    std::vector<const char *> Watched = {};
    // Summary band: SUM of each column's field under it; none without.
    std::vector<TSam1000PrintColumn> Sums = {};
    // The title is the report's name (one form for several reports).
    bool TitleFromReport = false;
    // "From Reg:" and "To Reg:" in the title band.
    bool Range = true;
    // A caption at the summary band's left.
    const char *SumCaption = "";
};

// The base of the SAM1000 prints: the framework's title band with the
// register range, bold column captions, the detail fields, the zero skip
// over the watched fields and the summary sums.
class TQrEcrRptSam1000 : public TQrEcrRpt {
public:
    TQrEcrRptSam1000(tEcrRpt &Owner, const TSam1000PrintLayout &Layout);

protected:
    // The current row's value of Field; 0 when null.
    double Value(const std::string &Field) const;
    bool IsZero(const std::string &Field) const;
    // Under "Zero Skip": whether one of Fields holds a value other than 0.
    bool PassesZeroSkip(const std::vector<const char *> &Fields) const;
    // Enables the count and total elements by "Totalizer Type" (0 count, 1
    // total, 2 both, 3 none); another type keeps them as they are unless
    // OtherShowsBoth. The type; -1 for another.
    int ShowByType(print::Band &Band, bool OtherShowsBoth);
    print::Band *Summary = nullptr;
};

// "$" and the sum with up to 4 decimals and no trailing zeros: 1234.5 → "$1234.5".
std::string Sam1000DollarText(double Value);
// The display mask of the family's money columns.
inline constexpr const char *kSam1000MoneyMask = "$###,###,###.00";

// Registers the prints under the class names the SAM1000 reports give.
void RegisterSam1000ReportPrints();
