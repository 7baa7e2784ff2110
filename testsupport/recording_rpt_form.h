#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/form_registry.h"
#include "platform/core/exception.h"
#include "platform/db/table.h"

namespace testsupport {

// What the recording report forms were asked to do; while fail is set they
// throw as a failing printer would.
struct RptFormLog {
    std::vector<std::string> calls;
    bool fail = false;
};

// A report print form that records each print and preview: "print" or
// "preview", a space and what Describe tells of its table at that moment.
class RecordingRptForm : public TEcrRptForm {
public:
    using Describe = std::function<std::string(db::Table &Table)>;
    RecordingRptForm(RptFormLog &log, Describe describe) : log_(log), describe_(std::move(describe)) {}
    db::Table &RptTable() override { return table_; }
    void Print() override { record("print"); }
    void Preview() override { record("preview"); }

private:
    void record(const std::string &what)
    {
        if (log_.fail)
            throw plat::Exception("printer on fire");
        log_.calls.push_back(what + " " + describe_(table_));
    }
    RptFormLog &log_;
    Describe describe_;
    db::Table table_;
};

} // namespace testsupport
