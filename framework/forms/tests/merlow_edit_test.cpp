/*
 * These tests pin down how TMerlowEdit, a line edit with a data type and a digit mask, treats its
 * text. The mask limits the keys accepted, sets default bounds and shapes the text when the field
 * is left; entering the field strips the dollar sign and selects the text. Some tests call DoEnter
 * and DoExit directly, while the one about bounds moves the real focus between two fields.
 * Complaints go to recorded dialogs, so a test can tell a silent refusal from one with a message.
 */
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "framework/forms/merlow_edit.h"
#include "testsupport/recording_dialogs.h"

namespace {

// The order of the members matters. The dialogs are made first and destroyed last, so they can
// record whatever the edit reports in its lifetime; the window comes before its two children,
// which it owns and deletes.
struct MerlowEdit : ::testing::Test {
    testsupport::RecordingDialogs dialogs;
    QWidget window;
    TMerlowEdit *edit = new TMerlowEdit(&window, "edtCode");
    QLineEdit *other = new QLineEdit(&window);

    MerlowEdit()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
    }
    // Called by hand and not by the test framework. The type goes first because the mask is
    // filtered by it, and messages are cleared last because changing the type may itself complain
    // about the mask still in place.
    void setUp(TDataType type, const char *mask)
    {
        edit->setDataType(type);
        edit->setEditMask(mask);
        dialogs.clear();
    }
    // Sends each character as a key event, so that it passes the key filter; setText would not be
    // a key press.
    void type(const char *keys)
    {
        for (const char *k = keys; *k; ++k) QTest::keyClick(edit, *k);
    }
};

TEST_F(MerlowEdit, MoneyMaskFormatsOnExitAndDropsTheDollarOnEnter)
{
    edit->setDataType(DTDouble);
    edit->setEditMask("$00.00");
    EXPECT_EQ(edit->Text(), "$0");
    edit->DoEnter();
    EXPECT_EQ(edit->Text(), "0");
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0"));
    // Entering selected the old 0, so the 5 replaces it instead of giving 05 or 50.
    type("5");
    edit->DoExit();
    EXPECT_EQ(edit->Text(), "$5.00");
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->DoEnter();
    EXPECT_EQ(edit->Text(), "5.00");
    EXPECT_EQ(edit->selectedText(), QStringLiteral("5.00"));
    EXPECT_DOUBLE_EQ(edit->AsFloat(), 5);
    EXPECT_TRUE(dialogs.calls().empty());
}

// Three zeros allow three digits and bounds of -999 to 999. A digit or sign that doesn't fit is
// dropped without a message, and the rest of the typing goes on: 1.2 becomes 12.
TEST_F(MerlowEdit, IntegerMaskOfThreeDigits)
{
    setUp(DTInteger, "000");
    EXPECT_EQ(edit->RangeLow(), "-999");
    EXPECT_EQ(edit->RangeHigh(), "999");
    edit->clear();
    type("123");
    type("4");
    EXPECT_EQ(edit->Text(), "123");
    edit->clear();
    type("1.2");
    EXPECT_EQ(edit->Text(), "12");
    type("-");
    EXPECT_EQ(edit->Text(), "12");
    // A minus is taken at the very start; at the end of 12 it was ignored just before.
    edit->setCursorPosition(0);
    type("-");
    EXPECT_EQ(edit->Text(), "-12");
}

TEST_F(MerlowEdit, DecimalMaskLimitsBothSidesOfThePoint)
{
    setUp(DTDouble, "00.0");
    edit->clear();
    type("12.3");
    EXPECT_EQ(edit->Text(), "12.3");
    type("4");
    EXPECT_EQ(edit->Text(), "12.3");
    // A 9 here would make three digits before the point where the mask has two places.
    edit->setCursorPosition(0);
    type("9");
    EXPECT_EQ(edit->Text(), "12.3");
    edit->setCursorPosition(2);
    type(".");
    EXPECT_EQ(edit->Text(), "12.3");
    edit->setSelection(2, 1);   // a selected point may be replaced
    type(".");
    EXPECT_EQ(edit->Text(), "12.3");
}

