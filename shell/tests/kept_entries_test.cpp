// What the clerk typed into a form stays there when he goes to another
// program (a calculator, a price list) or to another of the program's
// windows and comes back, though the form loads its entries again each time
// he does (FormActivate, where a form warns again): an entry he changed keeps
// what he typed and stays changed, so that OK checks and stores it. Each
// row is one form (or one kind of form sharing its loader) opened as the
// program opens it: the clerk changes one entry, goes away and comes back,
// finds his change, and OK stores it. A detail whose grid moved to another
// row meanwhile shows that row.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/forms/prg_mnt_grd.h"
#include "models/sam5200/forms/logo_form.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/shown_entry.h"
#include "shell/tests/cancelled_entries.h"
#include "testsupport/pump.h"
#include "testsupport/when_modal.h"
#include "testsupport/windowed_dialogs.h"

namespace {

// The clerk goes to another program and comes back to the form: another
// window takes the activation from the program's, and then the form is
// activated again.
void toAnotherProgramAndBack(ui::Form &Form)
{
    QWindow other;
    other.resize(200, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !Form.isActiveWindow(); })) << "another program active";
    Form.activateWindow();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Form.isActiveWindow(); })) << "back in the form";
    CancelledEntries::settle();
}

// The clerk's change of an entry: Typed typed over an edit or into a grid's
// cell (the first one below its titles), the item Typed picked in a list by
// its arrow keys, a click on a box (no Typed), the item Typed of a radio
// group clicked.
void change(ui::Form &Form, QWidget &Entry, const char *Typed)
{
    if (auto *edit = qobject_cast<QLineEdit *>(&Entry)) {
        CancelledEntries::click(*edit);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        edit->selectAll();
        CancelledEntries::key(Form, Qt::Key_Backspace);
        CancelledEntries::type(Form, Typed);
        return;
    }
    if (auto *grid = qobject_cast<QTableWidget *>(&Entry)) {
        // Typed into the cell's editor, left open: the clerk goes away as he types.
        const int row = grid->rowCount() > 1 && !grid->item(0, 0)->flags().testFlag(Qt::ItemIsEditable) ? 1 : 0;
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentCell(row, 0);
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell's editor";
        editor->selectAll();
        QTest::keyClicks(editor, Typed);
        return;
    }
    if (auto *list = qobject_cast<QComboBox *>(&Entry)) {
        const int wanted = list->findText(QString::fromLatin1(Typed));
        ASSERT_GE(wanted, 0) << Typed;
        list->setFocus(Qt::MouseFocusReason);
        for (int n = 0; n < list->count() && list->currentIndex() != wanted; ++n)
            CancelledEntries::key(Form, list->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(list->currentIndex(), wanted);
        return;
    }
    if (auto *group = qobject_cast<ui::RadioGroup *>(&Entry)) {
        for (QRadioButton *item : group->findChildren<QRadioButton *>())
            if (item->text() == QString::fromLatin1(Typed)) {
                CancelledEntries::click(*item, {6, item->height() / 2});
                return;
            }
        FAIL() << "no item " << Typed;
    }
    if (auto *time = qobject_cast<QDateTimeEdit *>(&Entry)) {
        // A step of the section the clerk clicked into.
        CancelledEntries::click(*time, {4, time->height() / 2});
        CancelledEntries::key(Form, Qt::Key_Up);
        return;
    }
    if (auto *box = qobject_cast<QAbstractButton *>(&Entry)) {
        // On its mark, which a box's label may not reach to its middle.
        CancelledEntries::click(*box, {6, box->height() / 2});
        return;
    }
    FAIL() << "no way to change " << Entry.objectName().toStdString();
}

// The clerk picks Item in the chooser List, then types Typed into Entry.
std::function<void(ui::Form &)> chosenThenTyped(const char *List, const char *Item, const char *Entry,
                                                const char *Typed)
{
    return [=](ui::Form &Form) {
        auto *list = Form.findChild<QWidget *>(List);
        auto *entry = Form.findChild<QWidget *>(Entry);
        ASSERT_TRUE(list && entry);
        change(Form, *list, Item);
        change(Form, *entry, Typed);
    };
}

// Two texts of one value: equal as numbers where both are numbers.
bool sameValue(const std::string &Stored, const std::string &Expected)
{
    double stored = 0, expected = 0;
    if (plat::TryStrToFloat(Stored, stored) && plat::TryStrToFloat(Expected, expected))
        return stored == expected;
    return Stored == Expected;
}

// The text of Column in the row of table Name of Database whose Key column
// holds Value (the first row when none is named), read through a cursor of
// its own.
std::string valueInRow(const std::string &Database, const std::string &Name,
                       std::optional<std::pair<const char *, int>> Key, const char *Column)
{
    db::Table t;
    t.SetDatabaseName(Database);
    t.SetTableName(Name);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        if (!Key || t.FieldByName(Key->first).AsInteger() == Key->second)
            return t.FieldByName(Column).AsValue().asString();
    return "(no row)";
}

} // namespace

