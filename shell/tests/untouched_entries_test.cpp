// A form's OK writes back only what the clerk changed. Each row is stored as
// a receive or a restore stores it (through the table, never typed) with a
// value the form's entries show otherwise than it is: a tax rate kept to the
// thousandth, amounts of four bytes, a number longer than its entry, one the
// form's own limit or list would not take. The form opens as the program
// opens it; OK with nothing typed leaves every column as it was, and OK after
// one other entry changed changes that column alone, nothing said. Every form
// opens and closes over values beyond its lists, each box it shows shown once.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/forms/prg_mnt_grd.h"
#include "platform/core/cp1252.h"
#include "platform/db/definitions.h"
#include "platform/db/field.h"
#include "platform/db/field_types.h"
#include "platform/db/table.h"
#include "platform/db/value.h"
#include "shell/tests/every_family_forms.h"
#include "testsupport/typed_entry.h"
#include "testsupport/windowed_dialogs.h"

namespace {

class UntouchedEntries : public EveryFamilyForms {
protected:
    // The program's form as Maintain opens it: its own form, or the detail
    // form its grid's Detail button opens, activated as its window is.
    TFrmEcrPrgMnt &openNormally(tEcrPrg &Prg)
    {
        TFrmEcrPrgMnt &main = openClass(Prg.GetFormClass(), &Prg);
        auto *grid = qobject_cast<TFrmEcrPrgMntGrd *>(&main);
        if (!grid || Prg.GetDetailForm().empty())
            return main;
        grid->btnDetail->click();
        TFrmEcrPrgMnt *detail = grid->DetailForm();
        EXPECT_NE(detail, nullptr) << Prg.GetDetailForm();
        detail->FormActivate();
        return *detail;
    }

    // The program's table holding one row as a receive stores it, every
    // number and logical given (0 and False where Values gives none).
    void receive(const char *Cls, const std::vector<std::pair<const char *, db::Value>> &Values)
    {
        db::Table &t = fill(Cls, {});
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i) {
            db::Field &f = t.Fields(i);
            if (f.DataType() == db::ftBoolean)
                f.SetAsBoolean(false);
            else if (f.DataType() != db::ftAutoInc &&
                     (db::IsIntegerType(f.DataType()) || db::IsFloatType(f.DataType())))
                f.SetAsInteger(0);
        }
        for (const auto &[column, value] : Values)
            t.FieldByName(column).SetValue(value);
        t.Post();
        t.First();
    }

    // The row keyed Key as it stands in the table, column by column.
    std::vector<db::Value> rowOf(const db::Value &Key)
    {
        db::Table &t = *table_;
        t.CheckBrowseMode();
        std::vector<db::Value> row;
        if (!t.FindKey({Key})) {
            ADD_FAILURE() << "no row " << Key.asString();
            return row;
        }
        for (int i = 0; i < t.FieldCount(); ++i)
            row.push_back(t.Fields(i).AsValue());
        return row;
    }

    // The clerk's change of Entry: Text typed into an edit, a click on a box.
    void change(TFrmEcrPrgMnt &Form, const char *Entry, const char *Text)
    {
        if (auto *edit = Form.findChild<QLineEdit *>(Entry))
            enterText(*edit, Text);
        else if (auto *box = Form.findChild<QAbstractButton *>(Entry))
            box->click();
        else
            ADD_FAILURE() << "no entry " << Entry;
    }
};

struct TUntouchedCase {
    const char *what;
    const char *family, *prg;
    std::vector<std::pair<const char *, db::Value>> row;   // as received or restored; first its key
    const char *entry;    // the other entry the clerk changes
    const char *typed;    // and what is typed into it (a box is clicked)
    const char *column;   // the column that changes with it
    db::Value becomes;
};

