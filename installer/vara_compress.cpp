/*
 * Packs files into an archive, unpacks them, splits an archive over numbered volumes and copies
 * single files, reporting progress through callbacks. Compress, Extract, Span and CopyFile each
 * clear Abort and do their work inside runQuietly, which turns an abort into a normal return.
 * headers_ describes the entries and is loaded on first need; loaded_ says whether it matches the
 * archive on disk, and stats_ holds the progress handed to the callbacks. Archives, extracted
 * files and copies go through PendingFile, so a failed run leaves an existing target as it was,
 * while volumes are written in place.
 */
#include "installer/vara_compress.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <tuple>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "foundation/checked_inflate.h"
#include "installer/archive_errors.h"
#include "installer/binary_file.h"
#include "installer/target_folder.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"

namespace {

constexpr size_t kDeflateBuffer = 65536;
constexpr size_t kInflateInput = 65536;
constexpr size_t kInflateOutput = 4096;
// Room for 64 inflate steps of kInflateOutput bytes.
constexpr size_t kWriteBuffer = 256 * 1024;
// Also the smallest volume size Span accepts, so the rest of a split chunk fits into the next
// volume.
constexpr size_t kCopyChunk = 8192;
// The headers keep volume numbers as uint8_t, which ends at 255.
constexpr int kMaxVolume = 255;

using installer::msg::CannotCreateFile;
using installer::msg::CannotOpenCompressed;
using installer::msg::CannotOpenFile;

std::string sizeMismatch(const std::string &name)
{
    return "The decompressed file's size does not match with the actual size of the file.  The file is " + name;
}

std::string damagedData(const std::string &name, const std::string &archive)
{
    return "The compressed data of " + name + " in the archive " + archive + " is damaged";
}

// A target as messages show it: the host's separator.
std::string shown(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Whether a name exists in a folder, a symbolic link not followed; its
// modification time when it does.
bool existsIn(const TargetFolder &folder, const std::string &name, plat::TDateTime *modified = nullptr)
{
    struct stat st{};
    if (::fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (modified) *modified = UnixToLocalDateTime(int64_t(st.st_mtim.tv_sec));
    return true;
}

// The folder and the name of a host path.
std::pair<std::string, std::string> splitHost(const std::string &hostPath)
{
    const size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return {".", hostPath};
    // A slash at position 0 is the root folder itself: "/a" gives "/" and "a", where the plain
    // substr would give an empty folder.
    return {slash == 0 ? "/" : hostPath.substr(0, slash), hostPath.substr(slash + 1)};
}

// A file written beside its target, in the target's open folder, and renamed
// over it there only when complete; removed when it never got there. The
// folder outlives it.
class PendingFile {
public:
    PendingFile(const TargetFolder &folder, const std::string &name, const std::string &shownTarget)
        : folderFd_(folder.Fd()), name_(name)
    {
        if (!file.CreateBesideIn(folderFd_, name))
            throw EVaraCompress(installer::msg::Because(CannotCreateFile(shownTarget), "", file.Reason()));
        file.ShowAs(shownTarget);
    }
    ~PendingFile()
    {
        if (!committed_) discard();
    }
    // Mode and date are set before the rename, so the file never stands under its final name
    // without them. The rename works inside the open folder and replaces an existing target in one
    // step. On failure the temporary file is removed before the throw.
    void commit(plat::TDateTime modifiedAt, bool setTime)
    {
        file.SetMode(CallersFileMode());
        if (setTime && !file.SetModified(modifiedAt)) {
            discard();
            throw EVaraCompress("Cannot set the date of the file just extracted.");
        }
        const std::string temp = file.HostPath(), shown = file.Shown();
        file.Close();
        if (::renameat(folderFd_, temp.c_str(), folderFd_, name_.c_str()) != 0) {
            // Saved first, because unlinkat may change errno.
            const int error = errno;
            ::unlinkat(folderFd_, temp.c_str(), 0);
            committed_ = true;
            throw EVaraCompress(installer::msg::Because(CannotCreateFile(shown), "", std::strerror(error)));
        }
        committed_ = true;
    }
    BinaryFile file;

private:
    void discard()
    {
        const std::string temp = file.HostPath();
        file.Close();
        ::unlinkat(folderFd_, temp.c_str(), 0);
        committed_ = true;
    }

    int folderFd_;
    std::string name_;
    // True once the temporary file is dealt with, renamed or removed, so the destructor has
    // nothing left to discard.
    bool committed_ = false;
};

// Runs an action when the scope ends, however it ends.
class AtExit {
public:
    // The action runs in a destructor, so an exception leaving it would end the program.
    explicit AtExit(std::function<void()> action) : action_(std::move(action)) {}
    ~AtExit() { action_(); }
    AtExit(const AtExit &) = delete;
    AtExit &operator=(const AtExit &) = delete;

private:
    std::function<void()> action_;
};

// An unnamed scratch file in the temporary folder, gone when closed.
void openScratch(BinaryFile &file)
{
    // The name is unlinked right after creation and the data live on through the open descriptor.
    // ShowAs keeps the name for messages.
    const std::string base = QDir::tempPath().toStdString() + "/bat";
    if (!file.CreateBeside(base)) throw EVaraCompress(installer::msg::Because(CannotCreateFile(base), "", file.Reason()));
    ::unlink(file.HostPath().c_str());
    file.ShowAs("the temporary file " + file.HostPath());
}

int zlibLevel(TCompressionLevel level)
{
    switch (level) {
    case colNone: return 0;
    case colFastest: return 1;
    case colDefault: return Z_DEFAULT_COMPRESSION;
    case colMax: return 9;
    }
    return 9;
}

} // namespace

bool IsPlainFileName(const std::string &name)
{
    // The loop below takes unsigned char so that bytes from 0x80 up pass: 0xE9 as a signed char
    // would be -23 and count as a control character.
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

TVaraCompress::TVaraCompress() = default;
TVaraCompress::~TVaraCompress() = default;

void TVaraCompress::setCompressedFile(const std::string &name)
{
    if (plat::sameTextNoCase(name, compressedFile_)) return;
    // Names that differ only in their extension count as one volume set, since both are compared
    // with ".1" in its place. Going from files.1 to files.2 keeps the loaded headers, while
    // another base name drops them.
    if (loaded_ && !plat::sameTextNoCase(plat::ChangeFileExt(name, ".1"), plat::ChangeFileExt(compressedFile_, ".1")))
        loaded_ = false;
    compressedFile_ = name;
}

void TVaraCompress::setFilesToProcess(std::vector<std::string> entries)
{
    // Blank entries are dropped here, because extractOne throws for a name the archive does not
    // have.
    std::erase_if(entries, [](const std::string &e) { return e.find_first_not_of(" \t\r\n") == std::string::npos; });
    filesToProcess_ = std::move(entries);
}

int TVaraCompress::FileCount()
{
    // While Compress runs, headers_ is being built in memory, and loading would replace it with
    // what is on disk.
    if (!loaded_ && !adding_) loadHeaders();
    return headers_.Count();
}

const TFileHeaders &TVaraCompress::Headers()
{
    if (!loaded_ && !adding_) loadHeaders();
    return headers_;
}

void TVaraCompress::GetFileStats(int index, TlzhFileStats &stats)
{
    // FileCount loads the headers if needed, so it has to come before headers_ is read. The result
    // is built in the shared stats_ and then copied out.
    if (index < 0 || index >= FileCount())
        throw EVaraCompress("Tried to access the " + std::to_string(index) + "th file. This file is not defined");
    headers_.ResetStats(stats_);
    fillStats(headers_.GetFileHeaders(index));
    stats = stats_;
}

int TVaraCompress::FileIndexOfGroup(int group)
{
    if (!loaded_) loadHeaders();
    // A group out of range gives 0, and so does a group no entry belongs to, as loadHeaders fills
    // the table with 0.
    return group < 0 || group >= kGroups ? 0 : groupTable_[size_t(group)];
}

void TVaraCompress::DiskFull()
{
    // Taking the text out leaves fullDiskAt_ empty, so a later call does not name an old place.
    // With a handler set nothing is thrown here, and the caller goes on unless the handler throws.
    const std::string at = std::exchange(fullDiskAt_, {});
    if (OnFullDisk) OnFullDisk(this);
    else throw EycDiskFull(at.empty() ? std::string(installer::msg::kDiskFull) : installer::msg::kDiskFull + (": " + at));
}

void TVaraCompress::diskFullWriting(const BinaryFile &file)
{
    fullDiskAt_ = file.Shown() + ": " + file.Reason();
    DiskFull();
}

void TVaraCompress::loadHeaders()
{
    BinaryFile file;
    if (!file.Open(HostPathOf(compressedFile_), BinaryFile::Mode::Read))
        throw EVaraCompress(installer::msg::Because(CannotOpenCompressed(compressedFile_), "", file.Reason()));
    groupTable_.fill(0);
    const int64_t size = file.Size();
    // The archive may begin Offset bytes into the file. An offset past the end would make the
    // length passed below negative.
    if (Offset < 0 || Offset > size) throw EVaraCompress(installer::msg::kCorrupt);
    headers_.ReadFromStream(file, Offset, size - Offset);
    for (int i = 0; i < headers_.Count(); ++i) {
        const int32_t group = headers_.GetFileHeaders(i).GroupNumber;
        // When several entries share a group, the last one wins.
        if (group >= 0 && group < kGroups) groupTable_[size_t(group)] = i;
    }
    // Set last, so that after a throw the next request reads the headers again.
    loaded_ = true;
}

// Resets the fields of one file and leaves the running totals alone, so they add up over all
// entries of a run.
void TVaraCompress::fillStats(const TFileHeader &header)
{
    stats_.FilePercent = 0;
    stats_.FileDone = 0;
    stats_.FileName = header.FileName;
    stats_.FileCompressed = header.CompressedSize;
    stats_.FileRatio = PercentOf(header.CompressedSize, header.UncompressedSize);
    stats_.FileSize = header.UncompressedSize;
    stats_.Header = header;
    stats_.Done = false;
}

void TVaraCompress::status()
{
    if (OnStatus) OnStatus(this, stats_);
}

void TVaraCompress::checkAbort()
{
    // Tested before the messages are processed, so an Abort set by one of them takes effect at the
    // next call.
    if (Abort) throw EycAborted(installer::msg::kAborted);
    plat::Application::ProcessMessages();
}

// An abort ends here: OnAborted is told and the caller sees a normal return, with Abort left true.
// Other errors set Abort too but go on to the caller.
void TVaraCompress::runQuietly(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const EycAborted &) {
        Abort = true;
        if (OnAborted) OnAborted(this);
    } catch (...) {
        Abort = true;
        throw;
    }
}

// ---- Compress ----

void TVaraCompress::Compress(bool update, int32_t groupNumber)
{
    Abort = false;
    adding_ = true;
    headers_.Spanned = false;
    Offset = 0;
    // Runs after a throw as well. Clearing loaded_ makes the next query read the archive as it now
    // stands on disk, whether or not this run replaced it.
    const AtExit finish([this] {
        adding_ = false;
        loaded_ = false;
        filesToProcess_.clear();
    });
    runQuietly([&] { compressEntries(update, groupNumber); });
}

void TVaraCompress::AddStatus(int64_t sourceDone, int64_t compressed)
{
    checkAbort();
    // sourceDone counts from the start of the file, so only the increase goes into the total: from
    // 65536 to 131072 adds 65536. FileDone must therefore be updated after this line.
    stats_.TotalDone += sourceDone - stats_.FileDone;
    stats_.FileDone = int32_t(sourceDone);
    stats_.FileCompressed = int32_t(std::min<int64_t>(compressed, INT32_MAX));
    stats_.FilePercent = PercentOf(stats_.FileDone, stats_.FileSize);
    stats_.TotalPercent = PercentOf(stats_.TotalDone, stats_.TotalSize);
    status();
}

// Builds the whole archive in a pending file and renames it at the end. With update and an
// existing archive, the old bytes are copied over first and the new entries follow them; otherwise
// the entries start after the 5 leading bytes. Each new entry is deflated into a scratch file, so
// its compressed size is known before it is put in.
void TVaraCompress::compressEntries(bool update, int32_t groupNumber)
{
    const std::string hostArchive = HostPathOf(compressedFile_);
    const auto [folderPath, name] = splitHost(hostArchive);
    const TargetFolder folder(folderPath, CallersFolderMode());
    PendingFile out(folder, name, hostArchive);
    int64_t position = 5;
    if (update && existsIn(folder, name)) {
        BinaryFile old;
        if (!old.Open(hostArchive, BinaryFile::Mode::Read))
            throw EVaraCompress(installer::msg::Because(CannotCreateFile(hostArchive), "", old.Reason()));
        const int64_t size = old.Size();
        headers_.ReadFromStream(old, 0, size);
        // An archive spread over volumes cannot be extended.
        if (headers_.Spanned) throw EVaraCompress(CannotCreateFile(compressedFile_));
        std::vector<unsigned char> buffer(kDeflateBuffer);
        // Leaves position at the old size, which is where the first new entry goes.
        for (position = 0; position < size;) {
            const size_t n = old.ReadAt(position, buffer.data(), buffer.size());
            if (n == 0) throw EVaraCompress(installer::msg::kCorrupt);
            if (out.file.WriteAt(position, buffer.data(), n) != n) diskFullWriting(out.file);
            position += int64_t(n);
        }
        headers_.AddFiles(filesToProcess_, true, SourceDirectory, FileVersion);
    } else {
        headers_.AddFiles(filesToProcess_, false, SourceDirectory, FileVersion);
    }
    // Comes after the copy, which would otherwise put the old bytes back over it.
    headers_.WriteToStream(out.file);
    headers_.ResetStats(stats_);
    stats_.TotalCompressed = 0;

    for (int i = 0; i < headers_.Count(); ++i) {
        TFileHeader &header = headers_.GetFileHeaders(i);
        // Entries taken from the old archive already have their data in place.
        if (header.Loaded) continue;
        BinaryFile temp, source;
        openScratch(temp);
        if (!source.Open(header.SourceHost, BinaryFile::Mode::Read))
            throw EVaraCompress(installer::msg::Because(CannotOpenFile(header.FileName), "", source.Reason()));
        // Sizes and positions are kept in 32-bit signed fields.
        if (source.Size() > INT32_MAX) throw EVaraCompress(installer::msg::TooLarge(header.FileName));
        header.UncompressedSize = int32_t(source.Size());

        fillStats(header);
        stats_.FileCompressed = 0;
        if (OnBeforeAdding) OnBeforeAdding(this, stats_);
        deflateInto(source, temp);
        stats_.FileRatio = PercentOf(stats_.FileCompressed, stats_.FileSize);
        stats_.Done = true;
        // FileDone is passed unchanged, so this reports the finished file without adding to the
        // totals.
        AddStatus(stats_.FileDone, temp.Size());
        stats_.Done = false;

        const int64_t compressed = temp.Size();
        const int64_t headerAt = position;
        // Capped so the value fits before the test below refuses it: a header at 2147483600 would
        // put its data at 2147483772, past 2147483647.
        header.DataStart = int32_t(std::min<int64_t>(headerAt + int64_t(TFileHeader::kSize), INT32_MAX));
        if (headerAt + int64_t(TFileHeader::kSize) + compressed > INT32_MAX)
            throw EVaraCompress("The archive " + compressedFile_ + " would grow past 2147483647 bytes with " +
                                header.FileName);
        // Holds the place of the header. It is written again below, once the fields that follow
        // from the copied data are set.
        header.WriteTo(out.file, headerAt);
        position = header.DataStart;
        std::vector<unsigned char> buffer(kDeflateBuffer);
        for (int64_t copied = 0; copied < compressed;) {
            const size_t n = temp.ReadAt(copied, buffer.data(), size_t(std::min<int64_t>(int64_t(buffer.size()), compressed - copied)));
            if (n == 0) break;
            const size_t written = out.file.WriteAt(position, buffer.data(), n);
            position += int64_t(written);
            copied += int64_t(n);
            if (written < n) diskFullWriting(out.file);
        }
        if (position - header.DataStart < compressed) diskFullWriting(out.file);

        stats_.TotalCompressed += compressed;
        // DataEnd is the last byte itself. With a header at 5 and 1000 compressed bytes, DataStart
        // is 177, DataEnd 1176 and NextHeader 1177.
        header.DataEnd = int32_t(position - 1);
        header.NextHeader = int32_t(position);
        header.CompressedSize = int32_t(compressed);
        header.GroupNumber = groupNumber;
        if (groupNumber >= 0 && groupNumber < kGroups) groupTable_[size_t(groupNumber)] = i;
        header.WriteTo(out.file, headerAt);
        if (OnAfterAdding) OnAfterAdding(this, stats_);
    }
    // No date is set, so the archive keeps the time it was written.
    out.commit(0, false);
}

void TVaraCompress::deflateInto(BinaryFile &source, BinaryFile &temp)
{
    z_stream z{};
    if (deflateInit(&z, zlibLevel(CompressionLevel)) != Z_OK) throw EVaraCompress("Cannot start the compression");
    // Frees zlib's state on every way out, including the throws from AddStatus and
    // diskFullWriting.
    struct End {
        z_stream &z;
        ~End() { deflateEnd(&z); }
    } end{z};
    std::vector<unsigned char> in(kDeflateBuffer), out(kDeflateBuffer);
    int64_t read = 0, written = 0;
    const int64_t size = source.Size();
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        // Reads no further than the size taken at the start. A read of 0 bytes, at the end or
        // because the file has shrunk, switches to Z_FINISH, so an empty source still gives a
        // complete stream.
        const size_t n = read < size ? source.ReadAt(read, in.data(), in.size()) : 0;
        read += int64_t(n);
        flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = in.data();
        z.avail_in = uInt(n);
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            // Z_BUF_ERROR is no failure: it comes back when the call before filled the buffer
            // exactly and nothing was left to do.
            if (deflate(&z, flush) == Z_STREAM_ERROR) throw EVaraCompress("Cannot compress " + stats_.FileName);
            const size_t produced = out.size() - z.avail_out;
            if (temp.WriteAt(written, out.data(), produced) != produced) diskFullWriting(temp);
            // A full output buffer may mean that more is waiting, so deflate is called again
            // before new input is read.
            written += int64_t(produced);
        } while (z.avail_out == 0);
        AddStatus(read, written);
    }
    // Catches a source that became shorter while it was read.
    if (read != stats_.FileSize) throw EVaraCompress(CannotOpenFile(stats_.FileName));
}

