/*
 * Converts text between Windows-1252 bytes, UTF-8 and QString, and folds the case of Windows-1252
 * letters. Both directions go through a single table for bytes 80 to 9F, since outside that range
 * byte and code point are equal. The string conversions work one character at a time, and those
 * into Windows-1252 stop at the first one that has no byte. The comparisons rest on the upper-case
 * fold of single bytes.
 */
#include "platform/core/cp1252.h"

#include <array>

namespace plat {
namespace {

// Code points of bytes 80..9F; the rest of the table is identical to Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes at most three bytes, so cp must lie below 10000 hex; the callers pass 16-bit values from
// cp1252ToUnicode(). The euro sign 20AC becomes E2 82 AC.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns -1 on malformed input.
long decodeUtf8(std::string_view text, size_t &i)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) { ++i; return b0; }
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else return -1;
    // The last continuation byte must lie inside the text; a sequence cut off at the end is
    // malformed.
    if (i + extra >= text.size()) return -1;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Reached only on success: after a refusal i still points at the lead byte.
    i += extra + 1;
    return long(cp);
}

} // namespace

char16_t cp1252ToUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : char16_t(byte);
}

int unicodeToCp1252(char32_t cp)
{
    // Code points 80 to 9F are left to the table search. It finds 81 at index 1 and gives byte 81,
    // but finds no 80, as that byte stands for the euro sign.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
    for (size_t k = 0; k < kHigh.size(); ++k)
        if (kHigh[k] == cp) return int(0x80 + k);
    return -1;
}

std::string cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (unsigned char c : text) appendUtf8(out, cp1252ToUnicode(c));
    return out;
}

bool utf8ToCp1252(std::string_view utf8, std::string &out)
{
    // Cleared before the input is read, so utf8 must not be a view into out.
    out.clear();
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) { out += char(c); ++i; continue; }
        const long cp = decodeUtf8(utf8, i);
        if (cp < 0) return false;
        const int b = unicodeToCp1252(char32_t(cp));
        if (b < 0) return false;
        out += char(b);
    }
    return true;
}

std::string eightBitText(std::string_view utf8)
{
    std::string out;
    return utf8ToCp1252(utf8, out) ? out : std::string(utf8);
}

std::string eightBitTextToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t next = i;
        // Decodes with a copy of the position, so a failed try leaves i in place. Lead bytes C0
        // and C1 are passed over because they could only spell code points below 80. C3 A9 is kept
        // as it stands, while E9 before a blank is read as Windows-1252 and also becomes C3 A9.
        if (c >= 0xC2 && decodeUtf8(text, next) >= 0x80) {
            out.append(text.substr(i, next - i));
            i = next;
        } else {
            appendUtf8(out, cp1252ToUnicode(c));
            ++i;
        }
    }
    return out;
}

std::string NotWindows1252(std::string_view utf8Name, std::string_view why)
{
    return "The name " + std::string(utf8Name) + " holds characters outside Windows-1252: " + std::string(why);
}

QString cp1252ToQString(std::string_view text)
{
    // One UTF-16 unit per byte is exact, since each code point fits in 16 bits; the loop fills
    // every unit left uninitialized here.
    QString out(qsizetype(text.size()), Qt::Uninitialized);
    QChar *p = out.data();
    for (unsigned char c : text) *p++ = QChar(cp1252ToUnicode(c));
    return out;
}

bool qStringToCp1252(const QString &text, std::string &out)
{
    out.clear();
    out.reserve(size_t(text.size()));
    for (QChar ch : text) {
        // A character beyond 16 bits arrives as two surrogates, and neither half has a byte.
        const int b = ch.isSurrogate() ? -1 : unicodeToCp1252(ch.unicode());
        if (b < 0) return false;
        out += char(b);
    }
    return true;
}

bool fitsCp1252(const QString &text)
{
    std::string ignored;
    return qStringToCp1252(text, ignored);
}

unsigned char cp1252Upper(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c == 0x9A || c == 0x9C || c == 0x9E) return c - 0x10; // š œ ž
    // The capital of FF lies at 9F, outside the regular distance of 32.
    if (c == 0xFF) return 0x9F;                                // ÿ
    // F7 is the division sign and has no case. DF, the sharp s, lies below this range and stays as
    // it is, having no capital in Windows-1252.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

unsigned char cp1252Lower(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 0x10;
    if (c == 0x9F) return 0xFF;
    // D7 is the multiplication sign, the counterpart of F7 in cp1252Upper().
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

// For Windows-1252 text only: in UTF-8 the lead byte E2 would be folded to C2 and break the
// sequence.
std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (auto &c : out) c = char(cp1252Upper(static_cast<unsigned char>(c)));
    return out;
}

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    for (auto &c : out) c = char(cp1252Lower(static_cast<unsigned char>(c)));
    return out;
}

bool sameTextNoCase(std::string_view a, std::string_view b)
{
    // Folding maps one byte to one byte, so texts of different length cannot match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (cp1252Upper(static_cast<unsigned char>(a[i])) != cp1252Upper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool endsWithNoCase(std::string_view text, std::string_view tail)
{
    // The length test comes first because the subtraction would wrap around for a longer tail. An
    // empty tail matches every text.
    return text.size() >= tail.size() && sameTextNoCase(text.substr(text.size() - tail.size()), tail);
}

} // namespace plat
