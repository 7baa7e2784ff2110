#pragma once

#include <string>
#include <utility>
#include <vector>

#include "models/sam6500/print/print_base.h"

// "Financial": the 75 financial lines of a poll, one band a line, each
// captioned with the register's own financial report message where the
// line has one; with "Zero Skip" a line whose values are 0 or empty is left out.
class TQrEcrRptSam6500Fncl : public TQrEcrRpt6500 {
public:
    explicit TQrEcrRptSam6500Fncl(tEcrRpt &Owner);

private:
    // The line captions from the machine's financial report messages.
    void captionsFromMessages();

    // Caption labels and their message fields.
    std::vector<std::pair<print::Element *, std::string>> FMessageCaptions;
};
