// The SAM1000 PLU file, its changes-only send, mix and match and the
// keyboard against the simulated register, whose memory holds the records
// of the sizes it reports at logon.
#include "comms/tests/exchange_fixture.h"
#include "framework/block_file.h"
#include "framework/sale_lists.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/plu_programs.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"

namespace commstest {
namespace {

using testsupport::hex;

// These one-byte program codes are the keys under which the simulated register files its memory.
// They are strings so that they can go straight to SetRecordSize, Program and SetProgram. The mix
// and match code is the same 46 that the last test looks for as the fourth byte of a frame.
const std::string kPlu(1, '\x43'), kStock(1, '\x51'), kMandM(1, '\x46'), kKeyboard(1, '\x10');

std::string bytes(const std::string &Hex)
{
    return testsupport::bytesText(hex(Hex));
}

class Sam1000PluExchange : public ExchangeTest {
protected:
    void SetUp() override { start("tEcrSam1000V345", "1000"); }

    // The register reports these sizes at logon and holds records of them.
    void logon(int PriceLvls, int DigitRptCtrs, int NumMandM)
    {
        // The model learns the sizes from this record at logon, while the SetRecordSize calls
        // below tell the register the same sizes. Both sides must agree for a send to be taken, so
        // change the two together.
        holdSam1000Memory(
            {{"Version", "3.45"}, {"Price Lvls", PriceLvls}, {"Digit Rpt Ctrs", DigitRptCtrs}, {"NumMandM", NumMandM}});
        // A PLU record is 33 bytes plus five for each price level, and a block holds the whole
        // records that fit in 1300 bytes. Three levels give 48 bytes and 27 records, five give 58
        // bytes and 22.
        const int plu = 33 + 5 * PriceLvls;
        reg_->SetRecordSize(kPlu, plu, 1300 / plu);
        // Counter digits are packed two to a byte, with one byte more, after seven other bytes; 0
        // digits counts as 8. So 6 digits give 7 + 3 + 1 = 11 bytes, and 0 or 8 give 12.
        const int stock = 7 + (DigitRptCtrs == 0 ? 8 : DigitRptCtrs) / 2 + 1;
        reg_->SetRecordSize(kStock, stock, 1300 / stock);
        // The block is made large enough for the whole table, and never for less than one record
        // when the register has no mix and match.
        reg_->SetRecordSize(kMandM, 17, std::max(NumMandM, 1));
        reg_->SetRecordSize(kKeyboard, 338, 3);

        // The list still holds the results of earlier exchanges, and a test may log on twice, so
        // the wait is for one more than there were.
        const std::size_t before = outcomes_.size();
        link_->Logon();
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        // A failed ASSERT leaves this helper but not the test that called it, and LogonDone is
        // then skipped.
        ASSERT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        link_->LogonDone();
    }

    bool send(tEcrPrg &Prg)
    {
        const std::size_t before = outcomes_.size();
        link_->SndPrg(Prg);
        EXPECT_TRUE(waitOutcomes(before + 1, 8000));
        // The result is handed back rather than asserted, because some tests expect the send to
        // fail.
        return outcomes_.back().second == MpmSuccessfull;
    }

    bool receive(tEcrPrg &Prg)
    {
        const std::size_t before = outcomes_.size();
        link_->GetPrg(Prg);
        EXPECT_TRUE(waitOutcomes(before + 1, 8000));
        return outcomes_.back().second == MpmSuccessfull;
    }

    // PLUs 1 to Count, each changed a minute ago; PLU 1 is 1234.
    void setPlus(int Count)
    {
        // Times count in days, so a minute is 1/1440. Being in the past, the change lies before
        // the mark a successful send leaves, and a changes-only send after that finds nothing new.
        const plat::TDateTime changed = plat::Now() - 1.0 / 1440;
        std::vector<Row> rows;
        for (int n = 1; n <= Count; ++n)
            rows.push_back({{"Number", n},
                            {"Code", double(n == 1 ? 1234 : n)},
                            {"Descriptor", n == 1 ? "COFFEE" : "ITEM"},
                            {"Lnk Grp1", 5},
                            {"Price1", 12.34},
                            {"Price Lvl1", 1},
                            {"Price2", 19.99},
                            {"Price Lvl2", 2},
                            {"Price3", 0.29},
                            {"Price Lvl3", 3},
                            {"DtModified", db::Value::DateTime(changed)}});
        fill(program("tEcrPrgSam1000Plu").OpenPrgTable(), rows);
        program("tEcrPrgSam1000Plu").OpenPrgTable().Close();
    }

