/*
 * Translates between the codes a column stores and the words it shows. AttachWords puts handlers
 * on the fields; reading goes through WordOfCode and typing through CodeOfText.
 */
#include "framework/field_words.h"

#include <algorithm>
#include <cctype>

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace {

std::string trimmedUpper(std::string_view Text)
{
    const auto first = Text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = Text.find_last_not_of(' ');
    std::string s(Text.substr(first, last - first + 1));
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

std::string keyOf(const TWord &Word)
{
    // A given Key is used as it stands, so it must be in upper case to match the upper-cased text.
    return Word.Key ? std::string(Word.Key) : trimmedUpper(Word.Text);
}

} // namespace

std::string WordOfCode(TWordList Words, std::int64_t Code)
{
    for (const TWord &w : Words)
        if (w.Code == Code)
            return w.Text;
    return {};
}

std::optional<int> CodeOfText(TWordList Words, std::string_view Text)
{
    const std::string text = trimmedUpper(Text);
    if (text.empty())
        return std::nullopt;
    // Exact texts are tried over the whole list first: with "Non Tax" before "Tax", typing "tax"
    // selects "Tax", though the key of "Non Tax" holds it too.
    for (const TWord &w : Words)
        if (trimmedUpper(w.Text) == text)
            return w.Code;
    for (const TWord &w : Words)
        if (keyOf(w).find(text) != std::string::npos)
            return w.Code;
    return std::nullopt;
}

void AttachWords(db::DataSet &Table, std::span<const TColumnWords> Columns)
{
    for (const TColumnWords &c : Columns) {
        db::Field *field = Table.FindField(c.Column);
        if (!field)
            continue;
        // The handlers copy only the span, not the words, so the word array must outlive the
        // fields.
        const TWordList words = c.Words;
        field->OnGetText = [words](db::Field &Sender, std::string &Text, bool) {
            Text = Sender.IsNull() ? std::string() : WordOfCode(words, Sender.AsLargeInt());
        };
        field->OnSetText = [words](db::Field &Sender, std::string_view Text) {
            if (const auto code = CodeOfText(words, Text))
                Sender.SetAsInteger(*code);
        };
    }
}