struct TKeptCase {
    const char *what;
    // Opens the form as the program does, setting what the case keeps.
    CancelledEntries::TShow show;
    const char *entry;
    // What is typed or picked (change above); nil: a click.
    const char *typed;
    // Where OK stores it, and what that column then holds: the row keyed
    // Key's, or the first.
    const char *column;
    const char *stored;
    std::optional<std::pair<const char *, int>> key = std::nullopt;
    // Another change of the clerk's than change makes (on the entry).
    std::function<void(ui::Form &)> how = {};
    // The buttons OK takes, pressed in turn.
    std::vector<const char *> ok = {"btnOK"};
    // What is stored, where it is not the column: it shows Stored.
    std::function<std::string()> read = {};
    // What the form shows of the change, where the entry shows none itself.
    std::function<QVariant(ui::Form &)> shown = {};
};

class KeptEntries : public CancelledEntries {
protected:
    // The text of Column in the row of the table the next form edits whose
    // Key column holds Value (the first row when none is named), read as
    // rowsOfTable reads it.
    std::function<std::string(const char *Column)> valueOfRow(std::optional<std::pair<const char *, int>> Key)
    {
        return [database = table_->DatabaseName(), name = table_->TableName(), Key](const char *Column) {
            return valueInRow(database, name, Key, Column);
        };
    }

    // The text of Column in the row of program Cls's table whose Key column
    // holds Value, read through a cursor of its own.
    std::function<std::string()> valueIn(const char *Cls, std::pair<const char *, int> Key, const char *Column)
    {
        return [this, Cls, Key, Column] {
            const db::Table &program = prg(Cls).OpenPrgTable();
            return valueInRow(program.DatabaseName(), program.TableName(), Key, Column);
        };
    }

    void runKeptCases(std::span<const TKeptCase> Cases)
    {
        for (const TKeptCase &c : Cases) {
            SCOPED_TRACE(c.what);
            testsupport::WindowedDialogs boxes;
            bool shown = false;
            std::function<std::string(const char *)> stored;
            c.show([&](ui::Form &Form) {
                shown = true;
                stored = valueOfRow(c.key);
                const QPointer<ui::Form> form(&Form);
                auto *entry = Form.findChild<QWidget *>(c.entry);
                ASSERT_NE(entry, nullptr) << c.entry;
                const auto showing = [&] { return c.shown ? c.shown(Form) : ui::ValueShownBy(*entry); };
                const QVariant loaded = showing();
                if (c.how)
                    c.how(Form);
                else
                    change(Form, *entry, c.typed);
                // A cell typed into shows what was typed once its editor is left.
                auto *cells = c.how ? nullptr : qobject_cast<QTableWidget *>(entry);
                const QVariant typed = showing();
                ASSERT_TRUE(cells || typed != loaded) << "the clerk changed the entry";
                boxes.clear();
                toAnotherProgramAndBack(Form);
                if (cells) {
                    EXPECT_EQ(cells->model()->data(cells->currentIndex()).toString().toStdString(), c.typed)
                        << "what the clerk typed stays";
                } else {
                    EXPECT_EQ(showing(), typed) << "what the clerk typed stays";
                }
                EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
                for (const char *name : c.ok) {
                    auto *ok = Form.findChild<QAbstractButton *>(name);
                    ASSERT_NE(ok, nullptr) << name;
                    click(*ok);
                }
                EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
                EXPECT_FALSE(form && form->isVisible()) << "OK stored";
            });
            settle();
            ASSERT_TRUE(shown);
            if (c.read)
                EXPECT_EQ(c.read(), c.stored);
            else
                EXPECT_PRED2(sameValue, stored(c.column), c.stored) << c.column;
        }
    }
};

