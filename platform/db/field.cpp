/*
 * Gives typed access to one column of the data set's current row. A field holds no value itself:
 * reads fetch the cell at index_ and convert it by type_ through codec, and writes hand a new cell
 * to DataSet::setCell. Text for controls comes from OnGetText when set, else from defaultText.
 * ShownText and ShownValue put OnCarried and OnShown in front of that, without changing what is
 * stored.
 */
#include "platform/db/field.h"

#include <istream>
#include <iterator>
#include <ostream>

#include "platform/core/cp1252.h"
#include "platform/core/number_format.h"
#include "platform/db/codec.h"
#include "platform/db/cursor.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"

namespace db {

Field::Field(db::DataSet &dataSet, std::string name, FieldType type, int size)
    : dataSet_(dataSet), name_(std::move(name)), type_(type), size_(size)
{
}

int Field::GetDisplayWidth() const
{
    // A width set by the program wins; 0 or less falls back to the type, so a string field of size
    // 30 gets 30.
    if (DisplayWidth > 0) return DisplayWidth;
    switch (type_) {
    case ftString: return size_;
    case ftDate:
    case ftTime: return 10;
    case ftDateTime: return 18;
    case ftBoolean: return 5;
    case ftSmallint: return 6;
    default: return 10;
    }
}

bool Field::IsNull() const { return dataSet_.cellOf(index_).isNull(); }

void Field::Clear() { dataSet_.setCell(*this, Cell{}); }

std::string Field::AsString() const { return codec::cellString(type_, dataSet_.cellOf(index_)); }

void Field::SetAsString(std::string_view text)
{
    // An empty text leaves the field blank, as the engine keeps empty alpha fields.
    if (text.empty()) {
        Clear();
        return;
    }
    dataSet_.setCell(*this, codec::toCell(type_, size_, Value(text)));
}

int32_t Field::AsInteger() const
{
    const Cell &c = dataSet_.cellOf(index_);
    // The result is 32 bits wide; larger values of a 64-bit column have to be read with
    // AsLargeInt.
    return static_cast<int32_t>(c.type == Cell::Int ? c.i : codec::cellInteger(type_, c));
}

void Field::SetAsInteger(int64_t value)
{
    dataSet_.setCell(*this, codec::toCell(type_, size_, Value(static_cast<long long>(value))));
}

int64_t Field::AsLargeInt() const { return codec::cellInteger(type_, dataSet_.cellOf(index_)); }

double Field::AsFloat() const
{
    const Cell &c = dataSet_.cellOf(index_);
    return c.type == Cell::Real ? c.r : codec::cellFloat(type_, c);
}

void Field::SetAsFloat(double value) { dataSet_.setCell(*this, codec::toCell(type_, size_, Value(value))); }

bool Field::AsBoolean() const { return codec::cellBoolean(type_, dataSet_.cellOf(index_)); }

void Field::SetAsBoolean(bool value) { dataSet_.setCell(*this, codec::toCell(type_, size_, Value(value))); }

plat::TDateTime Field::AsDateTime() const { return codec::cellDateTime(type_, dataSet_.cellOf(index_)); }

void Field::SetAsDateTime(plat::TDateTime value)
{
    dataSet_.setCell(*this, codec::toCell(type_, size_, Value::DateTime(value)));
}

std::string Field::AsBytes() const { return codec::cellBytes(dataSet_.cellOf(index_)); }

void Field::SetAsBytes(std::string_view bytes)
{
    // Only the two memo types pass this test. Their bytes go straight into the cell, past toCell,
    // which is what keeps them unchanged.
    if (IsTextType(type_) && type_ != ftString) {
        Cell c;
        c.setBlob(bytes);
        dataSet_.setCell(*this, std::move(c));
        return;
    }
    dataSet_.setCell(*this, codec::toCell(type_, size_, Value::Bytes(std::string(bytes))));
}

int64_t Field::BlobSize() const
{
    const Cell &c = dataSet_.cellOf(index_);
    // Counts bytes, not characters; a blank field or a cell holding a number gives 0.
    return c.type == Cell::Text || c.type == Cell::Blob ? int64_t(c.s.size()) : 0;
}

void Field::SaveToStream(std::ostream &out) const
{
    const std::string bytes = AsBytes();
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

void Field::LoadFromStream(std::istream &in)
{
    // Reads from the stream's current position to its end. The extra parentheses around the first
    // argument keep the line from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SetAsBytes(bytes);
}

Value Field::AsValue() const { return codec::cellValue(type_, dataSet_.cellOf(index_)); }

// Reads the stored cell instead of the current one; IsChanged relies on that difference.
Value Field::OldValue() const { return codec::cellValue(type_, dataSet_.storedCellOf(index_)); }

void Field::SetValue(const Value &value) { dataSet_.setCell(*this, codec::toCell(type_, size_, value)); }

std::string Field::defaultText(const Cell &cell, bool display) const
{
    if (IsBlobType(type_)) {
        const std::string name(FieldTypeName(type_));
        if (!display) return AsString();
        // Letter case tells whether there are contents: a filled memo shows "(MEMO)", a blank or
        // empty one "(Memo)".
        return cell.isNull() || cell.s.empty() ? "(" + name + ")" : "(" + plat::upperCase(name) + ")";
    }
    // Must come before the number branch, so that a blank number gives an empty text and not a
    // formatted 0.
    if (cell.isNull()) return {};
    const std::string &format = display ? DisplayFormat : EditFormat;
    if (IsFloatType(type_) || IsIntegerType(type_)) {
        const double v = codec::cellFloat(type_, cell);
        if (!format.empty()) return plat::FormatFloat(format, v);
        // Only for showing: the edit text of money without an EditFormat is the plain number from
        // cellString.
        if (display && type_ == ftCurrency) return plat::FloatToStrF(v, plat::FloatFormat::Currency, 15, 2);
        return codec::cellString(type_, cell);
    }
    // EditFormat has no effect on dates and times; their edit text is always the codec's.
    if (IsDateType(type_) && display && !DisplayFormat.empty())
        return plat::FormatDateTime(DisplayFormat, codec::cellDateTime(type_, cell));
    return codec::cellString(type_, cell);
}

std::string Field::textFor(bool display) const
{
    if (OnGetText) {
        std::string text;
        // The handler's text is final: if it leaves the text empty, nothing falls back to
        // defaultText. The cast is needed because the event takes a changeable Field.
        OnGetText(const_cast<Field &>(*this), text, display);
        return text;
    }
    return defaultText(dataSet_.cellOf(index_), display);
}

bool Field::CarriedOnRow() const { return !OnCarried || OnCarried(*this); }

Value Field::ShownValue() const
{
    if (!CarriedOnRow()) return {};
    return OnShown ? OnShown(*this) : AsValue();
}

std::string Field::ShownText(bool display) const
{
    if (!CarriedOnRow()) return {};
    if (!OnShown) return textFor(display);
    const Value shown = OnShown(*this);
    // OnGetText is given the field, which still holds the stored value, so it is used only when
    // that is the value shown. With 5 held and 7 from OnShown, the 7 is formatted by defaultText
    // instead. Blob types keep their usual text whatever OnShown returns.
    if (shown == AsValue() || IsBlobType(type_)) return textFor(display);
    return defaultText(codec::toCell(type_, size_, shown), display);
}

std::string Field::Text() const { return textFor(false); }
std::string Field::DisplayText() const { return textFor(true); }

void Field::SetText(std::string_view text)
{
    if (OnSetText) OnSetText(*this, text);
    else SetAsString(text);
}

} // namespace db
