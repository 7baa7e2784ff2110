#include "testsupport/permission_bits.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Sets or clears CAP_DAC_OVERRIDE in the calling thread's effective set;
// whether it was there before.
bool setOverride(bool On)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    constexpr unsigned bit = 1u << CAP_DAC_OVERRIDE;
    const bool was = (data[0].effective & bit) != 0;
    data[0].effective = On ? data[0].effective | bit : data[0].effective & ~bit;
    ::syscall(SYS_capset, &header, data);
    return was;
}

} // namespace

PermissionBitsHeld::PermissionBitsHeld() : dropped_(setOverride(false)) {}

PermissionBitsHeld::~PermissionBitsHeld()
{
    if (dropped_)
        setOverride(true);
}

} // namespace testsupport
