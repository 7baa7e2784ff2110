#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDateTimeEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "framework/forms/prg_mnt_grd.h"
#include "models/sam1000/model.h"
#include "models/sam1000/forms/grids.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_grid.h"
#include "testsupport/typed_entry.h"

namespace {

class Sam1000DeclaredForms : public Sam1000Forms {
protected:
    // Each item of every bound list of the open form stores its own word:
    // the list offers exactly the texts its column takes.
    int checkBoundLists(const std::string &Form)
    {
        int checked = 0;
        for (ui::DBComboBox *list : form_->findChildren<ui::DBComboBox *>()) {
            if (!list->Field())
                continue;
            for (int i = 0; i < list->count(); ++i) {
                emit list->activated(i);
                EXPECT_EQ(QString::fromStdString(list->Field()->Text()).toUpper(), list->itemText(i).toUpper())
                    << Form << " " << list->objectName().toStdString();
                ++checked;
            }
            table_->Cancel();
        }
        return checked;
    }
};

// OK of a form that has one (grids have none).
void okIfShown(TFrmEcrPrgMnt &Form)
{
    if (auto *button = Form.findChild<QPushButton *>("btnOK"))
        button->click();
}

void typeText(QLineEdit *Edit, const char *Text)
{
    Edit->setText(Text);
    emit Edit->textEdited(Edit->text());
}

// Every program of every firmware names forms that exist, and each
// maintenance and detail form opens on the program's table, stores every
// word of its bound lists and takes OK.
TEST_F(Sam1000DeclaredForms, EveryMaintainedProgramOfEveryFirmwareOpensItsForms)
{
    int listItems = 0;
    const FormWalk walk = walkMaintainedForms([&](tEcrPrg &, const std::string &Form) {
        listItems += checkBoundLists(Form);
        okIfShown(*form_);
    });
    EXPECT_GE(walk.firmwares, 12);
    EXPECT_GT(listItems, 100);
}

// An edit saved through a form reaches the next transfer file.
TEST_F(Sam1000DeclaredForms, AnEditSavedInTheKitchenVideoFormIsSent)
{
    TFrmEcrPrgMnt &form = openMaint("tEcrPrgSam1000KvRouting", {{{"Descriptor", "KV"}, {"Main Port", 1}}});
    typeText(form.findChild<QLineEdit *>("dbeDescriptor"), "GRILL");
    typeText(form.findChild<QLineEdit *>("dbeMainPort"), "3");
    okIfShown(form);
    table_->First();
    EXPECT_EQ(table_->FieldByName("Main Port").AsInteger(), 3);
    prg("tEcrPrgSam1000KvRouting").PrgFlFromTbl("C:\\kv.prg", true);
    const TBlockFileData data = ReadBlockFile("C:\\kv.prg");
    ASSERT_FALSE(data.Blocks.empty());
    EXPECT_NE(data.Blocks[0].find("GRILL"), std::string::npos);
}

// Each limit answers with its message when its edit is left and puts the
// limit (or its replacement) into the column; a value within passes.
TEST_F(Sam1000DeclaredForms, LimitsCorrectTheValueWithTheirMessage)
{
    const struct {
        const char *cls;
        bool detail;
        const char *control, *input, *column;
        double stored;
        const char *message;
    } cases[] = {
        {"tEcrPrgSam1000Ingredient", true, "edtCost", "1000", "Cost", 999.999, "Max Value is 999.999"},
        {"tEcrPrgSam1000Ingredient", true, "edtCost", "999.999", "Cost", 999.999, nullptr},
        {"tEcrPrgSam1000CashDrwrOption", false, "dbeCashLimit", "100000.00", "Cash Limit", 99999.99,
         "Max Value is 99999.99"},
        {"tEcrPrgSam1000CashDrwrOption", false, "dbeCashLimit", "99999.99", "Cash Limit", 99999.99, nullptr},
        {"tEcrPrgSam1000ValidSubttlOption", false, "edtPort", "8", "Port", 7, "Max Value is 7"},
        {"tEcrPrgSam1000TimeKeepOption", false, "dbeOTFactor", "10", "OT Factor", 9.9, "Max Value is 9.9"},
        {"tEcrPrgSam1000TimeKeepOption", false, "dbeOTFactor", "9.9", "OT Factor", 9.9, nullptr},
        {"tEcrPrgSam1000TimeKeepOption", false, "edtTip", "100", "Tip", 99.9999, "Max Value is 99.9999"},
        {"tEcrPrgSam1000MemAllocSend324", false, "dbeTrackFiles", "7", "Track Files", 1, "Valid Values are 0-4"},
        {"tEcrPrgSam1000MemAllocSend324", false, "dbePriceLvls", "6", "Price Lvls", 5, "Valid Values are 1-5"},
        {"tEcrPrgSam1000MemAllocSend324", false, "dbeDigitRptTotals", "12", "Digit Rpt Totals", 8,
         "Valid Values are 8-10"},
        {"tEcrPrgSam1000EmployeeCardRead", false, "DBEdit3", "12", "Col Of ID Digit", 10, "Max Value is 10"},
        {"tEcrPrgSam1000SysPrintConfig", true, "dbeMainPort", "9", "Main Port", 7, "Max Value is 7"},
        {"tEcrPrgSam1000SysPrintConfig", true, "dbeBackupREGNum", "33", "Backup REG Num", 32, "Max Value is 32"},
        {"tEcrPrgSam1000DetailRouting", true, "dbePrinter3", "41", "Printer3", 40, "Max Value is 40"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.control + " " + c.input);
        TFrmEcrPrgMnt &form = c.detail ? openDetail(c.cls, {{}}) : openMaint(c.cls, {{}});
        if (std::string(c.cls) == "tEcrPrgSam1000MemAllocSend324")
            for (const char *edit : {"dbeDigitRptTotals", "dbeDigitRptCtrs", "dbePriceLvls", "dbeTrackFiles"})
                typeText(form.findChild<QLineEdit *>(edit), edit == std::string("dbeDigitRptTotals") ? "8"
                                                        : edit == std::string("dbeDigitRptCtrs") ? "6"
                                                                                                 : "1");
        dialogs_.clear();
        auto *edit = form.findChild<QLineEdit *>(c.control);
        ASSERT_NE(edit, nullptr);
        typeText(edit, c.input);
        okIfShown(form);
        if (c.message)
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(dialogs_.messages().empty());
        table_->First();
        EXPECT_NEAR(table_->FieldByName(c.column).AsFloat(), c.stored, 1e-9);
        delete form_.data();
    }
}

// Only the first failing limit is reported; the next one the next time.
TEST_F(Sam1000DeclaredForms, OrderedLimitsReportOneFailureAtATime)
{
    TFrmEcrPrgMnt &form = openMaint("tEcrPrgSam1000MemAllocSend324", {{{"Digit Rpt Totals", 9}, {"Digit Rpt Ctrs", 7},
                                                               {"Price Lvls", 1}, {"Track Files", 0}}});
    typeText(form.findChild<QLineEdit *>("dbeDigitRptTotals"), "12");
    typeText(form.findChild<QLineEdit *>("dbeDigitRptCtrs"), "9");
    okIfShown(form);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Valid Values are 8-10"});
    EXPECT_EQ(table_->FieldByName("Digit Rpt Totals").AsInteger(), 8);
    EXPECT_EQ(form.findChild<QLineEdit *>("dbeDigitRptCtrs")->text(), "9");
    EXPECT_EQ(table_->FieldByName("Digit Rpt Ctrs").AsInteger(), 7);
    dialogs_.clear();
    okIfShown(form);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Valid Values are 6-8"});
    EXPECT_EQ(table_->FieldByName("Digit Rpt Ctrs").AsInteger(), 6);
    dialogs_.clear();
    okIfShown(form);
    EXPECT_TRUE(dialogs_.messages().empty());
    table_->First();
    EXPECT_EQ(table_->FieldByName("Digit Rpt Totals").AsInteger(), 8);

    TFrmEcrPrgMnt &routing = openDetail("tEcrPrgSam1000DetailRouting", {{{"Number", 1}}});
    typeText(routing.findChild<QLineEdit *>("dbePrinter1"), "50");
    typeText(routing.findChild<QLineEdit *>("dbePrinter2"), "60");
    dialogs_.clear();
    okIfShown(routing);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value is 40"});
    EXPECT_EQ(table_->FieldByName("Printer1").AsInteger(), 40);
    dialogs_.clear();
    okIfShown(routing);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value is 40"});
    EXPECT_EQ(table_->FieldByName("Printer2").AsInteger(), 40);
    dialogs_.clear();
    okIfShown(routing);
    EXPECT_TRUE(dialogs_.messages().empty());
    table_->First();
    EXPECT_EQ(table_->FieldByName("Printer1").AsInteger(), 40);
    EXPECT_EQ(table_->FieldByName("Printer2").AsInteger(), 40);
}

// Lists that are not bound show the column and store the choice; a list
// left without a selection keeps the stored value.
TEST_F(Sam1000DeclaredForms, UnboundListsShowAndStoreTheirColumns)
{
    useModel("tEcrSam1000V44");
    {
        SCOPED_TRACE("print option");
        TFrmEcrPrgMnt &form = openMaint("tEcrPrgSam1000PrintOption",
                                   {{{"Journal", true},
                                     {"Buffered", false},
                                     {"Slip Printer", true},
                                     {"Guest Chk", 2}}});
        EXPECT_EQ(form.findChild<QComboBox *>("cbxJournal")->currentText(), "Real Time");
        EXPECT_EQ(form.findChild<QComboBox *>("cbxBuffered")->currentText(), "Full");
        EXPECT_EQ(form.findChild<QComboBox *>("cbxSlipPrinter")->currentText(), "Enable");
        EXPECT_EQ(form.findChild<QComboBox *>("cbxGuestChk")->currentText(), "Logo");
        form.findChild<QComboBox *>("cbxGuestChk")->setCurrentIndex(-1);
        form.findChild<QComboBox *>("cbxBuffered")->setCurrentIndex(0);
        okIfShown(form);
        table_->First();
        EXPECT_TRUE(table_->FieldByName("Journal").AsBoolean());
        EXPECT_TRUE(table_->FieldByName("Buffered").AsBoolean());
        EXPECT_TRUE(table_->FieldByName("Slip Printer").AsBoolean());
        EXPECT_EQ(table_->FieldByName("Guest Chk").AsInteger(), 2);
    }
    {
        SCOPED_TRACE("report print option");
        TFrmEcrPrgMnt &rp = openMaint("tEcrPrgSam1000RptPrintOption", {{{"Count", true}, {"Fnct Key", false}}});
        EXPECT_EQ(rp.findChild<QComboBox *>("cbxCount")->currentText(), "Guest");
        EXPECT_EQ(rp.findChild<QComboBox *>("cbxFnctKey")->currentText(), "Report Desc");
    }
    useModel("tEcrSam1000V388");
    {
        SCOPED_TRACE("memory allocation");
        TFrmEcrPrgMnt &form = openMaint("tEcrPrgSam1000MemAllocSend324",
                                   {{{"Time Periods", 36}, {"PMix Time Periods", 48}, {"Digit Rpt Totals", 8},
                                     {"Digit Rpt Ctrs", 6}, {"Price Lvls", 1}}});
        EXPECT_EQ(form.findChild<QComboBox *>("cbxTimePeriods")->currentIndex(), -1);
        auto *mix = form.findChild<QComboBox *>("cbxPMixTimePeriods");
        EXPECT_EQ(mix->currentText(), "48");
        mix->setCurrentIndex(2);
        okIfShown(form);
        table_->First();
        EXPECT_EQ(table_->FieldByName("Time Periods").AsInteger(), 36);
        EXPECT_EQ(table_->FieldByName("PMix Time Periods").AsInteger(), 96);
    }
    {
        SCOPED_TRACE("kitchen options, general function, card read");
        TFrmEcrPrgMnt &kp = openMaint("tEcrPrgSam1000KPKVOption", {{{"Order Opt", true}, {"Router", false}}});
        EXPECT_EQ(kp.findChild<QComboBox *>("cbxOrderOpt")->currentIndex(), 1);
        EXPECT_EQ(kp.findChild<QComboBox *>("cbxRouter")->currentIndex(), 0);
        kp.findChild<QComboBox *>("cbxRouter")->setCurrentIndex(1);
        okIfShown(kp);
        table_->First();
        EXPECT_TRUE(table_->FieldByName("Router").AsBoolean());
        TFrmEcrPrgMnt &gf = openMaint("tEcrPrgSam1000GenFunctionOpt", {{{"PLU Preset", false}}});
        EXPECT_EQ(gf.findChild<QComboBox *>("cbxPLUPreset")->currentText(), "Disable");
        gf.findChild<QComboBox *>("cbxPLUPreset")->setCurrentIndex(0);
        okIfShown(gf);
        table_->First();
        EXPECT_TRUE(table_->FieldByName("PLU Preset").AsBoolean());
        TFrmEcrPrgMnt &card = openMaint("tEcrPrgSam1000EmployeeCardRead", {{{"Read From", 1}}});
        EXPECT_EQ(card.findChild<QComboBox *>("cbxRead")->currentText(), "Track 2");
        card.findChild<QComboBox *>("cbxRead")->setCurrentIndex(0);
        okIfShown(card);
        table_->First();
        EXPECT_EQ(table_->FieldByName("Read From").AsInteger(), 0);
    }
}

// The register's passwords are typed unseen; the received memory is shown only.
TEST_F(Sam1000DeclaredForms, PasswordsAreMaskedAndTheReceivedMemoryIsShownOnly)
{
    useModel("tEcrSam1000V44");
    TFrmEcrPrgMnt &sMode = openMaint("tEcrPrgSam1000SModeOption", {{{"Z Password1", 1234}}});
    for (const char *name : {"dbeZPassword1", "dbeZPassword5", "dbeXPassword"})
        EXPECT_EQ(sMode.findChild<QLineEdit *>(name)->echoMode(), QLineEdit::Password) << name;
    TFrmEcrPrgMnt &training = openMaint("tEcrPrgSam1000TrainingOption", {{}});
    EXPECT_EQ(training.findChild<QLineEdit *>("dbePassword")->echoMode(), QLineEdit::Password);

    useModel("tEcrSam1000V388");
    TFrmEcrPrgMnt &memory = openMaint("tEcrPrgSam1000MemAlloc324", {{{"PLU", 5000}, {"Z PLU1", true}}});
    EXPECT_TRUE(memory.findChild<QLineEdit *>("dbePLU")->isReadOnly());
    EXPECT_FALSE(memory.findChild<QCheckBox *>("chkZPLU1")->isEnabled());
    EXPECT_TRUE(memory.findChild<QCheckBox *>("chkZMixAndMatch5") != nullptr);
}

// "Enable" greys the controls it switches, at once when it changes; a
// time changed before Next is stored in the row that was shown, to the
// minute, as the register keeps it and the time edit shows it.
TEST_F(Sam1000DeclaredForms, EnableSwitchesTheTimedControlsAndNextKeepsTheTime)
{
    const double eight = plat::EncodeTime(8, 0, 0, 0), nine = plat::EncodeTime(9, 30, 0, 0);
    TFrmEcrPrgMnt &form = openDetail("tEcrPrgSam1000TAStringReport",
                               {{{"Number", 1}, {"Enable", false}, {"Time", eight}},
                                {{"Number", 2}, {"Enable", true}, {"Time", nine}}});
    for (const char *name : {"dtpTime", "chkSun", "chkSat", "dbeRepeatEvery", "cbxIRC"})
        EXPECT_FALSE(form.findChild<QWidget *>(name)->isEnabled()) << name;
    form.findChild<QCheckBox *>("chkEnable")->click();
    for (const char *name : {"dtpTime", "chkSun", "dbeRepeatEvery", "cbxIRC"})
        EXPECT_TRUE(form.findChild<QWidget *>(name)->isEnabled()) << name;
    auto *time = form.findChild<QDateTimeEdit *>("dtpTime");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->displayFormat(), QStringLiteral("h:mm AP"));
    time->setTime(QTime(10, 15, 42));
    static_cast<TFrmEcrPrgMntCtrlDtl &>(form).NextButtonClick();
    EXPECT_EQ(time->time(), QTime(9, 30));
    table_->First();
    EXPECT_TRUE(table_->FieldByName("Enable").AsBoolean());
    EXPECT_NEAR(table_->FieldByName("Time").AsDateTime(), plat::EncodeTime(10, 15, 0, 0), 1e-9);