TEST_F(UntouchedEntries, OkWritesBackOnlyWhatTheClerkChanged)
{
    const TUntouchedCase cases[] = {
        {"SAM5100 rate to the thousandth", "tEcrSam5100", "tEcrPrgSam5100TaxTable",
         {{"Tax Num", 4}, {"Tax Type", 0}, {"Tax Rate", 8.375}}, "chkGST1", nullptr, "GST Tax 1", true},
        {"SAM5100 amounts of four bytes and what derives from them", "tEcrSam5100", "tEcrPrgSam5100TaxTable",
         {{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 1234.56}, {"First Amount", 123456.78},
          {"Non Repeat Break Count", 1}, {"Repeat Break Count", 1}, {"Break 1", 5}, {"Break 2", 10},
          {"Last Non Repeat Break", 1234.61}, {"Diff Repeat Break", 10}},
         "edtFirstTax", "0.05", "First Amount", 0.05},
        {"SAM650 rate of 100 or more", "tEcrSam650", "tEcrPrgSam650Tax",
         {{"Tax Num", 4}, {"Tax Type", 2}, {"Tax Rate", 123.456}}, "chkGst2", nullptr, "GST Tax 2", true},
        {"SAM650 amounts of four bytes and their totals", "tEcrSam650", "tEcrPrgSam650Tax",
         {{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 1234.56}, {"First Amount", 123456.78},
          {"Non Repeat Break Count", 1}, {"Repeat Break Count", 1}, {"Break 1", 5}, {"Break 2", 10},
          {"Non Repeat Break Total", 1234.61}, {"Repeat Break Total", 0.10}},
         "edtFirstTax", "0.05", "First Amount", 0.05},
        {"SAM600 rate of 100 or more", "tEcrSam600", "tEcrPrgSam600Tax",
         {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 123.456}, {"Description", "CITY"}}, "edtDescription",
         "STATE", "Description", "STATE"},
        {"SAM600 amounts of four bytes and their totals", "tEcrSam600", "tEcrPrgSam600Tax",
         {{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 123456.78}, {"First Amount", 1234.56},
          {"Non Repeat Break Count", 1}, {"Repeat Break Count", 0}, {"Break 1", 5},
          {"Non Repeat Break Total", 123456.83}, {"Description", "CITY"}},
         "edtDescription", "STATE", "Description", "STATE"},
        {"SAM6500 device: a register of 100 and a port of 100", "tEcrSam6500", "tEcrPrgSamKpKvDevices",
         {{"Device Number", 1}, {"Descriptor", "GRILL"}, {"Register", 100}, {"Port", 100}, {"Backup Register", 5},
          {"Backup Port", 1}},
         "edtPBackPort", "3", "Backup Port", 3},
        {"SAM1000 printer routing: 100 in a 2-character edit", "tEcrSam1000", "tEcrPrgSam1000DetailRouting",
         {{"Number", 1}, {"Printer1", 100}, {"Printer2", 4}}, "dbePrinter2", "5", "Printer2", 5},
        {"SAM1000 printer configuration: a main register of 100", "tEcrSam1000", "tEcrPrgSam1000SysPrintConfig",
         {{"Number", 1}, {"Descriptor", "KP"}, {"Main REG Num", 100}, {"Backup REG Num", 2}}, "dbeBackupREGNum",
         "3", "Backup REG Num", 3},
        {"SAM1000 status group: auto tare and display color of 100", "tEcrSam1000", "tEcrPrgSam1000PluStatusGrp324",
         {{"Number", 1}, {"Auto Tare", 100}, {"Display Color", 100}, {"PMix Grp2", 1}}, "dbePMixGrp2", "2",
         "PMix Grp2", 2},
    };
    for (const TUntouchedCase &c : cases) {
        SCOPED_TRACE(c.what);
        useFirmwareWith(c.family, c.prg);
        receive(c.prg, c.row);
        const db::Value key = c.row.front().second;
        const std::vector<db::Value> stored = rowOf(key);
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(edited ? "one entry changed" : "nothing typed");
            receive(c.prg, c.row);
            // The form OK closes may free itself: held so that it is read only while it lives.
            const QPointer<TFrmEcrPrgMnt> form = &openNormally(prg(c.prg));
            dialogs_.clear();
            if (edited)
                change(*form, c.entry, c.typed);
            form->findChild<QPushButton *>("btnOK")->click();
            ASSERT_FALSE(form.isNull());
            EXPECT_EQ(form->ModalResult(), plat::mrOk) << "OK took the row";
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
            EXPECT_TRUE(form.isNull() || !form->isVisible()) << "OK closed the form";
            const std::vector<db::Value> now = rowOf(key);
            ASSERT_EQ(now.size(), stored.size());
            for (std::size_t i = 0; i < now.size(); ++i) {
                const db::Field &field = table_->Fields(int(i));
                const bool typedHere = edited && field.FieldName() == c.column;
                const db::Value &expected = typedHere ? c.becomes : stored[i];
                EXPECT_TRUE(now[i] == expected)
                    << field.FieldName() << ": " << now[i].asString() << ", not " << expected.asString();
            }
            closeForm();
        }
    }
}

