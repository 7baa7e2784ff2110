// The SAM6500 keyboard overlay form against a recording stand-in of the
// keyboard-layout editor, and once with the editor itself.
#include <QPushButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

#include "framework/ecr_prg.h"
#include "keyboard/button_props.h"
#include "keyboard/forms/keyboard_window.h"
#include "keyboard/function_key.h"
#include "keyboard/string_list.h"
#include "models/sam6500/forms/keyboard_form.h"
#include "models/sam6500/forms/tests/editing_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"

namespace {

// One name serves for the table and for the form opened on it, so the two can't drift apart.
constexpr const char *kKeyboard = "tEcrPrgSam6500Keyboard";

// Tests store some keys with keyboard(), set the form's RunEditor to a function that plays the
// editor, and click btn6500. The form hands that function the sheet sizes, the catalogue of
// functions and the layout; what it changes in the layout is written back to the table, where at()
// reads it.
class Sam6500Keyboard : public Sam6500Editing {
protected:
    // The keyboard table with Changes (position, column, value) made, and its form.
    TFrmEcrPrgSam6500Keyboard &keyboard(const std::vector<std::tuple<int, const char *, db::Value>> &Changes)
    {
        db::Table &t = table(kKeyboard);
        for (const auto &[position, column, value] : Changes)
            editRow(t, position, {{column, value}});
        // Editing rows moves the table, so it is put back on the first one before the form opens.
        t.First();
        return static_cast<TFrmEcrPrgSam6500Keyboard &>(open(kKeyboard));
    }
    db::Field &at(int Position, const char *Column)
    {
        // Ends any open edit and then moves the table to the position, so use the returned field
        // before the next call moves it again.
        table_->CheckBrowseMode();
        EXPECT_TRUE(table_->FindKey({Position}));
        return table_->FieldByName(Column);
    }
    static int indexOf(const TStringList &Catalogue, const std::string &Title)
    {
        for (int i = 0; i < Catalogue.Count(); ++i)
            if (Catalogue.Strings(i) == Title)
                return i;
        // Not -1, because -1 is a meaningful FuncIndex, that of a key without a function. A
        // misspelt title therefore can't pass for one.
        return -2;
    }
    // Positions count from 1 and the layout from 0. The cast is unchecked and relies on the layout
    // holding a TButtonProps for every position.
    static TButtonProps &key(const TStringList &Layout, int Position)
    {
        return *static_cast<TButtonProps *>(Layout.Objects(Position - 1));
    }
};

TEST_F(Sam6500Keyboard, TheCatalogueHoldsEveryKeyFunctionByTitle)
{
    const auto keys = Sam6500KeyboardCatalogue();
    ASSERT_EQ(keys.size(), 255u);
    std::vector<std::string> titles;
    for (const auto &k : keys)
        titles.push_back(k->Title);
    // The order matters beyond looks: FuncIndex is a place in this list. The comparison ignores
    // case and is strict, as is_sorted requires.
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end(), [](const std::string &A, const std::string &B) {
        return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) < 0;
    }));
    // Codes can't be worked out from the number in the title with one offset: macros 1 and 10 are
    // 67 and 76, but macro 11 is 92 and macro 40 is 254. The NLU keys shown do fit one, number
    // plus 99.
    const std::pair<const char *, int> expected[] = {
        {"Macro  1", 67}, {"Macro 10", 76}, {"Macro 11", 92}, {"Macro 40", 254}, {"Numeric 0", 79},
        {"Numeric 9", 88}, {"NLU   1", 100}, {"NLU 130", 229}, {"Clear", 77}, {"Unused", 0}, {"Cash", 1},
    };
    for (const auto &[title, code] : expected) {
        const auto k = std::find(titles.begin(), titles.end(), title);
        ASSERT_NE(k, titles.end()) << title;
        EXPECT_EQ(keys[std::size_t(k - titles.begin())]->KeyNumber, code) << title;
    }
    // The bare prefixes without a number must not appear as functions of their own.
    for (const char *placeholder : {"Macro ", "NLU ", "Numeric "})
        EXPECT_EQ(std::find(titles.begin(), titles.end(), placeholder), titles.end()) << placeholder;
}