    TFrmEcrPrgMnt &period = openDetail("tEcrPrgSam1000ProdMixTimePeriod", {{{"Number", 1}, {"Start", eight}}});
    table_->Post();
    auto *start = period.findChild<QDateTimeEdit *>("dtpStart");
    EXPECT_EQ(start->time(), QTime(8, 0));
    start->setTime(QTime(11, 45));
    okIfShown(period);
    table_->First();
    EXPECT_NEAR(table_->FieldByName("Start").AsDateTime(), plat::EncodeTime(11, 45, 0, 0), 1e-9);

    TFrmEcrPrgMnt &shift = openDetail("tEcrPrgSam1000ShiftTime", {{{"Number", 1}, {"Enable", false}}});
    for (const char *name : {"dbeDescriptor", "dtpStart", "dtpEnd"})
        EXPECT_FALSE(shift.findChild<QWidget *>(name)->isEnabled()) << name;
}

// A kitchen printer period not in use goes to the register as no time: its
// grid shows its start and end empty and read-only and its window disables
// them, whatever the row holds; ticking "Enabled" in the window offers them
// at once. A time a restore left with seconds shows to the minute, as it
// goes, in the grid and the window alike, and is kept as it is.
TEST_F(Sam1000DeclaredForms, APeriodNotInUseOffersNoTimesAndATimeShowsItsMinute)
{
    const double tenThirty = plat::EncodeTime(10, 30, 15, 0), eleven = plat::EncodeTime(11, 0, 0, 0);
    const std::vector<Row> rows = {{{"Period", 1}, {"Enabled", false}, {"Start", tenThirty}, {"End", eleven}},
                                   {{"Period", 2}, {"Enabled", true}, {"Start", tenThirty}, {"End", eleven}}};
    auto &grid = static_cast<TFrmEcrPrgMntGrd &>(openMaint("tEcrPrgSam1000KpTimePeriod", rows));
    const QAbstractItemModel &cells = *grid.DBGrid1->model();
    for (const auto &[row, inUse] : {std::pair{0, false}, {1, true}})
        for (const auto &[column, shown] : {std::pair{"Start", "10:30:00 AM"}, {"End", "11:00:00 AM"}}) {
            SCOPED_TRACE(std::to_string(row) + " " + column);
            const QModelIndex cell = cells.index(row, grid.DBGrid1->ColumnOf(column));
            EXPECT_EQ(cells.data(cell).toString(), inUse ? QString(shown) : QString());
            EXPECT_EQ(bool(cells.flags(cell) & Qt::ItemIsEditable), inUse);
        }

    TFrmEcrPrgMnt &form = openDetail("tEcrPrgSam1000KpTimePeriod", rows);
    auto *start = form.findChild<QDateTimeEdit *>("dtpStart");
    auto *end = form.findChild<QDateTimeEdit *>("dtpEnd");
    ASSERT_NE(start, nullptr);
    for (QDateTimeEdit *time : {start, end}) {
        EXPECT_FALSE(time->isEnabled()) << time->objectName().toStdString();
        EXPECT_EQ(time->text().trimmed(), QString()) << time->objectName().toStdString();
    }
    form.findChild<QCheckBox *>("chkEnabled")->click();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(end->isEnabled());
    EXPECT_EQ(start->text(), QStringLiteral("10:30 AM"));
    EXPECT_DOUBLE_EQ(table_->FieldByName("Start").AsDateTime(), tenThirty);
}