// An entry shows a received value whole, however short the entry is made
// for typing: a rate to the thousandth, amounts of four bytes, a number
// longer than its edit.
TEST_F(UntouchedEntries, AnEntryShowsAReceivedValueWhole)
{
    const struct {
        const char *family, *prg;
        std::vector<std::pair<const char *, db::Value>> row;
        const char *entry, *shown;
    } cases[] = {
        {"tEcrSam5100", "tEcrPrgSam5100TaxTable", {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 8.375}},
         "edtTaxRate", "8.375"},
        {"tEcrSam5100", "tEcrPrgSam5100TaxTable",
         {{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 123456.78}}, "edtNonTaxable", "123456.78"},
        {"tEcrSam650", "tEcrPrgSam650Tax", {{"Tax Num", 1}, {"Tax Type", 1}, {"First Amount", 1234.56}},
         "edtFirstTax", "1234.56"},
        {"tEcrSam650", "tEcrPrgSam650Tax", {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 123.456}}, "edtTaxRate",
         "123.456"},
        {"tEcrSam6500", "tEcrPrgSamTaxTbl", {{"Number", 1}, {"Type", 0}, {"Rate", 123.456}}, "edtTaxPercent",
         "123.456"},
        {"tEcrSam6500", "tEcrPrgSamTaxTbl", {{"Number", 1}, {"Type", 1}, {"First Tax Amt", 123456.78}},
         "edtFirstTax", "123456.78"},
        {"tEcrSam1000", "tEcrPrgSam1000Tax", {{"Number", 1}, {"Type", 0}, {"Rate", 123.456}}, "edtRate", "123.456"},
        {"tEcrSam1000", "tEcrPrgSam1000DetailRouting", {{"Number", 1}, {"Printer1", 100}}, "dbePrinter1", "100"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.prg) + " " + c.entry);
        useFirmwareWith(c.family, c.prg);
        receive(c.prg, c.row);
        TFrmEcrPrgMnt &form = openNormally(prg(c.prg));
        const auto *entry = form.findChild<QLineEdit *>(c.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text().toStdString(), c.shown);
        closeForm();
    }
}

// Typing is held to what the send writes as before: an amount or rate typed
// beyond it is refused with the column's message, the row as received.
TEST_F(UntouchedEntries, ATypedValueBeyondTheSendIsStillRefused)
{
    const struct {
        const char *family, *prg;
        std::vector<std::pair<const char *, db::Value>> row;
        const char *entry, *typed, *refusal;
    } cases[] = {
        {"tEcrSam5100", "tEcrPrgSam5100TaxTable", {{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 1.5}},
         "edtNonTaxable", "42949672.96", "Non Taxable Amount must be between 0.00 and 42949672.95"},
        {"tEcrSam5100", "tEcrPrgSam5100TaxTable", {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 8.375}},
         "edtTaxRate", "8.3755", "Tax Rate can have at most 3 decimals"},
        {"tEcrSam650", "tEcrPrgSam650Tax", {{"Tax Num", 1}, {"Tax Type", 1}, {"First Amount", 1234.56}},
         "edtFirstTax", "1.234", "First Amount can have at most 2 decimals"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.prg) + " " + c.entry + " " + c.typed);
        useFirmwareWith(c.family, c.prg);
        receive(c.prg, c.row);
        const db::Value key = c.row.front().second;
        const std::vector<db::Value> stored = rowOf(key);
        TFrmEcrPrgMnt &form = openNormally(prg(c.prg));
        change(form, c.entry, c.typed);
        dialogs_.clear();
        form.findChild<QPushButton *>("btnOK")->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.refusal});
        EXPECT_NE(form.ModalResult(), plat::mrOk);
        table_->Cancel();
        const std::vector<db::Value> now = rowOf(key);
        EXPECT_TRUE(now == stored);
        closeForm();
    }
}

// How the clerk leaves a form: by its OK or its Cancel button, by the close
// box where the form has no such button.
enum class TLeave { Ok, Cancel };

