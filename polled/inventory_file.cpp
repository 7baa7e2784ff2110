/*
 * Appends polls to a file of 60-byte records whose last record, the closing one, holds the number
 * of the last header. AppendInvtPoll reads that record, writes the new header over it, adds the
 * items behind it and ends with a new closing record. The record builders lay down the fixed bytes
 * of a layout table first and then put the poll's values over them. TFile reads and writes by
 * record number and throws EInvtFileError with a step code; AppendInvtPoll catches it, puts the
 * former state back and rethrows.
 */
#include "polled/inventory_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/paths.h"

namespace {

// The kind byte (offset 9): 1 for a header or the closing record, 0 for an item.
constexpr int kKind = 9;

// A local static, so it exists whenever it is first asked for; it stays empty until
// SetInvtWriteHook assigns through the reference.
std::function<bool(std::uint32_t)> &writeHook()
{
    static std::function<bool(std::uint32_t)> hook;
    return hook;
}

// Little-endian; the bytes of a field wider than the value's eight are zero.
void put(TInvtRecord &Record, int Offset, int Size, std::int64_t Value)
{
    constexpr int kValueBytes = int(sizeof Value);
    // Shifting a 64-bit value by 64 or more is undefined, so bytes past the eighth are set to 0;
    // the 14-byte field at offset 46 needs this. 300 in two bytes gives 2C 01.
    for (int i = 0; i < Size; ++i)
        Record[std::size_t(Offset + i)] = i < kValueBytes ? std::uint8_t(std::uint64_t(Value) >> (8 * i)) : 0;
}

std::uint32_t get32(const TInvtRecord &Record, int Offset)
{
    std::uint32_t v = 0;
    // From the highest byte down: 2C 01 00 00 gives 300.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | Record[std::size_t(Offset + i)];
    return v;
}

TInvtRecord fromLayout(const std::vector<TInvtField> &Layout)
{
    TInvtRecord r{};
    for (const TInvtField &f : Layout)
        put(r, f.Offset, f.Size, f.Value);
    return r;
}

// A short text: its length byte, then up to Max characters, the rest zero.
void putText(TInvtRecord &Record, int Offset, std::size_t Max, const std::string &Text)
{
    // Cut so the text cannot run into the next field: an item number ends at byte 25 at the
    // latest, and the line number starts at 26.
    const std::string t = Text.substr(0, Max);
    Record[std::size_t(Offset)] = std::uint8_t(t.size());
    for (std::size_t i = 0; i < t.size(); ++i)
        Record[std::size_t(Offset) + 1 + i] = std::uint8_t(t[i]);
}

void putDate(TInvtRecord &Record, int Offset, plat::TDateTime Value)
{
    // Takes four bytes: 31 March 2001 becomes 1F 03 D1 07.
    const plat::DateParts d = plat::DecodeDate(Value);
    put(Record, Offset, 1, d.day);
    put(Record, Offset + 1, 1, d.month);
    put(Record, Offset + 2, 2, d.year);
}

// Owns the descriptor and closes it when destroyed; a copy would close it twice, so copying is
// deleted.
class TFile {
public:
    TFile(int Fd) : FFd(Fd) {}
    ~TFile()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFile(const TFile &) = delete;
    TFile &operator=(const TFile &) = delete;

    std::uint32_t Records() const
    {
        struct stat st {};
        if (::fstat(FFd, &st) != 0)
            throw EInvtFileError(2001, false);
        // Rounds down: 150 bytes count as two records, so a broken length has to be checked apart
        // from this.
        return std::uint32_t(st.st_size / kInvtRecordSize);
    }
    off_t Length() const
    {
        struct stat st {};
        return ::fstat(FFd, &st) == 0 ? st.st_size : 0;
    }
    TInvtRecord Read(std::uint32_t Number, int Step) const
    {
        TInvtRecord r{};
        // A short read, or a record not starting with 1, counts as a read error.
        if (::pread(FFd, r.data(), r.size(), off_t(Number) * kInvtRecordSize) != kInvtRecordSize || r[0] != 1)
            throw EInvtFileError(Step, false);
        return r;
    }
    void Write(std::uint32_t Number, const TInvtRecord &Record, int Step)
    {
        // A false answer from the hook takes the same path as a failed or short pwrite, so a test
        // can reach the rollback at a chosen record.
        if ((writeHook() && !writeHook()(Number)) ||
            ::pwrite(FFd, Record.data(), Record.size(), off_t(Number) * kInvtRecordSize) != kInvtRecordSize)
            throw EInvtFileError(Step, true);
    }
    void Restore(off_t Length, const std::vector<std::pair<std::uint32_t, TInvtRecord>> &Saved)
    {
        // Cutting to the former length drops the appended records; the saved ones lie inside that
        // length and are rewritten afterwards. These writes bypass the hook, so a hook that
        // refuses writes does not stop the restoring.
        if (::ftruncate(FFd, Length) != 0)
            return;
        for (const auto &[number, record] : Saved)
            (void)::pwrite(FFd, record.data(), record.size(), off_t(number) * kInvtRecordSize);
        ::fsync(FFd);
    }
    void Flush()
    {
        if (::fsync(FFd) != 0)
            throw EInvtFileError(2007, true);
    }

private:
    int FFd;
};

} // namespace