// ---- Extract ----

void TVaraCompress::Extract()
{
    Abort = false;
    adding_ = false;
    // A target name or a list of entries holds for one run only.
    const AtExit finish([this] {
        filesToProcess_.clear();
        DestFileName.clear();
    });
    runQuietly([&] { extractEntries(); });
}

void TVaraCompress::extractEntries()
{
    if (!loaded_) loadHeaders();
    currentVolume_ = 0;
    cleanedFolders_.clear();
    headers_.ResetStats(stats_);
    // Each target folder is listed once in the run, not once per new file.
    plat::FolderNames names;
    // A copy, because a callback may call setFilesToProcess while the loop runs.
    const std::vector<std::string> entries = filesToProcess_;
    for (const std::string &entry : entries) extractOne(entry, names);
}

std::string TVaraCompress::existingVersion(const std::string &hostPath) const
{
    return VersionOf ? VersionOf(hostPath) : std::string();
}

std::string TVaraCompress::checkedTarget()
{
    // The name may come from a header or a callback and may carry a folder. Only its last part is
    // kept, so the target lies directly in ExtractDirectory.
    DestFileName = plat::ExtractFileName(DestFileName);
    const std::string target = plat::IncludeTrailingBackslash(ExtractDirectory) + DestFileName;
    if (!IsPlainFileName(DestFileName)) throw EVaraCompress(CannotCreateFile(shown(target)));
    return target;
}

