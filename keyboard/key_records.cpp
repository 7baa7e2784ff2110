/*
 * Converts keys between table rows and button properties, and does so for a whole keyboard in
 * TKeyPositions. Construction reads the rows and turns each stored code into a catalogue index;
 * the editor then changes the keys through the pointers in Layout, and Store walks the rows again
 * to write them back. Positions and rows are matched by order alone, so the table must give the
 * same rows in the same order both times.
 */
#include "keyboard/key_records.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <array>

#include "framework/table_staging.h"
#include "keyboard/function_key.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// The marker keeps a title the user left empty apart from a null field, which reads back as the
// function's title.
const std::string kNoTitle(1, '\x01');

// The order must match stylesOf and the array in KeyToRow, since the three are paired by index.
const char *const kStyles[] = {"FontBold", "FontItalic", "FontUnderline", "FontStrikeOut"};

std::array<bool *, 4> stylesOf(TKeyFont &Font)
{
    return {&Font.Bold, &Font.Italic, &Font.Underline, &Font.StrikeOut};
}

// The picture's bytes as a bitmap file; a picture of another format drawn into one.
std::string bitmapBytes(const TGraphic &Picture)
{
    // A bitmap's bytes pass through untouched, without being decoded and encoded again.
    if (Picture.InheritsFrom(TBitmap::ClassRef()))
        return std::string(Picture.Data());
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar *>(Picture.Data().data()), static_cast<int>(Picture.Data().size()));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A picture that can't be decoded gives no bytes, and KeyToRow then treats the key as one
    // without a picture.
    if (image.isNull() || !image.save(&buffer, "BMP"))
        return {};
    return bytes.toStdString();
}

} // namespace

std::unique_ptr<TButtonProps> KeyFromRow(db::Table &Table, int32_t FuncIndex, const std::string &NullTitle)
{
    auto key = std::make_unique<TButtonProps>();
    const db::Field &title = Table.FieldByName("Title");
    key->Title = title.IsNull() ? NullTitle : title.AsString() == kNoTitle ? std::string() : title.AsString();
    key->BtnType = Table.FieldByName("BtnType").AsInteger();
    key->FuncIndex = FuncIndex;
    key->Color = Table.FieldByName("Color").AsInteger();
    key->Font.Name = Table.FieldByName("FontName").AsString();
    const auto styles = stylesOf(key->Font);
    for (std::size_t i = 0; i < styles.size(); ++i)
        *styles[i] = Table.FieldByName(kStyles[i]).AsBoolean();
    key->Font.Size = Table.FieldByName("FontSize").AsInteger();
    key->Font.Color = Table.FieldByName("FontColor").AsInteger();
    // The key gets a bitmap object even when the row has no picture; HasPicture tells the two
    // cases apart.
    key->Picture = std::make_unique<TBitmap>();
    key->HasPicture = false;
    const std::string picture = Table.FieldByName("Picture").AsBytes();
    if (!picture.empty()) {
        key->HasPicture = true;
        key->Picture->SetData(picture);
    }
    return key;
}

void KeyToRow(db::Table &Table, const TButtonProps &Key, bool KeepPicture)
{
    Table.FieldByName("Title").SetAsString(Key.Title.empty() ? kNoTitle : Key.Title);
    Table.FieldByName("BtnType").SetAsInteger(Key.BtnType);
    Table.FieldByName("Color").SetAsInteger(Key.Color);
    Table.FieldByName("FontName").SetAsString(Key.Font.Name);
    Table.FieldByName("FontColor").SetAsInteger(Key.Font.Color);
    Table.FieldByName("FontSize").SetAsInteger(Key.Font.Size);
    const std::array<bool, 4> styles = {Key.Font.Bold, Key.Font.Italic, Key.Font.Underline, Key.Font.StrikeOut};
    for (std::size_t i = 0; i < styles.size(); ++i)
        Table.FieldByName(kStyles[i]).SetAsBoolean(styles[i]);
    const std::string picture = Key.HasPicture && HasGraphic(Key.Picture.get()) ? bitmapBytes(*Key.Picture) : "";
    if (!picture.empty())
        Table.FieldByName("Picture").SetAsBytes(picture);
    else if (!KeepPicture)
        Table.FieldByName("Picture").Clear();
}