// The message and descriptor grids show the rows below their limit only;
// the WLU grid refuses numbers of more than 3 characters; the NLU grid
// leaves its link column to the detail form.
TEST_F(Sam1000DeclaredForms, GridVariantsFilterRefuseAndProtect)
{
    // Rows as a receive or a restore stores them: those beyond what the grid
    // shows stay in the table, unseen there.
    const struct {
        const char *Class;
        std::vector<int> Numbers;
        int Shown;
    } filtered[] = {{"tEcrPrgSam1000ErrorMsg", {1, 2, 184, 185, 190}, 3},
                    {"tEcrPrgSam1000EmplRptMsg", {1, 101, 102, 118}, 2}};
    for (const auto &f : filtered) {
        SCOPED_TRACE(f.Class);
        std::vector<Row> rows;
        for (int n : f.Numbers)
            rows.push_back({{"Number", n}, {"Message", "M"}});
        auto &grid = static_cast<TFrmEcrPrgMntGrd &>(openMaint(f.Class, rows));
        EXPECT_EQ(grid.lblCount->text(), QString::number(f.Shown));
        EXPECT_EQ(table_->RecordCount(), f.Shown);
        table_->SetFiltered(false);
        EXPECT_EQ(table_->RecordCount(), int(f.Numbers.size()));
    }

    openMaint("tEcrPrgSam1000WLU", {});
    for (const auto &[number, saved] : {std::pair{999, true}, {1000, false}, {-100, false}}) {
        SCOPED_TRACE(number);
        table_->Cancel();
        table_->Append();
        table_->FieldByName("Number").SetAsInteger(number);
        if (saved) {
            EXPECT_NO_THROW(table_->Post());
        } else {
            try {
                table_->Post();
                ADD_FAILURE() << "saved";
            } catch (const std::exception &e) {
                EXPECT_STREQ(e.what(), "WLU number is limited to 3 characters.");
            }
            EXPECT_NE(table_->State(), db::dsBrowse);
        }
    }
    table_->Cancel();

    auto &nlu = static_cast<TFrmEcrPrgMntGrd &>(openMaint("tEcrPrgSam1000Nlu", {{{"NLU Num", 1}}}));
    EXPECT_TRUE(nlu.DBGrid1->Columns().at(1).ReadOnly);
    EXPECT_FALSE(nlu.DBGrid1->Columns().at(0).ReadOnly);
}