std::string TVaraCompress::targetHost(plat::FolderNames &names)
{
    const std::string target = checkedTarget();
    return IsHostPath(ExtractDirectory) ? HostPathIn(ExtractDirectory, DestFileName) : names.hostPath(target);
}

// Settles the target name, lets the callbacks change or skip it, decides about an existing file
// and then inflates into a pending file. DestFileName is cleared at the end, so a name set before
// the run applies to the first entry only.
void TVaraCompress::extractOne(const std::string &entry, plat::FolderNames &names)
{
    SkipFile = false;
    const int index = headers_.IndexOf(entry);
    if (index < 0)
        throw EVaraCompress("The file <" + entry + "> was not found in the archive <" + compressedFile_ + ">");
    // A copy, so a callback that makes headers_ load again cannot change the entry being
    // extracted.
    const TFileHeader header = headers_.GetFileHeaders(index);
    fillStats(header);
    if (DestFileName.find_first_not_of(' ') == std::string::npos) DestFileName = plat::ExtractFileName(header.FileName);
    if (OnBeforeExtracting) OnBeforeExtracting(this, stats_);
    std::string host = targetHost(names);
    auto [folderPath, name] = splitHost(host);
    // The target's folder is made and opened once, and everything after
    // happens inside it: no link of another user on the way is followed.
    std::optional<TargetFolder> folder(std::in_place, folderPath, CallersFolderMode());
    // Stays true when there is no file of that name yet.
    bool replacing = true;
    plat::TDateTime existing = 0;
    if (existsIn(*folder, name, &existing)) {
        replacing = ShouldReplace(Overwrite, header.Version, header.FileDate, existingVersion(host), existing);
        if (replacing) {
            if (OnReplace) OnReplace(this, stats_);
            // OnReplace may have changed DestFileName or ExtractDirectory, so the path is worked
            // out again and another folder opened if it differs.
            host = targetHost(names);
            std::tie(folderPath, name) = splitHost(host);
            if (folderPath != folder->HostPath()) folder.emplace(folderPath, CallersFolderMode());
        }
    }
    // A skipped entry is still reported as done, but nothing is written.
    if (!replacing || SkipFile) {
        stats_.Done = true;
        status();
        DestFileName.clear();
        return;
    }
    removeLeftoversOnce(*folder);
    PendingFile out(*folder, name, host);
    inflateInto(header, out.file);
    stats_.Done = true;
    status();
    if (out.file.Size() != header.UncompressedSize) throw EVaraCompress(sizeMismatch(header.FileName));
    out.commit(header.FileDate, true);
    // The folder is not listed again in this run, so the new name has to be added by hand.
    names.Added(host);
    DestFileName.clear();
}