    void putOnSale(const std::string &Code, const std::string &Price)
    {
        tEcrPrg &sale = program("tEcrPrgSam1000PluSale");
        // The list runs from yesterday to tomorrow, so the sale is in force while the test runs.
        fill(sale.OpenPrgTable(), {{{"List Num", 1},
                                    {"List Name", "SPRING"},
                                    {"List Begin Date", db::Value::DateTime(plat::Now() - 1)},
                                    {"List End Date", db::Value::DateTime(plat::Now() + 1)},
                                    {"List Items", db::Value::Bytes(SaleItemsText({{Code, "COFFEE", "$12.34", Price}}))}}});
        sale.OpenPrgTable().Close();
    }
};

TEST_F(Sam1000PluExchange, APluFileTravelsInTheRecordsOfTheRegistersPriceLevelsWithSalePrices)
{
    logon(3, 8, 12);
    tEcrPrg &plu = program("tEcrPrgSam1000Plu");
    // One PLU more than the 27 that fill a block, so the file needs a second block.
    setPlus(28);
    putOnSale("1234", "$1.50");
    ASSERT_TRUE(send(plu)) << log_.Text();
    const std::vector<std::string> memory = reg_->Program(kPlu);
    ASSERT_EQ(memory.size(), 2u);
    EXPECT_EQ(memory[0].size(), 27u * 48) << "27 records of 48 bytes";
    EXPECT_EQ(memory[1].size(), 48u);
    // Seven BCD bytes of code, the name, link group 05, then from byte 33 four BCD bytes of price
    // and one of level, three times. The first price is the sale's 1.50 instead of 12.34; levels 2
    // and 3 keep 19.99 and 0.29.
    EXPECT_EQ(memory[0].substr(0, 48),
              bytes("00 00 00 00 00 12 34 43 4F 46 46 45 45 00 00 00 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00 00 "
                    "00 00 00 01 50 01 00 00 19 99 02 00 00 00 29 03"));
    // The second record starts at byte 48 and its prices 33 bytes further on; PLU 2 is not on
    // sale, so its own price goes out.
    EXPECT_EQ(memory[0].substr(48 + 33, 4), bytes("00 00 12 34")) << "12.34 goes as 1234 hundredths";
    EXPECT_GT(plu.LastSnt(), 0) << "the register took the whole file";

    // The register's PLUs come back and go out again as they are.
    fill(plu.OpenPrgTable(), {});
    plu.OpenPrgTable().Close();
    // No PLU has the code 1, since PLU 1 carries 1234, so this list replaces the earlier sale
    // without touching a price.
    putOnSale("1", "$0.00");
    ASSERT_TRUE(receive(plu)) << log_.Text();
    EXPECT_EQ(rowCount(plu), 28);
    ASSERT_TRUE(send(plu)) << log_.Text();
    // Records 2 to 27 are compared; the first is the one that went out with a sale price.
    EXPECT_EQ(reg_->Program(kPlu)[0].substr(48, 48 * 26), memory[0].substr(48, 48 * 26));

    // A register of five price levels takes 58-byte records.
    logon(5, 8, 12);
    ASSERT_TRUE(send(plu)) << log_.Text();
    EXPECT_EQ(reg_->Program(kPlu)[0].size(), 22u * 58);
}

TEST_F(Sam1000PluExchange, APluFileBuiltForOtherSizesThanTheRegistersIsRefused)
{
    logon(3, 6, 12);
    tEcrPrg &plu = program("tEcrPrgSam1000Plu");
    setPlus(3);
    ASSERT_TRUE(send(plu)) << log_.Text();
    const std::vector<std::string> memory = reg_->Program(kPlu);
    const plat::TDateTime sent = plu.LastSnt();

    // The model thinks the register has two price levels.
    TSam1000MemoryParams params = dynamic_cast<tEcrSam1000 &>(*machine_->GetEcr()).MemoryParams();
    // The model now builds records of 33 + 10 = 43 bytes while the register still holds 48. The
    // send must fail and leave both the register's memory and the last-sent mark as they were.
    params.PriceLvls = 2;
    dynamic_cast<tEcrSam1000 &>(*machine_->GetEcr()).SetMemoryParams(params);
    EXPECT_FALSE(send(plu));
    EXPECT_EQ(reg_->Program(kPlu), memory);
    EXPECT_EQ(plu.LastSnt(), sent);

    tEcrPrg &stock = program("tEcrPrgSam1000PluStock");
    fill(stock.OpenPrgTable(), {{{"Number", 1}, {"Code", 1234.0}, {"Count", 12.34}}});
    stock.OpenPrgTable().Close();
    // Eight digits make a stock record of 12 bytes against the register's 11; going back to six
    // below makes the same row acceptable.
    params.DigitRptCtrs = 8;
    dynamic_cast<tEcrSam1000 &>(*machine_->GetEcr()).SetMemoryParams(params);
    EXPECT_FALSE(send(stock));
    EXPECT_TRUE(reg_->Program(kStock).empty());
    params.DigitRptCtrs = 6;
    dynamic_cast<tEcrSam1000 &>(*machine_->GetEcr()).SetMemoryParams(params);
    EXPECT_TRUE(send(stock)) << log_.Text();
    // The count 12.34 goes as 1234 hundredths, packed two digits to a byte, with C in the last
    // half-byte.
    EXPECT_EQ(reg_->Program(kStock), std::vector<std::string>{bytes("00 00 00 00 00 12 34 00 01 23 4C")});
}

TEST_F(Sam1000PluExchange, AChangesOnlySendTheRegisterCutLeavesTheMarksAndTheNextCarriesTheSameRows)
{
    logon(3, 8, 12);
    tEcrPrg &co = program("tEcrPrgSam1000PluCO");
    setPlus(30);
    // Thirty PLUs take two blocks, 27 and 3, so a refused block must undo the whole send: the
    // register keeps no part of it and neither program's mark moves.
    reg_->RefuseSendBlock(kPlu, 1);
    EXPECT_FALSE(send(co));
    EXPECT_EQ(co.LastSnt(), 0);
    EXPECT_EQ(program("tEcrPrgSam1000Plu").LastSnt(), 0);
    EXPECT_TRUE(reg_->Program(kPlu).empty());

    ASSERT_TRUE(send(co)) << log_.Text();
    const std::vector<std::string> memory = reg_->Program(kPlu);
    ASSERT_EQ(memory.size(), 2u) << "the same 30 PLUs";
    EXPECT_EQ(memory[0].size() + memory[1].size(), 30u * 48);
    EXPECT_GT(co.LastSnt(), 0);

    // Nothing changed since: an empty program.
    ASSERT_TRUE(send(co)) << log_.Text();
    // The program file is built again to look inside it, because the send above succeeds even with
    // no rows to carry.
    co.PrgFlFromTbl(scratch(), true);
    EXPECT_TRUE(ReadBlockFile(scratch()).Blocks.empty());
}

TEST_F(Sam1000PluExchange, AKeyboardComesBackFromTheRegisterAsItWentAndKeepsItsKeysLooks)
{
    logon(3, 8, 12);
    tEcrPrg &keyboard = program("tEcrPrgSam1000Keyboard");
    db::Table &t = keyboard.OpenPrgTable();
    for (int number : {1, 2}) {
        ASSERT_TRUE(t.Locate("Number", {number}));
        t.Edit();
        t.FieldByName("Key Code").SetAsInteger(40);
        t.FieldByName("Title").SetAsString("CASH");
        t.FieldByName("Color").SetAsInteger(255);
        t.Post();
    }
    t.Close();
    // The register holds a key as two binary bytes, high byte first, one greater than the table's
    // Key Code: 00 29 is 41 and stands for 40, 00 05 for 4, and 00 00 for -1.
    std::string keys;
    for (int n = 1; n <= 845; ++n)
        keys += n == 1 ? bytes("00 29") : n == 2 ? bytes("00 05") : n == 3 ? bytes("00 00") : n == 700 ? bytes("03 00")
                                                                                                      : bytes("00 01");
    // The 845 keys take 1690 bytes, five records of 338, split three and two as the block size set
    // at logon demands.
    const std::vector<std::string> register_ = {keys.substr(0, 3 * 338), keys.substr(3 * 338)};
    reg_->SetProgram(kKeyboard, register_);

    ASSERT_TRUE(receive(keyboard)) << log_.Text();
    EXPECT_EQ(rowCount(keyboard), 845);
    db::Table &back = keyboard.OpenPrgTable();
    ASSERT_TRUE(back.Locate("Number", {1}));
    EXPECT_EQ(back.FieldByName("Title").AsString(), "CASH") << "an unchanged key keeps its looks";
    EXPECT_EQ(back.FieldByName("Color").AsInteger(), 255);
    ASSERT_TRUE(back.Locate("Number", {2}));
    // Key 2 had code 40 and comes back as 4, so the title of the old key must not stay with it.
    EXPECT_EQ(back.FieldByName("Key Code").AsInteger(), 4);
    EXPECT_EQ(back.FieldByName("Title").AsString(), "");
    ASSERT_TRUE(back.Locate("Number", {3}));
    EXPECT_EQ(back.FieldByName("Key Code").AsInteger(), -1);
    back.Close();

    // With the register emptied, the comparison below can be met by what this send brings and not
    // by the memory set earlier.
    reg_->SetProgram(kKeyboard, {});
    ASSERT_TRUE(send(keyboard)) << log_.Text();
    EXPECT_EQ(reg_->Program(kKeyboard), register_);
}

TEST_F(Sam1000PluExchange, MixAndMatchTravelsInOneBlockAndATableTooLargeForOneIsNotSent)
{
    logon(3, 8, 12);
    tEcrPrg &mandM = program("tEcrPrgSam1000MandM");
    fill(mandM.OpenPrgTable(), NumberedRows("Number", 12, {{"Descriptor", "2 FOR 1"}, {"TripLevel", 25},
                                                          {"Price", 123.45}}));
    mandM.OpenPrgTable().Close();
    ASSERT_TRUE(send(mandM)) << log_.Text();
    ASSERT_EQ(reg_->Program(kMandM).size(), 1u);
    // After the first 12 bytes come trip level 25 in one BCD byte and 123.45 as 12345 hundredths
    // in four, which completes the 17.
    EXPECT_EQ(reg_->Program(kMandM)[0].substr(12, 5), bytes("25 00 01 23 45"));
    fill(mandM.OpenPrgTable(), {});
    mandM.OpenPrgTable().Close();
    ASSERT_TRUE(receive(mandM)) << log_.Text();
    EXPECT_EQ(rowCount(mandM), 12);

    // The register is set to take 353 records in one block, 6001 bytes, so the refusal has to come
    // from the sending side.
    logon(3, 8, 353);
    fill(mandM.OpenPrgTable(), NumberedRows("Number", 353, {{"Descriptor", "E"}}));
    mandM.OpenPrgTable().Close();
    // Frames of the logons and earlier exchanges are already in the list; the loop below looks at
    // those that follow.
    const std::size_t heard = reg_->FramesHeard().size();
    EXPECT_FALSE(send(mandM));
    EXPECT_NE(log_.Text().find("353"), std::string::npos) << log_.Text();
    for (std::size_t i = heard; i < reg_->FramesHeard().size(); ++i)
        EXPECT_NE(testsupport::bytesText(hex("10 02 F0 46")), reg_->FramesHeard()[i].substr(0, 4)) << "nothing sent";
    EXPECT_EQ(rowCount(mandM), 353);
}

} // namespace
} // namespace commstest
