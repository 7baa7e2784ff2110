/*
 * Checks that an archive can be split into fixed-size volumes and read back, that a missing or
 * wrongly numbered volume is refused, and that the size limits hold. The fixture packs three files
 * and spans them through Tillsetup, then keeps the bytes of the first volume, because the headers
 * of all entries stand there. The tests read those headers directly, alter them and write them
 * back, or drive TVaraCompress itself where they need to set or omit an OnNewDisk handler.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "installer/archive_errors.h"
#include "installer/tests/archive_fixture.h"
#include "installer/vara_compress.h"

using namespace installer::test;

namespace {

// Three files spanned over 8192-byte disks: the first fills volume 1 and runs
// into volume 2, where the second starts.
class SpannedArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The noise hardly compresses, so its 9000 bytes cannot fit beside the headers in one
        // 8192-byte volume. The empty file covers an entry without contents, which still has a
        // short stream of its own.
        files_ = {{"first.bin", NoiseBytes(9000, 1)}, {"second.txt", "second file"}, {"third.bin", ""}};
        std::vector<std::string> arguments = {"pack", ws_.path("all.arc"), "--base", ws_.path("src")};
        for (const auto &[name, bytes] : files_) {
            WriteFile(ws_.path("src/" + name), bytes);
            arguments.push_back(name);
        }
        ASSERT_EQ(Tillsetup(arguments), 0);
        ASSERT_EQ(Tillsetup({"span", ws_.path("all.arc"), ws_.path("disks"), "--volume-size", "8192"}), 0);
        volume1_ = ReadFile(ws_.path("disks/files.1"));
    }

    Workspace ws_;
    std::vector<std::pair<std::string, std::string>> files_;
    std::string volume1_;
};

TEST_F(SpannedArchive, HeadersStandTogetherAndEntriesCrossVolumes)
{
    ASSERT_EQ(volume1_.size(), 8192u);
    // The explicit length of 5 keeps the zero bytes, at which a string built from the literal
    // alone would end.
    EXPECT_EQ(volume1_.substr(0, 5), std::string("\x03\0\0\0\x01", 5));
    const TFileHeader first = HeaderAt(volume1_, 5), second = HeaderAt(volume1_, 5 + 172),
                      third = HeaderAt(volume1_, 5 + 2 * 172);
    EXPECT_EQ(first.NextHeader, 5 + 172);
    EXPECT_EQ(second.NextHeader, 5 + 2 * 172);
    EXPECT_EQ(third.NextHeader, 5 + 3 * 172);
    // Three 172-byte headers after 5 leading bytes end at 521, so the first data byte stands there
    // and volume 1 has 8192 - 521 = 7671 bytes left for data.
    EXPECT_EQ(first.DataStart, 5 + 3 * 172);
    EXPECT_EQ(first.FirstVolume, 1);
    EXPECT_EQ(first.LastVolume, 2);
    EXPECT_EQ(second.FirstVolume, 2);
    // Both positions count from the start of volume 2, where the first entry ends.
    EXPECT_EQ(second.DataStart, first.DataEnd + 1);
    EXPECT_EQ(third.FirstVolume, 2);
    EXPECT_EQ(third.LastVolume, 2);
    // DataEnd is the position of the last byte itself, so the size is one more.
    EXPECT_EQ(std::filesystem::file_size(ws_.path("disks/files.2")), size_t(third.DataEnd + 1));
    EXPECT_FALSE(std::filesystem::exists(ws_.path("disks/files.3")));
}

TEST_F(SpannedArchive, ExtractsAcrossVolumesEqualToTheOriginals)
{
    ASSERT_EQ(Tillsetup({"extract", ws_.path("disks/files.1"), ws_.path("out")}), 0);
    for (const auto &[name, bytes] : files_) EXPECT_EQ(ReadFile(ws_.path("out/" + name)), bytes) << name;
}

TEST_F(SpannedArchive, AMissingVolumeIsAskedForOrRefused)
{
    std::filesystem::create_directories(ws_.path("disk2"));
    std::filesystem::rename(ws_.path("disks/files.2"), ws_.path("disk2/files.2"));

    std::string err;
    // second.txt lies wholly in volume 2, so the missing volume stops the run before a byte of it
    // is inflated, and the unfinished target is removed.
    EXPECT_EQ(Tillsetup({"extract", ws_.path("disks/files.1"), ws_.path("out"), "second.txt"}, nullptr, &err), 1);
    EXPECT_EQ(err, "Could not open the correct disk file 2\n");
    EXPECT_FALSE(std::filesystem::exists(ws_.path("out/second.txt")));

    TVaraCompress reader;
    std::vector<int> asked;
    reader.setCompressedFile(ws_.path("disks/files.1"));
    // openVolume adds the file name files.2 to the folder given here and looks again.
    reader.OnNewDisk = [&](TVaraCompress *, int volume, std::string &folder) {
        asked.push_back(volume);
        folder = ws_.path("disk2");
    };
    reader.ExtractDirectory = ws_.path("out");
    reader.setFilesToProcess({"second.txt"});
    reader.Extract();
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(ReadFile(ws_.path("out/second.txt")), "second file");

    TVaraCompress stubborn;
    int tries = 0;
    stubborn.setCompressedFile(ws_.path("disks/files.1"));
    // Leaves the folder as it is, so openVolume looks four times in the same place, asks after
    // each miss and then throws.
    stubborn.OnNewDisk = [&](TVaraCompress *, int, std::string &) { ++tries; };
    stubborn.ExtractDirectory = ws_.path("out2");
    stubborn.setFilesToProcess({"third.bin"});
    EXPECT_THROW(stubborn.Extract(), EVaraCompress);
    EXPECT_EQ(tries, 4);
    EXPECT_TRUE(stubborn.Abort);
}

// An entry whose header names a later last volume than the one its stream
// ends in is refused as a missing disk, nothing written.
TEST_F(SpannedArchive, AStreamEndingBeforeItsLastVolumeIsRefused)
{
    // All three streams end in volume 2, so whichever later number the header names, the first
    // volume found missing is 3.
    const struct {
        const char *name;
        int entry;
        uint8_t lastVolume;
    } cases[] = {{"first.bin", 0, 200}, {"second.txt", 1, 3}, {"third.bin", 2, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the unaltered bytes each time, so just one header is wrong per case.
        std::string volume = volume1_;
        const size_t at = 5 + 172 * size_t(c.entry);
        TFileHeader header = HeaderAt(volume, at);
        header.LastVolume = c.lastVolume;
        PutHeader(volume, at, header);
        WriteFile(ws_.path("disks/files.1"), volume);
        std::string err;
        EXPECT_EQ(Tillsetup({"extract", ws_.path("disks/files.1"), ws_.path("out"), c.name}, nullptr, &err), 1);
        EXPECT_EQ(err, "Could not open the correct disk file 3\n");
        EXPECT_TRUE(Snapshot(ws_.path("out")).empty());
    }
}

TEST(Span, RefusesVolumesTooSmallAndNeedsANewDiskHandler)
{
    Workspace ws;
    WriteFile(ws.path("src/big.bin"), NoiseBytes(20000, 2));
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "big.bin"}), 0);
    std::string err;
    // One byte below the 8192-byte copy chunk, the least size spanVolumes accepts.
    EXPECT_EQ(Tillsetup({"span", ws.path("a.arc"), ws.path("d"), "--volume-size", "8191"}, nullptr, &err), 1);
    EXPECT_NE(err.find("too small"), std::string::npos);

    // No OnNewDisk is set. The 20000 bytes of noise outgrow the first volume, so the spanner needs
    // a second one and throws.
    TVaraCompress spanner;
    spanner.setCompressedFile(ws.path("a.arc"));
    spanner.VolumeSize = 8192;
    try {
        spanner.Span(ws.path("d2"), "files.1");
        FAIL();
    } catch (const EVaraCompress &e) {
        EXPECT_STREQ(e.what(), "There was no event handler for the OnNewDisk event, therefore no new disk could be inserted");
    }

    ASSERT_EQ(Tillsetup({"span", ws.path("a.arc"), ws.path("d3")}), 0);   // one volume when the disk takes it all
    EXPECT_FALSE(std::filesystem::exists(ws.path("d3/files.2")));
    ASSERT_EQ(Tillsetup({"extract", ws.path("d3/files.1"), ws.path("out")}), 0);
    EXPECT_EQ(ReadFile(ws.path("out/big.bin")), NoiseBytes(20000, 2));
}

} // namespace
