/*
 * Finds a session by name at the end of an executable and unpacks its items into files or a memory
 * stream. Extract walks the framed trailers from the last one back, then reads the matching
 * session's items forward, each a fixed-size header followed by its packed data. Reader supplies
 * the raw bytes, framed() checks a block before its fields are used, and CheckedInflate unpacks
 * the data piece by piece. The setters choose the source file before the call; handlers can
 * rename, redirect, skip or abort while it runs.
 */
#include "foundation/exe_attachment.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "foundation/checked_inflate.h"
#include "foundation/memory_stream.h"
#include "platform/core/cp1252.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"

namespace {

// Built byte by byte, so fields at unaligned offsets such as 62 read the same on any machine.
uint32_t u32(const unsigned char *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

int64_t i64(const unsigned char *p) { return int64_t(uint64_t(u32(p)) | uint64_t(u32(p + 4)) << 32); }

// A length-prefixed string in a field of fieldSize bytes; a length beyond the field is cut to it.
std::string shortString(const unsigned char *p, size_t fieldSize)
{
    // p[0] can claim up to 255 bytes; in a 64-byte field the minimum keeps 63, all that fits after
    // the length byte.
    const size_t length = std::min<size_t>(p[0], fieldSize - 1);
    return std::string(reinterpret_cast<const char *>(p + 1), length);
}

bool framed(const unsigned char *block, size_t size)
{
    // The checksum covers everything before the last eight bytes: in a 278-byte trailer it spans
    // bytes 0 to 269 and is stored at 270, with the end mark at 274. A size below 8 would wrap the
    // subtraction.
    return u32(block) == TExeAttachment::kMagicStart && u32(block + size - 4) == TExeAttachment::kMagicEnd &&
           u32(block + size - 8) == TExeAttachment::AttachChecksum(block, size - 8);
}

// total divides, so it must be above zero: the session report tests it first, and the item loop
// runs only for a positive size. The cap holds when the items add up to more than the trailer's
// total.
int percentOf(int64_t done, int64_t total) { return int(std::min<int64_t>(done * 100 / total, 100)); }

// A name that can only be a file of the folder it is extracted to.
bool plainItemName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

bool hasParentStep(const std::string &directory)
{
    // Whole parts are compared, so "a..b" passes while "a\..\b" and "a/.." are caught.
    size_t start = 0;
    while (start <= directory.size()) {
        const size_t end = directory.find_first_of("\\/", start);
        const std::string part = directory.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// A folder named by the file itself must lie in the system root (drive C:):
// a path on C: or one from the root ("\\Korvel\\"), without parent steps. A
// host path ("/etc/"), a relative one or another drive would reach outside it.
bool insideRoot(const std::string &directory)
{
    const bool driveC = directory.size() >= 2 && (directory[0] == 'C' || directory[0] == 'c') && directory[1] == ':';
    const bool rootRelative = !directory.empty() && directory[0] == '\\';
    // The drive is cut off first because "C:.." would otherwise be a single part that differs from
    // "..".
    return (driveC || rootRelative) && !hasParentStep(directory.substr(driveC ? 2 : 0));
}

void setFileTime(const std::string &hostFile, int64_t fileTime)
{
    constexpr int64_t kUnixEpoch = 116444736000000000LL;   // 1 January 1970 in file time
    // Zero and dates up to 1970 leave the file with the time it already has.
    if (fileTime <= kUnixEpoch) return;
    // 15000000 units past 1970 become 1 second and 500000000 nanoseconds, set as both access and
    // modification time.
    const int64_t since = fileTime - kUnixEpoch;
    const timespec times[2] = {{since / 10000000, long(since % 10000000) * 100},
                               {since / 10000000, long(since % 10000000) * 100}};
    ::utimensat(AT_FDCWD, hostFile.c_str(), times, 0);
}

// Reads the attachment file from the back.
class Reader {
public:
    explicit Reader(const std::string &hostFile) : in_(hostFile, std::ios::binary)
    {
        // A file that can't be opened keeps size 0, which leaves no room for a trailer, so Extract
        // reports the session as not found.
        if (in_) {
            in_.seekg(0, std::ios::end);
            size_ = int64_t(in_.tellg());
        }
    }
    int64_t size() const { return size_; }
    bool read(int64_t position, unsigned char *buffer, size_t count)
    {
        if (position < 0 || position + int64_t(count) > size_) return false;
        // A short read leaves the fail bit set, and seekg would then do nothing; clearing it makes
        // each read independent of the last.
        in_.clear();
        in_.seekg(position);
        in_.read(reinterpret_cast<char *>(buffer), std::streamsize(count));
        return size_t(in_.gcount()) == count;
    }

private:
    std::ifstream in_;
    int64_t size_ = 0;
};

} // namespace

uint32_t TExeAttachment::AttachChecksum(const unsigned char *bytes, size_t count)
{
    // The bytes 1, 2, 3 give 1, then 5, then 18. Overflow wraps modulo 2^32 and is part of the
    // format.
    uint32_t h = 0;
    for (size_t i = 0; i < count; ++i) h = h * 3 + bytes[i];
    return h;
}

void TExeAttachment::setExeFile(const std::string &file)
{
    exeFile_ = file;
    useCurrentExe_ = file.empty();
}

void TExeAttachment::setUseCurrentExeOnExtract(bool value)
{
    useCurrentExe_ = value;
    if (value) exeFile_.clear();
}

void TExeAttachment::setCreator(const std::string &value)
{
    // Throws before assigning, so a name that is too long leaves the old one in place; the key and
    // user setters do the same.
    if (value.size() >= 64) throw EAttachCreatorNameTooLong("Creator name too long");
    creator_ = value;
}

void TExeAttachment::setKey(const std::string &value)
{
    if (value.size() > 23) throw EAttachKeyTooLong("Key too long");
    key_ = value;
}

void TExeAttachment::setUser(const std::string &value)
{
    if (value.size() > 35) throw EAttachUserNameTooLong("User name too long");
    user_ = value;
}

void TExeAttachment::Extract(const std::string &sessionName)
{
    if (sessionName.size() > 63) throw EAttachSessionNameTooLong("Session name too long");
    std::string hostFile;
    // The running program is also used when the flag is off but no file name was set.
    if (useCurrentExe_ || exeFile_.empty()) {
        std::error_code ec;
        // With ec a failed lookup gives an empty path instead of throwing, and the search below
        // then ends in the not-found error.
        hostFile = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    } else {
        hostFile = plat::hostPath(exeFile_);
    }
    // Messages name the file where it is on the host.
    const std::string fileName = plat::eightBitText(hostFile);
    Reader reader(hostFile);
    const auto notFound = [&] { return EAttachSessionNotFound("Session not found on extract from " + fileName); };

    // Walk the trailers back from the end of the file.
    unsigned char trailer[kTrailerSize];
    int64_t end = reader.size(), itemsBegin = 0, trailerStart = 0;
    for (;;) {
        trailerStart = end - int64_t(kTrailerSize);
        if (trailerStart < 0 || !reader.read(trailerStart, trailer, kTrailerSize) || !framed(trailer, kTrailerSize))
            throw notFound();
        itemsBegin = u32(trailer + 62);
        // A session's items begin where the session before it ends, so itemsBegin becomes the next
        // end. As it can't pass trailerStart, end drops by at least 278 bytes a round and the walk
        // must finish.
        if (itemsBegin > trailerStart) throw notFound();
        if (plat::sameTextNoCase(shortString(trailer + 146, 64), sessionName)) break;
        end = itemsBegin;
    }
    const int64_t itemCount = u32(trailer + 70);
    const int64_t total = u32(trailer + 78);

    bool abort = false;
    bool firstReport = true;
    int64_t done = 0;
    const auto reportSession = [&](const std::string &item) {
        if (!OnProgress) return;
        // Without a usable total the first report says 0 and later ones 100.
        const int percentage = total < 1 ? (firstReport ? 0 : 100) : percentOf(done, total);
        firstReport = false;
        OnProgress(this, item, percentage, abort);
    };
    reportSession(sessionName);
    if (abort) return;

    unsigned char header[kHeaderSize];
    int64_t position = itemsBegin;
    for (int64_t n = 0; n < itemCount; ++n) {
        // Every header must end before the trailer, so a huge item count runs into this error
        // instead of looping on.
        if (position + int64_t(kHeaderSize) > trailerStart || !reader.read(position, header, kHeaderSize) ||
            !framed(header, kHeaderSize))
            throw EAttachItemPrefixFormat("File prefix format error on extract from " + fileName);
        const uint32_t level = u32(header + 532);
        if (level > 3) throw EAttachUnsupportedCompression("Unsupported compression error on extract from " + fileName);
        std::string itemName = shortString(header + 4, 256);
        const std::string storedDirectory = shortString(header + 260, 256);
        TAttachItemInfo info{int32_t(u32(header + 516)), int32_t(u32(header + 520)), i64(header + 524),
                             uint8_t(level)};
        const int64_t dataStart = position + int64_t(kHeaderSize);
        // Copied before the handler can alter info, so it can't shift where data is read or how
        // much is unpacked; a changed FileTime does reach the file.
        const int64_t stored = info.StoredSize;
        const int64_t size = info.Size;

        std::string directory = ExtractPath.empty() ? storedDirectory : ExtractPath;
        bool ignore = false;
        if (BeforeExtractItem) BeforeExtractItem(this, itemName, info, directory, ignore);
        // A folder named by the file itself, not chosen by the caller, may not climb out.
        const bool directoryFromFile = ExtractPath.empty() && directory == storedDirectory;
        // Runs after the comparison with storedDirectory, which the added backslash would upset.
        if (!directory.empty() && directory.back() != ':' && directory.back() != '\\') directory += '\\';
        const auto extractError = [&] { return EAttachExtractError("Extract error on " + directory + itemName); };
        if (stored < 0 || size < 0 || dataStart + stored > trailerStart) throw extractError();
        // Moves on before the ignore test, so a skipped item's data is stepped over too.
        position = dataStart + stored;
        if (ignore) continue;

        std::string hostTarget;
        std::ofstream file;
        if (!OutStream) {
            // Checked after the handler, which may have changed the name. With OutStream nothing
            // is placed by name, so no check is needed.
            if (!plainItemName(itemName) || (directoryFromFile && !insideRoot(directory))) throw extractError();
            hostTarget = plat::hostPath(directory + itemName);
            try {
                // Comes before the open because truncating an existing file keeps its permissions,
                // while a file created by ofstream would get default ones.
                plat::CreateOwnerOnlyFile(directory + itemName);
            } catch (const plat::Exception &) {
                throw extractError();
            }
            file.open(hostTarget, std::ios::binary | std::ios::trunc);
            if (!file) throw extractError();
        }
        const auto discard = [&] {
            if (file.is_open()) {
                file.close();
                std::filesystem::remove(hostTarget);
            }
        };
        try {
            int64_t next = dataStart;
            const int64_t dataEnd = dataStart + stored;
            CheckedInflate inflater([&](unsigned char *buffer, size_t capacity) {
                // Stops at the item's own data: 20000 stored bytes arrive as 16384 and 3616, then
                // 0, and the next header is never fed to zlib.
                const size_t take = size_t(std::min<int64_t>(int64_t(capacity), dataEnd - next));
                if (take == 0 || !reader.read(next, buffer, take)) return size_t(0);
                next += int64_t(take);
                return take;
            });
            std::vector<unsigned char> piece(kPieceSize);
            int64_t unpacked = 0;
            // 70000 bytes take two rounds, 65536 and 4464, reported as 93 and 100 percent. An
            // empty item skips the loop and leaves an empty file.
            while (unpacked < size) {
                const size_t want = size_t(std::min<int64_t>(int64_t(kPieceSize), size - unpacked));
                if (inflater.Read(piece.data(), want) != want) throw extractError();
                if (OutStream) OutStream->Write(piece.data(), want);
                else file.write(reinterpret_cast<const char *>(piece.data()), std::streamsize(want));
                unpacked += int64_t(want);
                if (OnProgressItem) {
                    OnProgressItem(this, itemName, percentOf(unpacked, size), abort);
                    if (abort) {
                        discard();
                        return;
                    }
                }
            }
            if (OutStream) {
                // The next item is written from position 0 again, so with several items
                // AfterExtractItem is the place to take the bytes.
                OutStream->Seek(0);
            } else {
                // Closing flushes the buffer, so a failed write may show only now. The time is set
                // afterwards, as a later write would replace it.
                file.close();
                if (!file) throw extractError();
                setFileTime(hostTarget, info.FileTime);
            }
        } catch (...) {
            discard();
            throw;
        }
        if (AfterExtractItem) AfterExtractItem(this, itemName, info, directory);
        done += size;
        reportSession(itemName);
        // Stopping here keeps the items already extracted, unlike an abort inside an item, which
        // drops its unfinished file.
        if (abort) return;
    }
}
