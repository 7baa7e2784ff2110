/*
 * These tests append sessions of items to a fake program, write it into a temporary root as
 * C:\tillhost.exe, and have TExeAttachment extract one session by name. Extracted bytes go to a
 * memory stream when OutStream is set, and otherwise to files under ExtractPath or the folder
 * stored with the item. Callbacks observe progress, skip items or abort. The rest damage single
 * fields of a good file and check the exact error text, or check name lengths and the choice
 * between a named file and the running program.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "foundation/exe_attachment.h"
#include "foundation/fuzz/attachment_samples.h"
#include "foundation/memory_stream.h"
#include "platform/core/paths.h"
#include "testsupport/temp_root.h"

namespace {

using namespace attachsample;

struct ExeAttachment : ::testing::Test {
    testsupport::TempRoot root;
    // The prefix is 16 + 1000 = 1016 bytes, so the first item a test appends starts at offset
    // 1016. Tests append to this member directly, and the fixture is built anew for each test.
    std::string program = std::string("MZ program code ") + std::string(1000, 'x');
    TExeAttachment attachment;
    TMemoryStream out;

    // Writes the bytes as C:\tillhost.exe and points the reader at it.
    void use(const std::string &bytes)
    {
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before anything reads the file. Opening it also truncates, which lets one test call this
        // repeatedly with shorter contents.
        std::ofstream(root.host("tillhost.exe"), std::ios::binary) << bytes;
        attachment.setExeFile("C:\\tillhost.exe");
    }
    std::string extracted() const { return std::string(out.Bytes()); }

    // Gives the message only when the exception is an E. Another exception type escapes and fails
    // the test, so a caller checks both the type and the text; "no error" means Extract returned
    // normally.
    template <class E> std::string failure(const std::string &session)
    {
        try {
            attachment.Extract(session);
        } catch (const E &e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(ExeAttachment, ExtractsIntoTheOutStreamPositionedAtZero)
{
    const std::string data = pattern(200000);   // several pieces
    appendSession(program, "PreReleaseData", {{"Release.txt", "C:\\Korvel\\", data}});
    use(program);
    attachment.OutStream = &out;
    std::vector<int> itemProgress, sessionProgress;
    attachment.OnProgressItem = [&](TExeAttachment *, const std::string &name, int percent, bool &) {
        EXPECT_EQ(name, "Release.txt");
        itemProgress.push_back(percent);
    };
    attachment.OnProgress = [&](TExeAttachment *, const std::string &, int percent, bool &) {
        sessionProgress.push_back(percent);
    };
    attachment.Extract("prereleasedata");   // the name ignoring case
    EXPECT_EQ(extracted(), data);
    // The position is back at the start, so a caller can read the result without seeking first.
    EXPECT_EQ(out.Position(), 0u);
    // The values fit pieces of 65536 bytes with the percentage rounded down: 65536 of 200000 is
    // 32.8, 131072 is 65.5, 196608 is 98.3, and the short last piece gives 100.
    EXPECT_EQ(itemProgress, (std::vector<int>{32, 65, 98, 100}));
    EXPECT_EQ(sessionProgress, (std::vector<int>{0, 100}));
}

// The wanted session lies before another one, so the search has to pass the trailer at the end of
// the file and continue backwards. A name that matches neither session ends in the not-found
// error, which shows the host path.
TEST_F(ExeAttachment, WalksBackOverLaterSessions)
{
    appendSession(program, "PreReleaseData", {{"a.bin", "", "first session"}});
    appendSession(program, "Other", {{"b.bin", "", "second session"}});
    use(program);
    attachment.OutStream = &out;
    attachment.Extract("PreReleaseData");
    EXPECT_EQ(extracted(), "first session");
    EXPECT_EQ(failure<EAttachSessionNotFound>("Missing"),
              "Session not found on extract from " + plat::ShownPath("C:\\tillhost.exe"));
}

// Ignoring an item must still move past its packed data, or the next header would be read from the
// wrong place. One very short and one longer item precede the one kept, and AfterExtractItem is
// expected only for the kept one, whose size is 10 bytes.
TEST_F(ExeAttachment, IgnoredItemsAreSkippedToTheNextHeader)
{
    appendSession(program, "S", {{"tiny", "", "12"}, {"skip", "", pattern(5000)}, {"keep", "", "kept bytes"}});
    use(program);
    attachment.OutStream = &out;
    std::vector<std::string> after;
    attachment.BeforeExtractItem = [](TExeAttachment *, std::string &name, TAttachItemInfo &, std::string &,
                                      bool &ignore) { ignore = name != "keep"; };
    attachment.AfterExtractItem = [&](TExeAttachment *, const std::string &name, TAttachItemInfo &info,
                                      const std::string &) {
        after.push_back(name + ":" + std::to_string(info.Size));
    };
    attachment.Extract("S");
    EXPECT_EQ(extracted(), "kept bytes");
    EXPECT_EQ(after, std::vector<std::string>{"keep:10"});
}

TEST_F(ExeAttachment, ExtractsFilesIntoTheChosenFolderWithTheirTime)
{
    std::filesystem::create_directory(root.host("Out"));
    appendSession(program, "S", {{"one.txt", "C:\\Elsewhere\\", "one"}, {"Two.txt", "", "two", 0}});
    use(program);
    // The chosen folder replaces the stored one, so one.txt lands in Out rather than in
    // C:\Elsewhere. No closing backslash is given here, while the abort test gives one; both forms
    // work.
    attachment.ExtractPath = "C:\\Out";
    attachment.Extract("S");
    std::ifstream one(root.host("Out/one.txt")), two(root.host("Out/Two.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(one), {}), "one");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(two), {}), "two");
    struct stat st {};
    ASSERT_EQ(::stat(root.host("Out/one.txt").c_str(), &st), 0);
    // The stored time counts 100-nanosecond steps from 1601. Taking off the distance to 1970
    // leaves 16555264000000000 steps, and dividing by ten million gives 1655526400 seconds.
    EXPECT_EQ(int64_t(st.st_mtime), (133000000000000000LL - 116444736000000000LL) / 10000000);
}

// ExtractPath stays empty, so the target is the stored folder joined to the item name, and the
// message shows that joined text. A backslash is added when the folder does not end in one, hence
// "/tmp/\evil.txt".
TEST_F(ExeAttachment, ItemNamesAndStoredFoldersCannotLeaveTheFolder)
{
    std::filesystem::create_directory(root.host("Out"));
    const std::pair<Item, const char *> cases[] = {
        {{"..", "C:\\Out\\", "x"}, "Extract error on C:\\Out\\.."},
        {{"..\\evil.txt", "C:\\Out\\", "x"}, "Extract error on C:\\Out\\..\\evil.txt"},
        {{"evil.txt", "C:\\Out\\..\\", "x"}, "Extract error on C:\\Out\\..\\evil.txt"},
        {{"/tmp/evil.txt", "", "x"}, "Extract error on /tmp/evil.txt"},
        // Stored folders that are not in the root: a host path, another
        // drive, a folder relative to wherever the program runs, a parent step.
        {{"evil.txt", "/tmp/", "x"}, "Extract error on /tmp/\\evil.txt"},
        {{"evil.txt", "D:\\", "x"}, "Extract error on D:\\evil.txt"},
        {{"evil.txt", "Out\\", "x"}, "Extract error on Out\\evil.txt"},
        {{"evil.txt", "C:..\\", "x"}, "Extract error on C:..\\evil.txt"},
    };
    for (const auto &[item, message] : cases) {
        // Each case starts from the bare program, so the file holds just the one session under
        // test.
        std::string file = program;
        appendSession(file, "S", {item});
        use(file);
        EXPECT_EQ(failure<EAttachExtractError>("S"), message) << item.name;
    }
    // A parent step from Out would have put the file here, directly in the root.
    EXPECT_FALSE(std::filesystem::exists(root.host("evil.txt")));
}

TEST_F(ExeAttachment, AbortStopsAndRemovesThePartFile)
{
    std::filesystem::create_directory(root.host("Out"));
    appendSession(program, "S", {{"big.bin", "", pattern(150000)}, {"next.bin", "", "n"}});
    use(program);
    attachment.ExtractPath = "C:\\Out\\";
    // The first progress call already asks to stop. Extract then returns without an exception,
    // drops the partly written big.bin and does not go on to next.bin.
    attachment.OnProgressItem = [](TExeAttachment *, const std::string &, int, bool &abort) { abort = true; };
    attachment.Extract("S");
    EXPECT_FALSE(std::filesystem::exists(root.host("Out/big.bin")));
    EXPECT_FALSE(std::filesystem::exists(root.host("Out/next.bin")));
}

// The good file is the program, a 544-byte item header, the packed data and a trailer at the very
// end. Each case changes one thing, and the expected error shows how far reading got: trailer
// trouble means no session, header trouble a prefix error, and bad lengths or data an extract
// error.
TEST_F(ExeAttachment, DamagedFilesGiveTheirErrors)
{
    std::string good = program;
    appendSession(good, "S", {{"item.bin", "", pattern(3000)}});
    const size_t itemAt = program.size(), trailerAt = good.size() - TExeAttachment::kTrailerSize;
    // The program's file by its host path.
    const std::string notFound = "Session not found on extract from " + plat::ShownPath("C:\\tillhost.exe");
    const std::string prefix = "File prefix format error on extract from " + plat::ShownPath("C:\\tillhost.exe");
    const std::string extract = "Extract error on item.bin";

    // Changes one 32-bit field and seals the block again, so that the check on the field itself is
    // reached. Without the new seal, the checksum would fail first and hide the case, as "wrong
    // item checksum" shows.
    const auto resealed = [&](size_t at, size_t size, size_t field, uint32_t value) {
        std::string b = good;
        std::string block = b.substr(at, size);
        put32(block, field, value);
        seal(block);
        return b.replace(at, size, block);
    };
    // The two cuts inside the item keep the whole trailer, so the session is still found. Cutting
    // at 600 leaves the header and 56 bytes of data; cutting at 100 leaves too little for a
    // header, since even with the 278 trailer bytes only 378 of 544 remain.
    const struct { const char *what; std::string bytes; std::string error; } cases[] = {
        {"no appended data", program, notFound},
        {"empty file", "", notFound},
        {"cut by one byte", good.substr(0, good.size() - 1), notFound},
        {"cut inside the item's data", good.substr(0, itemAt + 600) + good.substr(trailerAt), extract},
        {"cut inside the item's header", good.substr(0, itemAt + 100) + good.substr(trailerAt), prefix},
        {"wrong trailer magic", std::string(good).replace(good.size() - 1, 1, "\x01"), notFound},
        {"wrong trailer checksum", std::string(good).replace(trailerAt + 150, 1, "Z"), notFound},
        {"item offset past the trailer", resealed(trailerAt, 278, 62, uint32_t(good.size())), notFound},
        {"wrong item checksum", std::string(good).replace(itemAt + 10, 1, "Z"), prefix},
        {"wrong item magic", std::string(good).replace(itemAt, 1, "\x01"), prefix},
        {"more items than the session holds", resealed(trailerAt, 278, 70, 0xFFFFFFFF), prefix},
        {"oversize stored length", resealed(itemAt, 544, 520, 0x7FFFFFF0), extract},
        {"negative stored length", resealed(itemAt, 544, 520, 0xFFFFFFFF), extract},
        {"oversize unpacked length", resealed(itemAt, 544, 516, 0x7FFFFFF0), extract},
        {"damaged packed data", std::string(good).replace(itemAt + 544 + 10, 20, std::string(20, '\x55')), extract},
    };
    for (const auto &c : cases) {
        use(c.bytes);
        out.Clear();
        attachment.OutStream = &out;
        std::string error = "no error";
        // The cases raise different error classes, so the common base is caught and the message
        // tells them apart.
        try {
            attachment.Extract("S");
        } catch (const EAttachError &e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.what;
    }
    // Field 532 selects the compression kind. This case stands apart from the table because it
    // also checks the exception class.
    use(resealed(itemAt, 544, 532, 4));
    attachment.OutStream = &out;
    EXPECT_EQ(failure<EAttachUnsupportedCompression>("S"),
              "Unsupported compression error on extract from " + plat::ShownPath("C:\\tillhost.exe"));
}

// Each limit is tried from both sides: 63, 23 and 35 characters pass, one more throws. The session
// name is refused on length alone, with no file set.
TEST_F(ExeAttachment, LengthLimits)
{
    EXPECT_EQ(failure<EAttachSessionNameTooLong>(std::string(64, 'S')), "Session name too long");
    attachment.setCreator(std::string(63, 'c'));
    EXPECT_THROW(attachment.setCreator(std::string(64, 'c')), EAttachCreatorNameTooLong);
    attachment.setKey(std::string(23, 'k'));
    EXPECT_THROW(attachment.setKey(std::string(24, 'k')), EAttachKeyTooLong);
    attachment.setUser(std::string(35, 'u'));
    EXPECT_THROW(attachment.setUser(std::string(36, 'u')), EAttachUserNameTooLong);
    // The refused 64-character name left the earlier value in place.
    EXPECT_EQ(attachment.Creator(), std::string(63, 'c'));
}

// Naming a file turns the current-program flag off, and turning the flag on clears the name, so
// the two settings never contradict each other.
TEST_F(ExeAttachment, ExeFileAndCurrentExeSwitchEachOther)
{
    EXPECT_TRUE(attachment.UseCurrentExeOnExtract());
    EXPECT_EQ(attachment.CompressionLevel, clDefault);
    attachment.setExeFile("C:\\tillhost.exe");
    EXPECT_FALSE(attachment.UseCurrentExeOnExtract());
    attachment.setUseCurrentExeOnExtract(true);
    EXPECT_EQ(attachment.ExeFile(), "");
    // The test program itself carries no attachment.
    EXPECT_EQ(failure<EAttachSessionNotFound>("PreReleaseData").rfind("Session not found on extract from ", 0), 0u);
}

} // namespace