void TVaraCompress::removeLeftoversOnce(const TargetFolder &folder)
{
    // insert reports true only for a folder not seen in this run. The path under /proc/self/fd
    // leads to the folder already open, without walking its name again.
    if (cleanedFolders_.insert(folder.HostPath()).second)
        BinaryFile::RemoveLeftoversIn("/proc/self/fd/" + std::to_string(folder.Fd()));
}

// Opens the archive itself, or for a spanned one the file with the number as its extension,
// files.1 becoming files.2. A missing volume is asked for through OnNewDisk up to four times. The
// name starts from compressedFile_ on each call, so a folder given for one volume is not carried
// over to the next. currentVolume_ changes only after a successful open.
void TVaraCompress::openVolume(BinaryFile &volume, int number)
{
    if (!headers_.Spanned) {
        if (!volume.Open(HostPathOf(compressedFile_), BinaryFile::Mode::Read))
            throw EVaraCompress(CannotOpenCompressed(compressedFile_));
        currentVolume_ = number;
        return;
    }
    std::string name = plat::ChangeFileExt(compressedFile_, "." + std::to_string(number));
    for (int attempt = 0; attempt < 4; ++attempt) {
        struct stat st{};
        if (::stat(HostPathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            if (!volume.Open(HostPathOf(name), BinaryFile::Mode::Read)) throw EVaraCompress(CannotOpenCompressed(name));
            currentVolume_ = number;
            return;
        }
        if (!OnNewDisk) throw EVaraCompress(installer::msg::NoDiskFile(number));
        // The handler receives the folder just searched and may replace it; left alone, the same
        // place is tried again.
        std::string folder = plat::ExcludeTrailingBackslash(plat::ExtractFilePath(name));
        OnNewDisk(this, number, folder);
        name = plat::IncludeTrailingBackslash(folder) + plat::ExtractFileName(name);
    }
    throw EVaraCompress(CannotOpenCompressed(name));
}

// Feeds the entry's bytes to the inflater volume by volume and writes what comes out to target. In
// the test with 8192-byte volumes the first entry runs from 521 to the end of volume 1, then from
// 0 to DataEnd in volume 2.
void TVaraCompress::inflateInto(const TFileHeader &header, BinaryFile &target)
{
    const int first = header.FirstVolume == 0 ? 1 : header.FirstVolume;
    // An archive in one piece ignores LastVolume, so its data must lie in the one file.
    const int last = headers_.Spanned ? header.LastVolume : first;
    BinaryFile volume;
    const auto wrongSize = [&] { return EVaraCompress(sizeMismatch(header.FileName)); };
    const auto damaged = [&] { return EVaraCompress(damagedData(header.FileName, compressedFile_)); };
    // Where the data ends in the current volume (exclusive), checked against the volume's size.
    const auto endInVolume = [&]() -> int64_t {
        const int64_t size = volume.Size();
        // Before the last volume the data run to the end of the file; DataEnd counts in the last
        // volume only.
        if (currentVolume_ < last) return size;
        const int64_t end = int64_t(Offset) + header.DataEnd + 1;
        if (end > size) throw damaged();
        return end;
    };
    openVolume(volume, first);
    int64_t position = int64_t(Offset) + header.DataStart;
    if (position >= volume.Size()) throw damaged();
    int64_t end = endInVolume();

    CheckedInflate inflater(
        [&](unsigned char *buffer, size_t capacity) -> size_t {
            for (;;) {
                if (position < end) {
                    const size_t n = volume.ReadAt(position, buffer, size_t(std::min<int64_t>(int64_t(capacity), end - position)));
                    position += int64_t(n);
                    return n;
                }
                // Returning 0 tells the inflater that there is no more input.
                if (currentVolume_ >= last) return 0;
                volume.Close();
                openVolume(volume, currentVolume_ + 1);
                // Volumes after the first have no headers in front of their data.
                position = 0;
                end = endInVolume();
            }
        },
        kInflateInput);

    // Inflated 4 KiB at a time, written to the target in larger runs.
    std::vector<unsigned char> pending(kWriteBuffer);
    size_t filled = 0;
    int64_t produced = 0, written = 0;
    const auto flush = [&] {
        const size_t n = target.WriteAt(written, pending.data(), filled);
        written += int64_t(n);
        if (n < filled) diskFullWriting(target);
        filled = 0;
    };
    for (;;) {
        const size_t n = inflater.Read(pending.data() + filled, kInflateOutput);
        checkAbort();
        if (n == 0) break;
        produced += int64_t(n);
        // Tested before the bytes count as filled, so no more than the size in the header reaches
        // the disk.
        if (produced > header.UncompressedSize) throw wrongSize();
        filled += n;
        // Read needs 4096 free bytes. At 258048 filled, exactly that much is left of 262144 and
        // the loop goes on; one byte more forces a flush.
        if (filled + kInflateOutput > pending.size()) flush();
        stats_.FileDone += int32_t(n);
        stats_.TotalDone += int64_t(n);
        stats_.FilePercent = PercentOf(stats_.FileDone, stats_.FileSize);
        stats_.TotalPercent = PercentOf(stats_.TotalDone, stats_.TotalSize);
        status();
    }
    flush();
    if (!inflater.Ended()) throw damaged();
    // The stream ends in the volume its header names as the last one.
    if (currentVolume_ < last)
        throw EVaraCompress(installer::msg::NoDiskFile(currentVolume_ + 1));
    // Also catches a short write when the OnFullDisk handler returned instead of throwing.
    if (written != header.UncompressedSize) throw wrongSize();
}

// ---- Span ----

void TVaraCompress::Span(const std::string &destinationFolder, const std::string &firstVolumeName)
{
    Abort = false;
    runQuietly([&] { spanVolumes(destinationFolder, firstVolumeName); });
}

void TVaraCompress::spanVolumes(const std::string &destinationFolder, const std::string &firstVolumeName)
{
    if (!loaded_) loadHeaders();
    // Volume 1 starts with the headers of all entries: for three of them 5 + 3 * 172 = 521 bytes,
    // which it must be able to hold. A VolumeSize of 0 sets no limit.
    const int64_t headerBlock = 5 + int64_t(TFileHeader::kSize) * headers_.Count();
    if (VolumeSize > 0 && (VolumeSize < int64_t(kCopyChunk) || VolumeSize < headerBlock))
        throw EVaraCompress("A volume of " + std::to_string(VolumeSize) +
                            " bytes is too small: it must hold 8192 bytes and the file headers");
    BinaryFile source;
    if (!source.Open(HostPathOf(compressedFile_), BinaryFile::Mode::Read))
        throw EVaraCompress(CannotOpenCompressed(compressedFile_));
    // From here on the headers describe the volumes being written.
    loaded_ = false;
    currentVolume_ = 1;
    headers_.Spanned = true;
    headers_.ResetStats(stats_);

    // OnNewDisk may change this copy, and volumeName uses whatever it holds at that moment.
    std::string folder = destinationFolder;
    const auto volumeName = [&](int number) {
        return plat::IncludeTrailingBackslash(folder) +
               plat::ChangeFileExt(plat::ExtractFileName(firstVolumeName), "." + std::to_string(number));
    };
    BinaryFile volume;
    // Volumes are archives: their mode is the caller's choice too.
    const auto createVolume = [&](int number) {
        const std::string host = HostPathOf(volumeName(number));
        // Opened for its side effect: the folder exists before the volume is created in it.
        const TargetFolder made(splitHost(host).first, CallersFolderMode());
        if (!volume.Open(host, BinaryFile::Mode::Create))
            throw EVaraCompress(installer::msg::Because(CannotCreateFile(volumeName(number)), "", volume.Reason()));
        volume.SetMode(CallersFileMode());
    };
    createVolume(1);
    // Reserves the header block. The positions inside are still those of the source and are
    // replaced at the end.
    headers_.WriteToStream(volume);
    int64_t position = headerBlock;

    const auto nextVolume = [&] {
        // Closed before the handler is called, so that it can change the disk.
        volume.Close();
        if (++currentVolume_ > kMaxVolume) throw EVaraCompress("The archive needs more than 255 disks");
        if (!OnNewDisk)
            throw EVaraCompress(
                "There was no event handler for the OnNewDisk event, therefore no new disk could be inserted");
        OnNewDisk(this, currentVolume_, folder);
        createVolume(currentVolume_);
        position = 0;
    };
    // How many of the wanted bytes the current volume still takes: at position 521 of 8192, 7671
    // of a chunk of 8192.
    const auto room = [&](size_t wanted) {
        return VolumeSize > 0 ? size_t(std::min<int64_t>(int64_t(wanted), std::max<int64_t>(0, VolumeSize - position)))
                              : wanted;
    };

    std::vector<unsigned char> chunk(kCopyChunk);
    for (int i = 0; i < headers_.Count(); ++i) {
        TFileHeader &header = headers_.GetFileHeaders(i);
        fillStats(header);
        // The source positions must be read before the same header fields are overwritten with
        // positions in the volumes.
        int64_t from = int64_t(Offset) + header.DataStart;
        const int64_t last = int64_t(Offset) + header.DataEnd;
        // An entry does not start in a full volume, so FirstVolume names the one that holds its
        // first byte.
        if (room(1) == 0) nextVolume();
        header.DataStart = int32_t(position);
        header.FirstVolume = uint8_t(currentVolume_);
        while (true) {
            if (Abort) throw EycAborted(installer::msg::kAborted);
            if (from > last) break;
            const size_t n = size_t(std::min<int64_t>(int64_t(kCopyChunk), last + 1 - from));
            if (!source.ReadExact(from, chunk.data(), n)) throw EVaraCompress(installer::msg::kCorrupt);
            from += int64_t(n);
            plat::Application::ProcessMessages();
            size_t written = volume.WriteAt(position, chunk.data(), room(n));
            position += int64_t(written);
            // Short because the volume has reached its size or the disk is full. With 7671 bytes
            // written of 8192, the other 521 open the next volume.
            if (written < n) {
                nextVolume();
                const size_t rest = n - written;
                const size_t more = volume.WriteAt(position, chunk.data() + written, room(rest));
                position += int64_t(more);
                // VolumeSize is at least one chunk, so in a new volume the rest can only fail for
                // the disk itself.
                if (more < rest) throw EVaraCompress("There is too little space on this disk to operate");
            }
            stats_.FileDone += int32_t(n);
            stats_.TotalDone += int64_t(n);
            // Compressed bytes are moved here, so progress is measured against the compressed
            // sizes, unlike in extraction.
            stats_.FilePercent = PercentOf(stats_.FileDone, stats_.FileCompressed);
            stats_.TotalPercent = PercentOf(stats_.TotalDone, stats_.TotalCompressed);
            status();
        }
        header.DataEnd = int32_t(position - 1);
        header.LastVolume = uint8_t(currentVolume_);
    }
    volume.Close();
    if (!volume.Open(HostPathOf(volumeName(1)), BinaryFile::Mode::ReadWrite))
        throw EVaraCompress(CannotOpenCompressed(volumeName(1)));
    // Only now are the volumes and positions of all entries known, so the reserved headers are
    // written again with them.
    headers_.WriteToStream(volume);
}

// ---- CopyFile ----

void TVaraCompress::CopyFile(const std::string &source, const std::string &destination)
{
    Abort = false;
    Offset = 0;
    runQuietly([&] { copyPlainFile(source, destination); });
}

// Copies a file unchanged, under the same replace rules and through the same kind of pending file
// as extraction. Setting ExtractDirectory and DestFileName lets it share targetHost.
void TVaraCompress::copyPlainFile(const std::string &source, const std::string &destination)
{
    SkipFile = false;
    ExtractDirectory = plat::ExtractFilePath(destination);
    DestFileName = plat::ExtractFileName(destination);
    const std::string sourceHost = HostPathOf(source);
    BinaryFile in;
    if (!in.Open(sourceHost, BinaryFile::Mode::Read))
        throw EVaraCompress(installer::msg::Because(CannotOpenFile(source), "", in.Reason()));
    plat::TDateTime sourceDate = 0;
    FileModified(sourceHost, sourceDate);
    plat::FolderNames names;
    std::string host = targetHost(names);
    auto [folderPath, name] = splitHost(host);
    std::optional<TargetFolder> folder(std::in_place, folderPath, CallersFolderMode());
    plat::TDateTime existing = 0;
    if (existsIn(*folder, name, &existing)) {
        if (!ShouldReplace(Overwrite, existingVersion(sourceHost), sourceDate, existingVersion(host), existing)) return;
        if (OnReplace) OnReplace(this, stats_);
        // As in extractOne, OnReplace may have chosen another target.
        host = targetHost(names);
        std::tie(folderPath, name) = splitHost(host);
        if (folderPath != folder->HostPath()) folder.emplace(folderPath, CallersFolderMode());
    }
    if (SkipFile) return;
    const int64_t size = in.Size();
    stats_ = TlzhFileStats{};
    stats_.FileName = source;
    stats_.FileSize = int32_t(std::min<int64_t>(size, INT32_MAX));
    stats_.TotalSize = size;
    PendingFile out(*folder, name, host);
    std::vector<unsigned char> chunk(kCopyChunk);
    for (int64_t position = 0;;) {
        if (Abort) throw EycAborted(installer::msg::kAborted);
        const size_t n = in.ReadAt(position, chunk.data(), chunk.size());
        const size_t written = out.file.WriteAt(position, chunk.data(), n);
        if (written < n) diskFullWriting(out.file);
        position += int64_t(n);
        stats_.FileDone = int32_t(std::min<int64_t>(position, INT32_MAX));
        stats_.TotalDone = position;
        stats_.FilePercent = stats_.TotalPercent = PercentOf(position, size);
        status();
        plat::Application::ProcessMessages();
        // A short read ends the loop. A source of exactly 8192 bytes takes a second pass that
        // reads nothing, and an empty one makes a single pass.
        if (n < chunk.size()) break;
    }
    // Differs when the source grew or shrank during the copy.
    if (out.file.Size() != size) throw EVaraCompress(CannotCreateFile(host));
    out.commit(sourceDate, true);
    // Reported after the rename, so here Done means the copy stands under its final name.
    stats_.Done = true;
    status();
}
