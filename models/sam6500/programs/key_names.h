#pragma once

#include <optional>
#include <string>
#include <string_view>

// The SAM6500 key codes 0 to 253 by name ("Cash", "Charge1", "NLU130"),
// as the macro and keyboard programs show them.
namespace sam6500 {

// The name of a key code; "" for 254, 255 and codes out of range.
std::string KeyName(std::int64_t Code);
// The code of a typed name: the text trimmed and in capitals, the first
// code whose name holds it ("SUBTOTAL" itself is 55); nothing when none or
// when the text is empty.
std::optional<int> KeyCodeOfName(std::string_view Text);

} // namespace sam6500
