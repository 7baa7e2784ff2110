/*
 * Declares the exception types of the install and the message texts that go with them. The
 * compression exceptions descend from EDarozuroAbnormal through EVaraCompress, so a handler can
 * catch a full disk or an abort by its own type, or take them together by a base. Fixed texts are
 * constants; those that carry a file name, a disk number or a reason are put together by inline
 * functions.
 */
#pragma once

#include <string>

#include "platform/core/cp1252.h"
#include "platform/core/exception.h"

// The install platform's exceptions: every failure of the install and of its
// archive component is one of these.
class EDarozuroAbnormal : public plat::Exception {
public:
    using Exception::Exception;
    // Lets a handler that holds only a base reference still name the type.
    const char *ClassName() const override { return "EDarozuroAbnormal"; }
};
PLAT_DECLARE_EXCEPTION(EVaraCompress, EDarozuroAbnormal);
PLAT_DECLARE_EXCEPTION(EycDiskFull, EVaraCompress);
PLAT_DECLARE_EXCEPTION(EycAborted, EVaraCompress);

namespace installer::msg {
inline constexpr const char *kCorrupt =
    "Could not read the file headers for the compressed file. The Archive file could possible be corrupt";
inline constexpr const char *kWriteHeaders = "Could not write the file headers for the compressed file";
inline constexpr const char *kAborted = "Operation aborted by user";
inline constexpr const char *kDiskFull = "The disk is full";
inline constexpr const char *kCompareVersions = "Error comparing file versions in TVaraCompress";
inline std::string CannotOpenCompressed(const std::string &file) { return "Cannot open the compressed file " + file; }
inline std::string CannotOpenFile(const std::string &file) { return "Cannot open the file " + file; }
inline std::string CannotCreateFile(const std::string &file) { return "Cannot create the file " + file; }
// A message with the place and the system's reason after it.
inline std::string Because(const std::string &text, const std::string &place, const std::string &reason)
{
    // An empty place takes its separator with it, which leaves the text, one colon and the reason.
    return text + (place.empty() ? "" : ": " + place) + ": " + reason;
}
inline std::string NotWindows1252(const std::string &hostPath)
{
    return plat::NotWindows1252(hostPath, "the install archive keeps names as 8-bit Windows-1252 text");
}
inline std::string NoDiskFile(int volume) { return "Could not open the correct disk file " + std::to_string(volume); }
inline std::string TooLarge(const std::string &file)
{
    // The limit is the greatest signed 32-bit number.
    return "The file " + file + " is too large for the archive: it holds at most 2147483647 bytes";
}
} // namespace installer::msg
