/*
 * Translates macro key numbers to register codes and back, through one list of pairs that is built
 * on first use and kept. Both lookups scan that list from the front, and the text that names the
 * valid key numbers is worked out from the same list, so a change in makeMacroKeys reaches all of
 * them.
 */
#include "models/sam5100/programs/macro_keys.h"

#include <iterator>
#include <vector>

namespace sam5100 {

namespace {

// Register codes of the macro key numbers 101 to 230. Key 146 carries D8FF,
// the code of 145, so a received D8FF reads as 145.
const std::uint16_t macroCodes101[] = {
    0x17FF, 0x27FF, 0x37FF, 0x77FF, 0x67FF, 0x47FF, 0x57FF, 0x45FF, 0x55FF, 0x15FF, // 101-110
    0x25FF, 0x35FF, 0x75FF, 0x65FF, 0x73FF, 0x63FF, 0x43FF, 0x53FF, 0x13FF, 0x23FF, // 111-120
    0x33FF, 0x21FF, 0x31FF, 0x71FF, 0x61FF, 0x41FF, 0x51FF, 0x01FF, 0x11FF, 0x06FF, // 121-130
    0x16FF, 0x26FF, 0x36FF, 0x76FF, 0x66FF, 0x46FF, 0x56FF, 0x88FF, 0x98FF, 0xA8FF, // 131-140
    0xB8FF, 0xF8FF, 0xE8FF, 0xC8FF, 0xD8FF, 0xD8FF, 0x59FF, 0x09FF, 0x19FF, 0x29FF, // 141-150
    0x39FF, 0x79FF, 0x69FF, 0xF4FF, 0xE4FF, 0xC4FF, 0xD4FF, 0x84FF, 0x94FF, 0xA4FF, // 151-160
    0xB4FF, 0xA3FF, 0xB3FF, 0xF3FF, 0xE3FF, 0xC3FF, 0xD3FF, 0x83FF, 0x93FF, 0x04FF, // 161-170
    0x14FF, 0x24FF, 0x34FF, 0x74FF, 0x64FF, 0x44FF, 0x54FF, 0x00FF, 0x10FF, 0x20FF, // 171-180
    0x30FF, 0x70FF, 0x60FF, 0x40FF, 0x50FF, 0x42FF, 0x52FF, 0x02FF, 0x12FF, 0x22FF, // 181-190
    0x32FF, 0x72FF, 0x62FF, 0xF1FF, 0xE1FF, 0xC1FF, 0xD1FF, 0x81FF, 0x91FF, 0xA1FF, // 191-200
    0xB1FF, 0xA7FF, 0xB7FF, 0xF7FF, 0xE7FF, 0xC7FF, 0xD7FF, 0x87FF, 0x97FF, 0x85FF, // 201-210
    0x95FF, 0xA5FF, 0xB5FF, 0xF5FF, 0xE5FF, 0xC5FF, 0xD5FF, 0xD6FF, 0x58FF, 0xD2FF, // 211-220
    0xC2FF, 0x48FF, 0xC6FF, 0xD0FF, 0x68FF, 0xE6FF, 0xC0FF, 0x78FF, 0xF6FF, 0xE0FF, // 221-230
};

// The pairs in their order: 0, 1, 2, 3, 9 to 56, 101 to 230.
std::vector<TMacroKey> makeMacroKeys()
{
    std::vector<TMacroKey> keys{{0, 0x0000}};
    for (int key : {1, 2, 3})
        keys.push_back({key, std::uint16_t(0xFF00 + key)});
    // Key 9 gives FF09 and key 56 gives FF38.
    for (int key = 9; key <= 56; ++key)
        keys.push_back({key, std::uint16_t(0xFF00 + key)});
    // The code's place in the table decides its key, so an entry put in or taken out midway would
    // shift the codes of the keys after it.
    for (int i = 0; i < int(std::size(macroCodes101)); ++i)
        keys.push_back({101 + i, macroCodes101[i]});
    return keys;
}

} // namespace

std::span<const TMacroKey> MacroKeys()
{
    // The static vector keeps the returned span valid after the call.
    static const std::vector<TMacroKey> keys = makeMacroKeys();
    return keys;
}

std::optional<std::uint16_t> MacroKeyCode(std::int64_t Key)
{
    for (const TMacroKey &k : MacroKeys())
        if (k.Key == Key)
            return k.Code;
    return std::nullopt;
}

const std::string &MacroKeyNumbers()
{
    static const std::string numbers = [] {
        // The runs of consecutive key numbers, in the pairs' order.
        std::vector<std::string> runs;
        const std::span<const TMacroKey> keys = MacroKeys();
        for (std::size_t i = 0; i < keys.size();) {
            std::size_t last = i;
            // A run goes on while the next key is one higher: from 0 it stops at 3, because 9
            // follows, and gives "0-3". A key standing alone is written without a dash.
            while (last + 1 < keys.size() && keys[last + 1].Key == keys[last].Key + 1)
                ++last;
            runs.push_back(std::to_string(keys[i].Key) + (last == i ? "" : "-" + std::to_string(keys[last].Key)));
            i = last + 1;
        }
        std::string text;
        for (std::size_t i = 0; i < runs.size(); ++i)
            text += (i == 0 ? "" : i + 1 == runs.size() ? " or " : ", ") + runs[i];
        return text;
    }();
    return numbers;
}

std::int32_t MacroKeyNumber(std::uint16_t Code)
{
    // Code 0000 also gives 0, being the code of key 0, so a result of 0 does not tell an unknown
    // code from that key.
    for (const TMacroKey &k : MacroKeys())
        if (k.Code == Code)
            return k.Key;
    return 0;
}

std::string MacroKeyColumn(int Key)
{
    // Key 7 gives "Key 07", key 10 "Key 10".
    return Key < 10 ? "Key 0" + std::to_string(Key) : "Key " + std::to_string(Key);
}

} // namespace sam5100