// A message or descriptor number is the text's place in the register: typed
// into its grid's Number cell (F2, the number, Enter) it takes the places the
// register keeps and the grid shows, and one beyond is refused as typed,
// naming them, the row keeping its number. The employee report messages'
// grid shows the first 101 of the register's 118.
TEST_F(Sam1000DeclaredForms, AMessageNumberIsTypedOnlyAmongThePlacesItsGridShows)
{
    const struct {
        const char *Class, *Text;
        int Shown, Greatest;
    } grids[] = {{"tEcrPrgSam1000EmplRptMsg", "Message", 101, 118},
                 {"tEcrPrgSam1000FinancialRptMsg", "Message", 143, 143},
                 {"tEcrPrgSam1000ErrorMsg", "Message", 184, 184},
                 {"tEcrPrgSam1000SysDescriptor", "Descriptor", 111, 111}};
    for (const auto &g : grids) {
        auto &form = static_cast<TFrmEcrPrgMntGrd &>(openMaint(g.Class, {{{"Number", 2}, {g.Text, "TWO"}}}));
        ui::DBGrid &grid = *form.DBGrid1;
        const int column = grid.ColumnOf("Number");
        ASSERT_GE(column, 0) << g.Class;
        const std::string range = "Number must be between 1 and " + std::to_string(g.Shown);
        const struct {
            int Typed;
            bool Taken;
        } entries[] = {{1, true}, {g.Shown, true}, {0, false}, {g.Shown + 1, false}, {g.Greatest + 1, false}};
        for (const auto &e : entries) {
            SCOPED_TRACE(std::string(g.Class) + " " + std::to_string(e.Typed));
            dialogs_.clear();
            grid.setSelectedIndex(column);
            QTest::keyClick(&grid, Qt::Key_F2);
            auto *cell = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
            ASSERT_NE(cell, nullptr);
            cell->selectAll();
            QTest::keyClicks(cell, QString::number(e.Typed));
            QTest::keyClick(cell, Qt::Key_Return);
            // The cell's editor hands its text on in a posted call.
            QCoreApplication::sendPostedEvents();
            if (e.Taken) {
                EXPECT_TRUE(dialogs_.messages().empty());
                EXPECT_EQ(table_->FieldByName("Number").AsInteger(), e.Typed);
            } else {
                EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{range});
                EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 2) << "the row keeps its number";
            }
            QTest::keyClick(&grid, Qt::Key_Escape);
            EXPECT_EQ(table_->State(), db::dsBrowse);
            EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 2);
        }
    }
}

