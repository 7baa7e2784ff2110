/*
 * Converts between a date and time pair and the 8 bytes the register keeps for them at Pos, the
 * date in the first 4 and the time in the last 4. Writing rejects a date it cannot encode, while
 * reading replaces an impossible date or time with a default and reports it through Show.
 */
#include "models/sam5200/programs/register_clock.h"

#include "foundation/settings.h"
#include "framework/ecr_prg.h"
#include "framework/wire_codecs.h"

namespace sam5200 {

namespace {
constexpr std::int64_t kCentury = 20'000'000;
} // namespace

void RegisterClockToBuf(TBlockBuf &Buf, std::int32_t Pos, const std::string &Section, plat::TDateTime Date,
                        plat::TDateTime Time)
{
    // Both values are replaced together, so the PC's clock is never mixed with half of the
    // table's.
    if (OpenSettings(Section)->ReadInteger("SendType", 1) == 1)
        Date = Time = plat::Now();
    try {
        // 15 March 2024 is 20240315, which goes out as 240315.
        wire::BinToBuf(Buf, Pos, 4, false, false, wire::FullDateToNumber(Date) - kCentury);
    } catch (const std::exception &e) {
        throw EFieldConvertError("Date", e.what());
    }
    wire::BinToBuf(Buf, Pos + 4, 4, false, false, wire::ClockTimeToNumber(Time, false));
}

void RegisterClockFromBuf(const TBlockBuf &Buf, std::int32_t Pos, plat::TDateTime &Date, plat::TDateTime &Time,
                          const std::function<void(const std::string &)> &Show)
{
    const std::int64_t d = wire::BinFromBuf(Buf, Pos, 4, false, false);
    const std::int64_t t = wire::BinFromBuf(Buf, Pos + 4, 4, false, false);
    // 240315 gives year 24, month 3 and day 15.
    const int year = int(d / 10000), month = int(d % 10000 / 100), day = int(d % 100);
    // The test for 100 must come first: 1900 + 100 would otherwise pass as the valid year 2000.
    if (year >= 100 || !plat::TryEncodeDate(year < 90 ? 2000 + year : 1900 + year, month, day, Date)) {
        Show("Got Invalid Date From Register.");
        Date = plat::EncodeDate(2000, 1, 1);
    }
    if (!plat::TryEncodeTime(int(t / 100), int(t % 100), 0, 0, Time)) {
        Show("Got Invalid Time From Register.");
        Time = plat::EncodeTime(12, 0, 0, 0);
    }
}

} // namespace sam5200
