#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace db {
class DataSet;
}

// A code column shown as words: the word of a code is shown and edited, a
// typed or picked text sets the code of its word. Declared as data in the
// class list, so that grids and forms share one rule.
struct TWord {
    int Code;
    const char *Text;   // what the column shows
    // What a typed text is looked for in; nil: Text in upper case.
    const char *Key = nullptr;
};

using TWordList = std::span<const TWord>;

struct TColumnWords {
    const char *Column;
    TWordList Words;
};

// The word of Code; empty for a code the list does not hold.
std::string WordOfCode(TWordList Words, std::int64_t Code);
// The code a typed text selects: the word whose text equals it (ignoring
// case and surrounding blanks), else the first word, in list order, whose
// key holds the whole trimmed, upper-cased text. Nothing for an empty text
// or one that no word holds.
std::optional<int> CodeOfText(TWordList Words, std::string_view Text);
// Gives each named column of the open data set the words' get and set
// handlers: a null field shows nothing; a text that selects nothing leaves
// the field as it is.
void AttachWords(db::DataSet &Table, std::span<const TColumnWords> Columns);