const std::vector<TInvtField> kInvtHeaderLayout = {
    {0, 1, 1}, {5, 4, 0}, {kKind, 1, 1}, {33, 1, 1}, {36, 2, 1}, {46, 14, 0},
};
const std::vector<TInvtField> kInvtItemLayout = {
    {0, 1, 1}, {5, 4, 0}, {kKind, 1, 0}, {44, 8, 1000}, {52, 8, 1000},
};
// Shares kind 1 with the header; the closing record is found by its place as the last record, not
// by its kind.
const std::vector<TInvtField> kInvtClosingLayout = {
    {0, 1, 1}, {kKind, 1, 1},
};

EInvtFileError::EInvtFileError(int Step, bool Write)
    : plat::Exception("Inventory file " + std::string(Write ? "write" : "read") + " error at step " +
                      std::to_string(Step)),
      FStep(Step), FWrite(Write)
{
}

TInvtRecord InvtHeaderRecord(const TInvtHeader &Header, std::uint32_t Number, std::uint32_t Previous)
{
    TInvtRecord r = fromLayout(kInvtHeaderLayout);
    put(r, 1, 4, Number);
    put(r, 10, 2, Header.StoreNumber);
    put(r, 12, 2, Header.MachineNumber);
    putText(r, 14, 8, Header.MachineId);
    putDate(r, 23, Header.EcrDate);
    putDate(r, 27, Header.PollDate);
    const plat::TimeParts t = plat::DecodeTime(Header.PollDate);
    put(r, 31, 1, t.hour);
    put(r, 32, 1, t.minute);
    put(r, 34, 2, Header.ZCounter);
    put(r, 38, 4, Previous);
    return r;
}

TInvtRecord InvtItemRecord(const TInvtItem &Item, std::uint32_t Number, std::uint16_t Line)
{
    TInvtRecord r = fromLayout(kInvtItemLayout);
    put(r, 1, 4, Number);
    putText(r, 10, 15, Item.ItemNumber);
    put(r, 26, 2, Line);
    // Value x scale / 1000 with the scale 1000: written unchanged.
    put(r, 28, 8, Item.Quantity);
    put(r, 36, 8, Item.Amount);
    return r;
}

TInvtRecord InvtClosingRecord(std::uint32_t LastHeader)
{
    TInvtRecord r = fromLayout(kInvtClosingLayout);
    put(r, 38, 4, LastHeader);
    return r;
}

bool AppendInvtPoll(const std::string &FileName, const TInvtHeader &Header, const std::vector<TInvtItem> &Items)
{
    if (FileName.empty())
        throw EInvtFileNotOpened("File Was Not Opened Correctly");
    const std::string path = plat::hostPath(FileName);
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        // With O_EXCL, created is true only if this call made the file, so the rollback unlinks
        // nothing that was there before.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        created = fd >= 0;
    }
    if (fd < 0)
        throw EInvtFileNotOpened("File Was Not Opened Correctly");
    TFile file(fd);
    const off_t formerLength = created ? 0 : file.Length();
    std::vector<std::pair<std::uint32_t, TInvtRecord>> saved;
    try {
        std::uint32_t n = file.Records();
        // Checked before the first write, so a file that is not made of whole records is left as
        // it was.
        if (!created && formerLength % kInvtRecordSize != 0)
            throw EInvtFileError(2001, false);
        std::uint32_t lastHeader = 0;
        std::uint32_t next = 0;
        if (n == 0) {
            file.Write(0, InvtClosingRecord(0), created ? 2001 : 2002);
            n = 1;
        } else {
            const TInvtRecord closing = file.Read(n - 1, 2001);
            saved.emplace_back(n - 1, closing);
            lastHeader = get32(closing, 38);
            next = n - 1;
            if (lastHeader < n - 1) {
                // A poll written before whose posting was not recorded is not written twice.
                const TInvtRecord last = file.Read(lastHeader, 20001);
                const TInvtRecord mine = InvtHeaderRecord(Header, lastHeader, 0);
                // Compares bytes 9 to 37, from the kind to the fixed field after the Z counter.
                // The record number and the chain links lie outside, so the Previous of 0 given
                // above does not matter.
                if (std::equal(last.begin() + kKind, last.begin() + 38, mine.begin() + kKind))
                    return false;
            }
        }
        // The header takes the closing record's place.
        const std::uint32_t p = next;
        TInvtRecord previous = file.Read(lastHeader, 20001);
        // When both numbers are equal, the record is the closing one, which is already saved or
        // was just written to an empty file.
        if (lastHeader != p)
            saved.emplace_back(lastHeader, previous);
        put(previous, 42, 4, p);
        file.Write(lastHeader, previous, 20002);
        const std::uint32_t headerPrevious = lastHeader;
        lastHeader = p;
        // Example: a first poll with two items gives header 0, items 1 and 2 and closing record 3.
        // The next poll's header goes to 3 with 0 as its previous header.
        file.Write(p, InvtHeaderRecord(Header, p, headerPrevious), 20003);
        ++next;
        std::uint16_t line = 0;
        for (const TInvtItem &item : Items) {
            file.Write(next, InvtItemRecord(item, next, ++line), 2005);
            ++next;
        }
        // The header was written with 0 at offset 42; the number after the last item is filled in
        // now that next has reached it.
        TInvtRecord header = file.Read(lastHeader, 2003);
        put(header, 42, 4, next);
        file.Write(lastHeader, header, 2006);
        file.Write(next, InvtClosingRecord(lastHeader), 2007);
        file.Flush();
    } catch (const EInvtFileError &) {
        file.Restore(formerLength, saved);
        if (created)
            ::unlink(path.c_str());
        throw;
    }
    return true;
}

void SetInvtWriteHook(std::function<bool(std::uint32_t Record)> Hook)
{
    writeHook() = std::move(Hook);
}
