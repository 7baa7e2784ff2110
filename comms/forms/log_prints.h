#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/print/document.h"
#include "platform/print/report.h"

namespace db {
class DataSet;
}

// Progress lines as a printout: one line each, in the memo's font.
print::Document LinesDocument(const std::vector<std::string> &Lines);
// Prints them on the default printer; false without one (the user is told).
bool PrintLines(const std::vector<std::string> &Lines);

// The listing "Log Table" of the communication log: a row per session,
// letter paper, portrait, printed also when empty.
class TQrLogTable : public print::Report {
public:
    explicit TQrLogTable(db::DataSet &Log);
    ~TQrLogTable() override;

private:
    std::unique_ptr<print::RowSource> FRows;
};
