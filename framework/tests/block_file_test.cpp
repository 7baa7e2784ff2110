/*
 * Checks the block file's byte layout and how its reader and writer meet bad input. Files are
 * written either as raw bytes, through the fixture's helpers, or by TBlockFileWriter, then
 * compared byte for byte or read back with ReadBlockFile. The failure cases expect EInOutError
 * and, where it matters, its exact wording.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/block_file.h"
#include "framework/errors.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "framework/tests/test_model.h"

namespace fwtest {
namespace {

class BlockFileTest : public FrameworkTest {};

TEST_F(BlockFileTest, WritesCountThenLengthPrefixedBlocks)
{
    writeTransfer("C:\\t.ecr", {hex("01 02 03"), hex("04")}, 2);
    // Count and lengths take four bytes each, least significant first: 02 00 00 00 is the count,
    // 03 00 00 00 the first block's length.
    EXPECT_EQ(fileBytes("C:\\t.ecr"), hex("02 00 00 00  03 00 00 00 01 02 03  01 00 00 00 04"));
    const TBlockFileData data = ReadBlockFile("C:\\t.ecr");
    EXPECT_EQ(data.Count, 2);
    ASSERT_EQ(data.Blocks.size(), 2u);
    EXPECT_EQ(data.Blocks[0], bytesText(hex("01 02 03")));
}

TEST_F(BlockFileTest, ReadersGoByTheBlocksPresentNotTheCount)
{
    // Three blocks go in with a count of 2, so a reader that stopped at the count would return
    // two.
    writeTransfer("C:\\t.ecr", {hex("AA"), hex("BB"), hex("CC")}, 2);
    EXPECT_EQ(ReadBlockFile("C:\\t.ecr").Blocks.size(), 3u);
}

TEST_F(BlockFileTest, DamagedFilesAreRefused)
{
    // The third length is 0x1772 = 6002, one above the largest block accepted. The last file holds
    // one whole block, so the damage shows only at the second length.
    const std::vector<Bytes> damaged = {
        hex("01 00 00"),                                 // no whole count
        hex("01 00 00 00 05 00 00 00 01 02"),            // block cut short
        hex("01 00 00 00 72 17 00 00"),                  // 6002 bytes: more than a block holds
        hex("01 00 00 00 FF FF FF FF"),                  // negative length
        hex("01 00 00 00 01 00 00 00 AA 01 00"),         // a length cut short
    };
    for (const Bytes &bytes : damaged) {
        writeFileBytes("C:\\bad.ecr", bytes);
        EXPECT_THROW(ReadBlockFile("C:\\bad.ecr"), EInOutError) << bytesText(bytes).size();
    }
    EXPECT_THROW(ReadBlockFile("C:\\missing.ecr"), EInOutError);
}

// A file that cannot be read or written is named by its host path; a write
// gives the system's reason.
TEST_F(BlockFileTest, AFileThatCannotBeReadOrWrittenIsNamedByItsHostPath)
{
    // Gives an empty string when nothing is raised, so a missing error fails the comparison; other
    // exception types escape and fail the test.
    const auto said = [](const std::function<void()> &Work) {
        try {
            Work();
        } catch (const EInOutError &e) {
            return std::string(e.what());
        }
        return std::string();
    };
    writeFileBytes("C:\\bad.ecr", hex("01 00 00"));
    EXPECT_EQ(said([] { ReadBlockFile("C:\\bad.ecr"); }),
              "Damaged block file: " + plat::eightBitText(plat::hostPath("C:\\bad.ecr")));
    EXPECT_EQ(said([] { ReadBlockFile("C:\\missing.ecr"); }),
              "File not found: " + plat::eightBitText(plat::hostPath("C:\\missing.ecr")));
    const std::string unwritten = said([] { WriteBlockFile("C:\\no-such-folder\\t.ecr", {}); });
    EXPECT_NE(unwritten.find(plat::eightBitText(plat::hostPath("C:\\no-such-folder\\t.ecr"))), std::string::npos)
        << unwritten;
    EXPECT_NE(unwritten.find("No such file or directory"), std::string::npos) << unwritten;
    // A block added after the file's folder went away.
    plat::ForceDirectories("C:\\gone");
    TBlockFileWriter writer("C:\\gone\\t.ecr");
    // The file must be created while its folder exists, so that only the later AddBlock can fail.
    writer.Create();
    const std::string shown = plat::ShownPath("C:\\gone\\t.ecr");
    // On POSIX systems a file held open can still be written after its removal, so the expected
    // failure relies on AddBlock reaching the file by its path.
    std::filesystem::remove_all(plat::hostPath("C:\\gone"));
    const std::uint8_t block[] = {1, 2, 3};
    EXPECT_EQ(said([&] { writer.AddBlock(block, 3); }), "Cannot write file: " + shown);
}

TEST_F(BlockFileTest, AFullBlockOf6001BytesIsAccepted)
{
    writeTransfer("C:\\t.ecr", {Bytes(6001, 0x5A)});
    EXPECT_EQ(ReadBlockFile("C:\\t.ecr").Blocks[0].size(), 6001u);
}

TEST_F(BlockFileTest, WriterCountsTheBlocksAddedAtClose)
{
    TBlockFileWriter writer("C:\\WORKFILE3.ECR");
    writer.Create();
    const std::uint8_t a[] = {1, 2}, b[] = {3};
    writer.AddBlock(a, 2);
    writer.AddBlock(b, 1);
    // An empty block counts as well and leaves only its four length bytes.
    writer.AddBlock(b, 0);
    writer.Close();
    // 19 bytes: the count of 3, then 4 + 2, 4 + 1 and 4 + 0 for the blocks.
    EXPECT_EQ(fileBytes("C:\\WORKFILE3.ECR"), hex("03 00 00 00 02 00 00 00 01 02 01 00 00 00 03 00 00 00 00"));
}

} // namespace
} // namespace fwtest
