/*
 * Reads and writes INI settings and works out which file holds them. A key is reached either by
 * name in the section given at construction or through a descriptor that brings its own section
 * and default; both ways share one plat::IniFile. OpenSettings picks the file by DataAlias and
 * returns an object the caller owns, whose destruction applies the writes.
 */
#include "foundation/settings.h"

#include <filesystem>

#include "foundation/global_values.h"
#include "platform/core/number_format.h"
#include "platform/core/paths.h"

TSettings::TSettings(const plat::FilePath &fileName, std::string section) : FIni(fileName), FSection(std::move(section))
{
}

// Needs no code of its own: pending changes are written as FIni is destroyed.
TSettings::~TSettings() = default;

std::string TSettings::ReadString(std::string_view key, std::string_view def) const
{
    return FIni.ReadString(FSection, key, def);
}

long long TSettings::ReadInteger(std::string_view key, long long def) const
{
    return FIni.ReadInteger(FSection, key, def);
}

bool TSettings::ReadBool(std::string_view key, bool def) const { return FIni.ReadBool(FSection, key, def); }

plat::TDateTime TSettings::ReadDateTime(std::string_view key, plat::TDateTime def) const
{
    // A date-time is kept as a day count, with the time as its fraction: 45000.5 is noon of day
    // 45000.
    return FIni.ReadFloat(FSection, key, def);
}

void TSettings::WriteString(std::string_view key, std::string_view value) { FIni.WriteString(FSection, key, value); }

void TSettings::WriteInteger(std::string_view key, long long value) { FIni.WriteInteger(FSection, key, value); }

void TSettings::WriteBool(std::string_view key, bool value) { FIni.WriteBool(FSection, key, value); }

void TSettings::WriteDateTime(std::string_view key, plat::TDateTime value)
{
    // Written as a plain number because ReadDateTime reads it back as a float; a formatted date
    // would not fit.
    FIni.WriteString(FSection, key, plat::FloatToStr(value));
}

// The descriptor's section is used and FSection ignored, so it does not matter on which section
// the object was opened.
long long TSettings::Read(const TIntegerSetting &s) const { return FIni.ReadInteger(s.Section, s.Key, s.Default); }

bool TSettings::Read(const TBooleanSetting &s) const { return FIni.ReadBool(s.Section, s.Key, s.Default); }

plat::TDateTime TSettings::Read(const TDateTimeSetting &s) const
{
    return FIni.ReadFloat(s.Section, s.Key, s.Default);
}

std::string TSettings::Read(const TStringSetting &s) const { return FIni.ReadString(s.Section, s.Key, s.Default); }

void TSettings::Write(const TIntegerSetting &s, long long value) { FIni.WriteInteger(s.Section, s.Key, value); }

void TSettings::Write(const TBooleanSetting &s, bool value) { FIni.WriteBool(s.Section, s.Key, value); }

void TSettings::Write(const TDateTimeSetting &s, plat::TDateTime value)
{
    FIni.WriteString(s.Section, s.Key, plat::FloatToStr(value));
}

void TSettings::Write(const TStringSetting &s, std::string_view value) { FIni.WriteString(s.Section, s.Key, value); }

namespace {

struct MakerSettingsFile {
    const char *alias;
    const char *stem;   // "ipsa": "ipsa624.cgr" or "ipsa626.cgr"
};

// An alias without a row here falls through to the file named after the program.
const MakerSettingsFile kMakerFiles[] = {
    {"Korvel_SAMSUNG_DATA", "ipsa"},
    {"Korvel_CRS_DATA", "ipcr"},
    {"Korvel_SHARP_DATA", "ipsh"},
    {"Korvel_TEC_DATA", "ipte"},
};

constexpr const char *kBdeFolder = "C:\\Program Files\\Borland\\Common Files\\BDE";

} // namespace

plat::FilePath SettingsFileNameFor(std::string_view dataAlias)
{
    for (const MakerSettingsFile &maker : kMakerFiles) {
        // The comparison is exact, so an alias in different case does not match.
        if (dataAlias != maker.alias)
            continue;
        // Tested on each call: if the folder appears or goes away, later calls choose the other
        // file and values written before stay behind. Stem "ipsa" gives "ipsa624.cgr" in the
        // folder, or "ipsa626.cgr" beside the program.
        if (plat::DirectoryExists(kBdeFolder))
            return std::string(kBdeFolder) + "\\" + maker.stem + "624.cgr";
        return plat::FilePath::Host(plat::programDir() + "/" + maker.stem + "626.cgr");
    }
    // With the error code a failed lookup does not throw but leads to the relative name
    // "tillhost.cgr". Otherwise the link gives the running program's path, so "/opt/app/till"
    // becomes "/opt/app/till.cgr".
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? plat::FilePath("tillhost.cgr") : plat::FilePath::Host(exe.replace_extension(".cgr").string());
}

plat::FilePath SettingsFileName() { return SettingsFileNameFor(DataAlias); }

std::unique_ptr<TSettings> OpenSettings(std::string_view section)
{
    return std::make_unique<TSettings>(SettingsFileName(), std::string(section));
}