// A WLU's number is its place among the register's WLUs, as many as the
// register's memory gave at logon (three digits while none did): the detail
// form refuses one beyond them where it is typed, the field keeping it.
TEST_F(Sam1000DeclaredForms, AWluNumberIsOneOfTheRegistersWlus)
{
    const struct {
        int Wlus;
        const char *Typed;
        const char *Message;   // nullptr: taken
    } cases[] = {{20, "21", "Number must be between 1 and 20"},
                 {20, "20", nullptr},
                 {20, "0", "Number must be between 1 and 20"},
                 {0, "999", nullptr},
                 {0, "0", "Number must be between 1 and 999"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Wlus) + " WLUs, " + c.Typed);
        TSam1000MemoryParams params;
        params.LinesWLU = 10;
        params.WLU = c.Wlus;
        dynamic_cast<tEcrSam1000 &>(*model_).SetMemoryParams(params);
        openDetail("tEcrPrgSam1000WLU", {{{"Number", 1}, {"Descriptor", "SIDES"}}});
        dialogs_.clear();
        auto *number = form_->findChild<QLineEdit *>("edtNumber");
        ASSERT_NE(number, nullptr);
        enterText(*number, c.Typed);
        if (c.Message) {
            ASSERT_EQ(dialogs_.messages().size(), 1u);
            EXPECT_EQ(dialogs_.messages()[0], c.Message);
            EXPECT_EQ(number->text().toStdString(), c.Typed) << "the field keeps what was typed";
            EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 1);
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
            EXPECT_EQ(table_->FieldByName("Number").AsString(), c.Typed);
        }
        table_->Cancel();
    }
}

