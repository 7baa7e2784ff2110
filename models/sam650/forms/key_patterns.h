#pragma once

#include <cstdint>
#include <span>

// The editing patterns of the Sam650 function keys: for each, what its form
// edits of a key's row (Description, Price, Status1 to Status5).

// How a pattern edits the key's price.
enum class TPriceKind {
    None,         // no price edit
    Hidden,       // the edit exists but is not shown: the price is kept
    Bounded,      // 0 to 99999.99 ("Max Amount is 99999.99", "Min Amount is 0")
    Free,         // shown, no length limit and no check
    Rate,         // "%" keys: an amount or a percentage by "Is Amount" (Status1 bit 0)
    Conversion,   // currency conversion: a rate with Status1 implied decimals
};

// A check box on one bit of a status field. Boxes without a Name are
// chk1, chk2 ... in their order; boxes of one Group sit in a group box of
// that caption.
struct TPatternBit {
    const char *Field;
    int Bit;
    const char *Caption;
    const char *Name = nullptr;
    const char *Group = nullptr;
};

// A data-aware edit on a whole status field (DBEdit3, DBEdit4 ... in their
// order unless named). With Checked, a value above High (or below Low)
// shows Message and becomes Corrected.
struct TPatternNumber {
    const char *Field;
    const char *Label;
    int MaxLength;
    bool Checked = false;
    int Low = 0, High = 0;
    const char *LowMessage = nullptr, *HighMessage = nullptr;
    int LowValue = 0, HighValue = 0;
    const char *Name = nullptr;
};

struct TKeyPattern {
    const char *FormClass;
    int Pattern;
    TPriceKind Price;
    const char *PriceLabel;
    int PriceLength;
    std::span<const TPatternBit> Bits;
    std::span<const TPatternNumber> Numbers;
    // The 3.3 charge keys: the LAN TRAN choice in Status3 and "Connect Eft"
    // on firmware whose RomName contains "3.4", and the Status3 bounds 0-8.
    bool LanTran = false;
    // Pattern 26: the box is "Send Description to KP" for a "Level" key.
    bool LevelCaption = false;
};

// The pattern form a function-key catalogue opens for a pattern; nil for
// none.
using TKeyPatternOf = const TKeyPattern *(*)(int Pattern);

// Every pattern form: patterns 1 to 28, then the 3.3 forms of 7, 15 and 17.
std::span<const TKeyPattern> Sam650KeyPatterns();
// The form class of a pattern for the firmware before 3.3 (Older) or from
// 3.3 on; nil for pattern 0 or above 28.
const TKeyPattern *Sam650KeyPattern(int Pattern, bool Older);
