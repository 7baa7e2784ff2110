/*
 * Derives the SAM600 key list from the SAM650 one and pairs it with a pattern lookup for each
 * firmware group. Both catalogues use the same rows and differ only in the lookup, and each form
 * creates and hands over its own catalogue.
 */
#include "models/sam600/forms/function_keys.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "models/sam600/forms/key_patterns.h"
#include "models/sam650/programs/function_keys.h"

namespace {

// "Level 1" to "Level 5" and "Macro 01" to "Macro 10", which the SAM600 lacks.
constexpr std::int32_t kFirstLevelKey = 39, kLastMacroKey = 53;

// Both ends of the range are dropped: keys 39 and 53 go, 38 and 54 would stay.
std::span<const sam650::TFunctionKeyRow> sam600Keys()
{
    // Built on the first call and kept until the program ends, because the span returned does not
    // own the rows.
    static const std::vector<sam650::TFunctionKeyRow> keys = [] {
        std::vector<sam650::TFunctionKeyRow> rows;
        for (const sam650::TFunctionKeyRow &row : sam650::FunctionKeys33())
            if (row.KeyNumber < kFirstLevelKey || row.KeyNumber > kLastMacroKey)
                rows.push_back(row);
        return rows;
    }();
    return keys;
}

} // namespace

TdmEcrPrgSam600FuncKey23::TdmEcrPrgSam600FuncKey23() : TdmEcrPrgSam650FuncKey(sam600Keys(), Sam600KeyPattern23) {}

TdmEcrPrgSam600FuncKey33::TdmEcrPrgSam600FuncKey33() : TdmEcrPrgSam650FuncKey(sam600Keys(), Sam600KeyPattern33) {}

TfrmEcrPrgSam600FuncKey23::TfrmEcrPrgSam600FuncKey23(QWidget *AOwner)
    : TfrmEcrPrgSam650FuncKey(AOwner, "frmEcrPrgSam600FuncKey23", std::make_unique<TdmEcrPrgSam600FuncKey23>())
{
}

TfrmEcrPrgSam600FuncKey33::TfrmEcrPrgSam600FuncKey33(QWidget *AOwner)
    : TfrmEcrPrgSam650FuncKey(AOwner, "frmEcrPrgSam600FuncKey33", std::make_unique<TdmEcrPrgSam600FuncKey33>())
{
}
