#pragma once

namespace testsupport {

// While it lives, the calling thread meets the permission bits of files as a
// user other than root does, so that a test may make a file read-only
// whoever runs it: root's override of the bits is dropped from the thread's
// effective capabilities, and raised again at the end. Nothing changes for
// another user, whom the bits hold already.
class PermissionBitsHeld {
public:
    PermissionBitsHeld();
    ~PermissionBitsHeld();
    PermissionBitsHeld(const PermissionBitsHeld &) = delete;
    PermissionBitsHeld &operator=(const PermissionBitsHeld &) = delete;

private:
    bool dropped_ = false;
};

} // namespace testsupport
