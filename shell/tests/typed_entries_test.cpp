// What a clerk types or pastes into the maintenance forms of every family
// reaches the register as typed: a number only as written and with no more
// decimals than the send keeps, a whole number without hexadecimal, a
// register text without control characters. Each entry goes through the
// form's named control, typed and pasted; the box, the stored value and, for
// money, the bytes the send makes from the row are checked.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "foundation/table_backup.h"
#include "framework/block_buf.h"
#include "framework/class_list.h"
#include "framework/ecr_prg.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/plu_filler_opt.h"
#include "framework/forms/plu_sale_editor.h"
#include "framework/forms/prg_export.h"
#include "framework/sale_lists.h"
#include "framework/table_def.h"
#include "framework/typed_rule.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/field_types.h"
#include "platform/db/table.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/string_grid.h"
#include "shell/tests/every_family_forms.h"
#include "testsupport/pump.h"
#include "testsupport/when_modal.h"
#include "testsupport/typed_entry.h"
#include "testsupport/windowed_dialogs.h"

namespace {

const char *howName(Entry How)
{
    return How == Entry::Pasted ? "pasted" : "typed";
}

class TypedEntriesOfEveryFamily : public EveryFamilyForms {
protected:
    // The bytes the send makes of field At..At+Len of the table's current row.
    std::string sentBytes(const char *Cls, int At, int Len)
    {
        table_->CheckBrowseMode();
        TBlockBuf buf{};
        std::int16_t pos = 0;
        prg(Cls).BufFromRec(buf, *table_, pos, 0);
        std::string out;
        for (int i = At; i < At + Len; ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, "%s%02X", out.empty() ? "" : " ", unsigned(buf[std::size_t(i)]));
            out += byte;
        }
        return out;
    }

    void clickOk()
    {
        auto *ok = control<QPushButton>("btnOK");
        ASSERT_NE(ok, nullptr);
        ok->click();
    }

    // The window the clerk types into: the form, or a window it opened.
    QWidget *under() const { return under_ ? under_.data() : form_.data(); }
    template <class T>
    T *inWindow(const char *Name) const
    {
        QWidget *window = under();
        return window ? window->findChild<T *>(QString::fromLatin1(Name)) : nullptr;
    }

