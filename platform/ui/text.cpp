/*
 * Converts text between QString and Windows-1252 bytes, reports or throws on what does not fit,
 * and strips accelerator marks from captions.
 */
#include "platform/ui/text.h"

#include "platform/core/cp1252.h"

namespace ui {

QString toQt(std::string_view text) { return plat::cp1252ToQString(text); }

bool fromQt(const QString &text, std::string &out) { return plat::qStringToCp1252(text, out); }

std::string fromQt(const QString &text)
{
    std::string out;
    if (!plat::qStringToCp1252(text, out))
        throw plat::EConvertError("'" + text.toStdString() + "' holds a character that cannot be stored");
    return out;
}

QValidator::State Cp1252Validator::validate(QString &input, int &) const
{
    return plat::fitsCp1252(input) ? Acceptable : Invalid;
}

QString withoutAccelerators(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps over the mark so that the next character is copied unexamined: "&&" gives "&" and
        // "C&a" gives "Ca". A final "&" falls to the next branch.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        else if (caption[i] == u'&') continue;
        out += caption[i];
    }
    return out;
}

} // namespace ui
