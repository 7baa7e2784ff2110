/*
 * Feeds damaged and malicious archives to the extractor and checks that the damage ends in the
 * expected error and that no file appears outside the target folder. The main test packs a good
 * one-entry archive, lets a table entry alter its bytes or header, extracts it and compares the
 * error and a full listing of the workspace. The other tests cover aborts from the status event,
 * pipes in place of files, the trailer that ties an archive to a setup program, and the removal of
 * temporary files left by killed extracts. They share no state, as each works in a workspace of
 * its own.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "installer/archive_errors.h"
#include "installer/sfx_trailer.h"
#include "installer/tests/archive_fixture.h"
#include "installer/vara_compress.h"
#include "testsupport/ended_process.h"

using namespace installer::test;
namespace fs = std::filesystem;

namespace {

const std::string kCorrupt =
    "Could not read the file headers for the compressed file. The Archive file could possible be corrupt";

// A one-entry archive of "hello, world" (header at 5, data from 177), changed by a test case.
struct Hostile {
    // Mostly a label for the trace, but the main test compares it with "has a length byte of 200"
    // to apply that damage, so that text must stay the same in both places.
    const char *what;
    // The header is written back at 5 after this call, so changes to a header field must go
    // through header. Direct edits of archive last only outside bytes 5 to 176.
    std::function<void(std::string &archive, TFileHeader &header)> change;
    std::string expectedError;        // empty: extracts
    std::string landsAs;              // the file an extracting case writes
};

std::string sizeMessage() { return "The decompressed file's size does not match with the actual size of the file.  The file is x"; }
// ARCHIVE stands for the archive's path.
std::string damagedMessage() { return "The compressed data of x in the archive ARCHIVE is damaged"; }

std::vector<Hostile> cases()
{
    // The inner function keeps its own copy of the name, because it is called long after named has
    // returned.
    const auto named = [](const std::string &name) {
        return [name](std::string &, TFileHeader &h) { h.FileName = name; };
    };
    // Names are reduced to their last part, so "..\..\x" lands as x, and what cannot be a file
    // name, such as "..", is refused. Bytes 0 to 3 hold the entry count with the low byte first:
    // 00 CA 9A 3B is 0x3B9ACA00, or 10^9. Byte 4 is the spanned flag. NextHeader = 5 points the
    // first header at itself, which would loop if it were followed. The stated sizes 5 and 50 lie
    // on either side of the real 12 bytes.
    return {
        {"climbs with backslashes", named("..\\..\\x"), "", "x"},
        {"climbs with slashes", named("a/../../b"), "", "b"},
        {"names a drive", named("C:x"), "", "x"},
        {"is the parent", named(".."), "Cannot create the file OUT/..", ""},
        {"ends in the parent", named("a\\.."), "Cannot create the file OUT/..", ""},
        {"ends in a separator", named("dir/"), "Cannot create the file OUT/", ""},
        {"holds NUL", named(std::string("a\0b", 3)), "Cannot create the file OUT/a", ""},   // the message as what() shows it
        {"holds a control character", named("a\nb"), "Cannot create the file OUT/a\nb", ""},
        {"is empty", named(""), kCorrupt, ""},
        {"has a length byte of 200", [](std::string &, TFileHeader &) {}, kCorrupt, ""},
        {"counts 10^9 entries", [](std::string &a, TFileHeader &) { a.replace(0, 4, std::string("\x00\xCA\x9A\x3B", 4)); },
         kCorrupt, ""},
        {"counts -1 entries", [](std::string &a, TFileHeader &) { a.replace(0, 4, std::string("\xFF\xFF\xFF\xFF", 4)); },
         kCorrupt, ""},
        {"has a spanned flag of 2", [](std::string &a, TFileHeader &) { a[4] = 2; }, kCorrupt, ""},
        {"points NextHeader at itself", [](std::string &, TFileHeader &h) { h.NextHeader = 5; }, kCorrupt, ""},
        {"points NextHeader past the end", [](std::string &a, TFileHeader &h) { h.NextHeader = int32_t(a.size() + 1); },
         kCorrupt, ""},
        {"ends its data past the end", [](std::string &a, TFileHeader &h) { h.DataEnd = int32_t(a.size()); }, kCorrupt,
         ""},
        {"starts its data inside its header", [](std::string &, TFileHeader &h) { h.DataStart = 100; }, kCorrupt, ""},
        {"starts its data after its end", [](std::string &, TFileHeader &h) { h.DataStart = h.DataEnd + 1; }, kCorrupt,
         ""},
        {"names volumes without being spanned", [](std::string &, TFileHeader &h) { h.FirstVolume = h.LastVolume = 1; },
         kCorrupt, ""},
        {"inflates past its stated size", [](std::string &, TFileHeader &h) { h.UncompressedSize = 5; }, sizeMessage(), ""},
        {"inflates short of its stated size", [](std::string &, TFileHeader &h) { h.UncompressedSize = 50; },
         sizeMessage(), ""},
        {"has a truncated stream", [](std::string &, TFileHeader &h) { h.DataEnd -= 5; }, damagedMessage(), ""},
        {"has damaged data", [](std::string &a, TFileHeader &) { a[180] ^= 0x55; }, damagedMessage(), ""},
        {"has garbage for data",
         [](std::string &a, TFileHeader &) { a.replace(177, a.size() - 177, NoiseBytes(a.size() - 177, 9)); },
         damagedMessage(), ""},
        {"has raw deflate data of the right size",
         [](std::string &a, TFileHeader &h) {
             const std::string zlib = Compress2("hello, world", 9);
             // A zlib stream is a 2-byte header, the deflate data and a 4-byte check value.
             // Starting at 2 and taking size - 6 bytes leaves the bare deflate data, which would
             // inflate to the right 12 bytes but has nothing to prove it.
             a = a.substr(0, 177) + zlib.substr(2, zlib.size() - 6);
             // DataEnd is the position of the last data byte, not one past it, hence size - 1. The
             // fields are brought in line with the new length so that the missing wrapper is the
             // one thing wrong.
             h.DataEnd = int32_t(a.size() - 1);
             h.NextHeader = int32_t(a.size());
             h.CompressedSize = int32_t(a.size() - 177);
         },
         damagedMessage(), ""},
        {"has a date of no day", [](std::string &, TFileHeader &h) { h.FileDate = std::nan(""); },
         "Cannot set the date of the file just extracted.", ""},
        {"has a date past the year 9999", [](std::string &, TFileHeader &h) { h.FileDate = 1e300; },
         "Cannot set the date of the file just extracted.", ""},
        {"has a damaged check value", [](std::string &a, TFileHeader &) { a[a.size() - 1] ^= 1; }, damagedMessage(), ""},
    };
}

} // namespace

TEST(HostileArchive, EachDamageEndsInItsErrorWithNothingOutsideTheTarget)
{
    for (const Hostile &c : cases()) {
        SCOPED_TRACE(c.what);
        Workspace ws;
        WriteFile(ws.path("src/x"), "hello, world");
        ASSERT_EQ(Tillsetup({"pack", ws.path("work/a.arc"), "--base", ws.path("src"), "x"}), 0);
        // The source goes away so that the count over the whole workspace at the end covers just
        // the files under work.
        fs::remove_all(ws.path("src"));
        std::string archive = ReadFile(ws.path("work/a.arc"));
        TFileHeader header = HeaderAt(archive, 5);
        c.change(archive, header);
        PutHeader(archive, 5, header);
        // Byte 25 is the length byte of the name, at 20 within the header. It is set after
        // PutHeader, which would otherwise overwrite it. A name of 200 bytes could not fit in the
        // 172 bytes between 5 and 177.
        if (std::string(c.what) == "has a length byte of 200") archive[5 + 20] = char(200);
        WriteFile(ws.path("work/a.arc"), archive);
        // OUT lies two folders below work, so a name that climbed out would still land where the
        // listings see it: "..\..\x" would become work/x.
        fs::create_directories(ws.path("work/t/OUT"));

        TVaraCompress reader;
        reader.setCompressedFile(ws.path("work/a.arc"));
        reader.ExtractDirectory = ws.path("work/t/OUT");
        std::string error;
        try {
            // An entry with an empty name cannot be asked for by name, so x is requested instead.
            // The selection is inside the try because an error from it counts as much as one from
            // Extract.
            reader.setFilesToProcess({header.FileName.empty() ? std::string("x") : header.FileName});
            reader.Extract();
        } catch (const EVaraCompress &e) {
            error = e.what();
        }
        std::string expected = c.expectedError;
        // The text before OUT is 23 characters long, so the replacement at 23 puts the real folder
        // in its place.
        if (expected.rfind("Cannot create the file OUT", 0) == 0)
            expected.replace(23, 3, ws.path("work/t/OUT"));
        if (const size_t at = expected.find("ARCHIVE"); at != std::string::npos)
            expected.replace(at, 7, ws.path("work/a.arc"));
        EXPECT_EQ(error, expected);

        // The archive itself is part of the expected listing, so an extract that changed it would
        // fail too.
        std::map<std::string, std::string> expectedFiles = {{"a.arc", archive}};
        if (!c.landsAs.empty()) expectedFiles["t/OUT/" + c.landsAs] = "hello, world";
        EXPECT_EQ(Snapshot(ws.path("work")), expectedFiles);
        // The second listing starts at the workspace root and must hold no more files than work
        // does, which catches a file that climbed above work.
        EXPECT_EQ(Snapshot(ws.path()).size(), expectedFiles.size());
    }
}

TEST(HostileArchive, AnAbortFromTheStatusEventLeavesNoFile)
{
    Workspace ws;
    WriteFile(ws.path("src/big"), NoiseBytes(100000, 4));
    // A file of the same name is already in place, so the test also shows that the old content
    // survives until a new file is complete.
    WriteFile(ws.path("out/big"), "the old file");
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "big"}), 0);
    TVaraCompress reader;
    int aborted = 0, statuses = 0;
    reader.setCompressedFile(ws.path("a.arc"));
    reader.ExtractDirectory = ws.path("out");
    reader.OnStatus = [&](TVaraCompress *sender, TlzhFileStats &) {
        // Aborting at the third event means that the extract is already under way when it stops.
        if (++statuses == 3) sender->Abort = true;
    };
    reader.OnAborted = [&](TVaraCompress *) { ++aborted; };
    reader.setFilesToProcess({"big"});
    // An abort is no exception: Extract returns normally, leaves Abort set and calls OnAborted
    // once.
    reader.Extract();
    EXPECT_TRUE(reader.Abort);
    EXPECT_EQ(aborted, 1);
    EXPECT_EQ(Snapshot(ws.path("out")), (std::map<std::string, std::string>{{"big", "the old file"}}));

    TVaraCompress copier;
    // CopyFile is stopped at its first status event and must not leave a partial copy either.
    copier.OnStatus = [](TVaraCompress *sender, TlzhFileStats &) { sender->Abort = true; };
    copier.CopyFile(ws.path("src/big"), ws.path("copy/big"));
    EXPECT_TRUE(copier.Abort);
    EXPECT_TRUE(Snapshot(ws.path("copy")).empty());
}

TEST(HostileArchive, APipeIsNeitherVolumeNorArchive)
{
    Workspace ws;
    // 9000 bytes of noise do not shrink below the 8192-byte volume size, so the span has to
    // produce a second volume.
    WriteFile(ws.path("src/x"), NoiseBytes(9000, 5));
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "x"}), 0);
    ASSERT_EQ(Tillsetup({"span", ws.path("a.arc"), ws.path("d"), "--volume-size", "8192"}), 0);
    fs::remove(ws.path("d/files.2"));
    // Opening a pipe to read normally blocks until a writer comes, so a reader that did not check
    // the file type first would hang this test.
    ASSERT_EQ(::mkfifo(ws.path("d/files.2").c_str(), 0600), 0);
    std::string err;
    EXPECT_EQ(Tillsetup({"extract", ws.path("d/files.1"), ws.path("out")}, nullptr, &err), 1);
    EXPECT_EQ(err, "Could not open the correct disk file 2\n");   // a pipe is no disk file: no wait on it
    // The first volume was readable and held part of x, yet no partial file may remain.
    EXPECT_TRUE(Snapshot(ws.path("out")).empty());

    EXPECT_EQ(Tillsetup({"list", ws.path("d/files.2")}, nullptr, &err), 1);
    EXPECT_EQ(err, "Cannot open the compressed file " + ws.path("d/files.2") + ": not a plain file\n");
}

TEST(HostileArchive, TheTrailerOfASetupIsCheckedWhole)
{
    Workspace ws;
    WriteFile(ws.path("src/x"), "inside the setup");
    WriteFile(ws.path("setup"), std::string(1000, 'S'));
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "x"}), 0);
    ASSERT_EQ(Tillsetup({"attach", ws.path("setup"), ws.path("a.arc"), ws.path("full")}), 0);
    const std::string full = ReadFile(ws.path("full"));
    const std::string archive = ReadFile(ws.path("a.arc"));
    // The setup is the 1000-byte program, the archive unchanged and a 56-byte trailer, in that
    // order.
    ASSERT_EQ(full.size(), 1000 + archive.size() + 56);
    EXPECT_EQ(full.substr(1000, archive.size()), archive);
    const std::string trailer = full.substr(full.size() - 56);
    EXPECT_EQ(trailer.substr(0, 8), "TILLSFX1");
    // The offset is a 64-bit number with the low byte first: E8 03 is 0x3E8, or 1000, the place
    // where the archive starts.
    EXPECT_EQ(trailer.substr(8, 8), std::string("\xE8\x03\0\0\0\0\0\0", 8));
    EXPECT_EQ(trailer.substr(28, 20), std::string(20, '\0'));
    EXPECT_EQ(trailer.substr(48), "1XFSLLIT");
    ASSERT_EQ(Tillsetup({"extract", ws.path("full"), ws.path("out")}), 0);
    EXPECT_EQ(ReadFile(ws.path("out/x")), "inside the setup");

    // Positions count from the end: size - 48 is byte 8 of the trailer, the lowest offset byte,
    // and E9 there makes it 1001. size - 45 is byte 11, where 0x80 adds 2^31. The length starts at
    // byte 16 and the checksum at byte 24. The cut removes a byte of the program, so the trailer
    // is intact but the archive now starts at 999 and not at 1000.
    const std::pair<const char *, std::function<void(std::string &)>> damages[] = {
        {"first magic", [](std::string &f) { f[f.size() - 56] = 'X'; }},
        {"last magic", [](std::string &f) { f[f.size() - 1] = 'X'; }},
        {"offset", [](std::string &f) { f[f.size() - 48] = char(0xE9); }},
        {"offset past 2^31", [](std::string &f) { f[f.size() - 45] = char(0x80); }},
        {"length", [](std::string &f) { f[f.size() - 40] ^= 1; }},
        {"checksum", [](std::string &f) { f[f.size() - 32] ^= 1; }},
        {"archive bytes", [](std::string &f) { f[1010] ^= 1; }},
        {"cut", [](std::string &f) { f.erase(500, 1); }},
    };
    for (const auto &[what, damage] : damages) {
        SCOPED_TRACE(what);
        std::string bad = full;
        damage(bad);
        WriteFile(ws.path("bad"), bad);
        int32_t offset = -1;
        int64_t length = -1;
        // The same damage must be seen in three ways: a plain false from the search, an exception
        // where an archive is required, and a failing extract command.
        EXPECT_FALSE(installer::FindAttachedArchive(ws.path("bad"), offset, length));
        EXPECT_THROW(installer::ArchiveOffsetOf(ws.path("bad"), true), EVaraCompress);
        std::string err;
        EXPECT_EQ(Tillsetup({"extract", ws.path("bad"), ws.path("bad-out")}, nullptr, &err), 1);
        EXPECT_FALSE(fs::exists(ws.path("bad-out/x")));
    }
}

// An extract writes each file beside its place under a name with its process
// id; the next extract into a folder removes what killed extracts left there,
// and only that: files of running processes, other names and other folders stay.
TEST(HostileArchive, TheNextExtractIntoAFolderRemovesWhatKilledExtractsLeft)
{
    Workspace ws;
    WriteFile(ws.path("src/x"), "hello, world");
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "x"}), 0);
    const std::string ended = std::to_string(testsupport::EndedProcessId());
    // The parent process is certainly running. The test's own id would not do, since the reader
    // uses it for its own temporary file.
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> leftovers = {".~x." + ended + ".tmp", ".~big name.bin." + ended + "-2.tmp"};
    // These names miss the pattern by one detail, apart from the first, which fits it but belongs
    // to a running process: no leading ".~", no process id, text after ".tmp", and an id that ends
    // in a letter.
    const std::vector<std::string> kept = {".~x." + running + ".tmp", "x." + ended + ".tmp", ".~x.tmp",
                                           ".~x." + ended + ".tmp.old", ".~x.1" + ended + "a.tmp"};
    for (const std::string &name : leftovers) WriteFile(ws.path("out/" + name), "left");
    for (const std::string &name : kept) WriteFile(ws.path("out/" + name), "kept");
    WriteFile(ws.path("elsewhere/" + leftovers[0]), "left");

    TVaraCompress reader;
    reader.setCompressedFile(ws.path("a.arc"));
    reader.ExtractDirectory = ws.path("out");
    std::vector<std::string> inProgress;
    reader.OnStatus = [&](TVaraCompress *, TlzhFileStats &) {
        // The planted files that stay hold "kept", so what is collected here is the reader's own
        // temporary file, or a leftover it had not yet removed.
        for (const auto &[name, bytes] : Snapshot(ws.path("out")))
            if (name.rfind(".~x.", 0) == 0 && bytes != "kept") inProgress.push_back(name);
    };
    reader.setFilesToProcess({"x"});
    reader.Extract();

    // This has to stop the test when nothing was seen, because the next line reads the first
    // element.
    ASSERT_FALSE(inProgress.empty());
    EXPECT_EQ(inProgress[0], ".~x." + std::to_string(::getpid()) + ".tmp");
    std::map<std::string, std::string> expected = {{"x", "hello, world"}};
    for (const std::string &name : kept) expected[name] = "kept";
    // The listing must match exactly, so it also shows that the reader's own temporary file is
    // gone once x is in place.
    EXPECT_EQ(Snapshot(ws.path("out")), expected);
    EXPECT_EQ(Snapshot(ws.path("elsewhere")), (std::map<std::string, std::string>{{leftovers[0], "left"}}));
}