TEST_F(Sam6500Keyboard, TheLayoutsSheetsFollowItsKeysAndThePaper)
{
    struct GeometryCase {
        int Code100;   // the key code of position 100
        int Paper;
        bool TwoSheets;
        int Rows, Cols, Rows2, Cols2;
    };
    // A keyboard of 15 rows by 6 has 90 keys, so a code at position 100 can only belong to the
    // larger one of 16 by 10. Paper matters only there: choice 0 splits the 16 rows into sheets of
    // 11 and 5, choice 1 keeps them on one.
    const GeometryCase cases[] = {
        {0, 0, false, 15, 6, 0, 0}, {0, 1, false, 15, 6, 0, 0}, {5, 1, false, 16, 10, 0, 0}, {5, 0, true, 11, 10, 5, 10}};
    for (const GeometryCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.Code100) + " paper " + std::to_string(c.Paper));
        auto &form = keyboard({{100, "Key Code", c.Code100}});
        form.rgSize->setItemIndex(c.Paper);
        TKeyboardSheets seen{};
        int keys = 0;
        form.RunEditor = [&](const TKeyboardSheets &Sheets, TStringList &, TStringList &Layout) {
            seen = Sheets;
            keys = Layout.Count();
        };
        click("btn6500");
        // The layout holds all 160 positions even for the 90-key keyboard. The count starts at 0,
        // so this also fails if the editor was not run.
        EXPECT_EQ(keys, 160);
        EXPECT_EQ(seen.TwoPages, c.TwoSheets);
        EXPECT_EQ(seen.Rows, c.Rows);
        EXPECT_EQ(seen.Cols, c.Cols);
        EXPECT_EQ(seen.Rows2, c.Rows2);
        EXPECT_EQ(seen.Cols2, c.Cols2);
        EXPECT_DOUBLE_EQ(seen.KeyWidth, c.Code100 ? 1.7 : 1.3);
        EXPECT_TRUE(seen.Metric && seen.ColumnOrder && seen.Landscape);
    }
}

TEST_F(Sam6500Keyboard, EditsAreStoredBackAndUntouchedKeysKeepTheirCodes)
{
    // Keys 1 to 5 are to be changed or compared with a stored oddity, and key 6 stays untouched
    // with a picture. Keys 2 and 3 both start at 255, so one can be left alone while the other is
    // given a function.
    auto &form = keyboard({{1, "Key Code", 1},
                           {2, "Key Code", 255},
                           {3, "Key Code", 255},
                           {4, "Key Code", 77},
                           {4, "Title", "\x01"},
                           {5, "Key Code", 100},
                           {5, "Picture", db::Value::Bytes("BM picture")},
                           {6, "Key Code", 2},
                           {6, "Picture", db::Value::Bytes("BM kept")}});
    form.RunEditor = [](const TKeyboardSheets &, TStringList &Catalogue, TStringList &Layout) {
        EXPECT_EQ(Layout.Strings(0), "Cash");
        EXPECT_EQ(key(Layout, 1).Title, "Cash");                 // no title: the function's
        // The unknown code is presented as the last entry, yet key 2 must still be 255 afterwards.
        // Storing the entry's code for an untouched key would lose it.
        EXPECT_EQ(key(Layout, 2).FuncIndex, Catalogue.Count() - 1);   // 255 is no entry's
        EXPECT_EQ(key(Layout, 4).Title, "");                     // stored as character 1
        EXPECT_TRUE(key(Layout, 5).HasPicture);
        // An empty title in the table makes the key show its function's title, so a title cleared
        // on purpose is stored as character 1. Otherwise "Cash" would be back the next time.
        key(Layout, 1).Title = "";                               // cleared by the user
        key(Layout, 3).FuncIndex = indexOf(Catalogue, "NLU  12");
        key(Layout, 5).HasPicture = false;                       // removed by the user
        key(Layout, 5).Picture.reset();
        key(Layout, 7).FuncIndex = -1;
    };
    click("btn6500");
    EXPECT_EQ(at(1, "Key Code").AsInteger(), 1);
    EXPECT_EQ(at(1, "Title").AsString(), "\x01");
    EXPECT_EQ(at(2, "Key Code").AsInteger(), 255);
    // "NLU  12" is code 111, which is 12 plus 99.
    EXPECT_EQ(at(3, "Key Code").AsInteger(), 111);
    EXPECT_EQ(at(4, "Title").AsString(), "\x01");
    EXPECT_EQ(at(5, "Key Code").AsInteger(), 100);
    EXPECT_TRUE(at(5, "Picture").IsNull() || at(5, "Picture").AsBytes().empty());
    EXPECT_EQ(at(6, "Picture").AsBytes(), "BM kept");
    // A FuncIndex of -1 is stored as code 0, the code of "Unused".
    EXPECT_EQ(at(7, "Key Code").AsInteger(), 0);
}