// The clerk at the windows Maintain opens, as the program meets them: the
// program's form and, on a grid that has one, the detail form its Detail
// button opens. The clerk acts on a window once it is the active one with no
// box over it, and leaves it as Leave says. A window that stays open is a
// failure, then closed by its close box, then ended; so that no test hangs.
class ClerkAtTheForms : public QObject {
public:
    ClerkAtTheForms(TLeave Leave, bool OpenDetail) : leave_(Leave), openDetail_(OpenDetail)
    {
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(0);
    }

    // The detail form opened, and left.
    bool detailOpened = false, detailLeft = false;

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() == QLatin1String("dlgMessage"))
            return;
        if (detailOpened && !detailLeft) {
            if (!detail_ || !detail_->isVisible()) {
                detailLeft = true;
                // The window system gives the activation back to the form below.
                modal->activateWindow();
            } else if (detail_->isActiveWindow()) {
                leave(*detail_);
            }
            return;
        }
        if (!modal->isActiveWindow())
            return;
        auto *grid = qobject_cast<TFrmEcrPrgMntGrd *>(modal);
        if (openDetail_ && !detailOpened && grid) {
            detailOpened = true;
            grid->btnDetail->click();
            detail_ = grid->DetailForm();
            return;
        }
        leave(*modal);
    }

    void leave(QWidget &Window)
    {
        const std::string name = Window.objectName().toStdString();
        const int tries = ++tries_[name];
        if (tries > 1)
            ADD_FAILURE() << name << " stayed open";
        if (tries > 2) {
            static_cast<QDialog &>(Window).done(plat::mrCancel);
            return;
        }
        auto *button =
            Window.findChild<QPushButton *>(leave_ == TLeave::Ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"));
        if (tries == 1 && button && button->isVisibleTo(&Window))
            button->click();
        else
            Window.close();
    }

    TLeave leave_;
    bool openDetail_;
    QPointer<QWidget> detail_;
    std::map<std::string, int> tries_;
    QTimer timer_;
};

class UntouchedListValues : public UntouchedEntries {
protected:
    // A number as a receive stores a register's byte: beyond the items of
    // every list that shows one.
    static constexpr int kBeyondTheLists = 255;

    // The program's table with its first row (a new one when it has none,
    // keyed 1) holding kBeyondTheLists in every number column but its key
    // (the most a column's validity check lets a receive store).
    void storeBeyondTheLists(const char *Cls)
    {
        db::Table &t = table(Cls);
        const db::IndexDef *primary = t.IndexDefs().Primary();
        const std::vector<std::string> keys = primary ? primary->FieldList() : std::vector<std::string>{};
        const auto isKey = [&](const std::string &Name) {
            return std::any_of(keys.begin(), keys.end(), [&](const std::string &k) { return plat::sameTextNoCase(k, Name); });
        };
        const bool empty = t.IsEmpty();
        if (empty)
            t.Append();
        else
            t.Edit();
        for (int i = 0; i < t.FieldCount(); ++i) {
            db::Field &f = t.Fields(i);
            if (!db::IsIntegerType(f.DataType()) || f.DataType() == db::ftAutoInc)
                continue;
            if (isKey(f.FieldName())) {
                if (empty)
                    f.SetAsInteger(1);
                continue;
            }
            const db::FieldDef *def = t.FieldDefs().Find(f.FieldName());
            f.SetAsInteger(def && def->MaxValue ? std::min<std::int64_t>(kBeyondTheLists, std::int64_t(*def->MaxValue))
                                                : kBeyondTheLists);
        }
        t.Post();
        t.First();
    }

