/*
 * Exercises tEcr, the register model object, with its arrays of programs and reports: listing,
 * lookup, selection through pickers, and streaming. Most tests build a model with newTestEcr,
 * while ScriptedPickers answers the selection windows and records what they showed. Streaming
 * tests either compare exact bytes or clone a changed model and check what survived. The stream
 * carries class names, so a test can rewrite a name to load old data into a different class.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/obj_array.h"
#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/errors.h"
#include "framework/tests/stand_in_model.h"
#include "framework/tests/test_model.h"

namespace fwtest {
namespace {

// Takes its left side by value, so appending leaves the caller's vector unchanged and calls can be
// chained.
Bytes operator+(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The model gets no owner, so the returned pointer alone is responsible for deleting it.
std::unique_ptr<tEcr> newTestEcr()
{
    return std::unique_ptr<tEcr>(CreateComponent<tTestEcr>(nullptr));
}

class EcrTest : public FrameworkTest {};

TEST_F(EcrTest, AnEmptyProgramArrayStreamsAsTheFortyThreeBytes)
{
    std::unique_ptr<tEcr> ecr(CreateComponent<tEcr>(nullptr));
    EXPECT_EQ(streamOf(ecr->Prgs), hex("54 50 46 30") + streamText("TArray") + hex("01 00") + streamText("tEcrPrg") +
                                       streamText("ComparePrgs") + hex("02 00 02 01 02 01 09"));
    // streamText puts two bytes ahead of the characters, so the parts add up to 4 + 8 + 2 + 9 + 13
    // + 7 = 43.
    EXPECT_EQ(streamOf(ecr->Prgs).size(), 43u);
}

TEST_F(EcrTest, ProgramListsFollowTheCapabilities)
{
    auto ecr = newTestEcr();
    std::vector<std::string> list;
    ecr->PrgsToSend(list);
    // The second call is deliberate: PrgsToSend appends without clearing, so the names appear
    // twice. PrgsToSendAll likewise keeps the "x".
    ecr->PrgsToSend(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Test Items", "more items", "Test Items", "more items"}));
    list = {"x"};
    ecr->PrgsToSendAll(list);
    EXPECT_EQ(list, (std::vector<std::string>{"x", "Test Items"}));
    list.clear();
    ecr->PrgsToSave(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Test Items", "Other Items"}));
    ecr->PrgsToMaint(list);
    // PrgsToMaint replaces the list instead: neither the saved names from before nor the first
    // call's result remain.
    ecr->PrgsToMaint(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Test Items", "more items"}));
}

TEST_F(EcrTest, LookupsKeepTheirCaseRules)
{
    auto ecr = newTestEcr();
    // FindPrg compares class names with case, FindRpt without. The copy functions below search by
    // the displayed name, ignoring case. Programs are numbered from 1.
    EXPECT_EQ(ecr->FindPrg("tTestPrgB"), ecr->Prg(2));
    EXPECT_EQ(ecr->FindPrg("ttestprgb"), nullptr);
    EXPECT_EQ(ecr->FindRpt("TTESTRPTB"), ecr->Rpt(2));
    EXPECT_EQ(ecr->FindRpt("nothing"), nullptr);
    // The copy is a new object, yet its owner is the model. Declared after ecr, it is destroyed
    // first, while that owner still exists.
    std::unique_ptr<tEcrPrg> copy = ecr->CopyPrgByName("OTHER ITEMS");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ClassName(), "tTestPrgB");
    EXPECT_NE(copy.get(), ecr->Prg(2));
    EXPECT_EQ(copy->Owner(), ecr.get());
    EXPECT_EQ(ecr->CopyPrgByName("none"), nullptr);
    EXPECT_EQ(ecr->CopyRptByName("test report")->ClassName(), "tTestRpt");
    // The stale entry must vanish, since MakeRptLstBx rebuilds the list. Of the model's two
    // reports one is listed.
    std::vector<std::string> reports{"stale"};
    ecr->MakeRptLstBx(reports);
    EXPECT_EQ(reports, std::vector<std::string>{"Test Report"});
}

TEST_F(EcrTest, ModelPickDescendsOneLevelAtATime)
{
    ScriptedPickers pickers;
    // One answer is used per window, in the order manufacturer, model, ROM version. The leading
    // space in " TEST" belongs to the name and has to match.
    pickers.answers = {"Samsung", " TEST", "1.0"};
    tEcr *ecr = nullptr;
    tEcr::CreateBySelection(nullptr, ecr);
    std::unique_ptr<tEcr> chosen(ecr);
    ASSERT_NE(ecr, nullptr);
    EXPECT_EQ(ecr->ClassName(), "tTestSamModelV10");
    EXPECT_EQ(ecr->Owner(), nullptr);
    EXPECT_EQ(pickers.captions,
              (std::vector<std::string>{"Select Manufacturer", "Select Model", "Select ROM Version"}));
    EXPECT_EQ(pickers.shown[0], std::vector<std::string>{"Samsung"});
    EXPECT_EQ(pickers.shown[1], std::vector<std::string>{" TEST"});
}

TEST_F(EcrTest, CancellingTheRomLevelGivesNoModelAndNoFurtherWindow)
{
    ScriptedPickers pickers;
    // An empty answer stands for cancelling. The third window was still opened, so three captions
    // are recorded, but the out parameter stays null.
    pickers.answers = {"Samsung", " TEST", ""};
    tEcr *ecr = nullptr;
    EXPECT_EQ(tEcr::CreateBySelection(nullptr, ecr), nullptr);
    EXPECT_EQ(ecr, nullptr);
    EXPECT_EQ(pickers.captions.size(), 3u);
}

TEST_F(EcrTest, SelectModelRefusesAnUnknownModeAndRangeChecksHigh)
{
    auto ecr = newTestEcr();
    tEcr *result = nullptr;
    try {
        ecr->SelectModel(result, 3);
        ADD_FAILURE();
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(e.Message(), "Unknown Mode in SelectModel");
    }
    std::vector<TClass> classes;
    // The second argument is the highest index this class accepts being asked for, and 5 is too
    // low while 6 works. The call then returns 1 and the vector ends in a null class, so a loop
    // over it must expect null. The base class refuses even 0.
    EXPECT_THROW(ecr->ModelsSupported(classes, 5), ERangeError);
    EXPECT_EQ(ecr->ModelsSupported(classes, 6), 1);
    EXPECT_EQ(classes.back(), nullptr);
    std::unique_ptr<tEcr> base(CreateComponent<tEcr>(nullptr));
    EXPECT_THROW(base->ModelsSupported(classes, 0), ERangeError);
}

TEST_F(EcrTest, ProgramSelectorHandsOutCopies)
{
    ScriptedPickers pickers;
    auto ecr = newTestEcr();
    // The two answers serve two calls: the first picks a program, the empty one cancels the report
    // selection.
    pickers.answers = {"more items", ""};
    std::unique_ptr<tEcrPrg> prg = ecr->SelectAPrg(0);
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->ClassName(), "tTestPrgC");
    EXPECT_EQ(pickers.shown[0], (std::vector<std::string>{"Test Items", "more items"}));
    EXPECT_EQ(ecr->SelectARpt(), nullptr);
    pickers.many = {"Test Items", "Other Items"};
    std::vector<TNamedPrg> chosen;
    // Mode 1 offers "Other Items", which the mode 0 window above didn't show; results come in the
    // order picked.
    ASSERT_TRUE(ecr->SelectPrgs(1, chosen));
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1].Prg->ClassName(), "tTestPrgB");
}

TEST_F(EcrTest, ProgramStreamsTheirIdDatesAndOptions)
{
    auto ecr = newTestEcr();
    tEcrPrg &prg = *ecr->Prg(1);
    prg.SetProgramID("Store2");
    prg.SetIntOpt(0, 1);
    prg.SetFloatOpt(9, 5);
    Bytes expected = hex("54 50 46 30") + streamText("tTestPrg") + hex("01 00") + streamText("Store2");
    // The 05 tag precedes a ten-byte extended float. Thirteen floats follow the ID: three dates,
    // then the ten float options, so twelve zeros come before option 9.
    for (int i = 0; i < 12; ++i)
        expected = expected + hex("05 00 00 00 00 00 00 00 00 00 00");
    // Exponent 0x4001 means 2 to the power 2, and the mantissa starting with A0 is 1.25, giving 5.
    // The integer options follow as tag 02 and one byte, beginning with option 0.
    expected = expected + hex("05 00 00 00 00 00 00 00 A0 01 40") + hex("02 01");
    for (int i = 0; i < 9; ++i)
        expected = expected + hex("02 00");
    EXPECT_EQ(streamOf(&prg), expected);

    std::unique_ptr<tEcrPrg> empty(CreateComponent<tTestPrg>(nullptr));
    // Offset 17 is 4 signature bytes, 10 for the class name, 2 for 01 00, and one tag byte before
    // the length. An ID that was not set is streamed as "Default".
    EXPECT_EQ(streamOf(empty.get())[17], 7);   // the length of "Default"

    std::unique_ptr<tEcrPrg> back(static_cast<tEcrPrg *>(readBytes(expected)));
    EXPECT_EQ(back->GetProgramID(), "Store2");
    EXPECT_EQ(back->GetFloatOpt(9), 5);
    EXPECT_EQ(back->GetIntOpt(0), 1);
}

TEST_F(EcrTest, OptionsWrittenOtherwiseThanAsFloatsAreLeftAtZero)
{
    // The one float is the last-read date, 1.0. Integers come where the float options are
    // expected, so those stay zero and the ten values land in the integer options: slot 9 gets 10.
    Bytes stream = hex("54 50 46 30") + streamText("tTestRpt") + hex("01 00 05 00 00 00 00 00 00 00 80 FF 3F");
    for (int i = 0; i < 10; ++i)
        stream = stream + hex("02") + Bytes{std::uint8_t(i + 1)};
    std::unique_ptr<tEcrRpt> rpt(static_cast<tEcrRpt *>(readBytes(stream)));
    EXPECT_EQ(rpt->LastRead(), 1.0);
    EXPECT_EQ(rpt->GetFloatOpt(0), 0);
    EXPECT_EQ(rpt->GetIntOpt(9), 10);
    EXPECT_EQ(rpt->Owner(), nullptr);
}

TEST_F(EcrTest, AStoredModelKeepsItsProgramsWhileTheClassDefinesAsMany)
{
    auto ecr = newTestEcr();
    ecr->Prg(1)->SetLastMod(1234.5);
    ecr->Prg(2)->SetProgramID("Store2");
    ecr->Rpt(1)->SetIntOpt(5, 9);
    std::unique_ptr<tEcr> back(CloneAs(ecr.get()));
    // Three stored programs match the three the class defines, so the stored objects are kept with
    // all their settings, and the new model becomes their owner.
    ASSERT_EQ(back->PrgCount(), 3);
    EXPECT_EQ(back->Prg(1)->LastMod(), 1234.5);
    EXPECT_EQ(back->Prg(2)->GetProgramID(), "Store2");
    EXPECT_EQ(back->Rpt(1)->GetIntOpt(5), 9);
    EXPECT_EQ(back->Prg(1)->Owner(), back.get());
    EXPECT_EQ(back->Rpt(2)->Owner(), back.get());
    // The global StreamEcr must be null again once streaming ends, or later reads would see a
    // model that may be gone.
    EXPECT_EQ(StreamEcr, nullptr);
}

TEST_F(EcrTest, AClassThatGainedAProgramKeepsOnlyTheProgramIds)
{
    auto ecr = newTestEcr();
    ecr->Prg(1)->SetProgramID("Store2");
    ecr->Prg(1)->SetLastMod(99);
    ecr->Rpt(1)->SetIntOpt(5, 9);
    Bytes stream = streamOf(ecr.get());
    const Bytes oldName = streamText("tTestEcr"), newName = streamText("tTestEcrGrown");
    // The class name starts right after the four signature bytes. Its two prefix bytes are
    // replaced with the letters, because the new name has another length.
    stream.erase(stream.begin() + 4, stream.begin() + 4 + long(oldName.size()));
    stream.insert(stream.begin() + 4, newName.begin(), newName.end());
    std::unique_ptr<tEcr> back(static_cast<tEcr *>(readBytes(stream)));
    ASSERT_EQ(back->ClassName(), "tTestEcrGrown");
    // The class defines four programs but the stream holds three, so the programs are built anew.
    // IDs carry over, while the modification date 99 falls back to 0. The fourth, without a stored
    // counterpart, ends up with "Store2" too.
    ASSERT_EQ(back->PrgCount(), 4);
    EXPECT_EQ(back->Prg(1)->GetProgramID(), "Store2");
    EXPECT_EQ(back->Prg(4)->GetProgramID(), "Store2");
    EXPECT_EQ(back->Prg(2)->GetProgramID(), "Default");
    EXPECT_EQ(back->Prg(1)->LastMod(), 0);
    EXPECT_EQ(back->Prg(4)->Owner(), back.get());
    // Reports are judged separately: their stored array is kept with its options even though the
    // programs were rebuilt.
    EXPECT_EQ(back->Rpt(1)->GetIntOpt(5), 9);
}

TEST_F(EcrTest, AModelLevelObjectReadsWithoutPrograms)
{
    std::unique_ptr<tEcr> model(CreateComponent<tTestModel>(nullptr));
    std::unique_ptr<tEcr> back(CloneAs(model.get()));
    // A missing program array stays null after the round trip, whereas the report array exists and
    // is empty. Callers have to tell these two states apart.
    EXPECT_EQ(back->Prgs, nullptr);
    ASSERT_NE(back->Rpts, nullptr);
    EXPECT_EQ(back->RptCount(), 0);
}

TEST_F(EcrTest, UnreadableStoredArraysAreReplacedByTheClassDefinition)
{
    // The stream stops after naming an array class that can't be created. Loading must still
    // return a complete model, with programs and reports from the class definition and the owner
    // set.
    Bytes stream = hex("54 50 46 30") + streamText("tTestEcr") + hex("01 00") + hex("54 50 46 30") +
                   streamText("NoSuchArray") + hex("01 00");
    std::unique_ptr<tEcr> back(static_cast<tEcr *>(readBytes(stream)));
    EXPECT_EQ(back->PrgCount(), 3);
    EXPECT_EQ(back->RptCount(), 2);
    EXPECT_EQ(back->Prg(3)->Owner(), back.get());
}

TEST_F(EcrTest, ClassTestsByName)
{
    auto ecr = newTestEcr();
    // ClassIs accepts the object's own class and its ancestors by name; a null object gives false
    // instead of being dereferenced.
    EXPECT_TRUE(ClassIs(ecr.get(), "tEcrSamsung"));
    EXPECT_TRUE(ClassIs(ecr.get(), "tTestEcr"));
    EXPECT_FALSE(ClassIs(ecr.get(), "tEcrSam650"));
    EXPECT_FALSE(ClassIs(nullptr, "tEcr"));
}

} // namespace
} // namespace fwtest
