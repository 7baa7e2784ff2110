// The places of the programs whose register numbers the records by their
// place: those counted by the register's memory, read at logon, and those
// whose number is no column of the class's row.
#include <algorithm>
#include <array>

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/plu_programs.h"
#include "models/sam1000/programs/programs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

static_assert(tEcrPrgSam1000Nlu::kKeyPositions == tEcrPrgSam1000Keyboard::kLevels * tEcrPrgSam1000Keyboard::kKeys,
              "an NLU record for every key position of the keyboard");

std::optional<TNumberPlaces> tEcrPrgSam1000::MemoryPlaces(std::int32_t TSam1000MemoryParams::*Count,
                                                          std::optional<std::int64_t> Fallback)
{
    std::optional<TNumberPlaces> places = tEcrPrgSam1000::NumberPlaces();
    if (!places)
        return places;
    const std::optional<std::int32_t> count = MemorySize(Count);
    places->Greatest = count ? std::optional<std::int64_t>(*count) : Fallback;
    return places;
}

std::optional<std::int32_t> tEcrPrgSam1000::MemorySize(std::int32_t TSam1000MemoryParams::*Count)
{
    // A register that sent no sizes at logon leaves them 0, as the table's
    // default row has them: a count of 0 says nothing.
    const auto *model = dynamic_cast<const tEcrSam1000 *>(Owner());
    const TSam1000MemoryParams *params = model ? model->KnownMemoryParams() : nullptr;
    return params && params->*Count > 0 ? std::optional<std::int32_t>(params->*Count) : std::nullopt;
}

bool tEcrPrgSam1000::BeyondMemory(std::string_view Column, std::initializer_list<const char *> Prefixes,
                                  std::int32_t TSam1000MemoryParams::*Count)
{
    const std::optional<std::int32_t> size = MemorySize(Count);
    return size && std::any_of(Prefixes.begin(), Prefixes.end(), [&](const char *Prefix) {
               const std::optional<int> n = ColumnNumber(Column, Prefix);
               return n && *n > *size;
           });
}

std::optional<TNumberPlaces> tEcrPrgSam1000WLU::NumberPlaces()
{
    std::optional<TNumberPlaces> places = MemoryPlaces(&TSam1000MemoryParams::WLU, kMaxNumber);
    if (places && places->Greatest)
        places->Greatest = std::min<std::int64_t>(*places->Greatest, kMaxNumber);
    return places;
}

// While the counts are not known, the most the register's memory allocation
// takes: 24, 48 or 96 time periods of either kind, product-mix groups of
// three digits.
namespace {
constexpr std::int64_t kMostTimePeriods = 96;
constexpr std::int64_t kMostPMixGroups = 999;
} // namespace

std::optional<TNumberPlaces> tEcrPrgSam1000TimePeriod::NumberPlaces()
{
    return MemoryPlaces(&TSam1000MemoryParams::TimePeriods, kMostTimePeriods);
}

std::optional<TNumberPlaces> tEcrPrgSam1000ProdMixGroup::NumberPlaces()
{
    return MemoryPlaces(&TSam1000MemoryParams::PMixGroups, kMostPMixGroups);
}

std::optional<TNumberPlaces> tEcrPrgSam1000ProdMixTimePeriod::NumberPlaces()
{
    return MemoryPlaces(&TSam1000MemoryParams::PMixTimePeriods, kMostTimePeriods);
}

std::optional<TNumberPlaces> tEcrPrgSam1000MandM::NumberPlaces()
{
    std::optional<TNumberPlaces> places = MemoryPlaces(&TSam1000MemoryParams::NumMandM, kMaxEntries);
    if (places && places->Greatest)
        places->Greatest = std::min<std::int64_t>(*places->Greatest, kMaxEntries);
    return places;
}

std::optional<TNumberPlaces> tEcrPrgSam1000KpTimePeriod::NumberPlaces()
{
    return TNumberPlaces{.Column = "Period", .Least = 1, .Greatest = kPeriods};
}

// Kitchen printer routing ------------------------------------------------------

namespace {

constexpr std::array<const char *, 3> kRoutingKey = {"Register Number", "Period Number", "Route"};

// The key of the slot Row (from 1) of the table fills.
std::array<std::int64_t, 3> routingSlot(std::int64_t Row)
{
    constexpr std::int64_t routes = tEcrPrgSam1000KpRouting::kRoutes;
    constexpr std::int64_t perRegister = tEcrPrgSam1000KpRouting::kPeriods * routes;
    const std::int64_t slot = Row - 1;
    return {slot / perRegister + 1, slot % perRegister / routes + 1, slot % routes + 1};
}

std::string routingSlotText(const std::array<std::int64_t, 3> &Key)
{
    return "register " + std::to_string(Key[0]) + ", period " + std::to_string(Key[1]) + ", route " +
           std::to_string(Key[2]);
}

} // namespace

void tEcrPrgSam1000KpRouting::CheckNumberPlaces(db::Table &Table)
{
    // A number that is no register's, period or route names the fault better
    // than the rows it moves: the first slot out of turn is told only when
    // every number is one.
    std::int64_t row = 0;
    for (Table.First(); !Table.Eof(); Table.Next()) {
        ++row;
        for (const char *column : kRoutingKey) {
            const db::Field &field = Table.FieldByName(column);
            if (field.IsNull())
                throw EPrgConvertError(PrgName(), row, field.FieldName(), "the row has no number");
            try {
                CheckCodedNumber(field.FieldName(), ColumnWhole(field), *SendRule(field));
            } catch (const EFieldConvertError &e) {
                throw EPrgConvertError(PrgName(), row, e.Column, e.what());
            }
        }
    }
    row = 0;
    for (Table.First(); !Table.Eof(); Table.Next()) {
        ++row;
        const std::array<std::int64_t, 3> slot = routingSlot(row);
        std::array<std::int64_t, 3> key{};
        for (std::size_t i = 0; i < kRoutingKey.size(); ++i)
            key[i] = Table.FieldByName(kRoutingKey[i]).AsLargeInt();
        const auto differs = std::mismatch(key.begin(), key.end(), slot.begin());
        if (differs.first == key.end())
            continue;
        const std::string column = Table.FieldByName(kRoutingKey[std::size_t(differs.first - key.begin())]).FieldName();
        const std::string taken = "the register takes the rows by their place and would take this row as " +
                                  routingSlotText(slot);
        throw EPrgConvertError(PrgName(), row, column,
                               key > slot ? "no row holds " + routingSlotText(slot) + "; " + taken : taken);
    }
    Table.First();
}