// The routing rows fill the slots of each register by their place: a
// period or route typed in the grid that names no slot is refused as typed,
// the row keeping its key.
TEST_F(Sam1000DeclaredForms, TheRoutingGridTakesOnlyTheSlotsOfARegister)
{
    auto &grid = static_cast<TFrmEcrPrgMntGrd &>(openMaint("tEcrPrgSam1000KpRouting"));
    const struct {
        const char *Column, *Typed, *Message;
    } cases[] = {{"Period Number", "5", "Period Number must be between 1 and 4"},
                 {"Period Number", "0", "Period Number must be between 1 and 4"},
                 {"Route", "11", "Route must be between 1 and 10"},
                 {"Register Number", "0", "Register Number must be between 1 and 2147483647"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Column) + " " + c.Typed);
        dialogs_.clear();
        table_->First();
        const int column = grid.DBGrid1->ColumnOf(c.Column);
        ASSERT_GE(column, 0);
        grid.DBGrid1->gridModel()->setData(grid.DBGrid1->gridModel()->index(0, column), c.Typed, Qt::EditRole);
        ASSERT_FALSE(dialogs_.messages().empty());
        EXPECT_EQ(dialogs_.messages().back(), c.Message);
        EXPECT_EQ(table_->FieldByName(c.Column).AsInteger(), 1);
        table_->Cancel();
    }
}

} // namespace
