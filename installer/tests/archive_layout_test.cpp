/*
 * Pins the archive's byte layout and the packer's behaviour around it: expected bytes are spelled
 * out or built with zlib, then compared with what the command line or TVaraCompress wrote. A
 * one-file archive is 4 bytes of count, 1 byte of spanned flag, a 172-byte header and the zlib
 * stream, so its data starts at 177, and positions below rest on that sum. Tests that touch files
 * work in a Workspace of their own.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "installer/archive_errors.h"
#include "installer/tests/archive_fixture.h"
#include "installer/vara_compress.h"
#include "platform/core/datetime.h"

using namespace installer::test;

namespace {

// Turns digit pairs into bytes: "bd00" gives 0xbd, 0x00. A last digit without a partner is
// dropped, and a pair that does not start like a number makes stoi throw.
std::string hex(const std::string &hexText)
{
    std::string out;
    for (size_t i = 0; i + 1 < hexText.size(); i += 2) out += char(std::stoi(hexText.substr(i, 2), nullptr, 16));
    return out;
}

std::string zeros(size_t n) { return std::string(n, '\0'); }

constexpr int64_t kJan2Of2024 = 1704164645;   // 2 January 2024 03:04:05 UTC

} // namespace

// The archive of one 5-byte file, not spanned, packed at the highest level.
TEST(ArchiveLayout, OneSmallFileIsWrittenByteForByte)
{
    Workspace ws;
    WriteFile(ws.path("src/a.txt"), "hello", kJan2Of2024);
    ASSERT_EQ(Tillsetup({"pack", ws.path("out.arc"), "--base", ws.path("src"), "--file-version", "6.0", "a.txt"}), 0);

    // The stream is checked against fixed bytes first, so a zlib that compresses differently fails
    // here and not in the long comparison.
    const std::string stream = Compress2("hello", 9);
    ASSERT_EQ(stream, hex("78dacb48cdc9c90700062c0215"));
    // Positions count from 0 over the whole file: the 13 stream bytes fill 177 to 189, so DataEnd
    // is the last data byte and NextHeader, 190, equals the file's size. FileDate counts days from
    // 30 December 1899; its fraction is 11045 seconds of 86400, for 03:04:05.
    const std::string expected = hex("01000000") + hex("00")        // count 1, not spanned
                                 + hex("01000000")                  // Index
                                 + hex("02c93a17a41de640")          // FileDate 45293.127835648...
                                 + hex("00") + zeros(3)             // LastVolume, padding
                                 + hex("bd000000")                  // DataEnd = 176 + 13
                                 + hex("05") + "a.txt" + zeros(95)  // FileName
                                 + zeros(3)                         // padding
                                 + hex("be000000")                  // NextHeader = DataEnd + 1
                                 + hex("05000000")                  // UncompressedSize
                                 + hex("b1000000")                  // DataStart 177
                                 + hex("0d000000")                  // CompressedSize
                                 + hex("00") + zeros(3)             // FirstVolume, padding
                                 + hex("00000000")                  // GroupNumber
                                 + hex("03") + "6.0" + zeros(17)    // Version
                                 + zeros(3)                         // padding
                                 + stream;
    EXPECT_EQ(ReadFile(ws.path("out.arc")), expected);
}

TEST(ArchiveLayout, HeaderFieldsRoundTripAtTheirOffsets)
{
    // The positions and sizes hold four different bytes each, so a swapped byte order or a shifted
    // offset shows. Both strings fill their fields to the last character, 100 and 20, and 12345.5
    // has an exact binary form, so plain equality holds.
    TFileHeader h;
    h.Index = -2;
    h.FileDate = 12345.5;
    h.LastVolume = 7;
    h.DataEnd = 0x01020304;
    h.FileName = std::string(100, 'n');
    h.NextHeader = 0x11121314;
    h.UncompressedSize = 0x21222324;
    h.DataStart = 0x31323334;
    h.CompressedSize = 0x41424344;
    h.FirstVolume = 3;
    h.GroupNumber = 2000;
    h.Version = std::string(20, 'v');
    unsigned char bytes[TFileHeader::kSize];
    h.Encode(bytes);
    // Low byte first: DataEnd 0x01020304 begins with 04 at 16 and ends with 01 at 19. Bytes 20 and
    // 148 are the length bytes ahead of the two strings.
    EXPECT_EQ(bytes[16], 0x04);
    EXPECT_EQ(bytes[19], 0x01);
    EXPECT_EQ(bytes[20], 100);
    EXPECT_EQ(bytes[124], 0x14);
    EXPECT_EQ(bytes[140], 3);
    EXPECT_EQ(bytes[148], 20);
    TFileHeader back;
    ASSERT_TRUE(back.Decode(bytes));
    EXPECT_EQ(back.Index, -2);
    EXPECT_EQ(back.FileDate, 12345.5);
    EXPECT_EQ(back.DataEnd, h.DataEnd);
    EXPECT_EQ(back.FileName, h.FileName);
    EXPECT_EQ(back.NextHeader, h.NextHeader);
    EXPECT_EQ(back.UncompressedSize, h.UncompressedSize);
    EXPECT_EQ(back.DataStart, h.DataStart);
    EXPECT_EQ(back.CompressedSize, h.CompressedSize);
    EXPECT_EQ(back.GroupNumber, 2000);
    EXPECT_EQ(back.Version, h.Version);

    bytes[20] = 101;   // a name longer than its field
    EXPECT_FALSE(back.Decode(bytes));
    // The name's length is made valid again so that only the version's length, 21 in a field of
    // 20, can cause the second refusal.
    bytes[20] = 100;
    bytes[148] = 21;
    EXPECT_FALSE(back.Decode(bytes));
}

TEST(ArchiveLayout, EachLevelWritesTheStreamCompress2Writes)
{
    Workspace ws;
    const std::string text = std::string(3000, 'x') + NoiseBytes(500, 3) + std::string(3000, 'y');
    WriteFile(ws.path("src/t.bin"), text);
    // -1 is zlib's code for its default level. Each run packs without --update, so it replaces the
    // archive of the run before.
    const std::pair<const char *, int> levels[] = {{"none", 0}, {"fastest", 1}, {"default", -1}, {"max", 9}};
    for (const auto &[name, level] : levels) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Tillsetup({"pack", ws.path("l.arc"), "--level", name, "--base", ws.path("src"), "t.bin"}), 0);
        const std::string archive = ReadFile(ws.path("l.arc"));
        EXPECT_EQ(archive.substr(177), Compress2(text, level));
    }
}

TEST(ArchiveLayout, UpdateAppendsAfterTheOldDataAndKeepsOldPositions)
{
    Workspace ws;
    WriteFile(ws.path("src/one.txt"), "first file");
    WriteFile(ws.path("src/two.txt"), "the second file");
    ASSERT_EQ(Tillsetup({"pack", ws.path("u.arc"), "--base", ws.path("src"), "one.txt"}), 0);
    const std::string before = ReadFile(ws.path("u.arc"));
    ASSERT_EQ(Tillsetup({"pack", ws.path("u.arc"), "--update", "--group", "4", "--base", ws.path("src"), "two.txt"}), 0);
    const std::string after = ReadFile(ws.path("u.arc"));

    // Only the count in the first 4 bytes may change: it goes from 1 to 2.
    EXPECT_EQ(after.substr(0, 4), std::string("\x02\0\0\0", 4));
    EXPECT_EQ(after.substr(4, before.size() - 4), before.substr(4));   // old header and data unchanged
    const TFileHeader second = HeaderAt(after, before.size());
    EXPECT_EQ(second.FileName, "two.txt");
    EXPECT_EQ(second.Index, 1);
    EXPECT_EQ(second.GroupNumber, 4);
    // The second header starts where the old archive ended. Only the first one has the 5 bytes of
    // count and flag before it, so here the data begins 172 bytes later.
    EXPECT_EQ(size_t(second.DataStart), before.size() + 172);
    EXPECT_EQ(size_t(second.NextHeader), after.size());

    ASSERT_EQ(Tillsetup({"extract", ws.path("u.arc"), ws.path("out")}), 0);
    EXPECT_EQ(ReadFile(ws.path("out/one.txt")), "first file");
    EXPECT_EQ(ReadFile(ws.path("out/two.txt")), "the second file");
}

TEST(ArchiveLayout, GroupsEmptyFilesNamesAndStats)
{
    Workspace ws;
    const std::string longName = std::string(120, 'L');
    WriteFile(ws.path("src/empty.bin"), "");
    WriteFile(ws.path("src/Mixed.Case.txt"), "case");
    WriteFile(ws.path("src/" + longName), "long");
    TVaraCompress packer;
    packer.setCompressedFile(ws.path("g.arc"));
    packer.SourceDirectory = ws.path("src");
    // A blank entry is skipped, and of an entry with semicolons only the part before the first is
    // the file name.
    packer.setFilesToProcess({"empty.bin", "  ", "Mixed.Case.txt;second field;third"});
    packer.Compress(false, 5);
    packer.setFilesToProcess({longName});
    packer.Compress(true, 2000);

    TVaraCompress reader;
    reader.setCompressedFile(ws.path("g.arc"));
    ASSERT_EQ(reader.FileCount(), 3);
    EXPECT_EQ(reader.Headers().GetFileHeaders(1).FileName, "Mixed.Case.txt");
    EXPECT_EQ(reader.Headers().GetFileHeaders(2).FileName, longName.substr(0, 100));
    EXPECT_EQ(reader.Headers().GetFileHeaders(2).GroupNumber, 2000);
    // Entries 0 and 1 are both in group 5, and the later one is the answer.
    EXPECT_EQ(reader.FileIndexOfGroup(5), 1);
    EXPECT_EQ(reader.FileIndexOfGroup(2000), 0);
    EXPECT_EQ(reader.FileIndexOfGroup(-1), 0);
    EXPECT_EQ(reader.Headers().IndexOf("MIXED.CASE.TXT;other"), 1);
    EXPECT_EQ(reader.Headers().IndexOf("missing"), -1);

    TlzhFileStats stats;
    reader.GetFileStats(0, stats);
    // An empty file has no size to divide by, so its ratio is expected to be 0. TotalSize sums the
    // uncompressed sizes: 0 + 4 + 4.
    EXPECT_EQ(stats.FileRatio, 0);
    EXPECT_EQ(stats.FileSize, 0);
    EXPECT_EQ(stats.TotalSize, 8);
    try {
        reader.GetFileStats(3, stats);
        FAIL();
    } catch (const EVaraCompress &e) {
        EXPECT_STREQ(e.what(), "Tried to access the 3th file. This file is not defined");
    }

    std::vector<std::string> statuses;
    reader.OnStatus = [&](TVaraCompress *, TlzhFileStats &s) {
        if (s.Done) statuses.push_back(s.FileName);
    };
    reader.ExtractDirectory = ws.path("out");
    // Names match whatever their letter case, and the files come out under the names stored in the
    // archive. Extract uses the list up, so it is empty afterwards.
    reader.setFilesToProcess({"EMPTY.BIN", "mixed.case.txt"});
    reader.Extract();
    EXPECT_FALSE(reader.Abort);
    EXPECT_EQ(ReadFile(ws.path("out/empty.bin")), "");
    EXPECT_EQ(ReadFile(ws.path("out/Mixed.Case.txt")), "case");
    EXPECT_EQ(statuses, (std::vector<std::string>{"empty.bin", "Mixed.Case.txt"}));
    EXPECT_TRUE(reader.FilesToProcess().empty());
}

TEST(ArchiveLayout, ExtractSetsTheStoredTimeAndCopyFileKeepsTheSourceTime)
{
    Workspace ws;
    WriteFile(ws.path("src/t.txt"), "timed", kJan2Of2024);
    ASSERT_EQ(Tillsetup({"pack", ws.path("t.arc"), "--base", ws.path("src"), "t.txt"}), 0);
    ASSERT_EQ(Tillsetup({"extract", ws.path("t.arc"), ws.path("out")}), 0);
    struct stat st{};
    ASSERT_EQ(::stat(ws.path("out/t.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, kJan2Of2024);

    // The copy goes to a folder that does not exist yet, so CopyFile has to make it.
    TVaraCompress copier;
    copier.CopyFile(ws.path("src/t.txt"), ws.path("copy/t2.txt"));
    EXPECT_EQ(ReadFile(ws.path("copy/t2.txt")), "timed");
    ASSERT_EQ(::stat(ws.path("copy/t2.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, kJan2Of2024);
}

TEST(ArchiveLayout, PackRefusesMissingFilesAndAbortLeavesTheOldArchive)
{
    Workspace ws;
    WriteFile(ws.path("src/a.txt"), "aaa");
    WriteFile(ws.path("src/b.txt"), NoiseBytes(200000, 1));
    ASSERT_EQ(Tillsetup({"pack", ws.path("p.arc"), "--base", ws.path("src"), "a.txt"}), 0);
    const std::string before = ReadFile(ws.path("p.arc"));

    std::string err;
    // The message is the whole error output, and it names the file as the argument gave it,
    // without the base folder.
    EXPECT_EQ(Tillsetup({"pack", ws.path("p.arc"), "--update", "--base", ws.path("src"), "nope.txt"}, nullptr, &err), 1);
    EXPECT_EQ(err, "Cannot open the file nope.txt: No such file or directory\n");

    TVaraCompress packer;
    bool aborted = false;
    packer.setCompressedFile(ws.path("p.arc"));
    packer.SourceDirectory = ws.path("src");
    packer.setFilesToProcess({"b.txt"});
    // The first status call sets Abort. Compress then returns without raising, calls OnAborted and
    // leaves the archive as it was.
    packer.OnStatus = [](TVaraCompress *sender, TlzhFileStats &) { sender->Abort = true; };
    packer.OnAborted = [&](TVaraCompress *) { aborted = true; };
    packer.Compress(true, 0);
    EXPECT_TRUE(packer.Abort);
    EXPECT_TRUE(aborted);
    EXPECT_EQ(ReadFile(ws.path("p.arc")), before);
    EXPECT_EQ(Snapshot(ws.path()).size(), 3u);   // the two sources and the archive, no temporary file
}

TEST(ArchiveLayout, PackRefusesAFileTooLargeForTheArchive)
{
    Workspace ws;
    WriteFile(ws.path("src/small.txt"), "small");
    WriteFile(ws.path("src/huge.bin"), "");
    // 2 to the power 31 is 2147483648, one byte more than the limit in the message. small.txt
    // alone would fit, but one file too large refuses the whole archive.
    std::filesystem::resize_file(ws.path("src/huge.bin"), uintmax_t(1) << 31);   // sparse: nothing is written
    std::string err;
    EXPECT_EQ(Tillsetup({"pack", ws.path("h.arc"), "--base", ws.path("src"), "small.txt", "huge.bin"}, nullptr, &err), 1);
    EXPECT_EQ(err, "The file huge.bin is too large for the archive: it holds at most 2147483647 bytes\n");
    EXPECT_FALSE(std::filesystem::exists(ws.path("h.arc")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ws.path()), {}), 1);   // src alone, no temporary file
}