namespace {

// The SendType a send-options choice stored in Section.
std::function<std::string()> sendType(const char *Section)
{
    return [Section] { return std::to_string(OpenSettings(Section)->ReadInteger("SendType", -1)); };
}

// The clerk draws a line on the logo with the left button.
void drawOnLogo(ui::Form &Form)
{
    auto *image = Form.findChild<QWidget *>("Image1");
    ASSERT_NE(image, nullptr);
    QTest::mousePress(image, Qt::LeftButton, {}, {10, 0});
    QTest::mouseMove(image, {60, 0});
    QTest::mouseRelease(image, Qt::LeftButton, {}, {60, 0});
}

TEST_F(KeptEntries, WhatTheClerkTypedStaysWhenHeComesBackAndOKStoresIt)
{
    const Row tax = {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}};
    const Row bracketTax = {{"Tax Num", 1},           {"Tax Type", 1},    {"Non Taxable Amount", 0.5},
                            {"First Amount", 0.01},   {"Non Repeat Break Count", 1}, {"Break 1", 10}};
    const auto withJobs = [this](TShow Show) {
        return [this, Show](const TSteps &Steps) {
            useFirmwareWith("tEcrSam1000", "tEcrPrgSam1000Employee");
            fill("tEcrPrgSam1000JobCode", {{{"Number", 1}, {"Descriptor", "COOK"}}, {{"Number", 2}, {"Descriptor", "WAITER"}}});
            Show(Steps);
        };
    };
    // The NLU detail on firmware with a keyboard program, whose key 1 is a PLU key.
    const TShow nluWithKeyboard = [this](const TSteps &Steps) {
        useFirmwareWith("tEcrSam1000", "tEcrPrgSam1000Keyboard");
        fill("tEcrPrgSam1000Keyboard", {{{"Number", 1}, {"Key Code", 511}}});
        fill("tEcrPrgSam1000Nlu", {{{"NLU Num", 1}, {"PLU Code WLU Num", 5}}});
        const TSteps reach = [&](ui::Form &Grid) { detail(Grid, Steps); };
        whenShownModal<TFrmEcrPrgMnt>(reach);
        prg("tEcrPrgSam1000Nlu").Maintain();
    };
    const auto withPlus = [this](TShow Show) {
        return [this, Show](const TSteps &Steps) {
            useFirmwareWith("tEcrSam650", "tEcrPrgSam650PluSale");
            fill("tEcrPrgSam650Plu", {{{"Number", 1}, {"PLU Code", 7}, {"Description", "PLU 7"}, {"Price 1", 2.5}}});
            Show(Steps);
        };
    };
    // A bracket's end through "Enter New Number", the dialog its cell opens.
    const auto bracketEnd = [](const char *Grid) {
        return [Grid](ui::Form &Form) {
            auto *grid = Form.findChild<QTableWidget *>(Grid);
            ASSERT_NE(grid, nullptr);
            whenModal<ui::Form>([](ui::Form *Entry) {
                settle();
                auto *number = Entry->findChild<QLineEdit *>("edtNumber");
                ASSERT_NE(number, nullptr);
                number->setText("0.70");
                Entry->findChild<QAbstractButton *>("btnOK")->click();
            });
            emit grid->cellClicked(1, 2);
            settle();
        };
    };
    const auto saleItem = [](ui::Form &Form) {
        auto *price = Form.findChild<QLineEdit *>("edtSalesPrice");
        ASSERT_NE(price, nullptr);
        change(Form, *price, "1.50");
        click(*Form.findChild<QAbstractButton *>("btnAdd"));
    };
    const TKeptCase cases[] = {
        // The tax forms.
        {"SAM650 Tax detail: Tax Rate", maintained("tEcrSam650", "tEcrPrgSam650Tax", tax, detail), "edtTaxRate", "7",
         "Tax Rate", "7"},
        {"SAM650 Tax detail: a bracket's end", maintained("tEcrSam650", "tEcrPrgSam650Tax", bracketTax, detail),
         "grdTable", nullptr, "Break 1", "20", std::nullopt, bracketEnd("grdTable")},
        {"SAM5100 Tax detail: Tax Rate", maintained("tEcrSam5100", "tEcrPrgSam5100TaxTable", tax, detail),
         "edtTaxRate", "7", "Tax Rate", "7"},
        {"SAM5100 Tax detail: a bracket's end", maintained("tEcrSam5100", "tEcrPrgSam5100TaxTable", bracketTax, detail),
         "grdTax", nullptr, "Break 1", "20", std::nullopt, bracketEnd("grdTax")},
        {"SAM6500 Tax Table detail: a break",
         maintained("tEcrSam6500", "tEcrPrgSamTaxTbl",
                    {{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 01", 5}}, detail),
         "strgrdNonRepeat", "12", "Break 01", "12"},
        {"SAM6500 Tax Table detail: GST Rate 1",
         maintained("tEcrSam6500", "tEcrPrgSamTaxTbl", {{"Number", 4}, {"Type", 0}, {"Rate", 5}}, detail), "chkRate1",
         nullptr, "GST Type", "16"},
        {"SAM1000 Tax Table detail: a break",
         maintained("tEcrSam1000", "tEcrPrgSam1000Tax",
                    {{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 00", 0.05}}, detail),
         "strgrdNonRepeat", "0.12", "Break 00", "0.12"},
        // Rows shown one at a time, chosen in the form.
        {"SAM6500 Comm Ports: Max Lines",
         maintained("tEcrSam6500", "tEcrPrgSamCommPorts", {{"PortNum", 1}, {"MaxLines", 5}}, itself), "edtMaxLines",
         "42", "MaxLines", "42"},
        {"SAM6500 Comm Ports: Max Lines of the port chosen",
         maintainedRows("tEcrSam6500", "tEcrPrgSamCommPorts",
                        {{{"PortNum", 1}, {"MaxLines", 5}}, {{"PortNum", 2}, {"MaxLines", 6}}}, itself),
         "edtMaxLines", nullptr, "MaxLines", "42", std::pair{"PortNum", 2},
         chosenThenTyped("cbxGetPort", "2", "edtMaxLines", "42")},
        {"SAM6500 KP/KV Devices: Register # of the printer chosen",
         maintainedRows("tEcrSam6500", "tEcrPrgSamKpKvDevices",
                        {{{"Device Number", 1}, {"Register", 1}}, {{"Device Number", 2}, {"Register", 2}}}, itself),
         "edtPReg", nullptr, "Register", "9", std::pair{"Device Number", 2},
         chosenThenTyped("cbxGetPrinter", "2", "edtPReg", "9")},
        {"SAM600 Comm Options: Retry Time of the port chosen",
         maintainedRows("tEcrSam600", "tEcrPrgSam600ComOpt",
                        {{{"Number", 1}, {"Retry Time", 3}}, {{"Number", 2}, {"Retry Time", 4}}}, itself),
         "edtRetry", nullptr, "Retry Time", "9", std::pair{"Number", 2},
         chosenThenTyped("cbPort", "Comm Port 2", "edtRetry", "9")},
        {"SAM5200 Comm Options Port 1 - 2: Initial Feeding Line of the port chosen",
         maintainedRows("tEcrSam5200", "tEcrPrgSam5200CommOpts160",
                        {{{"Number", 1}, {"Initial Feeding Line", 3}}, {{"Number", 2}, {"Initial Feeding Line", 4}}},
                        itself),
         "edtInitFeed", nullptr, "Initial Feeding Line", "9", std::pair{"Number", 2},
         chosenThenTyped("cbPortNo", "2", "edtInitFeed", "9")},
        // Options of keys and programs in boxes and lists.
        {"SAM6500 Currency 1 key: HALO", maintainedKey("tEcrSam6500", "tEcrPrgSamFnctKys", 12, "Currency 1"),
         "edtHaloText", "5", "Halo", "501"},
        {"SAM6500 Currency 1 key: Drawer Number", maintainedKey("tEcrSam6500", "tEcrPrgSamFnctKys", 12, "Currency 1"),
         "cbxDrawer", "2", "Pattern1", "2"},
        {"SAM6500 % Key 1: Tax 1 Charged", maintainedKey("tEcrSam6500", "tEcrPrgSamFnctKys", 14, "% Key  1"),
         "chkTax1", nullptr, "Pattern2", "1"},
        {"SAM1000 Error Correct key: Allow in X only",
         maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 52, "Error Correct"), "chkXOnly", nullptr,
         "Pattern1", "64"},
        {"SAM1000 Tip 1 key: amount or percentage", maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 232, "Tip 1"),
         "cbxAmt", "Percentage", "Pattern1", "64"},
        {"SAM5100 Cash key: Exempt Tax 1", maintainedKey("tEcrSam5100", "tEcrPrgSam5100FunctionKeys", 2, "Cash"),
         "CheckBox1", nullptr, "Status4", "100"},
        {"SAM5200 Charge 1 key: Amount Tender Compulsory",
         maintainedKey("tEcrSam5200", "tEcrPrgSam5200FunctionKeys", 11, "Charge 1"), "cbxCompTend", nullptr, "Status0",
         "1"},
        {"SAM650 Cash key (pattern 1): Amount Tender Comp",
         maintainedKey("tEcrSam650", "tEcrPrgSam650Fnct", 10, "Cash"), "chk1", nullptr, "Status1", "1"},
        {"SAM5100 System Options: a choice",
         maintained("tEcrSam5100", "tEcrPrgSam5100SysOptions", {{"Perc And Tax Calc", 0}}, itself), "cbxPercAndTaxCalc",
         "Always Round up", "Perc And Tax Calc", "1"},
        {"SAM1000 Serial Port detail: Baud Rate",
         maintained("tEcrSam1000", "tEcrPrgSam1000SerialPort", {{"Number", 1}, {"Baud", 2400}}, detail), "cbxBaudRate",
         "9600", "Baud", "9600"},
        {"SAM1000 Time Keeping Option: Tip Reporting", maintained("tEcrSam1000", "tEcrPrgSam1000TimeKeepOption", {{"Tip", 5}}, itself),
         "edtTip", "15.5", "Tip", "15.5"},
        {"SAM1000 Employee detail: Job 1", withJobs(maintained("tEcrSam1000", "tEcrPrgSam1000Employee", {{"Number", 1}}, detail)),
         "cbxJob1", "2", "Job Code1", "2"},
        {"SAM1000 Custom Report detail: Total",
         maintained("tEcrSam1000", "tEcrPrgSam1000CustomReport", {{"Number", 1}, {"Rpt Num", 1}, {"Total Num", 0}},
                    detail),
         "cbxTotal", "ADJST TTL", "Total Num", "41"},
        // What the form holds of the clerk's work itself.
        {"SAM1000 Macro detail: a step",
         maintained("tEcrSam1000", "tEcrPrgSam1000Macro", {{"Macro Num", 1}}, detail), "cbxNum1", "5", "FctnKey01",
         "5"},
        {"SAM650 Macro detail: a step", maintained("tEcrSam650", "tEcrPrgSam650Macro", {{"Number", 1}}, detail),
         "cbxNum1", "5", "Key Code 1", "5"},
        {"SAM5100 Macro detail: a key", maintained("tEcrSam5100", "tEcrPrgSam5100Macro", {{"Macro Num", 1}}, detail),
         "cbxNum1", "2", "Key 01", "2"},
        {"SAM5200 Graphic Logo: a line drawn", maintained("tEcrSam5200", "tEcrPrgSam5200PreambleLogo", {{"Line", 1}}, itself),
         "Image1", nullptr, "", "drawn", std::nullopt, drawOnLogo, {"btnOK"},
         [this] { return valueOfRow(std::pair{"Line", 1})("LogoData").find_first_not_of('\0') == std::string::npos ? "blank" : "drawn"; },
         [](ui::Form &Form) {
             return QVariant::fromValue(static_cast<TFrmEcrPrgSam5200GraphicLogo &>(Form).Picture());
         }},
        {"SAM650 PLU Sale detail: an item", withPlus(maintained("tEcrSam650", "tEcrPrgSam650PluSale", {{"List Num", 1}}, detail)),
         "sgItems", nullptr, "", "has the item", std::nullopt, saleItem, {"btnOK"},
         [this] { return valueOfRow(std::nullopt)("List Items").find("1.50") == std::string::npos ? "no item" : "has the item"; }},
        // PLU codes and numbers typed, which move to their row as they are left.
        {"SAM650 PLU detail: PLU Code",
         maintained("tEcrSam650", "tEcrPrgSam650Plu", {{"Number", 1}, {"PLU Code", 1}, {"Group 1", 1}}, detail),
         "edtCode", "77", "Number", "2", std::pair{"PLU Code", 77}},
        {"SAM1000 PLU detail: Code",
         maintained("tEcrSam1000", "tEcrPrgSam1000Plu", {{"Number", 1}, {"Code", 1}, {"Lnk Grp1", 1}}, detail),
         "edtCode", "77", "Code", "77", std::pair{"Code", 77}},
        {"SAM6500 PLU detail: PLU Code",
         maintained("tEcrSam6500", "tEcrPrgSamPLU", {{"Index", 1}, {"PLU_Code", 1}, {"Descriptor", "PLU 1"}}, detail),
         "edtPLU_Code", "77", "Descriptor", "PLU 77", std::pair{"PLU_Code", 77}},
        {"SAM5100 PLU detail: PLU Number",
         maintained("tEcrSam5100", "tEcrPrgSam5100PLU", {{"PLU Number", 1}, {"Descriptor", "PLU1"}}, detail),
         "edtPLUNumber", "77", "Descriptor", "PLU 77", std::pair{"PLU Number", 77}},
        // Values a form shows where no row is stored yet, and send choices.
        {"SAM5200 Tare Weight: a weight no row holds yet", maintained("tEcrSam5200", "tEcrPrgSam5200Tare160", {}, itself),
         "edtTare1", "1.5", "Tare Weight", "1.5", std::pair{"Number", 1}},
        {"SAM600 Tare Weights: a weight no row holds yet", maintained("tEcrSam600", "tEcrPrgSam600TareWt", {}, itself),
         "edtTare1", "1.5", "Tare Weight", "1.5", std::pair{"Number", 1}},
        {"SAM600 Miscellaneous: Drawer Limit, no row yet", maintained("tEcrSam600", "tEcrPrgSam600Misc", {}, itself),
         "edtDrawerLimit", "50", "Drawer Limit", "50"},
        {"SAM5200 Date & Time: the send's choice",
         maintained("tEcrSam5200", "tEcrPrgSam5200DateTime160", {}, itself), "rgSend",
         "Use Modified Date && Time for Sends", "", "0", std::nullopt, {}, {"btnOK"}, sendType("DateTime160")},
        {"SAM600 Date & Time: the send's choice", maintained("tEcrSam600", "tEcrPrgSam600DtTm", {}, itself),
         "rgSend", "Use Modified Date && Time for Sends", "", "0", std::nullopt, {}, {"btnOK"},
         sendType(SettingKeys::DateTime600SendType.Section)},
        // The SAM1000 WLU's item being added, and the NLU key's kind of link.
        {"SAM1000 WLU detail: the item being added",
         maintained("tEcrSam1000", "tEcrPrgSam1000WLU", {{"Number", 1}, {"PLU", true}}, detail), "edtCode", nullptr,
         "Code01", "77", std::nullopt,
         [](ui::Form &Form) {
             click(*Form.findChild<QAbstractButton *>("btnAdd"));
             change(Form, *Form.findChild<QWidget *>("edtCode"), "77");
         },
         {"btnOKAdd", "btnOK"}},
        {"SAM1000 NLU detail: a WLU link, which the keyboard's key follows",
         nluWithKeyboard, "btnWLU", nullptr, "", "767", std::nullopt, {}, {"btnOK"},
         valueIn("tEcrPrgSam1000Keyboard", {"Number", 1}, "Key Code")},
        // Forms whose entries were loaded as stored before, now kept as typed too.
        {"SAM1000 Recipe detail: an ingredient's number",
         maintained("tEcrSam1000", "tEcrPrgSam1000Recipe", {{"Number", 1}}, detail), "edtNum1", "5", "Ingred Num01",
         "5"},
        {"SAM1000 Currency Conversion 1 key: rate",
         maintainedKey("tEcrSam1000", "tEcrPrgSam1000FunctionKeys", 26, "Currency Conversion 1"), "edtRate", "2",
         "Halo", "0.02"},
        {"SAM5200 No Sale key: Max Number of Digits",
         maintainedKey("tEcrSam5200", "tEcrPrgSam5200FunctionKeys", 1, "No Sale"), "edtMaxDigits", "5", "Status1",
         "5"},
        {"SAM5200 System Options: Date format",
         maintained("tEcrSam5200", "tEcrPrgSam5200SysOptions", {{"DateFormat", 0}}, itself), "cbDateFormat", "DMY",
         "DateFormat", "1"},
        {"SAM5200 Miscellaneous: Drawer Limit",
         maintained("tEcrSam5200", "tEcrPrgSam5200Misc160", {{"Drawer Limit", 5}}, itself), "edtDrawerLimit", "50",
         "Drawer Limit", "50"},
        {"SAM600 System Options: Decimal Places",
         maintained("tEcrSam600", "tEcrPrgSam600Sys", {{"Decimal Place", 2}}, itself), "cbxDecimalPlace", "3",
         "Decimal Place", "3"},
        {"SAM600 Print Options: Report Port",
         maintained("tEcrSam600", "tEcrPrgSam600Prnt",
                    {{"Report Port", 0}, {"RcptPrntColRange", 40}, {"RcptPrntLSpceCol", 0}, {"CopyDataTran", 0}}, itself), "cbxReportPort", "2",
         "Report Port", "2"},
        {"SAM650 Comm Options Port 1: Parity",
         maintained("tEcrSam650", "tEcrPrgSam650ComOptPort1", {{"Parity", 0}}, itself), "cbxParity", "Even", "Parity",
         "2"},
        {"SAM650 Date & Time: what is sent", maintained("tEcrSam650", "tEcrPrgSam650DtTm", {{"Computer", 1}}, itself),
         "rgSend", "Current Computer Time", "Computer", "0"},
        {"SAM6500 P-Mode Options: % Calculation Rounding",
         maintained("tEcrSam6500", "tEcrPrgSamPModeOptns", {{"PercentCalcRound", 0}}, itself), "cbxCalcRndng", "Down",
         "PercentCalcRound", "2"},
        {"SAM6500 Cashier detail: Enabled",
         maintained("tEcrSam6500", "tEcrPrgSamCashier", {{"Number", 1}, {"Disabled", false}}, detail), "chkEnabled",
         nullptr, "Disabled", "True"},
    };
    runKeptCases(cases);
}

// A detail whose grid the clerk moved to another row while he was there
// shows that row as he comes back: the grid's move stored what he typed for
// the row he left in that row, as the detail's OK stores it, none of it is put
// into the other by the grid's Save there, and OK stores nothing typed there.
TEST_F(KeptEntries, ADetailWhoseGridMovedShowsTheRowItMovedTo)
{
    const struct {
        const char *what;
        TShow show;
        const char *entry, *typed;
        const char *key, *column;
        // What the entry shows of the second row, and what each row's column
        // holds: the first what was typed there.
        const char *shows, *first, *second;
    } cases[] = {
        {"SAM650 Tax detail: Tax Rate",
         maintainedRows("tEcrSam650", "tEcrPrgSam650Tax",
                        {{{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}},
                         {{"Tax Num", 2}, {"Tax Type", 0}, {"Tax Rate", 6}}},
                        detail),
         "edtTaxRate", "7", "Tax Num", "Tax Rate", "6.000", "7", "6"},
        {"SAM6500 Tax Table detail: a break",
         maintainedRows("tEcrSam6500", "tEcrPrgSamTaxTbl",
                        {{{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 01", 5}},
                         {{"Number", 2}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 01", 6}}},
                        detail),
         "strgrdNonRepeat", "12", "Number", "Break 01", "6", "12", "6"},
        {"SAM1000 Custom Report detail: Total",
         maintainedRows("tEcrSam1000", "tEcrPrgSam1000CustomReport",
                        {{{"Number", 1}, {"Rpt Num", 1}, {"Total Num", 0}},
                         {{"Number", 2}, {"Rpt Num", 1}, {"Total Num", 0}}},
                        detail),
         "cbxTotal", "ADJST TTL", "Number", "Total Num", "No Rpt Selected", "41", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WindowedDialogs boxes;
        bool shown = false;
        std::function<std::string(const char *)> first, second;
        c.show([&](ui::Form &Form) {
            shown = true;
            first = valueOfRow(std::pair{c.key, 1});
            second = valueOfRow(std::pair{c.key, 2});
            auto &detail = static_cast<TFrmEcrPrgMnt &>(Form);
            auto *grid = qobject_cast<TFrmEcrPrgMntGrd *>(detail.parentWidget());
            ASSERT_NE(grid, nullptr);
            auto *entry = Form.findChild<QWidget *>(c.entry);
            ASSERT_NE(entry, nullptr);
            change(Form, *entry, c.typed);
            // To the grid, a row down, and back.
            grid->activateWindow();
            ASSERT_TRUE(testsupport::PumpUntil([&] { return grid->isActiveWindow(); }));
            grid->DBGrid1->setFocus();
            key(*grid, Qt::Key_Down);
            ASSERT_EQ(detail.tblToUse->FieldByName(c.key).AsInteger(), 2) << "the grid on the next row";
            // The grid's Save there takes nothing the detail holds of the row left.
            key(*grid, Qt::Key_S, Qt::ControlModifier);
            Form.activateWindow();
            ASSERT_TRUE(testsupport::PumpUntil([&] { return Form.isActiveWindow(); }));
            settle();
            QString shows;
            if (auto *edit = qobject_cast<QLineEdit *>(entry))
                shows = edit->text();
            else if (auto *cells = qobject_cast<QTableWidget *>(entry))
                shows = cells->model()->data(cells->currentIndex()).toString();
            else if (auto *list = qobject_cast<QComboBox *>(entry))
                shows = list->currentText();
            EXPECT_EQ(shows.toStdString(), c.shows) << "the next row as stored";
            click(*Form.findChild<QAbstractButton *>("btnOK"));
            EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
        });
        settle();
        ASSERT_TRUE(shown);
        EXPECT_PRED2(sameValue, first(c.column), c.first) << "the row left holds what was typed there";
        EXPECT_PRED2(sameValue, second(c.column), c.second) << "nothing typed is stored in the next";
    }
}

// What the clerk typed and did not leave before he went away is still his
// change as he comes back: OK checks it as it would have, one box, nothing
// stored.
TEST_F(KeptEntries, AValueTypedAndNotLeftIsCheckedByOKAfterTheClerkCameBack)
{
    const Row tax = {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}};
    const struct {
        const char *what;
        TShow show;
        const char *entry, *typed, *refusal;
    } cases[] = {
        {"SAM650 Tax detail: Tax Rate", maintained("tEcrSam650", "tEcrPrgSam650Tax", tax, detail), "edtTaxRate", "100",
         "Max Value is 99.999"},
        {"SAM6500 Comm Ports: Max Lines",
         maintained("tEcrSam6500", "tEcrPrgSamCommPorts", {{"PortNum", 1}, {"MaxLines", 40}}, itself), "edtMaxLines",
         "150", "MaxLines must be between 0 and 99"},
        {"SAM600 PLU Lookup detail: a code no PLU has (a bound entry)",
         maintained("tEcrSam600", "tEcrPrgSam600PLULookUp", {{"Number", 1}}, detail), "edtCode1", "77", "Invalid PLU"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WindowedDialogs boxes;
        bool shown = false;
        std::vector<std::string> before;
        c.show([&](ui::Form &Form) {
            shown = true;
            before = stored_();
            auto *entry = Form.findChild<QWidget *>(c.entry);
            ASSERT_NE(entry, nullptr);
            change(Form, *entry, c.typed);
            toAnotherProgramAndBack(Form);
            boxes.clear();
            click(*Form.findChild<QAbstractButton *>("btnOK"));
            EXPECT_EQ(boxes.messages(), std::vector<std::string>{c.refusal});
            EXPECT_TRUE(Form.isVisible()) << "OK refused";
            EXPECT_EQ(stored_(), before);
            click(*Form.findChild<QAbstractButton *>("btnCancel"));
        });
        settle();
        ASSERT_TRUE(shown);
        EXPECT_EQ(stored_(), before);
    }
}

} // namespace

