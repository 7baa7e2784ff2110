#include "platform/tblscn/scan_protocol.h"
#include "platform/tblscn/tblscn.h"

// The two exported entries; everything else in the library is hidden.
namespace {

tblscn::ScanProtocol &protocol()
{
    static tblscn::ScanProtocol p;
    return p;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void DEF(const TblScnValue *values, int32_t high)
{
    try {
        protocol().def(values, high);
    } catch (...) {
        // Nothing may leave the library; the failure shows in GET.
    }
}

extern "C" __attribute__((visibility("default"))) void GET(char *result) { protocol().get(result); }
