#pragma once

#include <string_view>

namespace plat {

// Writes a file that only its owner may read or write (mode 0600), replacing
// it by a rename so that no other mode is ever seen. For files that hold
// register secrets such as clerk codes. Raises plat::Exception on failure.
void WriteOwnerOnlyFile(std::string_view path, std::string_view bytes);

// Restricts an existing host file or folder to its owner (0600 / 0700).
void RestrictToOwner(const char *hostPath);

} // namespace plat