// The key links' feed keys carry no key code to the register (the receipt
// feed at position 1, the detail feed at 7 on a 6540 keyboard, at 11 on a
// 6500): a function the editor gives one is not stored, its row kept as it
// was, while every other key takes its own.
TEST_F(Sam6500Keyboard, TheKeyLinksFeedKeysTakeNothingTheEditorGivesThem)
{
    for (const int code100 : {0, 5}) {
        SCOPED_TRACE(code100);
        db::Table &t = table("tEcrPrgSamKeyLnk");
        editRow(t, 100, {{"Key Code", code100}});
        // All three possible feed positions start alike, so the keyboard size alone decides which
        // of them refuse the function.
        for (const int position : {1, 7, 11})
            editRow(t, position, {{"Key Code", 0}, {"Title", "FEED"}});
        t.First();
        auto &form = static_cast<TFrmEcrPrgSam6500Keyboard &>(open("tEcrPrgSamKeyLnk"));
        form.RunEditor = [](const TKeyboardSheets &, TStringList &Catalogue, TStringList &Layout) {
            for (const int position : {1, 2, 7, 11})
                key(Layout, position).FuncIndex = indexOf(Catalogue, "Cash");
        };
        click("btn6500");
        // The position that is the feed on the other keyboard is an ordinary key on this one and
        // must take Cash, code 1.
        const int detailFeed = code100 == 0 ? 7 : 11, other = code100 == 0 ? 11 : 7;
        for (const int feed : {1, detailFeed}) {
            EXPECT_EQ(at(feed, "Key Code").AsInteger(), 0) << feed;
            EXPECT_EQ(at(feed, "Title").AsString(), "FEED") << feed;
        }
        for (const int position : {2, other})
            EXPECT_EQ(at(position, "Key Code").AsInteger(), 1) << position;
    }
}

TEST_F(Sam6500Keyboard, ARunThroughTheEditorKeepsEveryKey)
{
    auto &form = keyboard({{1, "Key Code", 53}, {2, "Key Code", 255}, {3, "Key Code", 230}});
    (void)form;
    // RunEditor is left unset, so the real editor opens as a modal window. The handler must be
    // registered before the click, which waits until the window closes.
    whenModal<TKeyboard>([](TKeyboard *editor) { editor->close(); });
    click("btn6500");
    // An ordinary code, one with no catalogue entry, one near the end of the range and the last
    // position, left at zero, go through the conversion to the layout and back.
    EXPECT_EQ(at(1, "Key Code").AsInteger(), 53);
    EXPECT_EQ(at(2, "Key Code").AsInteger(), 255);
    EXPECT_EQ(at(3, "Key Code").AsInteger(), 230);
    EXPECT_EQ(at(160, "Key Code").AsInteger(), 0);
}

} // namespace
