#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/print/report.h"

namespace print {
class MemoryRows;
}

// "Machine Listing" (landscape Letter): one line per machine of the list, in
// list order: "Id", "Store", "Machine", "ROM ", "Prog Id", "Mfg.", "Model",
// "Port", "Baud", "Switch", "Switch Type". The machines are looked up when
// the listing is laid out; nothing prints for an empty list.
class TQrMachine {
public:
    // Ids: the lines of the "Machine List", read when the listing prints.
    explicit TQrMachine(const std::vector<std::string> &Ids);
    ~TQrMachine();
    TQrMachine(const TQrMachine &) = delete;
    TQrMachine &operator=(const TQrMachine &) = delete;

    print::Report QuickRep;

    print::Document Prepare();
    void Preview();

private:
    // Finds each machine of the list and takes its values.
    void fillRows();

    std::vector<std::string> FIds;
    std::unique_ptr<print::MemoryRows> FRows;
};
