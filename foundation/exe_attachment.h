#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/exception.h"

class TMemoryStream;

// Named data items appended to the end of the program's own file, in sessions
// of items each closed by a trailer, read back by session name. The file is
// untrusted input: every offset and size is checked before use, and a damaged
// file ends in one of the errors below.
class EAttachError : public plat::Exception {
public:
    using Exception::Exception;
    const char *ClassName() const override { return "EAttachError"; }
};
PLAT_DECLARE_EXCEPTION(EAttachSessionNotFound, EAttachError);
PLAT_DECLARE_EXCEPTION(EAttachItemPrefixFormat, EAttachError);
PLAT_DECLARE_EXCEPTION(EAttachUnsupportedCompression, EAttachError);
PLAT_DECLARE_EXCEPTION(EAttachExtractError, EAttachError);
PLAT_DECLARE_EXCEPTION(EAttachSessionNameTooLong, EAttachError);
PLAT_DECLARE_EXCEPTION(EAttachCreatorNameTooLong, EAttachError);
PLAT_DECLARE_EXCEPTION(EAttachKeyTooLong, EAttachError);
PLAT_DECLARE_EXCEPTION(EAttachUserNameTooLong, EAttachError);

enum TAttachCompressionLevel : uint8_t { clNone = 0, clFastest = 1, clDefault = 2, clMax = 3 };

struct TAttachItemInfo {
    int32_t Size = 0;         // unpacked
    int32_t StoredSize = 0;   // packed
    int64_t FileTime = 0;     // 100-nanosecond units since 1 January 1601
    uint8_t CompressionLevel = 0;
};

class TExeAttachment;
using TBeforeExtractItemEvent = std::function<void(TExeAttachment *sender, std::string &itemName,
                                                   TAttachItemInfo &itemInfo, std::string &directory, bool &ignore)>;
using TAfterExtractItemEvent = std::function<void(TExeAttachment *sender, const std::string &itemName,
                                                  TAttachItemInfo &itemInfo, const std::string &directory)>;
using TAttachProgressEvent =
    std::function<void(TExeAttachment *sender, const std::string &itemName, int percentage, bool &abort)>;

class TExeAttachment {
public:
    // Layout of the format.
    static constexpr uint32_t kMagicStart = 0x6A4A61A3;
    static constexpr uint32_t kMagicEnd = 0x8CF9BF0D;
    static constexpr size_t kTrailerSize = 278;
    static constexpr size_t kHeaderSize = 544;
    static constexpr size_t kPieceSize = 65536;
    // h := h * 3 + byte over the bytes, in 32-bit arithmetic.
    static uint32_t AttachChecksum(const unsigned char *bytes, size_t count);

    // Extracts every item of the named session (the name compared without
    // regard to case) into OutStream when set, else into files.
    void Extract(const std::string &sessionName);

    std::string ExeFile() const { return exeFile_; }
    void setExeFile(const std::string &file);
    bool UseCurrentExeOnExtract() const { return useCurrentExe_; }
    void setUseCurrentExeOnExtract(bool value);
    std::string ExtractPath;
    std::string OutFile;
    std::vector<std::string> Items;
    std::string Creator() const { return creator_; }
    void setCreator(const std::string &value);
    std::string Key() const { return key_; }
    void setKey(const std::string &value);
    std::string User() const { return user_; }
    void setUser(const std::string &value);
    TAttachCompressionLevel CompressionLevel = clDefault;
    // When set, receives the extracted items instead of files; rewound to 0 after each item.
    TMemoryStream *OutStream = nullptr;

    TBeforeExtractItemEvent BeforeExtractItem;
    TAfterExtractItemEvent AfterExtractItem;
    TAttachProgressEvent OnProgress;
    TAttachProgressEvent OnProgressItem;

private:
    std::string exeFile_;
    bool useCurrentExe_ = true;
    std::string creator_, key_, user_;
};