TKeyPositions::TKeyPositions(db::Table &Table, const char *CodeField,
                             const std::vector<std::unique_ptr<TFunctionKey>> &Catalogue)
    : TKeyPositions(Table, CodeField, Catalogue, std::nullopt, -1)
{
}

TKeyPositions::TKeyPositions(db::Table &Table, const char *CodeField,
                             const std::vector<std::unique_ptr<TFunctionKey>> &Catalogue, std::int32_t FirstNumber,
                             int Count)
    : TKeyPositions(Table, CodeField, Catalogue, std::optional<std::int32_t>(FirstNumber), Count)
{
}

TKeyPositions::TKeyPositions(db::Table &Table, const char *CodeField,
                             const std::vector<std::unique_ptr<TFunctionKey>> &Catalogue,
                             std::optional<std::int32_t> FirstNumber, int Count)
    : FTable(Table), FCodeField(CodeField), FFirstNumber(FirstNumber)
{
    for (const auto &key : Catalogue) {
        // Only the raw pointer is kept, so the caller's catalogue must outlive this object.
        FCatalogue.push_back(key.get());
        Functions.AddObject(key->Title, key.get());
    }
    read(Count);
}

bool TKeyPositions::toFirst()
{
    if (!FFirstNumber) {
        FTable.First();
        return true;
    }
    return FTable.Locate("Number", {db::Value(*FFirstNumber)});
}

void TKeyPositions::read(int Count)
{
    const int last = int(FCatalogue.size()) - 1;
    if (!toFirst())
        return;
    // Count runs down to 0: 2 stops after two rows, while -1 moves away from 0 and reads to the
    // end of the table.
    for (; !FTable.Eof() && Count != 0; FTable.Next(), --Count) {
        const std::int32_t stored = FTable.FieldByName(FCodeField).AsInteger();
        const auto at = std::find_if(FCatalogue.begin(), FCatalogue.end(),
                                     [&](const TFunctionKey *K) { return K->KeyNumber == stored; });
        // With the codes 10, 20 and 30, a stored 20 gives index 1; a stored 99 gives the last
        // index, 2, and is marked as unmatched.
        const int index = at == FCatalogue.end() ? last : int(at - FCatalogue.begin());
        const std::string &title = FCatalogue[std::size_t(index)]->Title;
        std::unique_ptr<TButtonProps> key = KeyFromRow(FTable, index, title);
        // Taken before the key is moved into the list, because the pointer is null afterwards.
        const bool hadPicture = key->HasPicture;
        FPositions.push_back({std::move(key), stored, at != FCatalogue.end(), hadPicture});
        // Layout only points to the key, which FPositions owns. The key stays at its address when
        // that vector grows.
        Layout.AddObject(title, FPositions.back().Key.get());
    }
}

TKeyPositions::~TKeyPositions() = default;

void TKeyPositions::Store(std::int32_t Unassigned, bool ClearRemovedPictures)
{
    const int last = int(FCatalogue.size()) - 1;
    if (FPositions.empty() || !toFirst())
        return;
    RunInTransaction(FTable.DatabaseName(), [&] {
        for (const TPosition &p : FPositions) {
            const TButtonProps &key = *p.Key;
            std::int32_t code = Unassigned;
            // A stored 99 that opened at the last entry is written back as 99. A key moved to
            // another entry takes that entry's code, and an index outside the catalogue, such as
            // -1, gives Unassigned.
            if (key.FuncIndex == last && !p.Matched)
                code = p.StoredCode;   // a code no entry has stays until the key is reassigned
            else if (key.FuncIndex >= 0 && key.FuncIndex <= last)
                code = FCatalogue[std::size_t(key.FuncIndex)]->KeyNumber;
            FTable.Edit();
            FTable.FieldByName(FCodeField).SetAsInteger(code);
            // The stored picture is cleared only if clearing was asked for and the row had one
            // when read. If the row had none then, the field is left as it is.
            KeyToRow(FTable, key, !(ClearRemovedPictures && p.HadPicture));
            FTable.Post();
            if (!FTable.Eof())
                FTable.Next();
        }
    });
}
