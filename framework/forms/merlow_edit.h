#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum TDataType : uint8_t { DTDouble = 0, DTInteger = 1 };

// A one-line edit for one number typed under an edit mask of "0" digit
// places, at most one "." and an optional leading "$" for money. Typed keys
// that do not fit the mask are refused; leaving the control checks a value
// the clerk typed against RangeLow..RangeHigh (a value the program set and
// nobody changed, a stored one beyond the range, passes as it is) and formats
// it (zeros up to the mask's decimal places, "$" in front for money). A text
// that is no number as a clerk types
// one (an exponent, hexadecimal), or a pasted one with a digit other than 0
// beyond the mask's decimal places, fails that check with its conversion
// error.
class TMerlowEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMerlowEdit(QWidget *parent = nullptr, const char *name = nullptr);

    std::string EditMask() const { return editMask_; }
    void setEditMask(std::string_view mask);
    std::string RangeHigh() const { return rangeHigh_; }
    void setRangeHigh(std::string_view value) { rangeHigh_ = value; }
    std::string RangeLow() const { return rangeLow_; }
    void setRangeLow(std::string_view value) { rangeLow_ = value; }
    bool PopulateZeros() const { return populateZeros_; }
    void setPopulateZeros(bool value) { populateZeros_ = value; }
    TDataType DataType() const { return dataType_; }
    void setDataType(TDataType value);
    bool LeaveBlank() const { return leaveBlank_; }
    void setLeaveBlank(bool value) { leaveBlank_ = value; }

    std::string Text() const;
    void setText(std::string_view text);

    // Never raise: a text that is no number shows an error box and reads 0.
    int64_t AsInteger() const;
    void setAsInteger(int64_t value);
    double AsFloat() const;
    void setAsFloat(double value);

    // The mask's integer and decimal places (the mask without its "$").
    int IntegerPlaces() const;
    int DecimalPlaces() const;

    // Called when the focus arrives from or leaves to another control of the
    // window; the focus events call them.
    void DoEnter();
    void DoExit();

    std::function<void()> OnEnter, OnExit, OnChange;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool acceptsKey(char key) const;
    void textEdited(const QString &text);
    std::string zeroFilled(std::string text) const;
    bool inRange(const std::string &text) const;

    bool currency_ = false;
    bool leaveBlank_ = false;
    bool populateZeros_ = true;
    std::string lastText_ = "0";
    std::string rangeLow_ = "-32768";
    std::string editMask_ = "0";
    std::string rangeHigh_ = "32767";
    TDataType dataType_ = DTInteger;
    bool restoring_ = false;
    bool programmatic_ = false;
    // The text was changed by typing since the program last set it.
    bool edited_ = false;
};