    // Maintain opens the program's form (and the clerk its detail) on the
    // row storeBeyondTheLists left, and the clerk leaves each as Leave says:
    // each closes, and no box shows twice.
    void maintain(tEcrPrg &Prg, TLeave Leave)
    {
        testsupport::WindowedDialogs boxes;
        const bool detail = !Prg.GetDetailForm().empty();
        {
            ClerkAtTheForms clerk(Leave, detail);
            Prg.Maintain();
            EXPECT_EQ(clerk.detailLeft, detail) << "the detail form was opened and left";
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<std::string> shown = boxes.messages();
        std::sort(shown.begin(), shown.end());
        EXPECT_TRUE(std::adjacent_find(shown.begin(), shown.end()) == shown.end())
            << "a box shown again: " << ::testing::PrintToString(boxes.messages());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
};

// Every program form of the six families opens as Maintain opens it, the
// detail form as its grid's Detail button does, on a row whose list columns
// hold values beyond their lists (as a receive or a restore leaves them),
// and closes with OK and with Cancel: a box it shows shows once. The SAM600
// port keeps its values through OK.
TEST_F(UntouchedListValues, EveryFormOpensAndClosesOverValuesBeyondItsLists)
{
    const char *const families[] = {"tEcrSam5100", "tEcrSam650",  "tEcrSam600",
                                    "tEcrSam5200", "tEcrSam6500", "tEcrSam1000"};
    int programs = 0;
    for (const char *family : families) {
        SCOPED_TRACE(family);
        useModel(family);
        std::vector<TClass> roms;
        model_->ModelsSupported(roms, 255);
        std::set<std::string> seen;
        for (TClass rom : roms) {
            if (!rom)
                continue;
            SCOPED_TRACE(rom->Name);
            useModel(rom->Name);
            for (int i = 1; i <= model_->PrgCount(); ++i) {
                tEcrPrg &p = *model_->Prg(i);
                if (!(p.PrgCapSet() & EcrPrgMaint) || !seen.insert(p.ClassName()).second)
                    continue;
                SCOPED_TRACE(p.ClassName());
                ++programs;
                for (const TLeave leave : {TLeave::Ok, TLeave::Cancel}) {
                    SCOPED_TRACE(leave == TLeave::Ok ? "OK" : "Cancel");
                    storeBeyondTheLists(p.ClassName().c_str());
                    const bool port = p.ClassName() == "tEcrPrgSam600ComOpt";
                    const std::vector<db::Value> stored = port ? rowOf(1) : std::vector<db::Value>{};
                    maintain(p, leave);
                    if (port) {
                        table(p.ClassName().c_str());
                        EXPECT_TRUE(rowOf(1) == stored) << "the port keeps its values";
                    }
                }
            }
        }
    }
    EXPECT_GE(programs, 262);
}

// A detail that warns as it is activated shows each box once and closes:
// the SAM5200 group of a new table's default row and a SAM5100 group beyond
// 20, a SAM600 look-up of a PLU that is not stored, the SAM1000 stock of a
// PLU whose status group keeps none.
TEST_F(UntouchedListValues, ADetailThatWarnsAsItOpensWarnsOnceAndCloses)
{
    using Rows = std::vector<Row>;
    const struct {
        const char *family, *rom;   // the firmware: the family's first with prg, unless named
        std::vector<std::pair<const char *, Rows>> siblings;   // the tables of other programs
        const char *prg;
        Rows rows;   // none: the table as a new one holds it
        std::vector<std::string> boxes;
    } cases[] = {
        {"tEcrSam5200", nullptr, {}, "tEcrPrgSam5200Group", {}, {"Range of Groups is 1-20"}},
        {"tEcrSam5100", nullptr, {}, "tEcrPrgSam5100Groups", {{{"Group Number", 25}}}, {"Range of Groups is 1-20"}},
        {"tEcrSam600", nullptr, {}, "tEcrPrgSam600PLULookUp", {{{"Number", 1}, {"PLU Code 1", 1234}}}, {"Invalid PLU"}},
        {"tEcrSam1000",
         "tEcrSam1000V388",
         {{"tEcrPrgSam1000PluStatusGrp324", {{{"Number", 1}, {"Stock", false}}}},
          {"tEcrPrgSam1000Plu", {{{"Number", 1}, {"Code", 4711}, {"Descriptor", "COFFEE"}, {"Lnk Stat Grp", 1}}}}},
         "tEcrPrgSam1000PluStock",
         {{{"Number", 1}, {"Code", 1}}},
         {"NO STOCK PLU", "You must assign the PLU to a Status Group that allows Stock"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prg);
        for (const TLeave leave : {TLeave::Ok, TLeave::Cancel}) {
            SCOPED_TRACE(leave == TLeave::Ok ? "OK" : "Cancel");
            if (c.rom)
                useModel(c.rom);
            else
                useFirmwareWith(c.family, c.prg);
            for (const auto &[sibling, rows] : c.siblings)
                fill(sibling, rows);
            if (c.rows.empty())
                table(c.prg);
            else
                fill(c.prg, c.rows);
            testsupport::WindowedDialogs boxes;
            {
                ClerkAtTheForms clerk(leave, true);
                prg(c.prg).Maintain();
                EXPECT_TRUE(clerk.detailLeft);
            }
            EXPECT_EQ(boxes.messages(), c.boxes);
        }
    }
}

} // namespace