// Each row is one key press on a prepared text. A selStart of -1 means no selection; the caret
// column still counts in the rows that have none.
TEST_F(MerlowEdit, KeyFilterTable)
{
    const struct {
        TDataType type; const char *mask, *text; int caret, selStart, selLength; char key; const char *after;
    } cases[] = {
        {DTInteger, "000", "", 0, -1, 0, '7', "7"},
        {DTInteger, "000", "99", 2, -1, 0, 'a', "99"},
        {DTInteger, "000", "999", 3, 0, 3, '5', "5"},           // a selection is replaced without the mask check
        {DTInteger, "000", "-99", 3, -1, 0, '9', "-999"},        // the sign adds a place
        {DTInteger, "000", "5", 1, 0, 1, '-', "-"},              // the caret of a selection is its start
        {DTDouble, "00.00", "1", 1, -1, 0, '.', "1."},
        {DTDouble, "00.00", "123", 0, -1, 0, '.', "123"},        // three digits after the caret do not fit
        {DTDouble, "00.00", "12", 0, -1, 0, '.', ".12"},
        {DTDouble, "00.00", "12", 2, -1, 0, '.', "12."},
        {DTDouble, "00.00", "1.25", 4, -1, 0, '0', "1.25"},
        {DTDouble, "00.00", "1.2", 3, -1, 0, '5', "1.25"},
        {DTDouble, "00.00", "1.25", 0, -1, 0, '3', "31.25"},
        {DTDouble, "$00.00", "", 0, -1, 0, '1', "1"},
    };
    for (const auto &c : cases) {
        setUp(c.type, c.mask);
        edit->setText(c.text);
        edit->setCursorPosition(c.caret);
        // The selection is made after the caret is placed, since moving the caret would clear it.
        if (c.selStart >= 0) edit->setSelection(c.selStart, c.selLength);
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(edit->Text(), c.after) << c.mask << " '" << c.text << "' + " << c.key;
    }
}

// Without its point 12.5 would read 125, three digits for two places, so the deletion is taken
// back. 1.5 becomes 15, which fits, and the deletion stands.
TEST_F(MerlowEdit, DeletingThePointIsUndoneWhenTheDigitsNoLongerFit)
{
    setUp(DTDouble, "00.0");
    edit->setText("12.5");
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "12.5");
    edit->setText("1.5");
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "15");
}

// An exit that may leave the field blank returns before OnExit is called. Otherwise the empty text
// becomes a zero shaped by the mask, 0.00 or a plain 0 for an integer, and the handler runs.
TEST_F(MerlowEdit, EmptyTextOnExit)
{
    setUp(DTDouble, "00.00");
    edit->setLeaveBlank(true);
    int exits = 0;
    edit->OnExit = [&] { ++exits; };
    edit->clear();
    edit->DoExit();
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(exits, 0);
    edit->setLeaveBlank(false);
    edit->DoExit();
    EXPECT_EQ(edit->Text(), "0.00");
    EXPECT_EQ(exits, 1);
    setUp(DTInteger, "00");
    edit->clear();
    edit->DoExit();
    EXPECT_EQ(edit->Text(), "0");
}

// What the exit writes (the mask's zeros, a blank made 0) leaves the clerk's
// change a change for the exit's handlers, and a value the program set
// unchanged: a form's look-up of a typed number runs on the first only.
TEST_F(MerlowEdit, ExitHandlersSeeTheClerksChangeThroughTheFormatting)
{
    setUp(DTDouble, "00.00");
    bool changed = false;
    edit->OnExit = [&] { changed = edit->isModified(); };
    const struct {
        const char *typed;  // nil: set by the program
        const char *shown;
        bool changed;
    } cases[] = {{"5", "5.00", true}, {"", "0.00", true}, {nullptr, "7.00", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "set");
        edit->setAsFloat(3);
        if (c.typed) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            type(c.typed);
        } else {
            edit->setAsFloat(7);
        }
        // Starts as the opposite of what is expected, so the case fails if the handler isn't
        // called at all.
        changed = !c.changed;
        edit->DoExit();
        EXPECT_EQ(edit->Text(), c.shown);
        EXPECT_EQ(changed, c.changed);
    }
}

// Bounds apply to what the clerk types, not to what the program set: 400 may be left as it is when
// stored, but is refused when typed.
TEST_F(MerlowEdit, ValueOutsideTheBoundsKeepsTheFocus)
{
    setUp(DTInteger, "000");
    // Set after the mask, because setting a mask recomputes both bounds.
    edit->setRangeLow("0");
    edit->setRangeHigh("99");
    int exits = 0;
    edit->OnExit = [&] { ++exits; };
    window.show();
    // Focus moves between the fields only reach them in an active window, so the test can't go on
    // without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A value the program set, beyond the bounds (a stored one), passes as it is.
    edit->setAsInteger(400);
    edit->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(edit->Text(), "400");
    // The same value typed is refused.
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, "400");
    other->setFocus(Qt::TabFocusReason);
    // Lets pending events run, so that a focus given back with a delay is also seen by the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The number must be between 0 and 99."});
    EXPECT_TRUE(edit->hasFocus());
    // A refused exit doesn't reach the handler; the count rises again once 42 is accepted.
    EXPECT_EQ(exits, 1);
    edit->selectAll();
    QTest::keyClicks(edit, "42");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(edit->Text(), "42");
}

