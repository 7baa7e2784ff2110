#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/db/field_types.h"
#include "platform/db/value.h"

namespace db {

class DataSet;
struct Cell;

// One column of an open data set, reading and writing the data set's current
// row (or, inside DataSet::ReadRows, the row being visited). A field is blank
// (IsNull) or holds a value; blank is neither 0 nor the empty text. Writing
// needs the data set in edit or insert mode (EDatabaseError otherwise); a text
// longer than a string field's size is cut to the size.
//
// Field objects live as long as their data set and keep their settings and
// events when the data set is closed and opened again.
class Field {
public:
    Field(db::DataSet &dataSet, std::string name, FieldType type, int size);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    db::DataSet &DataSet() const { return dataSet_; }
    const std::string &FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }
    int Index() const { return index_; }          // 0-based position in the data set
    int FieldNo() const { return index_ + 1; }
    bool IsBlob() const { return IsBlobType(type_); }

    // Presentation settings for bound controls and grids.
    std::string DisplayLabel;     // empty: the field name
    int DisplayWidth = 0;         // characters; 0: from the type and size
    bool Visible = true;
    bool ReadOnly = false;
    // Shown but never typed: every bound control and grid keeps it
    // read-only, while code writes it as any other (ReadOnly stops both).
    bool ShownOnly = false;
    bool Required = false;
    std::string DisplayFormat;    // numbers: a FormatFloat mask; dates and times: a FormatDateTime format
    std::string EditFormat;       // numbers: the mask of Text
    std::string EditMask;         // kept for edit controls; the engine does not apply it

    // What grids, bound controls and listings show of the row in hand (the
    // row visited inside DataSet::ReadRows), where a program's rules say it is
    // not the value held. OnCarried answers whether the row carries the field
    // at all (nil: every row does): a cell its row does not carry is shown
    // empty and takes nothing typed, whatever it holds. OnShown answers the
    // value shown in place of the one held (nil: the value held), such as
    // what a register is sent of it.
    std::function<bool(const Field &sender)> OnCarried;
    std::function<Value(const Field &sender)> OnShown;
    // Whether the row in hand carries the field (OnCarried).
    bool CarriedOnRow() const;
    // The value shown of the row in hand: Null where the row does not carry
    // the field, else OnShown's value or the one held.
    Value ShownValue() const;
    // The text shown of it for showing (display) or editing: empty where the
    // row does not carry the field; Text or DisplayText where the value shown
    // is the one held; else the value shown in the field's formats.
    std::string ShownText(bool display) const;

    std::string GetDisplayLabel() const { return DisplayLabel.empty() ? name_ : DisplayLabel; }
    int GetDisplayWidth() const;

    bool IsNull() const;
    void Clear();

    // Typed access. Reading a blank field gives "", 0, false or 0.0; reading a
    // text that is no number as a number raises plat::EConvertError.
    std::string AsString() const;
    void SetAsString(std::string_view text);
    int32_t AsInteger() const;
    void SetAsInteger(int64_t value);
    int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t value) { SetAsInteger(value); }
    double AsFloat() const;
    void SetAsFloat(double value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    plat::TDateTime AsDateTime() const;
    void SetAsDateTime(plat::TDateTime value);
    // The raw bytes of a blob (or the text of a text field), unconverted: a
    // memo's bytes go in and out unchanged.
    std::string AsBytes() const;
    void SetAsBytes(std::string_view bytes);
    int64_t BlobSize() const;
    // The raw bytes as a stream (a blob's contents; text fields as stored).
    void SaveToStream(std::ostream &out) const;
    void LoadFromStream(std::istream &in);
    // The value as a variant (Null for a blank field).
    Value AsValue() const;
    // The value as the table holds it: while the row is edited, the value it
    // had before the edit (a row being inserted has none: Null).
    Value OldValue() const;
    // Whether the value differs from OldValue.
    bool IsChanged() const { return !(AsValue() == OldValue()); }
    void SetValue(const Value &value);

    // The text for editing (OnGetText with displayText false, else the edit
    // form of the value) and the text for showing (OnGetText with displayText
    // true, else DisplayFormat, money as currency, dates and times in the
    // fixed formats). SetText goes through OnSetText when set, else SetAsString.
    std::string Text() const;
    std::string DisplayText() const;
    void SetText(std::string_view text);

    // Events, as the forms library has them.
    std::function<void(Field &sender, std::string &text, bool displayText)> OnGetText;
    std::function<void(Field &sender, std::string_view text)> OnSetText;
    std::function<void(Field &sender)> OnValidate;   // after a new value is set; raising undoes the change
    std::function<void(Field &sender)> OnChange;

    // Engine internals.
    void setIndex(int index) { index_ = index; }
    void redefine(FieldType type, int size) { type_ = type; size_ = size; }

private:
    // OnGetText's text when it is set, else defaultText.
    std::string textFor(bool display) const;
    std::string defaultText(const Cell &cell, bool display) const;

    db::DataSet &dataSet_;
    std::string name_;
    FieldType type_;
    int size_;
    int index_ = -1;
};

} // namespace db
