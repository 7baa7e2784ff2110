/*
 * Turns an edit mask into the mask string Qt expects, and reads the value back out of the text
 * shown through it. Both public functions run the same parse, which splits off the trailing fields
 * and reduces the rest to one entry per character shown. Nothing is kept between calls, so both
 * must be given the same mask.
 */
#include "platform/ui/edit_mask.h"

#include <vector>

#include "platform/ui/text.h"

namespace ui {
namespace {

// One character of the text shown. Case marks get no entry, so entry i describes character i of
// that text, which maskedValue relies on.
struct Position {
    bool literal;
    char symbol;   // the Qt mask character, or the literal itself
};

struct Parsed {
    std::vector<Position> positions;
    std::vector<QString> marks;   // Qt case marks in front of each position
    bool saveLiterals = true;
    char blank = '_';
};

// The forms library's mask characters and their Qt counterparts.
char qtSymbol(char c)
{
    switch (c) {
    case '0': return '9';   // digit required
    case '9': return '0';   // digit optional
    case '#': return '#';   // digit or sign, optional
    case 'L': return 'A';   // letter required
    case 'l': return 'a';
    case 'A': return 'N';   // letter or digit required
    case 'a': return 'n';
    case 'C': return 'X';   // any character required
    case 'c': return 'x';
    default: return 0;
    }
}

Parsed parse(std::string_view editMask)
{
    Parsed p;
    std::string_view mask = editMask;
    // The two trailing fields: ";0" drops literals, ";_" names the blank character.
    const size_t first = editMask.find(';');
    if (first != std::string_view::npos) {
        mask = editMask.substr(0, first);
        std::string_view rest = editMask.substr(first + 1);
        const size_t second = rest.find(';');
        // With no second semicolon, this takes all that is left. Only exactly "0" drops literals;
        // an empty field keeps them.
        const std::string_view save = rest.substr(0, second);
        p.saveLiterals = save != "0";
        if (second != std::string_view::npos && second + 1 < rest.size()) p.blank = rest[second + 1];
    }
    QString pendingCase;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '!') continue;
        if (c == '<' && i + 1 < mask.size() && mask[i + 1] == '>') {
            pendingCase = QStringLiteral("!");
            ++i;
            continue;
        }
        if (c == '>' || c == '<') {
            pendingCase = QString(QChar::fromLatin1(c));
            continue;
        }
        // Literal unless a case below says otherwise; a backslash makes even a mask character
        // literal.
        Position pos{true, c};
        if (c == '\\' && i + 1 < mask.size()) pos.symbol = mask[++i];
        else if (c == '_') pos.symbol = ' ';
        else if (char q = qtSymbol(c)) pos = {false, q};
        p.positions.push_back(pos);
        // A mark is stored only with the next position, so one that ends the mask is dropped.
        p.marks.push_back(pendingCase);
        pendingCase.clear();
    }
    return p;
}

} // namespace

InputMask toInputMask(std::string_view editMask)
{
    InputMask out;
    // Without this, an empty mask would come out as ";_".
    if (editMask.empty()) return out;
    const Parsed p = parse(editMask);
    for (size_t i = 0; i < p.positions.size(); ++i) {
        out.qtMask += p.marks[i];
        const Position &pos = p.positions[i];
        // Escaped, since Qt could read the literal as a mask character: "99/00;1;_" gives
        // "00\/99;_".
        if (pos.literal) out.qtMask += u'\\';
        out.qtMask += toQt(std::string(1, pos.symbol));
    }
    out.qtMask += u';';
    out.qtMask += toQt(std::string(1, p.blank));
    out.saveLiterals = p.saveLiterals;
    return out;
}

std::string maskedValue(std::string_view editMask, const QString &displayText)
{
    const Parsed p = parse(editMask);
    const QChar blank = toQt(std::string(1, p.blank)).at(0);
    QString value;
    for (qsizetype i = 0; i < displayText.size(); ++i) {
        // Characters past the mask's end count as typed. For "99/99", the text "12/3_" gives
        // "12/3", or "123" when literals are dropped.
        const bool literal = size_t(i) < p.positions.size() && p.positions[size_t(i)].literal;
        if (literal && !p.saveLiterals) continue;
        if (!literal && displayText[i] == blank) continue;
        value += displayText[i];
    }
    std::string out;
    fromQt(value, out);
    return out;
}

} // namespace ui
