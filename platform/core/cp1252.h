#pragma once

#include <QString>
#include <string>
#include <string_view>

// The system's 8-bit text is Windows-1252. These conversions are lossless in
// both directions: the five bytes Windows-1252 leaves undefined (81, 8D, 8F,
// 90, 9D) map to the C1 controls of the same value.
namespace plat {

// The Unicode code point of one Windows-1252 byte.
char16_t cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a code point, or -1 when Windows-1252 cannot hold it.
int unicodeToCp1252(char32_t codePoint);

std::string cp1252ToUtf8(std::string_view text);
// Converts UTF-8 to Windows-1252. Returns false (and leaves `out` unspecified)
// when the text holds a character Windows-1252 cannot hold or is not UTF-8.
bool utf8ToCp1252(std::string_view utf8, std::string &out);
// UTF-8 text for a place that holds only 8-bit text (an exception's reason,
// a recorded message): in Windows-1252 where it can be held, else the UTF-8
// as it stands.
std::string eightBitText(std::string_view utf8);
// The UTF-8 of 8-bit text that may hold UTF-8 as it stands (an exception's
// reason naming a host path eightBitText could not convert, or a reason of a
// library): every well-formed UTF-8 sequence of two or more bytes is kept,
// every other byte is read as Windows-1252. (Windows-1252 text in which an
// accented capital "Â" to "ß" is followed by a symbol of 80 to BF, which such
// a sequence needs, is the one text read otherwise.)
std::string eightBitTextToUtf8(std::string_view text);
// The refusal of a name (UTF-8) that must be kept as 8-bit text, in UTF-8:
// "The name ... holds characters outside Windows-1252: " and why it must.
std::string NotWindows1252(std::string_view utf8Name, std::string_view why);

QString cp1252ToQString(std::string_view text);
// False when the text holds a character Windows-1252 cannot hold.
bool qStringToCp1252(const QString &text, std::string &out);
// True when every character of the text has a Windows-1252 byte.
bool fitsCp1252(const QString &text);

// Windows-1252 letter case folding, for comparisons that ignore case.
unsigned char cp1252Upper(unsigned char byte);
unsigned char cp1252Lower(unsigned char byte);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
bool sameTextNoCase(std::string_view a, std::string_view b);
bool endsWithNoCase(std::string_view text, std::string_view tail);

} // namespace plat