TEST_F(MerlowEdit, NoNumberOnExitRaisesTheConversionErrorToTheErrorHandler)
{
    setUp(DTInteger, "000");
    edit->setText("");
    // The key filter lets a lone minus through as the start of a negative number, so it's the exit
    // that finds no number there. The text stays for correction.
    QTest::keyClicks(edit, "-");
    edit->DoExit();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'-' is not a valid integer value"});
    EXPECT_EQ(edit->Text(), "-");
}

// Stored is the mask after characters that don't belong have been dropped, and the bounds follow
// from it: 0.0.0 is kept as 0.00 and gives 9.99. A single 0 sets no digit limit and gives wide
// default bounds.
TEST_F(MerlowEdit, SettingTheMaskFiltersItAndRecomputesTheBounds)
{
    const struct { TDataType type; const char *mask, *stored, *low, *high, *message; } cases[] = {
        {DTInteger, "000", "000", "-999", "999", nullptr},
        {DTDouble, "00.0", "00.0", "-99.9", "99.9", nullptr},
        {DTInteger, "0", "0", "-32768", "32767", nullptr},
        {DTDouble, "0", "0", "-1.7E+0308", "1.7E+0308", nullptr},
        {DTDouble, "$00.00", "$00.00", "-99.99", "99.99", nullptr},
        {DTInteger, "00.00", "00", "-99", "99", nullptr},
        {DTInteger, "0A0", "00", "-99", "99", "Only values allowed for mask are 0,$, and ."},
        {DTInteger, "0$0", "00", "-99", "99", "A $ can only be used at the beginning of the mask."},
        {DTDouble, "0.0.0", "0.00", "-9.99", "9.99", "Only one period allowed in the mask!!!"},
    };
    for (const auto &c : cases) {
        setUp(c.type, "0");
        edit->setEditMask(c.mask);
        EXPECT_EQ(edit->EditMask(), c.stored) << c.mask;
        EXPECT_EQ(edit->RangeLow(), c.low) << c.mask;
        EXPECT_EQ(edit->RangeHigh(), c.high) << c.mask;
        // One place more than the mask leaves room for the sign: 000 allows the four characters of
        // -999.
        EXPECT_EQ(edit->maxLength(), int(std::string(c.stored).size()) + 1) << c.mask;
        EXPECT_EQ(dialogs.messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.mask;
    }
}

TEST_F(MerlowEdit, IntegerDataTypeCutsTheMaskAtThePoint)
{
    setUp(DTDouble, "00.00");
    edit->setDataType(DTInteger);
    EXPECT_EQ(edit->EditMask(), "00");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Floating numbers not allowed for integer!"});
    EXPECT_EQ(edit->RangeHigh(), "99.99");   // the bounds stay
}

// Text that is no number reads as 0 and is reported by a message, not an exception. An empty text,
// a lone minus and a lone dollar sign also read as 0, but silently.
TEST_F(MerlowEdit, ValuesNeverRaise)
{
    setUp(DTDouble, "$00.00");
    edit->setText("$12.5");
    EXPECT_DOUBLE_EQ(edit->AsFloat(), 12.5);
    edit->setText("$12");   // set by the program: no undo of the point
    EXPECT_EQ(edit->AsInteger(), 12);
    for (const char *empty : {"", "-", "$"}) {
        edit->setText(empty);
        EXPECT_EQ(edit->AsFloat(), 0) << empty;
    }
    EXPECT_TRUE(dialogs.calls().empty());
    edit->setText("1x");
    EXPECT_EQ(edit->AsInteger(), 0);
    EXPECT_EQ(edit->AsFloat(), 0);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Error Occured trying to convert String: '1x to Integer.",
                                                            "Error Occured trying to convert string: '1x to Float."}));
    edit->setAsFloat(5);
    EXPECT_EQ(edit->Text(), "$5.00");
    edit->setAsInteger(7);
    // A whole number is written without decimals even under a mask that has them, unlike the float
    // just above.
    EXPECT_EQ(edit->Text(), "$7");
    setUp(DTDouble, "0.000");
    edit->setAsFloat(1.5);
    EXPECT_EQ(edit->Text(), "1.500");
    // Without the filling zeros the value keeps only the decimals it needs.
    edit->setPopulateZeros(false);
    edit->setAsFloat(1.5);
    EXPECT_EQ(edit->Text(), "1.5");
}

// A text set by the program counts as a change too. The first Backspace would remove the point and
// leave 125, so it is undone; the second then removes the 2 and gives 1.5.
TEST_F(MerlowEdit, ChangeEventFollowsAcceptedTexts)
{
    setUp(DTDouble, "00.0");
    std::vector<std::string> changes;
    edit->OnChange = [&] { changes.push_back(edit->Text()); };
    edit->setText("12.5");
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Backspace);   // undone: no change event, the caret stays before the point
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(changes, (std::vector<std::string>{"12.5", "1.5"}));
}

} // namespace
