/*
 * Pins the byte layout of stored schedules and scripts. Expected streams are put together by hand
 * from hex and length-carrying strings, then compared with what the objects write, or fed to
 * readBack() to see what the reader makes of them. Comparisons go through hexOf(), so a mismatch
 * shows up as readable hex. A change to the order or type of a streamed field breaks these tests,
 * as it would break data already stored.
 */
#include <gtest/gtest.h>

#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/actions.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_array.h"
#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/machine.h"

namespace autotest {
namespace {

class Streams : public AutomationTest {
protected:
    Streams() { addMachine("M1", "Direct to COM1"); }

    // T must be the class named in the bytes or a base of it, since the cast is not checked. A
    // null object gives an empty pointer, which is why callers assert the result before using it.
    template <class T>
    std::unique_ptr<T> readBack(const Bytes &bytes)
    {
        auto *mem = new TMemoryStream;
        mem->Write(bytes.data(), bytes.size());
        TObjectStream stream(mem);
        // Reading has to begin at the first byte, while the write above left the position at the
        // end.
        stream.Rewind();
        return std::unique_ptr<T>(static_cast<T *>(stream.ReadObject()));
    }
};

// The stream of an event at 12:00: two ids and the time as a 10-byte extended.
Bytes eventBytes(const std::string &Machine, const std::string &Script)
{
    Bytes b = hex("54 50 46 30");
    b += streamText("tSchEvent");
    b += hex("01 00");
    b += streamText(Machine);
    b += streamText(Script);
    // After the leading 05 come the ten bytes, lowest first: exponent 3FFE is 16382, less the bias
    // 16383 is -1, so the value is 1.0 x 2^-1 = 0.5, half a day.
    b += hex("05 00 00 00 00 00 00 00 80 FE 3F");
    return b;
}

Bytes eventListBytes(int Count)
{
    Bytes b = hex("54 50 46 30");
    b += streamText("TArray");
    b += hex("01 00");
    b += streamText("tSchEvent");
    b += streamText("CompareSchEvent");
    // The first number is the count, the second is never below 1: an empty list gives 02 00 02 01
    // 02 01 09, the bytes spelled out in the script tests below. Count must fit in one byte, as
    // the cast drops the rest.
    b += Bytes{0x02, std::uint8_t(Count), 0x02, std::uint8_t(Count < 1 ? 1 : Count), 0x02, 0x01, 0x09};
    return b;
}

TEST_F(Streams, ScheduleIsWrittenInTheCurrentLayoutAndReadsBackByteForByte)
{
    std::unique_ptr<tSchedule> s = schedule("Night", {{"M1", "Z", 12, 0}});
    s->FileName = "C:\\Polls\\Day.txt";
    s->AppendFile = 2;
    s->AutoExport = true;
    // RunMode has no place in the expected bytes, so the schedule read back has 0 again.
    s->RunMode = 3;

    Bytes expected = hex("54 50 46 30");
    expected += streamText("tSchedule");
    expected += hex("01 00");
    expected += streamText("VERSION2(9-27-2001)");
    expected += streamText("Night");
    expected += streamText("C:\\Polls\\Day.txt");
    // AppendFile as 02 02, then AutoExport and AutoReport, where 09 stands for true and 08 for
    // false.
    expected += hex("02 02  09  08");
    expected += eventListBytes(1);
    expected += eventBytes("M1", "Z");
    expected += streamText("");
    EXPECT_EQ(hexOf(streamOf(s.get())), hexOf(expected));

    const std::unique_ptr<tSchedule> back = readBack<tSchedule>(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(hexOf(streamOf(back.get())), hexOf(expected));
    EXPECT_EQ(back->RunMode, 0);
    EXPECT_DOUBLE_EQ(back->Event(1).GetTimeOfDay(), 0.5);
}

TEST_F(Streams, OldLayoutReadsWithoutFileNameAndIsWrittenBackInTheCurrentOne)
{
    // Written without the marker, the file name and the append mode.
    Bytes old = hex("54 50 46 30");
    old += streamText("tSchedule");
    old += hex("01 00");
    old += streamText("Morning");
    // AutoExport false, AutoReport true. They follow the id directly, as this layout has no file
    // name or append mode between them.
    old += hex("08  09");
    old += eventListBytes(2);
    old += eventBytes("M1", "Z");
    old += eventBytes("M2", "X");
    old += streamText("proc");
    const std::unique_ptr<tSchedule> s = readBack<tSchedule>(old);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ScheduleId, "Morning");
    EXPECT_EQ(s->FileName, "");
    EXPECT_EQ(s->AppendFile, 0);
    EXPECT_FALSE(s->AutoExport);
    EXPECT_TRUE(s->AutoReport);
    ASSERT_EQ(s->EventCount(), 2);
    EXPECT_EQ(s->Event(2).MachineId, "M2");
    EXPECT_EQ(s->ExportProcId, "proc");

    const Bytes rewritten = streamOf(s.get());
    const Bytes marker = streamText("VERSION2(9-27-2001)");
    // Looks for the marker anywhere in the bytes; the rest of the rewritten stream is not
    // compared.
    EXPECT_TRUE(std::search(rewritten.begin(), rewritten.end(), marker.begin(), marker.end()) != rewritten.end());
}

TEST_F(Streams, ScriptStreamsIdActionsAndModelClass)
{
    // With no actions the whole stream can be written out here: the id, an empty list as a nested
    // object with its own header, then the name of the model class.
    std::unique_ptr<tScrpt> s = script("Z Reports", {});
    Bytes expected = hex("54 50 46 30");
    expected += streamText("tScrpt");
    expected += hex("01 00");
    expected += streamText("Z Reports");
    expected += hex("54 50 46 30");
    expected += streamText("TArray");
    expected += hex("01 00");
    expected += streamText("tActn");
    expected += streamText("CompareActns");
    expected += hex("02 00  02 01  02 01  09");
    expected += streamText("tEcrSam510037");
    EXPECT_EQ(hexOf(streamOf(s.get())), hexOf(expected));

    s = script("Z Reports", {"tEcrRptSam5100Financial"});
    // The clone has an action, so this also covers items inside the list, and equal streams show
    // that nothing written was lost.
    const std::unique_ptr<tScrpt> back(CloneAs(s.get()));
    ASSERT_EQ(back->ActionCount(), 1);
    EXPECT_EQ(back->EcrClass, s->EcrClass);
    EXPECT_EQ(hexOf(streamOf(back.get())), hexOf(streamOf(s.get())));
}

TEST_F(Streams, ScriptWithUnreadableActionsOrModelReadsEmptyOrAsTheBaseModel)
{
    Bytes bad = hex("54 50 46 30");
    bad += streamText("tScrpt");
    bad += hex("01 00");
    bad += streamText("Broken");
    // A list whose item class nobody registered.
    bad += hex("54 50 46 30");
    bad += streamText("TArray");
    bad += hex("01 00");
    bad += streamText("tNoSuchAction");
    bad += streamText("CompareActns");
    // The count is 0, so it is the item class name and not an item that makes the list unreadable.
    bad += hex("02 00  02 01  02 01  09");
    bad += streamText("tEcrSam9999");
    const std::unique_ptr<tScrpt> s = readBack<tScrpt>(bad);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ScrptID, "Broken");
    EXPECT_EQ(s->ActionCount(), 0);
    // The unknown model name falls back to tEcr itself, and the id read before both faults is
    // kept.
    EXPECT_EQ(s->EcrClass, tEcr::ClassRef());
}

TEST(StateTexts, EveryCodeAndOthers)
{
    // 5 is the first code past the named states and 255 the largest a byte holds. The codes are
    // kept as int so that a failure prints a number and not a character.
    const std::pair<int, const char *> cases[] = {{0, "Pending"},  {1, "In Process"}, {2, "Successfull"},
                                                  {3, "Partial"},  {4, "Failed"},     {5, "UNDEFINED"},
                                                  {255, "UNDEFINED"}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(SchEvStateText(std::uint8_t(code)), text) << code;
}

} // namespace
} // namespace autotest
