#pragma once

#include <QString>
#include <QValidator>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"

// The system's text is 8-bit Windows-1252; widgets speak QString. These are the
// only conversions at the widget boundary, over platform/core's one table.
namespace ui {

QString toQt(std::string_view text);
// False (out unspecified) when the text holds a character Windows-1252 cannot hold.
bool fromQt(const QString &text, std::string &out);
// The same, raising plat::EConvertError for such a character.
std::string fromQt(const QString &text);

// Refuses input Windows-1252 cannot hold, typed or pasted. Every text editor of
// the layer carries one.
class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// A caption with its "&" accelerator marks removed and "&&" shown as "&", for
// widgets that do not draw accelerators themselves.
QString withoutAccelerators(const QString &caption);

} // namespace ui
