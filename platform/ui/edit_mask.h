#pragma once

#include <QString>
#include <string>
#include <string_view>

// Edit masks of the forms library ("!99/99/0000;1;_": the mask, whether the
// literal characters are kept in the value, the blank character) turned into
// Qt input masks.
namespace ui {

struct InputMask {
    QString qtMask;            // for QLineEdit::setInputMask; empty for no mask
    bool saveLiterals = true;  // the value keeps the mask's literal characters
};

InputMask toInputMask(std::string_view editMask);

// The value of a masked text: the text shown (blanks as the mask's blank
// character) without blanks, and without literals unless they are saved.
std::string maskedValue(std::string_view editMask, const QString &displayText);

} // namespace ui
