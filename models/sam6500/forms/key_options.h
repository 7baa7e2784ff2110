#pragma once

#include <span>
#include <string_view>

// The option forms of the SAM6500 function keys as data: which columns of a
// key's row each form edits and how its controls map onto the bits of the
// pattern bytes "Pattern1" to "Pattern3".
namespace sam6500 {

enum class TOptionKind {
    Check,    // a check box: on when ticked
    Choice,   // two items: item 1 shown when the option is on
    Number,   // the items "0" to Max: the item index stored in the bits of Mask
};

// Set: the option is on when its bit is 1; Clear: when its bit is 0.
enum class TSense { Set, Clear };

struct TKeyOption {
    const char *Form;        // the form's short name (see TKeyForm)
    const char *Name;        // the control's object name
    const char *Text;        // a check box's caption, a list's label
    const char *Items;       // a two-item list's items, "|" between them
    int Column;              // 1 to 3: "Pattern1" to "Pattern3"
    int Mask;                // the option's bit, or a number's bits (255: the whole byte)
    TOptionKind Kind;
    TSense Sense = TSense::Set;
    int Max = 0;             // a number's largest item
    bool RomTest = false;    // only on firmware after "V2.08"
};

// How a form edits the key's HALO.
enum class THaloKind {
    None,
    Edit,       // a data-aware edit on "Halo"
    Currency,   // a text of a decimal number with its count of decimals
};

struct TKeyForm {
    const char *Short;
    const char *FormClass;
    THaloKind Halo;
    const char *HaloLabel = "HALO / Amount";
    bool CloseOnOK = false;          // OK stores and closes; the caller posts
    bool Program = false;            // needs the program object (firmware test)
    const char *DescriptorName = "DBEdit1";
    const char *HaloName = "DBEdit2";
};

// Every per-key option form, the currency and the later charge-key form included.
std::span<const TKeyForm> KeyForms();
// The options of the form Short in their load and store order (by column, then bit).
std::span<const TKeyOption> KeyOptions(std::string_view Short);

} // namespace sam6500
