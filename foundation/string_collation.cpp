#include "foundation/string_collation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Secondary weights: the mark that sets a letter apart from its base letter.
enum Accent : std::uint8_t {
    None, Acute, Grave, Circumflex, Diaeresis, Tilde, Ring, Cedilla, Stroke, Caron, Ligature, Ordinal,
    Superscript
};

// Primary weights: symbols and controls by their code, then digits, then letters.
constexpr std::uint16_t kDigitWeight = 0x200;
constexpr std::uint16_t kLetterWeight = 0x300;
constexpr std::uint16_t kMicroWeight = kLetterWeight + 26; // the micro sign sorts after z

struct CharInfo {
    std::uint16_t primary[2]; // a ligature expands to two letters; 0 = none
    std::uint8_t accent;
    std::uint8_t upper;
};

// Windows-1252 letters and digit forms beyond ASCII: base letters, mark, case.
struct FoldRow {
    unsigned char byte;
    const char *base;
    Accent accent;
    bool upper;
};

constexpr FoldRow kFolds[] = {
    {0x8A, "s", Caron, true},       {0x8C, "oe", Ligature, true},   {0x8E, "z", Caron, true},
    {0x9A, "s", Caron, false},      {0x9C, "oe", Ligature, false},  {0x9E, "z", Caron, false},
    {0x9F, "y", Diaeresis, true},   {0xAA, "a", Ordinal, false},    {0xBA, "o", Ordinal, false},
    {0xB2, "2", Superscript, false}, {0xB3, "3", Superscript, false}, {0xB9, "1", Superscript, false},
    {0xDF, "ss", Ligature, false},  {0xFF, "y", Diaeresis, false},
};

// The letters C0..DE (upper case) and E0..FE (lower case, 20h above), D7 and
// F7 being the multiplication and division signs.
struct LatinRow {
    const char *base;
    Accent accent;
};

constexpr LatinRow kLatin1Letters[] = {
    {"a", Grave}, {"a", Acute}, {"a", Circumflex}, {"a", Tilde}, {"a", Diaeresis}, {"a", Ring},
    {"ae", Ligature}, {"c", Cedilla}, {"e", Grave}, {"e", Acute}, {"e", Circumflex}, {"e", Diaeresis},
    {"i", Grave}, {"i", Acute}, {"i", Circumflex}, {"i", Diaeresis}, {"d", Stroke}, {"n", Tilde},
    {"o", Grave}, {"o", Acute}, {"o", Circumflex}, {"o", Tilde}, {"o", Diaeresis}, {nullptr, None},
    {"o", Stroke}, {"u", Grave}, {"u", Acute}, {"u", Circumflex}, {"u", Diaeresis}, {"y", Acute},
    {"th", Ligature},
};

std::uint16_t baseWeight(char c)
{
    if (c >= '0' && c <= '9')
        return kDigitWeight + (c - '0');
    return kLetterWeight + (c - 'a');
}

class Table {
public:
    Table()
    {
        for (int b = 0; b < 256; ++b)
            info_[b] = {{std::uint16_t(1 + b), 0}, None, 0};
        for (char d = '0'; d <= '9'; ++d)
            info_[std::uint8_t(d)] = {{baseWeight(d), 0}, None, 0};
        for (char c = 'a'; c <= 'z'; ++c) {
            info_[std::uint8_t(c)] = {{baseWeight(c), 0}, None, 0};
            info_[std::uint8_t(c - 'a' + 'A')] = {{baseWeight(c), 0}, None, 1};
        }
        for (const FoldRow &row : kFolds)
            set(row.byte, row.base, row.accent, row.upper);
        for (int i = 0; i < int(std::size(kLatin1Letters)); ++i) {
            const LatinRow &row = kLatin1Letters[i];
            if (!row.base)
                continue;
            set(0xC0 + i, row.base, row.accent, true);
            set(0xE0 + i, row.base, row.accent, false);
        }
        info_[0xB5] = {{kMicroWeight, 0}, None, 0};
    }

    const CharInfo &operator[](unsigned char c) const { return info_[c]; }

private:
    void set(unsigned char byte, const char *base, Accent accent, bool upper)
    {
        const std::size_t n = std::strlen(base);
        info_[byte] = {{baseWeight(base[0]), n > 1 ? baseWeight(base[1]) : std::uint16_t(0)},
                       accent, std::uint8_t(upper)};
    }

    CharInfo info_[256];
};

const Table &table()
{
    static const Table t;
    return t;
}

// Walks the primary weights of a text, ligatures giving two.
class PrimaryCursor {
public:
    PrimaryCursor(std::string_view text, const Table &t) : p_(text.data()), end_(p_ + text.size()), t_(t) {}

    // The next weight, 0 at the end.
    std::uint16_t next()
    {
        if (pending_) {
            const std::uint16_t w = pending_;
            pending_ = 0;
            return w;
        }
        if (p_ == end_)
            return 0;
        const CharInfo &ci = t_[static_cast<unsigned char>(*p_++)];
        pending_ = ci.primary[1];
        return ci.primary[0];
    }

private:
    const char *p_;
    const char *end_;
    const Table &t_;
    std::uint16_t pending_ = 0;
};

int sign(int v) { return (v > 0) - (v < 0); }

} // namespace

int CollateText(std::string_view a, std::string_view b, bool ignoreCase)
{
    // Every level compares character by character, so a common start decides
    // nothing and is skipped.
    const std::size_t common = std::size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    a.remove_prefix(common);
    b.remove_prefix(common);
    const Table &t = table();
    PrimaryCursor ca(a, t), cb(b, t);
    for (;;) {
        const std::uint16_t wa = ca.next(), wb = cb.next();
        if (wa != wb)
            return wa < wb ? -1 : 1;
        if (!wa)
            break;
    }
    const std::size_t n = std::min(a.size(), b.size());
    auto at = [&t](std::string_view s, std::size_t i) -> const CharInfo & {
        return t[static_cast<unsigned char>(s[i])];
    };
    for (std::size_t i = 0; i < n; ++i)
        if (at(a, i).accent != at(b, i).accent)
            return at(a, i).accent < at(b, i).accent ? -1 : 1;
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    if (ignoreCase)
        return 0;
    for (std::size_t i = 0; i < n; ++i)
        if (at(a, i).upper != at(b, i).upper)
            return at(a, i).upper < at(b, i).upper ? -1 : 1;
    return n ? sign(std::memcmp(a.data(), b.data(), n)) : 0;
}