    // The form shown as the active window, its activation run, as the
    // program opens it.
    void activate()
    {
        QApplication::setActiveWindow(form_);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // OK pressed by its letter (Alt+O) in the window typed into, the active
    // one, as the window system delivers the key.
    void okByItsLetter()
    {
        const QPointer<QPushButton> ok = inWindow<QPushButton>("btnOK");
        ASSERT_FALSE(ok.isNull());
        ASSERT_EQ(ok->text(), "&OK");
        QTest::keyClick(under()->windowHandle(), Qt::Key_O, Qt::AltModifier);
        // The letter clicks the button from a timer, as the button comes up.
        testsupport::PumpUntil([&] { return !ok || !ok->isDown(); }, 30000);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // A click of the mouse on Control in the window typed into, the active
    // one, as the window system delivers it: the press moves the focus, the
    // release comes while a box that press opened is still open.
    void clickWithTheMouse(QWidget &Control)
    {
        const QPointer<QWidget> window(under());
        const QPoint at = Control.mapTo(window, Control.rect().center());
        QTimer::singleShot(0, [window, at] {
            if (window)
                QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
        });
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The mouse wheel turned a notch down over Control in the active form,
    // as the window system delivers the turn to the form's window.
    void turnTheWheel(QWidget &Control)
    {
        QWindow *window = form_->windowHandle();
        const QPointF at = Control.mapTo(form_, QPointF(Control.rect().center()));
        QWheelEvent turn(at, form_->mapToGlobal(at), {}, {0, -QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&turn);
        qApp->notify(window, &turn);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    std::vector<std::string> said()
    {
        QCoreApplication::sendPostedEvents();
        return dialogs_.messages();
    }

    // How a case reaches the window typed into from its form, a modal window
    // the form opens.
    using TOpen = std::function<void(TFrmEcrPrgMnt &Form)>;
    // The user's defaults of a PLU grid's Fill Blanks, its button Button.
    static TOpen userDefaults(const char *Button)
    {
        return [Button](TFrmEcrPrgMnt &Grid) {
            whenModal<TEcrPrgSam1000PLUFillerOpt>([](TEcrPrgSam1000PLUFillerOpt *options) {
                options->rgOpts->setItemIndex(1);
                options->btnOK->click();
            });
            auto *fill = Grid.findChild<QPushButton *>(Button);
            ASSERT_NE(fill, nullptr) << Button;
            fill->click();
        };
    }
    // The dialog of the key titled Title of a function-key list, its Maintain
    // button pressed.
    static TOpen keyTitled(const char *Title)
    {
        return [Title](TFrmEcrPrgMnt &List) {
            auto *keys = List.findChild<QListWidget *>();
            ASSERT_NE(keys, nullptr);
            const QList<QListWidgetItem *> titled = keys->findItems(Title, Qt::MatchExactly);
            ASSERT_EQ(titled.size(), 1) << Title;
            keys->setCurrentItem(titled.front());
            List.findChild<QPushButton *>("btnMaintain")->click();
        };
    }

    QPointer<QWidget> under_;

    struct TEntryCase {
        const char *text;
        std::optional<double> stored;   // none: refused
        const char *sent;               // the field's bytes as the send writes them
    };
    // Enters each case with Enter: a refused text says Refusal alone and
    // leaves Field as it was; a taken one says nothing, is stored and is sent
    // in bytes At..At+Len of program Cls's record.
    void expectEntries(const std::function<void(const char *)> &Enter, db::Field &Field, const char *Cls, int At,
                       int Len, const std::string &Refusal, const std::vector<TEntryCase> &Cases)
    {
        for (const TEntryCase &c : Cases) {
            SCOPED_TRACE(c.text);
            dialogs_.clear();
            const double before = Field.AsFloat();
            Enter(c.text);
            if (!c.stored) {
                EXPECT_EQ(said(), std::vector<std::string>{Refusal});
                EXPECT_EQ(Field.AsFloat(), before);
                continue;
            }
            EXPECT_EQ(said(), std::vector<std::string>{});
            EXPECT_EQ(Field.AsFloat(), *c.stored);
            EXPECT_EQ(sentBytes(Cls, At, Len), c.sent);
        }
    }

    // How a clerk enters a text into Field: into the edit named Edit, typed or
    // pasted, a refused entry then dropped with Escape; with no edit, into
    // Field's cell of the grid DBGrid1. Empty when the form has no such control.
    std::function<void(const char *)> entryFor(const char *Edit, db::Field &Field, Entry How)
    {
        if (Edit) {
            auto *edit = control<QLineEdit>(Edit);
            if (!edit)
                return {};
            return [edit, &Field, How](const char *Text) {
                enterText(*edit, Text, How);
                // Escape with nothing to drop would cancel the form.
                if (edit->text() != QString::fromStdString(Field.Text()))
                    QTest::keyClick(edit, Qt::Key_Escape);
            };
        }
        auto *grid = control<ui::DBGrid>("DBGrid1");
        if (!grid)
            return {};
        ui::GridModel &cells = *grid->gridModel();
        int column = 0;
        while (column < cells.columnCount() && cells.fieldOf(column) != &Field)
            ++column;
        if (column == cells.columnCount())
            return {};
        return [&cells, column](const char *Text) {
            cells.setData(cells.index(cells.currentRow(), column), QString::fromLatin1(Text), Qt::EditRole);
        };
    }
};

// A money edit of each family: a digit beyond the cents the send keeps is
// refused with the column's name and the value stays; a price within them is
// stored and sent in cents.
TEST_F(TypedEntriesOfEveryFamily, AMoneyEditTakesNoDigitBeyondTheCentsTheSendKeeps)
{
    const struct {
        const char *family, *prg, *form, *edit, *column;
        Row row;
        int at, len;             // the column's bytes in the row's record
        const char *sent150;     // what the send writes of 1.50
        const char *big;         // the largest price typed ("999.99" unless the column is shorter)
        const char *sentBig;     // and what the send writes of it
    } edits[] = {
        {"tEcrSam5100", "tEcrPrgSam5100PLU", "TfrmEcrPrgSam5100PLU", "dbePrice", "Price",
         {{"PLU Number", 1}, {"Descriptor", "PLU1"}, {"Price", 2.5}}, 0, 4, "00 00 00 96", "999.99", "00 01 86 9F"},
        {"tEcrSam650", "tEcrPrgSam650Plu", "TfrmEcrPrgSam650PLU", "dbePrice1", "Price 1",
         {{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, 37, 4, "96 00 00 00",
         "999.99", "9F 86 01 00"},
        {"tEcrSam600", "tEcrPrgSam600Plu", "TfrmEcrPrgSam600PLU", "dbePrice1", "Price 1",
         {{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, 38, 4, "96 00 00 00",
         "999.99", "9F 86 01 00"},
        {"tEcrSam5200", "tEcrPrgSam5200PLU", "TfrmEcrPrgSam5200PLUFm", "dbePrice", "Price",
         {{"PLU Code", 1}, {"Description", "PLU 1"}, {"Price", 2.5}}, 26, 4, "96 00 00 00", "999.99", "9F 86 01 00"},
        {"tEcrSam6500", "tEcrPrgSamPLU", "TfrmEcrPrgSamPLU", "edtPrice", "Price",
         {{"Index", 1}, {"PLU_Code", 1}, {"Descriptor", "PLU 1"}, {"Price", 2.5}}, 26, 4, "00 00 01 50",
         "999.99", "00 09 99 99"},
        {"tEcrSam1000", "tEcrPrgSam1000Plu", "TfrmEcrPrgSam1000PLU", "dbePrice1", "Price1",
         {{"Number", 1}, {"Code", 1}, {"Descriptor", "PLU1"}, {"Price1", 2.5}}, 33, 4, "00 00 01 50",
         "999.99", "00 09 99 99"},
        {"tEcrSam1000", "tEcrPrgSam1000Tax", "TFrmEcrPrgSam1000TaxTableFm", "edtNoTaxAmt", "No Tax Amt",
         {{"Number", 1}, {"No Tax Amt", 2.5}}, 7, 2, "01 50", "99.99", "99 99"},
        // A grid cell (no edit named): the SAM650 PLU grid's price.
        {"tEcrSam650", "tEcrPrgSam650Plu", "TfrmEcrPrgSam650PluGrd", nullptr, "Price 1",
         {{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, 37, 4, "96 00 00 00",
         "999.99", "9F 86 01 00"},
    };
    for (const auto &e : edits) {
        for (const Entry how : {Entry::Typed, Entry::Pasted}) {
            if (!e.edit && how == Entry::Pasted)
                continue;
            SCOPED_TRACE(std::string(e.prg) + " " + (e.edit ? e.edit : "DBGrid1") + " " + howName(how));
            openOn(e.family, e.prg, e.form, e.row);
            db::Field &field = table_->FieldByName(e.column);
            const std::function<void(const char *)> enter = entryFor(e.edit, field, how);
            ASSERT_TRUE(enter) << "no control for " << e.column;
            expectEntries(enter, field, e.prg, e.at, e.len, std::string(e.column) + " can have at most 2 decimals",
                          {{"0.005", std::nullopt, nullptr},
                           {"0.994", std::nullopt, nullptr},
                           {"1.50", 1.5, e.sent150},
                           {e.big, plat::StrToFloat(e.big), e.sentBig}});
        }
    }
}

// A price edit of each family and a grid cell: the least and greatest value
// its send writes are stored as typed and sent in the field's bytes; one
// unit beyond is refused naming the range, exactly at the last cent.
TEST_F(TypedEntriesOfEveryFamily, APriceEditTakesTheRangeItsSendWritesToTheCent)
{
    const struct {
        const char *family, *prg, *form, *edit, *column;
        Row row;
        int at, len;              // the column's bytes in the row's record
        const char *greatest;     // typed, and what the send writes of it
        const char *sentGreatest;
        const char *beyond;       // one cent more
        const char *range;        // as the refusal names it
    } edits[] = {
        // The PLU grid of each family, whose cells are as long as a value.
        {"tEcrSam5100", "tEcrPrgSam5100PLU", "TfrmEcrPrgSam5100PluGrd", nullptr, "Price",
         {{"PLU Number", 1}, {"Descriptor", "PLU1"}, {"Price", 2.5}}, 0, 4, "42949672.95", "FF FF FF FF",
         "42949672.96", "0.00 and 42949672.95"},
        {"tEcrSam650", "tEcrPrgSam650Plu", "TfrmEcrPrgSam650PluGrd", nullptr, "Price 1",
         {{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, 37, 4, "42949672.95",
         "FF FF FF FF", "42949672.96", "0.00 and 42949672.95"},
        {"tEcrSam600", "tEcrPrgSam600Plu", "TfrmEcrPrgSam600PluGrd", nullptr, "Price 1",
         {{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, 38, 4, "42949672.95",
         "FF FF FF FF", "42949672.96", "0.00 and 42949672.95"},
        {"tEcrSam5200", "tEcrPrgSam5200PLU", "TfrmEcrPrgSam5200PluGrd", nullptr, "Price",
         {{"PLU Code", 1}, {"Description", "PLU 1"}, {"Price", 2.5}}, 26, 4, "42949672.95", "FF FF FF FF",
         "42949672.96", "0.00 and 42949672.95"},
        {"tEcrSam6500", "tEcrPrgSamPLU", "TfrmEcrPrgSam6500PluGrd", nullptr, "Price",
         {{"Index", 1}, {"PLU_Code", 1}, {"Descriptor", "PLU 1"}, {"Price", 2.5}}, 26, 4, "999999.99",
         "99 99 99 99", "1000000.0", "0.00 and 999999.99"},
        {"tEcrSam1000", "tEcrPrgSam1000Plu", "TfrmEcrPrgSam1000PluGrd", nullptr, "Price1",
         {{"Number", 1}, {"Code", 1}, {"Descriptor", "PLU1"}, {"Price1", 2.5}}, 33, 4, "999999.99", "99 99 99 99",
         "1000000", "0.00 and 999999.99"},
        // An edit, typed and pasted.
        {"tEcrSam6500", "tEcrPrgSamPLU", "TfrmEcrPrgSamPLU", "edtPrice", "Price",
         {{"Index", 1}, {"PLU_Code", 1}, {"Descriptor", "PLU 1"}, {"Price", 2.5}}, 26, 4, "999999.99",
         "99 99 99 99", "1000000.0", "0.00 and 999999.99"},
    };
    for (const auto &e : edits) {
        for (const Entry how : {Entry::Typed, Entry::Pasted}) {
            if (!e.edit && how == Entry::Pasted)
                continue;
            SCOPED_TRACE(std::string(e.prg) + " " + (e.edit ? e.edit : "DBGrid1") + " " + howName(how));
            openOn(e.family, e.prg, e.form, e.row);
            db::Field &field = table_->FieldByName(e.column);
            const std::function<void(const char *)> enter = entryFor(e.edit, field, how);
            ASSERT_TRUE(enter) << "no control for " << e.column;
            expectEntries(enter, field, e.prg, e.at, e.len, std::string(e.column) + " must be between " + e.range,
                          {{"-0.01", std::nullopt, nullptr},
                           {"-0.5", std::nullopt, nullptr},
                           {e.beyond, std::nullopt, nullptr},
                           {"0", 0.0, "00 00 00 00"},
                           {e.greatest, plat::StrToFloat(e.greatest), e.sentGreatest}});
        }
    }
}

// The SAM1000 printer driver's "Num Start03" is a one-character text the
// send writes as a count of one digit: what is no digit is refused where it
// is typed, a digit is sent as its byte.
TEST_F(TypedEntriesOfEveryFamily, APrinterDriverCountTextTakesOneDigit)
{
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> c;
        for (const char *kind : {"Start", "Cancel"})
            for (int n = 1; n <= 11; ++n)
                c.push_back(kind + std::string(n < 10 ? "0" : "") + std::to_string(n));
        return c;
    }();
    Row row = {{"Number", 1}, {"Descriptor", "SAMSUNG SRP-100"}, {"Num Start03", "3"}};
    for (const std::string &c : codes)
        row.emplace_back(c.c_str(), 0);
    const struct {
        const char *text;
        const char *sent;   // nil: refused
    } cases[] = {{"Q", nullptr}, {"-", nullptr}, {"", nullptr}, {"7", "07"}, {"0", "00"}};
    for (const Entry how : {Entry::Typed, Entry::Pasted}) {
        openOn("tEcrSam1000", "tEcrPrgSam1000PrntDrvr", "TfrmEcrPrgSam1000PrntDrvr", row);
        auto *edit = control<QLineEdit>("dbeNumStart03");
        ASSERT_NE(edit, nullptr);
        db::Field &field = table_->FieldByName("Num Start03");
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.text) + " " + howName(how));
            const std::string before = field.AsString();
            dialogs_.clear();
            enterText(*edit, c.text, how);
            if (!c.sent) {
                EXPECT_EQ(said(), std::vector<std::string>{"Num Start03 must be between 0 and 9"});
                EXPECT_EQ(field.AsString(), before);
                if (edit->isModified())
                    QTest::keyClick(edit, Qt::Key_Escape);
                continue;
            }
            EXPECT_EQ(said(), std::vector<std::string>{});
            EXPECT_EQ(field.AsString(), c.text);
            EXPECT_EQ(sentBytes("tEcrPrgSam1000PrntDrvr", 22, 1), c.sent);
        }
    }
}

// The SAM650 key price is kept in thousandths for a percentage key (keys 2
// to 6 whose Status1 does not make them amounts) and in cents otherwise, as
// the row decides.
TEST_F(TypedEntriesOfEveryFamily, AKeyPriceTakesTheDecimalsOfItsKind)
{
    const struct {
        int key;
        std::int32_t status1;
        const char *form;
        const char *refused;   // nil: 0.125 is kept
        const char *sent;      // the slot's price bytes
    } keys[] = {
        {2, 0, "TfrmEcrPrgSam650FuncKeysPat3", nullptr, "7D 00 00 00"},
        {2, 1, "TfrmEcrPrgSam650FuncKeysPat3", "Price can have at most 2 decimals", nullptr},
        {10, 0, "TfrmEcrPrgSam650FuncKeysPat1", "Price can have at most 2 decimals", nullptr},
    };
    for (const auto &k : keys) {
        for (const Entry how : {Entry::Typed, Entry::Pasted}) {
            SCOPED_TRACE("key " + std::to_string(k.key) + " Status1 " + std::to_string(k.status1) + " " +
                         howName(how));
            useFirmwareWith("tEcrSam650", "tEcrPrgSam650Fnct33");
            db::Table &keysTable = table("tEcrPrgSam650Fnct33");
            editRow(keysTable, k.key, {{"Status1", k.status1}, {"Price", 0.5}});
            ASSERT_TRUE(keysTable.FindKey({k.key}));
            openClass(k.form, &prg("tEcrPrgSam650Fnct33"));
            auto *edit = control<QLineEdit>("DBEdit2");
            ASSERT_NE(edit, nullptr);
            dialogs_.clear();
            enterText(*edit, "0.125", how);
            db::Field &price = keysTable.FieldByName("Price");
            if (k.refused) {
                EXPECT_EQ(said(), std::vector<std::string>{k.refused});
                EXPECT_DOUBLE_EQ(price.AsFloat(), 0.5);
                continue;
            }
            EXPECT_EQ(said(), std::vector<std::string>{});
            EXPECT_DOUBLE_EQ(price.AsFloat(), 0.125);
            keysTable.CheckBrowseMode();
            TBlockBuf buf{};
            std::int16_t pos = 0;
            prg("tEcrPrgSam650Fnct33").BufFromRec(buf, keysTable, pos, 0);
            const int at = (k.key - 1) * 21 + 12;
            char bytes[16];
            std::snprintf(bytes, sizeof bytes, "%02X %02X %02X %02X", buf[std::size_t(at)], buf[std::size_t(at + 1)],
                          buf[std::size_t(at + 2)], buf[std::size_t(at + 3)]);
            EXPECT_EQ(std::string(bytes), k.sent);
        }
    }
}

// The SAM650 conversion rate is typed with Status1 decimals and kept as the
// register's integer in the key's price: a rate whose integer the price's
// four unsigned bytes cannot hold is refused naming the range in the rate's
// terms, the price as it was; one within them is sent as that integer.
TEST_F(TypedEntriesOfEveryFamily, AConversionRateTakesWhatItsPriceBytesHold)
{
    const struct {
        int decimals;          // Status1
        const char *rate;
        const char *refused;   // nil: taken
        const char *sent;      // the slot's price bytes
    } cases[] = {
        {2, "-0.01", "Rate must be between 0.00 and 42949672.95", nullptr},
        {2, "-5", "Rate must be between 0.00 and 42949672.95", nullptr},
        {0, "-1", "Rate must be between 0 and 4294967295", nullptr},
        {5, "-0.00001", "Rate must be between 0.00000 and 42949.67295", nullptr},
        {2, "0", nullptr, "00 00 00 00"},
        {2, "99999.99", nullptr, "7F 96 98 00"},
        {0, "99999999", nullptr, "FF E0 F5 05"},
    };
    constexpr int kConv1 = 25;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.decimals) + " " + c.rate);
        useFirmwareWith("tEcrSam650", "tEcrPrgSam650Fnct33");
        db::Table &keys = table("tEcrPrgSam650Fnct33");
        editRow(keys, kConv1, {{"Status1", c.decimals}, {"Price", 12.34}});
        ASSERT_TRUE(keys.FindKey({kConv1}));
        openClass("TfrmEcrPrgSam650FuncKeysPat16", &prg("tEcrPrgSam650Fnct33"));
        auto *rate = control<QLineEdit>("edtRate");
        ASSERT_NE(rate, nullptr);
        rate->setText(QString::fromLatin1(c.rate));
        ASSERT_EQ(rate->text().toStdString(), c.rate);
        dialogs_.clear();
        clickOk();
        db::Field &price = keys.FieldByName("Price");
        if (c.refused) {
            EXPECT_EQ(said(), std::vector<std::string>{c.refused});
            EXPECT_DOUBLE_EQ(price.AsFloat(), 12.34);
            continue;
        }
        EXPECT_EQ(said(), std::vector<std::string>{});
        keys.CheckBrowseMode();
        ASSERT_TRUE(keys.FindKey({kConv1}));
        TBlockBuf buf{};
        std::int16_t pos = 0;
        prg("tEcrPrgSam650Fnct33").BufFromRec(buf, keys, pos, 0);
        const int at = (kConv1 - 1) * 21 + 12;
        char bytes[16];
        std::snprintf(bytes, sizeof bytes, "%02X %02X %02X %02X", buf[std::size_t(at)], buf[std::size_t(at + 1)],
                      buf[std::size_t(at + 2)], buf[std::size_t(at + 3)]);
        EXPECT_EQ(std::string(bytes), c.sent);
    }
}

// The sale-list editor of each family: a sale price goes out in the PLU's
// price bytes, so one they cannot hold is refused naming their range as the
// clerk leaves it, and by "---->", the list staying as it was; the greatest
// they hold is put on the list.
TEST_F(TypedEntriesOfEveryFamily, ASalePriceTakesTheRangeOfThePluPriceItIsSentIn)
{
    const struct {
        const char *family, *plus, *sales, *form;
        Row plu;
        const char *greatest, *beyond, *range;
    } editors[] = {
        {"tEcrSam5100", "tEcrPrgSam5100PLU", "tEcrPrgSam5100PLUSale", "TfrmEcrPrgSam5100PLUSale",
         {{"PLU Number", 1}, {"Descriptor", "PLU1"}, {"Price", 2.5}}, "42949672.95", "42949672.96",
         "0.00 and 42949672.95"},
        {"tEcrSam650", "tEcrPrgSam650Plu", "tEcrPrgSam650PluSale", "TfrmEcrPrgSam650PLUSale",
         {{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, "42949672.95", "42949672.96",
         "0.00 and 42949672.95"},
        {"tEcrSam600", "tEcrPrgSam600Plu", "tEcrPrgSam600PluSale", "TfrmEcrPrgSam600PLUSale",
         {{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, "42949672.95", "42949672.96",
         "0.00 and 42949672.95"},
        {"tEcrSam5200", "tEcrPrgSam5200PLU", "tEcrPrgSam5200PLUSale", "TfrmEcrPrgSam5200PLUSale",
         {{"PLU Code", 1}, {"Description", "PLU 1"}, {"Price", 2.5}}, "42949672.95", "42949672.96",
         "0.00 and 42949672.95"},
        {"tEcrSam6500", "tEcrPrgSamPLU", "tEcrPrgSamPLUSale", "TfrmEcrPrgSam6500PLUSale",
         {{"Index", 1}, {"PLU_Code", 1}, {"Descriptor", "PLU 1"}, {"Price", 2.5}}, "999999.99", "1000000",
         "0.00 and 999999.99"},
        {"tEcrSam1000", "tEcrPrgSam1000Plu", "tEcrPrgSam1000PluSale", "TfrmEcrPrgSam1000PLUSale",
         {{"Number", 1}, {"Code", 1}, {"Descriptor", "PLU1"}, {"Price1", 2.5}}, "999999.99", "1000000",
         "0.00 and 999999.99"},
    };
    for (const auto &e : editors) {
        SCOPED_TRACE(e.form);
        useFirmwareWith(e.family, e.sales);
        fill(e.plus, {e.plu});
        fill(e.sales, {{{"List Num", 1}}});
        openClass(e.form, &prg(e.sales));
        auto *editor = dynamic_cast<TFrmEcrPrgPluSale *>(form_.data());
        ASSERT_NE(editor, nullptr);
        const struct {
            const char *price;
            bool taken;
        } cases[] = {{"-0.01", false}, {e.beyond, false}, {e.greatest, true}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.price);
            const std::vector<std::string> refusal = {"Sale Price must be between " + std::string(e.range)};
            dialogs_.clear();
            enterText(*editor->edtSalesPrice, QString::fromLatin1(c.price));
            EXPECT_EQ(said(), c.taken ? std::vector<std::string>{} : refusal) << "left";
            dialogs_.clear();
            editor->btnAdd->click();
            if (!c.taken) {
                EXPECT_EQ(said(), refusal);
                EXPECT_EQ(editor->sgItems->Cells(0, 1), "");
                continue;
            }
            EXPECT_EQ(said(), std::vector<std::string>{});
            EXPECT_EQ(editor->sgItems->Cells(3, 1), SalePriceText(plat::Currency::FromDouble(plat::StrToFloat(c.price))));
        }
    }
}

// A sale price goes out in the PLU's price bytes: one a sale list holds with
// more decimals than they keep (a list restored or made elsewhere) is refused
// by the PLU's send naming the row, the price column and the sale price, and
// nothing of the program is written, never cut to the cent.
TEST_F(TypedEntriesOfEveryFamily, ASalePriceWithMoreDecimalsThanThePriceKeepsRefusesTheSend)
{
    const struct {
        const char *family, *plus, *sales;
        Row plu;
        const char *column;
    } families[] = {
        {"tEcrSam5100", "tEcrPrgSam5100PLU", "tEcrPrgSam5100PLUSale",
         {{"PLU Number", 1}, {"Descriptor", "PLU1"}, {"Price", 2.5}}, "Price"},
        {"tEcrSam650", "tEcrPrgSam650Plu", "tEcrPrgSam650PluSale",
         {{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, "Price 1"},
        {"tEcrSam600", "tEcrPrgSam600Plu", "tEcrPrgSam600PluSale",
         {{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, "Price 1"},
        {"tEcrSam5200", "tEcrPrgSam5200PLU", "tEcrPrgSam5200PLUSale",
         {{"PLU Code", 1}, {"Description", "PLU 1"}, {"Price", 2.5}}, "Price"},
        {"tEcrSam6500", "tEcrPrgSamPLU", "tEcrPrgSamPLUSale",
         {{"Index", 1}, {"PLU_Code", 1}, {"Descriptor", "PLU 1"}, {"Price", 2.5}}, "Price"},
        {"tEcrSam1000", "tEcrPrgSam1000Plu", "tEcrPrgSam1000PluSale",
         {{"Number", 1}, {"Code", 1}, {"Descriptor", "PLU1"}, {"Price1", 2.5}}, "Price1"},
    };
    const std::string file = "C:\\Plu.prg";
    for (const auto &f : families) {
        SCOPED_TRACE(f.plus);
        useFirmwareWith(f.family, f.sales);
        fill(f.plus, {f.plu});
        const double now = plat::Now();
        for (const char *sale : {"$1.006", "$1.25"}) {
            SCOPED_TRACE(sale);
            fill(f.sales, {{{"List Num", 1},
                            {"List Begin Date", now - 1},
                            {"List End Date", now + 1},
                            {"List Items", db::Value::Bytes(std::string("1\r\n1\r\nSOUP\r\n$2.50\r\n") + sale)}}});
            plat::DeleteFile(file);
            try {
                prg(f.plus).PrgFlFromTbl(file, true);
            } catch (const EPrgConvertError &e) {
                EXPECT_STREQ(sale, "$1.006") << e.what();
                EXPECT_EQ(e.Row, 1);
                EXPECT_EQ(e.Column, f.column);
                EXPECT_NE(std::string(e.what()).find("sale price 1.006 has more decimals than the register keeps: it "
                                                     "would hold 1.00"),
                          std::string::npos)
                    << e.what();
                EXPECT_FALSE(plat::FileExists(file));
                continue;
            }
            EXPECT_STREQ(sale, "$1.25") << "sent";
            EXPECT_TRUE(plat::FileExists(file));
        }
    }
}

// A SAM5100 macro's key is a number the register has a code for: one without
// (5, 60 between its runs, 231 beyond them) is refused in the grid's cell,
// naming the numbers it takes, and the key keeps its number; one with a code
// is stored and sent as that code. A SAM5200 macro, whose layout sends its
// keys as they are, takes such a number.
TEST_F(TypedEntriesOfEveryFamily, AMacroKeyIsANumberTheRegisterHasACodeFor)
{
    openOn("tEcrSam5100", "tEcrPrgSam5100Macro", "TFrmEcrPrgMntGrd", {{"Macro Num", 1}, {"Key 01", 1}});
    db::Field &key = table_->FieldByName("Key 01");
    const std::function<void(const char *)> enter = entryFor(nullptr, key, Entry::Typed);
    ASSERT_TRUE(enter) << "no cell for Key 01";
    expectEntries(enter, key, "tEcrPrgSam5100Macro", 0, 2, "Key 01 must be a key number: 0-3, 9-56 or 101-230",
                  {{"5", std::nullopt, nullptr},
                   {"60", std::nullopt, nullptr},
                   {"231", std::nullopt, nullptr},
                   {"56", 56, "FF 38"},
                   {"101", 101, "17 FF"},
                   {"0", 0, "00 00"}});

    openOn("tEcrSam5200", "tEcrPrgSam5200Macro", "TfrmEcrPrgSam5200Grd", {{"Macro Num", 1}});
    db::Field &key10 = table_->FieldByName("Key 10");
    const std::function<void(const char *)> enter5200 = entryFor(nullptr, key10, Entry::Typed);
    ASSERT_TRUE(enter5200) << "no cell for Key 10";
    dialogs_.clear();
    enter5200("60");
    EXPECT_EQ(said(), std::vector<std::string>{});
    EXPECT_EQ(key10.AsInteger(), 60);
}

// The PLU form's code edit finds or makes the row of the code typed (Enter):
// a code its code bytes cannot hold is refused naming their range, and no
// row is made or moved to; the least and greatest code the edit holds are
// taken.
TEST_F(TypedEntriesOfEveryFamily, APluCodeEditTakesTheRangeOfItsCodeBytes)
{
    const struct {
        const char *family, *prg, *form, *column;
        Row row;
        const char *range;
    } forms[] = {
        {"tEcrSam650", "tEcrPrgSam650Plu", "TfrmEcrPrgSam650PLU", "PLU Code",
         {{"Number", 1}, {"PLU Code", 7}, {"Description", "PLU 1"}, {"Price 1", 2.5}}, "0 and 999999999999999"},
        {"tEcrSam1000", "tEcrPrgSam1000Plu", "TfrmEcrPrgSam1000PLU", "Code",
         {{"Number", 1}, {"Code", 7}, {"Descriptor", "PLU1"}, {"Price1", 2.5}}, "0 and 99999999999999"},
    };
    for (const auto &f : forms) {
        const struct {
            const char *code;
            bool taken;
        } cases[] = {{"-1", false}, {"-99999999999999", false}, {"0", true}, {"99999999999999", true}};
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(f.form) + " " + c.code);
            openOn(f.family, f.prg, f.form, f.row);
            auto *code = control<TMerlowEdit>("edtCode");
            ASSERT_NE(code, nullptr);
            dialogs_.clear();
            code->setText(c.code);
            code->setModified(true);
            emit code->returnPressed();
            if (!c.taken) {
                EXPECT_EQ(said(), std::vector<std::string>{std::string(f.column) + " must be between " + f.range});
                table_->CheckBrowseMode();
                EXPECT_EQ(table_->RecordCount(), 1);
                EXPECT_DOUBLE_EQ(table_->FieldByName(f.column).AsFloat(), 7);
                continue;
            }
            EXPECT_EQ(said(), std::vector<std::string>{});
            EXPECT_DOUBLE_EQ(table_->FieldByName(f.column).AsFloat(), plat::StrToFloat(c.code));
        }
    }
}

// Every entry whose value a form writes into its program's table by its own
// code, not through a bound edit: a value the register's field cannot hold,
// typed and left by Tab, is refused as a bound entry's is, naming the field's
// range (or its decimals) in the entry's terms, the focus back on the entry
// (a cell of a grid the current one again); OK pressed by its letter then
// refuses it with one box, the window stays open and nothing is stored. A
// chooser of the row shown, its wheel turned, stays on the row with what was
// typed. A value the field holds is stored and sent as typed, the chooser's
// wheel storing it for the row shown before it shows the next. The windows
// typed into are the forms and the windows they open: a function key's
// dialog, and the user defaults of a PLU grid's Fill Blanks, which go into
// the PLU's blank columns. The value refused, stored as a receive stores it,
// stays whole through OK with nothing typed, as does every column the row
// stores (Fill Blanks stores no row: its OK fills the blanks). Every form
// found storing an entry by its own code has its rows; the boxes are windows,
// as on screen.
TEST_F(TypedEntriesOfEveryFamily, AValueAFormStoresByItsOwnCodeIsRefusedWhereItIsTyped)
{
    const struct {
        const char *what;
        const char *family, *prg, *form;
        Row row;                 // the edited row, its key first
        const char *list;        // a list picked first (its item Item); nil: none
        int item;
        const char *entry;       // the edit, or the grid whose cell in row Cell is typed into
        int cell;
        const char *chooser;     // the list choosing the row shown; nil: none
        const char *refused, *refusal;
        const char *taken;       // and what the column then holds, and its bytes in the record
        const char *column;      // (none where a program beside it sends the column: Len 0)
        double stored;
        int at, len;
        const char *sent;
        TOpen open = {};                // the window typed into, opened from the form; nil: the form
        const char *first = nullptr;    // a button pressed before the entry is typed into (an item's Add)
        const char *store = nullptr;    // the button storing the value taken before OK (the item's OK)
        bool defaults = false;          // the window hands defaults on (its OK fills the row's blank columns)
    } cases[] = {
        {"SAM6500 Comm Ports: Max Lines", "tEcrSam6500", "tEcrPrgSamCommPorts", "TfmEcrPrgSamCommPorts",
         {{"PortNum", 1}, {"MaxLines", 40}}, nullptr, 0, "edtMaxLines", 0, "cbxGetPort", "150",
         "MaxLines must be between 0 and 99", "99", "MaxLines", 99, 9, 1, "99"},
        {"SAM6500 Comm Ports: Feeds Before", "tEcrSam6500", "tEcrPrgSamCommPorts", "TfmEcrPrgSamCommPorts",
         {{"PortNum", 1}, {"PreFeeds", 3}}, nullptr, 0, "edtPreFeeds", 0, "cbxGetPort", "150",
         "PreFeeds must be between 0 and 99", "99", "PreFeeds", 99, 7, 1, "99"},
        {"SAM6500 Comm Ports: Feeds After", "tEcrSam6500", "tEcrPrgSamCommPorts", "TfmEcrPrgSamCommPorts",
         {{"PortNum", 1}, {"PostFeeds", 3}}, nullptr, 0, "edtPostFeeds", 0, "cbxGetPort", "150",
         "PostFeeds must be between 0 and 99", "99", "PostFeeds", 99, 8, 1, "99"},
        {"SAM6500 Comm Ports: Number of Retries", "tEcrSam6500", "tEcrPrgSamCommPorts", "TfmEcrPrgSamCommPorts",
         {{"PortNum", 1}, {"RetrySeconds", 3}}, nullptr, 0, "edtRetrySeconds", 0, "cbxGetPort", "10000",
         "RetrySeconds must be between 0 and 9999", "9999", "RetrySeconds", 9999, 4, 2, "99 99"},
        {"SAM6500 Tax Table: a non-repeat break", "tEcrSam6500", "tEcrPrgSamTaxTbl", "TFrmEcrPrgSam6500TaxTableFm",
         {{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 01", 5}}, nullptr, 0, "strgrdNonRepeat", 1, nullptr,
         "70000", "Break 01 must be between 0 and 65535", "65535", "Break 01", 65535, 14, 2, "FF FF"},
        {"SAM6500 Tax Table: a repeat break", "tEcrSam6500", "tEcrPrgSamTaxTbl", "TFrmEcrPrgSam6500TaxTableFm",
         {{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 01", 5}, {"Num of Repeat", 1}}, nullptr, 0,
         "strgrdRepeat", 1, nullptr,
         "-1", "Break 02 must be between 0 and 65535", "65535", "Break 02", 65535, 16, 2, "FF FF"},
        {"SAM6500 % Key 1: HALO / Amount", "tEcrSam6500", "tEcrPrgSamFnctKys", "TfrmEcrPrgSam6500FnctKysAll",
         {{"Key Number", 14}, {"Halo", 5000}}, nullptr, 0, "edtHaloText", 0, nullptr, "100000",
         "HALO / Amount must be between 0.000 and 99999.999", "12.345", "Halo", 12345, 12, 4, "00 01 23 45"},
        {"SAM6500 % Key 1: HALO / Amount to the thousandth", "tEcrSam6500", "tEcrPrgSamFnctKys",
         "TfrmEcrPrgSam6500FnctKysAll", {{"Key Number", 14}, {"Halo", 5000}}, nullptr, 0, "edtHaloText", 0, nullptr,
         "1.2345", "HALO / Amount can have at most 3 decimals", "99999.99", "Halo", 99999990, 12, 4, "99 99 99 90"},
        {"SAM6500 % Key 1: HALO / Amount of its limit", "tEcrSam6500", "tEcrPrgSamFnctKys",
         "TfrmEcrPrgSam6500FnctKysAll", {{"Key Number", 14}, {"Halo", 5000}}, nullptr, 0, "edtHaloText", 0, nullptr,
         "100000", "HALO / Amount must be between 0.000 and 99999.999", "99999.999", "Halo", 99999999, 12, 4,
         "99 99 99 99"},
        {"SAM600 Comm Options Port 1-4: Retry Times", "tEcrSam600", "tEcrPrgSam600ComOpt", "TFrmEcrPrgSam600ComOpt",
         {{"Number", 1}, {"Retry Time", 3}}, nullptr, 0, "edtRetry", 0, nullptr, "-1", "Retry Time must be between 0 and 255",
         "99", "Retry Time", 99, 12, 1, "63"},
        {"SAM1000 Tip 1 key: an amount", "tEcrSam1000", "tEcrPrgSam1000FunctionKeys",
         "TfrmEcrPrgSam1000FnctKeyDtl10", {{"Key Number", 232}, {"Halo", 1.0}}, "cbxAmt", 0, "edtHaloPerc", 0, nullptr,
         "1.234", "Halo can have at most 2 decimals", "99999.99", "Halo", 99999.99, 12, 4, "09 99 99 99"},
        {"SAM1000 Tip 1 key: a percentage", "tEcrSam1000", "tEcrPrgSam1000FunctionKeys",
         "TfrmEcrPrgSam1000FnctKeyDtl10", {{"Key Number", 232}, {"Halo", 1.0}}, "cbxAmt", 1, "edtHaloPerc", 0, nullptr,
         "15.5", "Percentage can have no decimals", "15", "Halo", 0.15, 12, 4, "00 00 00 15"},
        {"SAM1000 % 1 key: an amount", "tEcrSam1000", "tEcrPrgSam1000FunctionKeys", "TfrmEcrPrgSam1000FnctKeyPerc",
         {{"Key Number", 157}, {"Halo", 1.0}}, "ComboBox2", 0, "edtHalo", 0, nullptr, "1000000",
         "Halo must be between 0.00 and 999999.99", "999999.99", "Halo", 999999.99, 12, 4, "99 99 99 99"},
        {"SAM1000 % 1 key: a percent", "tEcrSam1000", "tEcrPrgSam1000FunctionKeys", "TfrmEcrPrgSam1000FnctKeyPerc",
         {{"Key Number", 157}, {"Halo", 1.0}}, "ComboBox2", 1, "edtHalo", 0, nullptr, "100000",
         "Halo must be between 0.000 and 99999.999", "12.345", "Halo", 123.45, 12, 4, "00 01 23 45"},
        {"SAM1000 % 1 key: a percent to the thousandth", "tEcrSam1000", "tEcrPrgSam1000FunctionKeys",
         "TfrmEcrPrgSam1000FnctKeyPerc", {{"Key Number", 157}, {"Halo", 1.0}}, "ComboBox2", 1, "edtHalo", 0, nullptr,
         "1.2345", "Halo can have at most 3 decimals", "99999.999", "Halo", 999999.99, 12, 4, "99 99 99 99"},
        {"SAM5100 Tax: Tax Rate", "tEcrSam5100", "tEcrPrgSam5100TaxTable", "TfrmEcrPrgSam5100TaxTable",
         {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}}, nullptr, 0, "edtTaxRate", 0, nullptr, "8.1234",
         "Tax Rate can have at most 3 decimals", "8.125", "Tax Rate", 8.125, 138, 4, "00 00 1F BD"},
        {"SAM5100 Tax: Non Taxable Amount", "tEcrSam5100", "tEcrPrgSam5100TaxTable", "TfrmEcrPrgSam5100TaxTable",
         {{"Tax Num", 1}, {"Tax Type", 1}, {"Non Taxable Amount", 0.1}}, nullptr, 0, "edtNonTaxable", 0, nullptr,
         "0.105", "Non Taxable Amount can have at most 2 decimals", "0.25", "Non Taxable Amount", 0.25, 4, 4, "00 00 00 19"},
        {"SAM650 Tax: Tax Rate", "tEcrSam650", "tEcrPrgSam650Tax", "TfrmEcrPrgSam650Tax",
         {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 5}}, nullptr, 0, "edtTaxRate", 0, nullptr, "8.1234",
         "Tax Rate can have at most 3 decimals", "8.125", "Tax Rate", 8.125, 138, 4, "BD 1F 00 00"},
        {"SAM650 Tax: First Tax Amount", "tEcrSam650", "tEcrPrgSam650Tax", "TfrmEcrPrgSam650Tax",
         {{"Tax Num", 1}, {"Tax Type", 1}, {"First Amount", 0.1}}, nullptr, 0, "edtFirstTax", 0, nullptr, "0.105",
         "First Amount can have at most 2 decimals", "0.25", "First Amount", 0.25, 0, 4, "19 00 00 00"},
        {"SAM5200 Tare Weight: Tare Weight 1", "tEcrSam5200", "tEcrPrgSam5200Tare160", "TFrmEcrPrgSam5200Tare160",
         {{"Number", 1}, {"Tare Weight", 0.5}}, nullptr, 0, "edtTare1", 0, nullptr, "-1",
         "Tare Weight must be between 0.000 and 4294967.295", "9.999", "Tare Weight", 9.999, 0, 0, ""},
        {"SAM5200 Miscellaneous: Drawer Limit", "tEcrSam5200", "tEcrPrgSam5200Misc160", "TFrmEcrPrgSam5200Misc160",
         {{"Drawer Limit", 5}}, nullptr, 0, "edtDrawerLimit", 0, nullptr, "-0.01",
         "Drawer Limit must be between 0.00 and 42949672.95", "99999.99", "Drawer Limit", 99999.99, 0, 0, ""},
        {"SAM5200 Miscellaneous: Drawer Limit to the cent of its limit", "tEcrSam5200", "tEcrPrgSam5200Misc160",
         "TFrmEcrPrgSam5200Misc160", {{"Drawer Limit", 5}}, nullptr, 0, "edtDrawerLimit", 0, nullptr, "1000000",
         "The drawer limit can not exceed $999,999.99", "999999.99", "Drawer Limit", 999999.99, 0, 0, ""},
        {"SAM5200 Miscellaneous: Check Change to the cent of its limit", "tEcrSam5200", "tEcrPrgSam5200Misc160",
         "TFrmEcrPrgSam5200Misc160", {{"Check Change", 5}}, nullptr, 0, "edtCheckChange", 0, nullptr, "1000000",
         "The check change can not exceed $999,999.99", "999999.99", "Check Change", 999999.99, 0, 0, ""},
        {"SAM600 Tare Weights: Tare Weight 1", "tEcrSam600", "tEcrPrgSam600TareWt", "TFrmEcrPrgSam600TareWt",
         {{"Number", 1}, {"Tare Weight", 0.5}}, nullptr, 0, "edtTare1", 0, nullptr, "-1",
         "Tare Weight must be between 0.000 and 4294967.295", "9.999", "Tare Weight", 9.999, 0, 2, "0F 27"},
        {"SAM600 Age Limits: Age Limit 1", "tEcrSam600", "tEcrPrgSam600AgeVerification", "TFrmEcrPrgSam600Age",
         {{"Number", 1}, {"Age", 18}}, nullptr, 0, "edtAge1", 0, nullptr, "-1", "Age must be between 0 and 255",
         "99", "Age", 99, 0, 1, "63"},
        {"SAM600 Miscellaneous: Drawer Limit", "tEcrSam600", "tEcrPrgSam600Misc", "TFrmEcrPrgSam600Misc",
         {{"Drawer Limit", 5}}, nullptr, 0, "edtDrawerLimit", 0, nullptr, "-0.01",
         "Drawer Limit must be between 0.00 and 42949672.95", "999999.99", "Drawer Limit", 999999.99, 0, 4, "FF E0 F5 05"},
        {"SAM1000 WLU: an item's code", "tEcrSam1000", "tEcrPrgSam1000WLU", "TfrmEcrPrgSam1000WLU",
         {{"Number", 1}, {"PLU", true}}, nullptr, 0, "edtCode", 0, nullptr, "-1",
         "Code01 must be between 0 and 99999999999999", "99999999999999", "Code01", 99999999999999.0, 20, 7, "99 99 99 99 99 99 99",
         {}, "btnAdd", "btnOKAdd"},
        {"SAM1000 Tax Table: a break", "tEcrSam1000", "tEcrPrgSam1000Tax", "TFrmEcrPrgSam1000TaxTableFm",
         {{"Number", 1}, {"Type", 1}, {"Num of No Repeat", 1}, {"Break 00", 0.15}}, nullptr, 0, "strgrdNonRepeat",
         0, nullptr, "0.105", "Break 00 can have at most 2 decimals", "0.25", "Break 00", 0.25, 11, 2, "00 25"},
        {"SAM1000 Currency Conversion 1 key: rate", "tEcrSam1000", "tEcrPrgSam1000FunctionKeys",
         "TfrmEcrPrgSam1000FnctKeyCurrConv", {{"Key Number", 26}, {"Halo", 1.0}}, nullptr, 0, "edtRate", 0, nullptr,
         ".12345678", "The rate can have at most 7 decimals.", "1.2345678", "Halo", 123456.78, 12, 4, "12 34 56 78"},
        {"SAM650 Conv 1 key: rate", "tEcrSam650", "tEcrPrgSam650Fnct33", "TfrmEcrPrgSam650FuncKeysPat16",
         {{"Number", 25}, {"Status1", 2}, {"Price", 12.34}}, nullptr, 0, "edtRate", 0, nullptr, "1.234",
         "Rate can have at most 2 decimals", "99999.99", "Price", 99999.99, 516, 4, "7F 96 98 00"},
        {"SAM5100 Cash key: HALO", "tEcrSam5100", "tEcrPrgSam5100FunctionKeys", "TfrmEcrPrgSam5100FuncKeys",
         {{"Number", 2}}, nullptr, 0, "Edit1", 0, nullptr, "1.234", "HALO can have at most 2 decimals", "2.55",
         "Status8", 255, 4, 4, "00 00 00 FF", keyTitled("Cash")},
        {"SAM5200 Charge 1 key: HALO", "tEcrSam5200", "tEcrPrgSam5200FunctionKeys", "TfrmEcrPrgSam5200FuncKeys",
         {{"Number", 11}}, nullptr, 0, "edtHalo", 0, nullptr, "1.234", "HALO can have at most 2 decimals",
         "500000", "Price", 500000, 12, 4, "80 F0 FA 02", keyTitled("Charge 1")},
        {"SAM5200 % 1 key: Rate or Amount to the thousandth of its limit", "tEcrSam5200",
         "tEcrPrgSam5200FunctionKeys", "TfrmEcrPrgSam5200FuncKeys", {{"Number", 2}}, nullptr, 0, "edtHalo", 0,
         nullptr, "100", "Rate or Amount must be less than 99.999", "99.999", "Price", 999.99, 12, 4, "9F 86 01 00",
         keyTitled("% 1")},
        {"SAM5100 Fill Blanks with user defaults: Price", "tEcrSam5100", "tEcrPrgSam5100PLU", "TfrmEcrPrgSam5100PluGrd",
         {{"PLU Number", 1}}, nullptr, 0, "edtPrice", 0, nullptr, "1.234", "Price can have at most 2 decimals",
         "999999.99", "Price", 999999.99, 0, 4, "05 F5 E0 FF", userDefaults("btnFillBlanks"), nullptr, nullptr, true},
        {"SAM650 Fill Blanks with user defaults: Price 1", "tEcrSam650", "tEcrPrgSam650Plu", "TfrmEcrPrgSam650PluGrd",
         {{"Number", 1}, {"PLU Code", 1}}, nullptr, 0, "edtPrice1", 0, nullptr, "1.234",
         "Price 1 can have at most 2 decimals", "999999.99", "Price 1", 999999.99, 37, 4, "FF E0 F5 05",
         userDefaults("btnFill"), nullptr, nullptr, true},
        {"SAM600 Fill Blanks with user defaults: Price 1", "tEcrSam600", "tEcrPrgSam600Plu", "TfrmEcrPrgSam600PluGrd",
         {{"Number", 1}, {"PLU Code", 1}}, nullptr, 0, "edtPrice1", 0, nullptr, "1.234",
         "Price 1 can have at most 2 decimals", "999999.99", "Price 1", 999999.99, 38, 4, "FF E0 F5 05",
         userDefaults("btnFill"), nullptr, nullptr, true},
        {"SAM600 Fill Blanks with user defaults: Mix & Match", "tEcrSam600", "tEcrPrgSam600Plu",
         "TfrmEcrPrgSam600PluGrd", {{"Number", 1}, {"PLU Code", 1}}, nullptr, 0, "edtMixMatch", 0, nullptr, "-1",
         "MixMatch must be between 0 and 255", "99", "MixMatch", 99, 29, 1, "63", userDefaults("btnFill"), nullptr,
         nullptr, true},
        {"SAM5200 Fill Blanks with user defaults: Price", "tEcrSam5200", "tEcrPrgSam5200PLU", "TfrmEcrPrgSam5200PluGrd",
         {{"PLU Code", 1}}, nullptr, 0, "edtPrice", 0, nullptr, "1.234", "Price can have at most 2 decimals",
         "999999.99", "Price", 999999.99, 26, 4, "FF E0 F5 05", userDefaults("btnFill"), nullptr, nullptr, true},
        {"SAM6500 Fill Blanks with user defaults: Price", "tEcrSam6500", "tEcrPrgSamPLU", "TfrmEcrPrgSam6500PluGrd",
         {{"Index", 1}, {"PLU_Code", 1}, {"Price", nullptr}}, nullptr, 0, "edtPrice", 0, nullptr, "1.234",
         "Price can have at most 2 decimals", "999999.99", "Price", 999999.99, 26, 4, "99 99 99 99",
         userDefaults("btnFill"), nullptr, nullptr, true},
        {"SAM1000 Fill Blanks with user defaults: PLU Price 1", "tEcrSam1000", "tEcrPrgSam1000Plu",
         "TfrmEcrPrgSam1000PluGrd", {{"Number", 1}, {"Code", 1}}, nullptr, 0, "edtPrice1", 0, nullptr, "1.234",
         "Price1 can have at most 2 decimals", "999999.99", "Price1", 999999.99, 33, 4, "99 99 99 99",
         userDefaults("btnFill"), nullptr, nullptr, true},
    };
    showOnBind_ = true;
    testsupport::WindowedDialogs boxes;
    const auto shown = [&] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return boxes.messages();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openOn(c.family, c.prg, c.form, c.row);
        // The grid whose cell is typed into; nil for an edit.
        const auto grid = [&] { return inWindow<QTableWidget>(c.entry); };
        const bool inGrid = !c.open && grid();
        // Typed over the entry as the clerk does; Leave then leaves it.
        const auto enter = [&](const char *Text, Qt::Key Leave) {
            if (c.list) {
                auto *list = inWindow<QComboBox>(c.list);
                ASSERT_NE(list, nullptr);
                list->setCurrentIndex(c.item);
                emit list->activated(c.item);
            }
            if (c.first) {
                auto *first = inWindow<QPushButton>(c.first);
                ASSERT_NE(first, nullptr);
                first->click();
            }
            if (!inGrid) {
                // Clicked into and typed over.
                auto *edit = inWindow<QLineEdit>(c.entry);
                ASSERT_NE(edit, nullptr);
                edit->setFocus(Qt::MouseFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), edit);
                edit->selectAll();
                QTest::keyClicks(edit, Text);
            } else {
                // Typed over the cell, in its editor: F2 opens it where it is
                // not open there yet.
                QTableWidget *cells = grid();
                ASSERT_NE(cells, nullptr);
                auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                if (!editor || !cells->isAncestorOf(editor) || cells->currentRow() != c.cell) {
                    cells->setFocus(Qt::MouseFocusReason);
                    cells->setCurrentCell(c.cell, 0);
                    QTest::keyClick(cells, Qt::Key_F2);
                    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                }
                ASSERT_NE(editor, nullptr);
                editor->selectAll();
                QTest::keyClicks(editor, Text);
            }
            if (Leave == Qt::Key_unknown)
                return;
            QTest::keyClick(under()->windowHandle(), Leave);
            shown();
            if (inGrid) {
                ASSERT_EQ(grid()->item(c.cell, 0)->text().toStdString(), Text);
            }
        };
        // The focus on the entry (in the grid, on the cell typed into).
        const auto focusOnEntry = [&] {
            QWidget *focus = QApplication::focusWidget();
            const std::string on = focus ? focus->objectName().toStdString() : "nothing";
            if (!inGrid) {
                EXPECT_EQ(focus, inWindow<QWidget>(c.entry)) << "the focus on " << on;
                return;
            }
            EXPECT_TRUE(focus == grid() || grid()->isAncestorOf(focus)) << "the focus on " << on;
            EXPECT_EQ(grid()->currentRow(), c.cell);
        };
        // The edited row as the table holds it once the form is gone: a row
        // OK left to its caller to post (the SAM6500 key list's) posted, any
        // other change dropped; a table of one row on that row.
        const auto storedRow = [&](bool Ok) {
            closeForm();
            if (Ok && (table_->State() == db::dsEdit || table_->State() == db::dsInsert))
                table_->Post();
            table_->Cancel();
            if (table_->RecordCount() == 1)
                table_->First();
            else
                EXPECT_TRUE(table_->FindKey({c.row.front().second}));
        };
        // Runs Steps on the window typed into, from the form just opened: the
        // form, or the modal window Open opens from it, closed where Steps
        // leave it open (asking nothing).
        const auto within = [&](const std::function<void()> &Steps) {
            activate();
            if (!c.open) {
                Steps();
                return;
            }
            bool ran = false;
            QObject waiting;
            std::function<void()> wait = [&] {
                QTimer::singleShot(0, &waiting, [&] {
                    auto *window = qobject_cast<ui::Form *>(QApplication::activeModalWidget());
                    if (!window || window == form_ || !window->findChild<QWidget *>(c.entry)) {
                        wait();
                        return;
                    }
                    ran = true;
                    QCoreApplication::sendPostedEvents();
                    QCoreApplication::processEvents();
                    under_ = window;
                    Steps();
                    if (under_ && under_->isVisible()) {
                        boxes.clear();
                        under_->close();
                        EXPECT_EQ(shown(), std::vector<std::string>{}) << "closed";
                    }
                    under_ = nullptr;
                });
            };
            wait();
            c.open(*form_);
            EXPECT_TRUE(ran) << "the window opened";
        };
        // The columns the case stores, as the table holds them (what a form
        // derives from them, a count or a total, is the form's to write).
        const auto columns = [&] {
            std::vector<std::string> values;
            for (const auto &[column, value] : c.row)
                values.push_back(std::string(column) + " " + table_->FieldByName(column).AsString());
            values.push_back(std::string(c.column) + " " + table_->FieldByName(c.column).AsString());
            return values;
        };
        if (!c.defaults) {
            // The value refused, stored as a receive stores it (no typing),
            // stays whole through OK with nothing typed, and every other
            // column the case stores with it: what the form checks and
            // writes by its own code is only what the clerk typed.
            SCOPED_TRACE("OK with nothing typed");
            Row received = c.row;
            received.push_back({c.column, plat::StrToFloat(c.refused)});
            openOn(c.family, c.prg, c.form, received);
            storedRow(false);
            // Every other number and logical as a receive stores it: 0 and False.
            table_->Edit();
            for (int i = 0; i < table_->FieldCount(); ++i) {
                db::Field &f = table_->Fields(i);
                if (!f.IsNull())
                    continue;
                if (f.DataType() == db::ftBoolean)
                    f.SetAsBoolean(false);
                else if (f.DataType() != db::ftAutoInc &&
                         (db::IsIntegerType(f.DataType()) || db::IsFloatType(f.DataType())))
                    f.SetAsInteger(0);
            }
            table_->Post();
            const std::vector<std::string> stored = columns();
            openClass(c.form, &prg(c.prg));
            boxes.clear();
            within([&] {
                okByItsLetter();
                EXPECT_EQ(shown(), std::vector<std::string>{});
                EXPECT_TRUE(!under() || !under()->isVisible()) << "OK closed the window";
            });
            storedRow(true);
            const std::vector<std::string> now = columns();
            ASSERT_EQ(now.size(), stored.size());
            for (std::size_t i = 0; i < now.size(); ++i)
                EXPECT_EQ(now[i], stored[i]);
            openOn(c.family, c.prg, c.form, c.row);
        }
        const double before = table_->FieldByName(c.column).AsFloat();
        boxes.clear();
        within([&] {
            // Tab from the edit (in a grid, from the cell's editor, the text put into the cell).
            enter(c.refused, Qt::Key_Tab);
            EXPECT_EQ(shown(), std::vector<std::string>{c.refusal}) << "left";
            focusOnEntry();
            boxes.clear();
            okByItsLetter();
            EXPECT_EQ(shown(), std::vector<std::string>{c.refusal}) << "OK";
            EXPECT_TRUE(under() && under()->isVisible()) << "the window stays open";
            focusOnEntry();
            if (inGrid) {
                // Typed again, the cell's editor open, and OK clicked: the cell
                // left for OK refuses, and OK is not pressed.
                enter(c.refused, Qt::Key_unknown);
                boxes.clear();
                clickWithTheMouse(*inWindow<QWidget>("btnOK"));
                EXPECT_EQ(shown(), std::vector<std::string>{c.refusal}) << "OK clicked";
                EXPECT_TRUE(form_ && form_->isVisible()) << "the form stays open";
                focusOnEntry();
            }
            if (c.chooser) {
                auto *chooser = inWindow<QComboBox>(c.chooser);
                ASSERT_NE(chooser, nullptr);
                boxes.clear();
                turnTheWheel(*chooser);
                EXPECT_EQ(shown(), std::vector<std::string>{c.refusal}) << "the wheel";
                EXPECT_EQ(chooser->currentIndex(), 0);
                EXPECT_EQ(ui::textOf(inWindow<QWidget>(c.entry)), c.refused) << "what was typed is kept";
                focusOnEntry();
            }
        });
        storedRow(false);
        EXPECT_EQ(table_->FieldByName(c.column).AsFloat(), before) << "nothing stored";
        if (inGrid) {
            // Typed again, the cell's editor open, and the form left by a way
            // out: the cell is left for no control of the form, and nothing
            // is asked or stored.
            for (const char *way : {"Cancel", "the close box", "Escape"}) {
                SCOPED_TRACE(way);
                openClass(c.form, &prg(c.prg));
                activate();
                enter(c.refused, Qt::Key_unknown);
                boxes.clear();
                if (way == std::string("Cancel"))
                    clickWithTheMouse(*control<QWidget>("btnCancel"));
                else if (way == std::string("the close box"))
                    form_->windowHandle()->close();
                else
                    for (int twice = 0; twice < 2; ++twice)   // the first leaves the editor
                        QTest::keyClick(form_->windowHandle(), Qt::Key_Escape);
                EXPECT_EQ(shown(), std::vector<std::string>{});
                EXPECT_TRUE(!form_ || !form_->isVisible()) << "left";
                storedRow(false);
                EXPECT_EQ(table_->FieldByName(c.column).AsFloat(), before) << "nothing stored";
            }
        }

        openClass(c.form, &prg(c.prg));
        boxes.clear();
        within([&] {
            enter(c.taken, inGrid ? Qt::Key_Return : Qt::Key_unknown);
            if (c.store) {
                auto *store = inWindow<QWidget>(c.store);
                ASSERT_NE(store, nullptr);
                clickWithTheMouse(*store);
            }
            if (c.chooser) {
                auto *chooser = inWindow<QComboBox>(c.chooser);
                turnTheWheel(*chooser);
                EXPECT_EQ(chooser->currentIndex(), 1) << "the next row shown";
                EXPECT_NE(ui::textOf(inWindow<QWidget>(c.entry)), c.taken);
            }
            okByItsLetter();
            EXPECT_EQ(shown(), std::vector<std::string>{});
            EXPECT_TRUE(!under() || !under()->isVisible()) << "OK closed the window";
        });
        storedRow(true);
        EXPECT_DOUBLE_EQ(table_->FieldByName(c.column).AsFloat(), c.stored);
        EXPECT_EQ(sentBytes(c.prg, c.at, c.len), c.sent);
    }
}

// Whole numbers are read as typed: sign and digits, "," only between groups
// of three. The SAM600 forms and the SAM6500 Comm Ports, which refuse as
// their entry is left and store on OK, and an integer edit of each other
// family.
TEST_F(TypedEntriesOfEveryFamily, AWholeNumberIsTakenOnlyAsWritten)
{
    const struct {
        const char *family, *prg, *form, *edit;
        const char *column;            // nil: the edit's own
        std::vector<Row> rows;         // nil: the table as it is made
        int key;                       // the edited row's key; 0: the first row
        bool storedByOk;
        const char *thousandRefused;   // the message for "1,000"; nil: taken
        const char *refusalEnd;        // what the form's refusal ends with
        bool checkedAsLeft = false;    // a form storing on OK refuses it as it is left, OK not pressed
    } edits[] = {
        {"tEcrSam600", "tEcrPrgSam600Misc", "TFrmEcrPrgSam600Misc", "edtTrain", "Train Password",
         {{{"Train Password", 7}}}, 0, true, nullptr, "", true},
        {"tEcrSam600", "tEcrPrgSam600AgeVerification", "TFrmEcrPrgSam600Age", "edtAge1", "Age", {}, 1, true,
         "Age Limit can not be greater than 99", "", true},
        {"tEcrSam600", "tEcrPrgSam600AgeVerification", "TFrmEcrPrgSam600Age", "edtAge2", "Age", {}, 2, true,
         "Age Limit can not be greater than 99", "", true},
        {"tEcrSam600", "tEcrPrgSam600AgeVerification", "TFrmEcrPrgSam600Age", "edtAge3", "Age", {}, 3, true,
         "Age Limit can not be greater than 99", "", true},
        {"tEcrSam600", "tEcrPrgSam600AgeVerification", "TFrmEcrPrgSam600Age", "edtAge4", "Age", {}, 4, true,
         "Age Limit can not be greater than 99", "", true},
        {"tEcrSam600", "tEcrPrgSam600AgeVerification", "TFrmEcrPrgSam600Age", "edtAge5", "Age", {}, 5, true,
         "Age Limit can not be greater than 99", "", true},
        {"tEcrSam5100", "tEcrPrgSam5100Cashier", "TFrmEcrPrgSam5100CashierFm", "dbeSecretCode", nullptr,
         {{{"Clerk Num", 1}, {"Secret Code", 7}}}, 0, false, nullptr, ""},
        {"tEcrSam650", "tEcrPrgSam650Clrk", "TfrmEcrPrgSam650Clerk", "dbeCode", nullptr,
         {{{"Number", 1}, {"Code", 7}}}, 0, false, nullptr, ""},
        {"tEcrSam5200", "tEcrPrgSam5200Clerk", "TFrmEcrPrgSam5200ClerkFm", "dbeClerkNumber", nullptr,
         {{{"Clerk Number", 7}}}, 0, false, nullptr, ""},
        {"tEcrSam6500", "tEcrPrgSamAgeVerif", "TfmEcrPrgSam6500AgeVerif", "dbeAge", nullptr, {}, 0, false,
         "Age must be between 0 and 99", ""},
        {"tEcrSam6500", "tEcrPrgSamCommPorts", "TfmEcrPrgSamCommPorts", "edtRetrySeconds", "RetrySeconds",
         {{{"PortNum", 1}, {"RetrySeconds", 7}}}, 0, true, nullptr, ".", true},
        {"tEcrSam1000", "tEcrPrgSam1000GenFunctionOpt", "TfrmEcrPrgSam1000GenFunctionOpt", "dbeScreenSaver",
         nullptr, {}, 0, false, "Screen Saver must be between 0 and 99", ""},
    };
    for (const auto &e : edits) {
        for (const Entry how : {Entry::Typed, Entry::Pasted}) {
            SCOPED_TRACE(std::string(e.prg) + " " + e.edit + " " + howName(how));
            useFirmwareWith(e.family, e.prg);
            if (e.rows.empty())
                table(e.prg);
            else
                fill(e.prg, e.rows);
            openClass(e.form, &prg(e.prg));
            auto *edit = control<QLineEdit>(e.edit);
            ASSERT_NE(edit, nullptr);
            const auto *bound = qobject_cast<ui::DBEdit *>(edit);
            const std::string column = e.column ? e.column : bound->DataField();
            db::Table &rows = *table_;
            // The column of the edited row: a bound edit's row as it stands
            // (its refused text still in the edit), a row stored by OK as posted.
            const auto stored = [&] {
                if (e.storedByOk) {
                    rows.CheckBrowseMode();
                    if (e.key == 0 ? (rows.First(), rows.Eof()) : !rows.FindKey({e.key}))
                        return std::string();
                }
                return rows.FieldByName(column).AsString();
            };
            const struct {
                const char *text;
                const char *kept;   // nil: refused
            } cases[] = {{"0x1A", nullptr}, {"$5", nullptr}, {"1e3", nullptr}, {"1,000", "1000"}, {"12", "12"}};
            for (const auto &c : cases) {
                SCOPED_TRACE(c.text);
                const std::string before = stored();
                if (!form_)
                    openClass(e.form, &prg(e.prg));
                edit = control<QLineEdit>(e.edit);
                ASSERT_NE(edit, nullptr);
                dialogs_.clear();
                enterText(*edit, c.text, how);
                const bool thousandRefused = e.thousandRefused && std::string(c.text) == "1,000";
                const bool refused = !c.kept || thousandRefused;
                if (e.storedByOk && !(e.checkedAsLeft && refused))
                    clickOk();
                if (refused) {
                    // A bound edit's text is read by its column, a number column (a whole
                    // number wider than a long integer) as a floating value; a form that
                    // stores on OK reads its entry as a whole number itself.
                    const bool floating = !e.storedByOk && db::IsFloatType(rows.FieldByName(column).DataType());
                    const char *kind = floating ? "floating point" : "integer";
                    const std::string refusal = thousandRefused ? std::string(e.thousandRefused)
                                                                : "'" + std::string(c.text) + "' is not a valid " +
                                                                      kind + " value" + e.refusalEnd;
                    EXPECT_EQ(said(), std::vector<std::string>{refusal});
                    EXPECT_EQ(stored(), before);
                } else {
                    EXPECT_EQ(said(), std::vector<std::string>{});
                    EXPECT_EQ(stored(), c.kept);
                }
            }
        }
    }
}

// An exponent typed into a short edit is refused, not stored as the number
// the edit cannot show.
TEST_F(TypedEntriesOfEveryFamily, AShortEditTakesNoExponent)
{
    const struct {
        const char *family, *prg, *form;
        Row row;
        std::vector<std::string> edits;
    } forms[] = {
        {"tEcrSam1000", "tEcrPrgSam1000Recipe", "TfrmEcrPrgSam1000Recipe", {{"Number", 1}}, {}},
        {"tEcrSam1000", "tEcrPrgSam1000Tax", "TFrmEcrPrgSam1000TaxTableFm", {{"Number", 1}}, {"edtNoTaxAmt"}},
    };
    int entered = 0;
    for (const auto &f : forms) {
        std::vector<std::string> edits = f.edits;
        if (edits.empty())
            for (int n = 1; n <= 20; ++n)
                edits.push_back((n < 10 ? "dbeQuantity0" : "dbeQuantity") + std::to_string(n));
        for (const Entry how : {Entry::Typed, Entry::Pasted}) {
            openOn(f.family, f.prg, f.form, f.row);
            for (const std::string &name : edits) {
                SCOPED_TRACE(name + " " + howName(how));
                auto *edit = control<ui::DBEdit>(name.c_str());
                ASSERT_NE(edit, nullptr);
                db::Field &field = table_->FieldByName(edit->DataField());
                const std::string before = field.AsString();
                dialogs_.clear();
                enterText(*edit, "1e5", how);
                EXPECT_EQ(said(), std::vector<std::string>{"'1e5' is not a valid floating point value"});
                EXPECT_EQ(field.AsString(), before);
                ++entered;
            }
        }
    }
    EXPECT_EQ(entered, 42);
}

// Every number edit of every family's maintenance forms bound to a column
// whose send keeps a fixed number of decimals: a digit beyond them, typed or
// pasted, is refused with the column's name and the column keeps its value.
TEST_F(TypedEntriesOfEveryFamily, EveryNumberEditTakesNoDigitBeyondWhatItsSendKeeps)
{
    std::map<std::string, int> families;
    for (TClass family : FamilyModels()) {
        useModel(family->Name);
        walkMaintainedForms([&](tEcrPrg &p, const std::string &Form) {
            QCoreApplication::sendPostedEvents();
            for (ui::DBEdit *edit : form_->findChildren<ui::DBEdit *>()) {
                db::Field *field = table_->FindField(edit->DataField());
                if (!field || !db::IsFloatType(field->DataType()) || !edit->isEnabled() || edit->isReadOnly() ||
                    !edit->inputMask().isEmpty())
                    continue;
                const std::optional<TTypedRule> rule = p.TypedRule(*field);
                if (!rule)
                    continue;
                const std::optional<int> decimals = rule->Decimals;
                const std::string text = "0." + std::string(std::size_t(*decimals), '0') + "5";
                if (int(text.size()) > edit->maxLength())
                    continue;
                const std::string refusal =
                    field->GetDisplayLabel() + (*decimals == 0   ? " can have no decimals"
                                                : *decimals == 1 ? " can have at most 1 decimal"
                                                                 : " can have at most " + std::to_string(*decimals) +
                                                                       " decimals");
                for (const Entry how : {Entry::Typed, Entry::Pasted}) {
                    SCOPED_TRACE(p.ClassName() + " " + Form + " " + edit->objectName().toStdString() + " " + text +
                                 " " + howName(how));
                    const std::string before = field->AsString();
                    dialogs_.clear();
                    enterText(*edit, QString::fromStdString(text), how);
                    // One box: the column's refusal, or a form's own check of
                    // the entry that refuses it first (the SAM600 PLU lookup's
                    // "Invalid PLU", which sets the code to 0).
                    const std::vector<std::string> messages = said();
                    ASSERT_EQ(messages.size(), 1u);
                    if (messages.front() == refusal) {
                        EXPECT_EQ(field->AsString(), before);
                    } else {
                        EXPECT_NE(field->AsFloat(), plat::StrToFloat(text));
                    }
                }
                ++families[family->Name];
            }
        });
    }
    for (TClass family : FamilyModels())
        EXPECT_GT(families[family->Name], 0) << family->Name;
}

// Units of Decimals decimals as a clerk types them, as short as they go
// ("-0.01", "42949672.95", "1000000"), or as the column's bounds are named
// ("1000000.00") when Full.
std::string unitsText(__int128 Units, int Decimals, bool Full)
{
    const bool negative = Units < 0;
    unsigned __int128 magnitude = negative ? -(unsigned __int128)Units : (unsigned __int128)Units;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    if (Decimals > 0) {
        if (int(digits.size()) <= Decimals)
            digits.insert(0, std::size_t(Decimals + 1) - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(Decimals), 1, '.');
        if (!Full) {
            digits.erase(digits.find_last_not_of('0') + 1);
            if (digits.back() == '.')
                digits.pop_back();
        }
    }
    return (negative ? "-" : "") + digits;
}

// Every number edit and number grid column of every family's maintenance
// forms whose send writes a known range: one unit below its least value or
// above its greatest, typed, is refused naming the range in the column's
// terms and the column keeps its value; the least and greatest are stored as
// typed. The columns the shop found taken beyond their bytes are among them.
TEST_F(TypedEntriesOfEveryFamily, EveryNumberEditTakesNoValueBeyondWhatItsSendWrites)
{
    std::map<std::string, int> families;
    std::set<std::string> refused;   // "class column below" or "... above"
    std::set<std::string> cutShort;  // amounts whose greatest value the entry cannot hold
    int stored = 0;
    for (TClass family : FamilyModels()) {
        useModel(family->Name);
        walkMaintainedForms([&](tEcrPrg &p, const std::string &Form) {
            // Enter puts a text into the control as a clerk does and says
            // whether the control itself held all of it (an edit's length
            // cuts it short); Undo drops a refused entry (Escape).
            const auto check = [&](db::Field &Field, const std::string &Where,
                                   const std::function<bool(const QString &)> &Enter,
                                   const std::function<void()> &Undo) {
                // A column shown as words (its own get-text) takes words.
                const std::optional<TTypedRule> rule = p.TypedRule(Field);
                if (!rule || !rule->Least || !rule->Greatest || rule->Digits || Field.OnGetText)
                    return;
                const int d = rule->Decimals;
                const std::string refusal = Field.GetDisplayLabel() + " must be between " +
                                            unitsText(*rule->Least, d, true) + " and " +
                                            unitsText(*rule->Greatest, d, true);
                const struct {
                    __int128 units;
                    const char *kind;   // nil: taken
                } cases[] = {
                    {__int128(*rule->Least) - 1, "below"},
                    {__int128(*rule->Greatest) + 1, "above"},
                    {*rule->Least, nullptr},
                    {*rule->Greatest, nullptr},
                };
                for (const auto &c : cases) {
                    const std::string text = unitsText(c.units, d, false);
                    SCOPED_TRACE(p.ClassName() + " " + Form + " " + Where + " " + text);
                    const std::string before = Field.AsString();
                    dialogs_.clear();
                    const bool whole = Enter(QString::fromStdString(text));
                    const std::vector<std::string> messages = said();
                    // A column that reads the text its own way (digits as register
                    // units) holds another value than the one typed.
                    const bool ownWay = messages.empty() && Field.AsString() != before &&
                                        (db::IsFloatType(Field.DataType())
                                             ? Field.AsFloat() != plat::StrToFloat(text)
                                             : Field.AsString() != text);
                    if (!whole && !c.kind && d > 0 && c.units == *rule->Greatest)
                        cutShort.insert(p.ClassName() + " " + Field.FieldName());
                    if (!whole || ownWay) {
                        Undo();
                        continue;
                    }
                    if (c.kind) {
                        // One box: the column's refusal, or the form's own limit
                        // where it holds the entry to less ("Max Value is 7" for
                        // a port of 8), which may correct it to that limit.
                        ASSERT_EQ(messages.size(), 1u);
                        if (messages.front() == refusal) {
                            EXPECT_EQ(Field.AsString(), before);
                        } else if (db::IsFloatType(Field.DataType())) {
                            EXPECT_NE(Field.AsFloat(), plat::StrToFloat(text));
                        } else {
                            EXPECT_NE(Field.AsString(), text);
                        }
                        refused.insert(p.ClassName() + " " + Field.FieldName() + " " + c.kind);
                        Undo();
                    } else if (!messages.empty()) {
                        // A column type or form narrower than the send's bytes holds it to
                        // less, by its own rule.
                        EXPECT_NE(messages.front(), refusal);
                    } else {
                        if (db::IsFloatType(Field.DataType())) {
                            EXPECT_EQ(Field.AsFloat(), plat::StrToFloat(text));
                        } else {
                            EXPECT_EQ(Field.AsString(), text);
                        }
                        ++stored;
                    }
                }
                ++families[family->Name];
            };
            QCoreApplication::sendPostedEvents();
            for (ui::DBEdit *edit : form_->findChildren<ui::DBEdit *>()) {
                db::Field *field = table_->FindField(edit->DataField());
                if (!field || !(db::IsFloatType(field->DataType()) || db::IsIntegerType(field->DataType())) ||
                    !edit->isEnabled() || edit->isReadOnly() || !edit->inputMask().isEmpty())
                    continue;
                check(
                    *field, edit->objectName().toStdString(),
                    [&](const QString &Text) {
                        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
                        QCoreApplication::sendEvent(edit, &in);
                        edit->selectAll();
                        QTest::keyClicks(edit, Text);
                        const bool whole = edit->text() == Text;
                        QCoreApplication::sendEvent(edit, &out);
                        return whole;
                    },
                    [&] {
                        // Escape with nothing to drop would close the form.
                        if (edit->text() != QString::fromStdString(field->Text()))
                            QTest::keyClick(edit, Qt::Key_Escape);
                        dialogs_.clear();
                    });
            }
            if (auto *grid = form_->findChild<ui::DBGrid *>("DBGrid1")) {
                ui::GridModel &cells = *grid->gridModel();
                for (int column = 0; column < cells.columnCount(); ++column) {
                    db::Field *field = cells.fieldOf(column);
                    if (!field || !(db::IsFloatType(field->DataType()) || db::IsIntegerType(field->DataType())) ||
                        !(cells.flags(cells.index(cells.currentRow(), column)) & Qt::ItemIsEditable))
                        continue;
                    check(
                        *field, "DBGrid1 " + field->FieldName(),
                        [&](const QString &Text) {
                            cells.setData(cells.index(cells.currentRow(), column), Text, Qt::EditRole);
                            return true;
                        },
                        [] {});
                }
            }
        });
    }
    for (TClass family : FamilyModels())
        EXPECT_GT(families[family->Name], 0) << family->Name;
    EXPECT_GT(stored, 0);
    // Taken before without a word, and the send failed: a negative value in
    // an unsigned field, or more than the field's bytes hold.
    const char *const foundTaken[] = {
        "tEcrPrgSam5100PLU Price below",
        "tEcrPrgSam5100SysOptions Machine Num above",
        "tEcrPrgSam5100SysOptions Drawer Limit above",
        "tEcrPrgSam650Plu Price 1 below",
        "tEcrPrgSam650Plu Price 5 below",
        "tEcrPrgSam650Misc Drawer Limit below",
        "tEcrPrgSam650Misc Check Change below",
        "tEcrPrgSam650TareWt Tare Weight below",
        "tEcrPrgSam600Plu Price 1 below",
        "tEcrPrgSam600Plu Price 5 below",
        "tEcrPrgSam600MixMatch Amount below",
        "tEcrPrgSam600MixMatch Amount above",
        "tEcrPrgSam600MixMatch Count above",
        "tEcrPrgSam5200PLU PLU Code above",
        "tEcrPrgSam5200SysOptions DrawerOpenTime above",
        "tEcrPrgSamPLU Price below",
        "tEcrPrgSamPLU Price above",
        "tEcrPrgSamPModeOptns CashInDrwrLmt below",
        "tEcrPrgSamPModeOptns231 NonTaxAmt below",
        "tEcrPrgSamPModeOptns231 NonTaxAmt above",
        "tEcrPrgSamTareTbl Tare Weight 01 below",
        "tEcrPrgSamTareTbl Tare Weight 01 above",
        "tEcrPrgSamTaxTbl No Tax Amt below",
        "tEcrPrgSamTaxTbl First Tax Amt below",
        "tEcrPrgSam1000Plu Price1 below",
        "tEcrPrgSam1000Plu Price5 below",
        "tEcrPrgSam1000CashDrwrOption Cash Limit below",
        "tEcrPrgSam1000GenFunctionOpt Qty Limit below",
        "tEcrPrgSam1000GenFunctionOpt Guest Chk HALO below",
        "tEcrPrgSam1000GenFunctionOpt Entry Limit above",
        "tEcrPrgSam1000Ingredient Cost below",
        "tEcrPrgSam1000TimeKeepOption Tip below",
        "tEcrPrgSam1000Recipe Quantity01 below",
        "tEcrPrgSam1000Recipe Quantity01 above",
        "tEcrPrgSam1000KvRouting Main Port above",
        "tEcrPrgSam1000SerialPort Logo Size above",
        "tEcrPrgSam1000Tax No Tax Amt above",
        // Written in code, a byte or two each.
        "tEcrPrgSam5100SysOptions Drawer Open below",
        "tEcrPrgSamSModeOptns X Password below",
        "tEcrPrgSam1000KpRouting KP_1 above",
    };
    for (const char *f : foundTaken)
        EXPECT_TRUE(refused.count(f)) << f;
    // An amount's entry holds the greatest value its check takes; these are
    // held to less by a limit their form names ("Max Value for Price is
    // 99,999.99").
    const std::set<std::string> heldToLess = {
        "tEcrPrgSam650Plu Price 1",
        "tEcrPrgSam650Plu Price 2",
        "tEcrPrgSam650Plu Price 3",
        "tEcrPrgSam650Plu Price 4",
        "tEcrPrgSam650Plu Price 5",
        "tEcrPrgSam650Misc Drawer Limit",
        "tEcrPrgSam650Misc Check Change",
        "tEcrPrgSam650Misc43 Drawer Limit",
        "tEcrPrgSam650Misc43 Check Change",
        "tEcrPrgSam650Stk Total",
        "tEcrPrgSam650TareWt Tare Weight",
        "tEcrPrgSam600Plu Price 1",
        "tEcrPrgSam600Plu Price 2",
        "tEcrPrgSam600Plu Price 3",
        "tEcrPrgSam600Plu Price 4",
        "tEcrPrgSam600Plu Price 5",
        "tEcrPrgSam600Stk Total",
        "tEcrPrgSam5200PluStock Count",
        "tEcrPrgSam5200MPluStock Count",
        "tEcrPrgSam1000CashDrwrOption Cash Limit",
    };
    EXPECT_EQ(cutShort, heldToLess);
}

// Every text edit and text grid column of every family's maintenance forms,
// typed and pasted into: a control character inside the text (a tab, a line
// break, DEL, or one of the five bytes Windows-1252 leaves undefined) is
// refused, naming it, and the column keeps its text; a line break that ends
// the pasted line is dropped.
TEST_F(TypedEntriesOfEveryFamily, ARegisterTextTakesNoControlCharacter)
{
    const struct {
        const char *entered;   // Latin-1: byte 81 is U+0081
        const char *refused;   // nil: taken as "CAFE"
    } cases[] = {
        {"CA\tFE", "A register text cannot hold a tab (09 hex)"},
        {"CA\nFE", "A register text cannot hold a line break (0A hex)"},
        {"CA\r\nFE", "A register text cannot hold a carriage return (0D hex)"},
        {"CA\x7F" "FE", "A register text cannot hold a control character (7F hex)"},
        {"CA\x81" "FE", "A register text cannot hold a control character (81 hex)"},
        {"CA\x8D" "FE", "A register text cannot hold a control character (8D hex)"},
        {"CA\x8F" "FE", "A register text cannot hold a control character (8F hex)"},
        {"CA\x90" "FE", "A register text cannot hold a control character (90 hex)"},
        {"CA\x9D" "FE", "A register text cannot hold a control character (9D hex)"},
        {"CAFE\n", nullptr},
        {"CAFE\r\n", nullptr},
    };
    std::map<std::string, int> families;
    for (TClass family : FamilyModels()) {
        useModel(family->Name);
        walkMaintainedForms([&](tEcrPrg &p, const std::string &Form) {
            const auto check = [&](const db::Field &Field, const std::string &Where,
                                   const std::function<void(const QString &, Entry)> &Enter) {
                for (const auto &c : cases) {
                    for (const Entry how : {Entry::Typed, Entry::Pasted}) {
                        SCOPED_TRACE(p.ClassName() + " " + Form + " " + Where + " " +
                                     testing::PrintToString(std::string(c.entered)) + " " + howName(how));
                        const std::string before = Field.AsString();
                        dialogs_.clear();
                        Enter(QString::fromLatin1(c.entered), how);
                        if (c.refused) {
                            EXPECT_EQ(said(), std::vector<std::string>{c.refused});
                            EXPECT_EQ(Field.AsString(), before);
                        } else {
                            EXPECT_EQ(said(), std::vector<std::string>{});
                            EXPECT_EQ(Field.AsString(), "CAFE");
                        }
                    }
                }
                ++families[family->Name];
            };
            QCoreApplication::sendPostedEvents();
            for (ui::DBEdit *edit : form_->findChildren<ui::DBEdit *>()) {
                const db::Field *field = table_->FindField(edit->DataField());
                if (!field || field->DataType() != db::ftString || field->Size() < 6 || !edit->isEnabled() ||
                    edit->isReadOnly() || !edit->inputMask().isEmpty())
                    continue;
                check(*field, edit->objectName().toStdString(),
                      [&](const QString &Text, Entry How) { enterText(*edit, Text, How); });
            }
            if (auto *grid = form_->findChild<ui::DBGrid *>("DBGrid1")) {
                ui::GridModel &cells = *grid->gridModel();
                for (int column = 0; column < cells.columnCount(); ++column) {
                    const db::Field *field = cells.fieldOf(column);
                    if (!field || field->DataType() != db::ftString || field->Size() < 6 ||
                        !(cells.flags(cells.index(cells.currentRow(), column)) & Qt::ItemIsEditable))
                        continue;
                    // Through the cell's own editor, as F2 opens it.
                    check(*field, "DBGrid1 " + field->FieldName(), [&](const QString &Text, Entry How) {
                        grid->setSelectedIndex(column);
                        grid->ShowEditor();
                        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
                        ASSERT_NE(editor, nullptr);
                        enterText(*editor, Text, How);
                    });
                }
            }
        });
    }
    for (TClass family : FamilyModels())
        EXPECT_GT(families[family->Name], 0) << family->Name;
}

// A price with more decimals than the register keeps, in a text backup, is
// refused by the program's Import (its checks as typing has them) with one
// box naming the file's line and the column, and nothing of the file is
// stored; left in the table by an earlier release or another program, it is
// refused by the send naming the row and the column, never cut.
TEST_F(TypedEntriesOfEveryFamily, ATextBackupWithAPriceTheRegisterCannotKeepIsRefusedWhole)
{
    useFirmwareWith("tEcrSam650", "tEcrPrgSam650Plu");
    db::Table &plus = fill("tEcrPrgSam650Plu", {{{"Number", 1}, {"PLU Code", 1}, {"Description", "PLU 1"}, {"Price 1", 1.5}},
                                                {{"Number", 2}, {"PLU Code", 2}, {"Description", "PLU 2"}, {"Price 1", 0.5}}});
    TTableBackup backup;
    UseProgramExports(backup);
    const std::string name = plus.TableName();
    editRow(plus, 2, {{"Price 1", 0.005}});
    backup.ExportTable(name, name);
    editRow(plus, 2, {{"Price 1", 2.0}});
    plus.Close();
    UseProgramImports(backup, &prg("tEcrPrgSam650Plu"));
    backup.ImportTable(name, name);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"The file was not imported. Line 2, column Price 1: "
                                                            "Price 1 can have at most 2 decimals"});
    db::Table &kept = table("tEcrPrgSam650Plu");
    ASSERT_TRUE(kept.FindKey({2}));
    EXPECT_DOUBLE_EQ(kept.FieldByName("Price 1").AsFloat(), 2.0);

    editRow(kept, 2, {{"Price 1", 0.005}});
    kept.Close();
    try {
        prg("tEcrPrgSam650Plu").PrgFlFromTbl("C:\\Data\\Plu.prg", true);
        ADD_FAILURE() << "sent";
    } catch (const EPrgConvertError &e) {
        EXPECT_STREQ(e.what(), "Cannot convert PLU, row 2, column Price 1: 0.005 has more decimals than the register "
                               "keeps: it would hold 0.00");
    }
}

} // namespace
