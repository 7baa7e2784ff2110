#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFunctionKey;

// The function catalogue a keyboard form hands the keyboard-layout editor:
// the keys the form owns, in the order the editor lists them.
using TKeyCatalogue = std::vector<std::unique_ptr<TFunctionKey>>;

// A run of numbered keys of a catalogue: Count keys coded from FirstCode up,
// each titled Prefix and its number (from FirstNumber up), the number
// right-aligned in Width places (0: as it is) filled with Fill.
struct TKeySeries {
    const char *Prefix;
    int Count, FirstCode, FirstNumber, Width;
    char Fill = ' ';
};

// Prefix and Number, the number right-aligned in Width places filled with Fill.
std::string NumberedTitle(const std::string &Prefix, long long Number, int Width, char Fill = ' ');
// Appends a key of the title and code.
void AddCatalogueKey(TKeyCatalogue &Keys, const std::string &Title, std::int32_t Code);
// Appends the series' keys in number order.
void AddKeySeries(TKeyCatalogue &Keys, const TKeySeries &Series);
// Sorts the keys by title without regard to case; equal titles keep their order.
void SortByTitle(TKeyCatalogue &Keys);
