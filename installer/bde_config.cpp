/*
 * Carries out the last stage of an install. ChangeBDE writes the database engine's defaults to the
 * registry, points the old data alias and the Samsung alias at their divided folders, and then
 * moves the program's settings from the registry into settings files. The alias stage is left out
 * when the division failed, and an error in it is shown without stopping the settings move.
 * Settings are copied for the makers first and their registry keys deleted afterwards. Old folders
 * are removed only when empty.
 */
#include "installer/bde_config.h"

#include <filesystem>
#include <fstream>

#include "foundation/settings.h"
#include "installer/data_divide.h"
#include "installer/desktop_entry.h"
#include "installer/divide_files.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/core/string_to_number.h"
#include "platform/db/aliases.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *kMerlowKey = "SOFTWARE\\MERLOW SYSTEMS";
constexpr const char *kInstallFolder = "C:\\Program Files\\MERLOW SYSTEMS";
constexpr const char *kBdeFolder = "C:\\Program Files\\Borland\\Common Files\\BDE";

bool mentions(const std::string &text, std::string_view part) { return text.find(part) != std::string::npos; }
bool mentionsNoCase(const std::string &text, std::string_view part)
{
    return mentions(plat::upperCase(text), plat::upperCase(part));
}

void message(const std::string &text) { plat::dialogs().ShowMessage(text); }

// Removes a folder when it is empty (never what it holds).
bool removeEmptyFolder(const std::string &folder)
{
    std::error_code ec;
    const std::string host = plat::hostPath(folder);
    // The library's remove refuses a folder that still holds something and reports it through ec,
    // so no count of the contents is needed. The directory test keeps a plain file of the same
    // name from being deleted.
    return fs::is_directory(host, ec) && fs::remove(host, ec) && !ec;
}

// The alias's folder: its "PATH" parameter by name.
std::string aliasFolder(const std::string &alias) { return db::GetAliasPath(alias); }

void repoint(const std::string &alias, const std::string &folder) { db::ModifyAlias(alias, {"PATH=" + folder}); }

void setEngineDefaults()
{
    plat::Registry registry("HKEY_LOCAL_MACHINE");
    try {
        // The exception only leads to the handler below, whose message is fixed, so its text is
        // not shown.
        if (!registry.OpenKey("SOFTWARE\\Borland\\Database Engine\\Settings\\System\\INIT", false))
            throw plat::Exception("INIT");
        if (plat::upperCase(registry.ReadString("LOCAL SHARE")) != "TRUE") registry.WriteString("LOCAL SHARE", "TRUE");
    } catch (const std::exception &) {
        plat::dialogs().MessageDlg("Unable to verify or upgrade registry.", plat::MsgDlgType::Error, plat::mbOK);
    }
    // A block of its own, so a failure with the first key does not keep the Paradox values from
    // being looked at.
    try {
        if (!registry.OpenKey("SOFTWARE\\Borland\\Database Engine\\Settings\\DRIVERS\\PARADOX\\TABLE CREATE", false))
            throw plat::Exception("TABLE CREATE");
        const std::string level = registry.ReadString("LEVEL");
        // The level is only raised: 4 becomes 7, while 7 or more stays. An error here also skips
        // the block size, since both share one handler.
        if (level != "7" && plat::StrToInt(level) < 7) registry.WriteString("LEVEL", "7");
        const std::string blockSize = registry.ReadString("BLOCK SIZE");
        // A size of 2048 or less becomes 32768; 4096 stays as it is.
        if (blockSize != "32768" && plat::StrToInt(blockSize) <= 2048) registry.WriteString("BLOCK SIZE", "32768");
    } catch (const std::exception &) {
        plat::dialogs().MessageDlg("Unable to verify or upgrade registry Paradox Level or Block Size.",
                                   plat::MsgDlgType::Error, plat::mbOK);
    }
}

// The readme of a default folder follows the data: moved into the chosen
// folder and the default folder removed, with a warning when it holds more.
void followReadme(const std::string &folder, const std::string &chosen)
{
    const std::string readme = folder + "\\Korvel_readme.txt";
    // Nothing to do without a readme, or when this folder is the chosen one and the file would be
    // moved onto itself.
    if (!plat::FileExists(readme) || plat::sameTextNoCase(plat::ExcludeTrailingBackslash(folder), chosen)) return;
    MoveFileInto(readme, chosen);
    if (!removeEmptyFolder(folder))
        plat::dialogs().MessageText(plat::FilePath(folder).Shown() + " contains data and cannot be removed.  Press OK to finish the install.",
                                    plat::MsgDlgType::Warning, plat::mbOK);
}

std::string firstExisting(const std::vector<std::string> &candidates)
{
    // The order of the candidates is their priority, and an empty result means that none of them
    // exists.
    for (const std::string &folder : candidates)
        if (plat::DirectoryExists(folder)) return folder;
    return "";
}

// Settles the old alias first and the Samsung alias second, in the same way: keep a folder that
// already suits, else take the first candidate that exists, else make the folder the alias named
// before. An exception at any point ends the stage and is reported by ChangeBDE.
void repointAliases()
{
    const std::vector<std::string> names = db::GetAliasNames();
    std::string oldAlias, samAlias;
    for (const std::string &name : names) {
        // The first matching name is kept, whatever its case; later matches are ignored.
        if (oldAlias.empty() && mentionsNoCase(name, "KORVEL DATA")) oldAlias = name;
        if (samAlias.empty() && mentionsNoCase(name, db::kDataAlias)) samAlias = name;
    }
    if (oldAlias.empty()) {
        message(std::string("Alias does not exist.  The software did not install properly.  Please contact ") +
                kSupportAddress + ".");
        return;
    }
    const std::string oldFolder = plat::ExcludeTrailingBackslash(aliasFolder(oldAlias));
    // Splits "D:\Data" into the drive "D", the path "\Data" and the prefix "D:". A folder without
    // a drive letter is all path, and then the candidates built on a drive are left out.
    const bool hasDrive = oldFolder.size() >= 2 && oldFolder[1] == ':';
    const std::string drive = hasDrive ? oldFolder.substr(0, 1) : "";
    const std::string path = hasDrive ? oldFolder.substr(2) : oldFolder;
    const std::string at = hasDrive ? drive + ":" : "";
    // Runs before the candidates are looked up, so that empty leftover data folders are gone and
    // cannot be chosen. It throws when the drive is missing, at a point where no alias has been
    // changed yet.
    DeleteIcon(drive, path);

    // The old alias now names the QB data.
    const std::string installQb = std::string(kInstallFolder) + "\\Korvel_QB_DATA";
    // An alias that already names an existing QB folder is left alone, so running this again does
    // not move it.
    if (!(mentions(path, "Korvel_QB_DATA") && plat::DirectoryExists(oldFolder))) {
        std::vector<std::string> candidates;
        if (hasDrive) candidates = {at + path + "\\Korvel_QB_DATA", at + "\\Program Files\\MERLOW SYSTEMS\\Korvel_QB_DATA"};
        candidates.push_back(installQb);
        std::string chosen = firstExisting(candidates);
        // The first candidate is the folder below the old data, but only when there is a drive,
        // hence the order of the tests. The readme is brought along just for that folder.
        if (hasDrive && chosen == candidates.front() && plat::FileExists(installQb + "\\Korvel_QB_readme.txt"))
            MoveFileInto(installQb + "\\Korvel_QB_readme.txt", chosen);
        // DeleteIcon may have removed the old folder as empty, so it is made again before the
        // alias is pointed at it. The mode 0700 gives access to the owner alone.
        if (chosen.empty()) {
            chosen = oldFolder;
            plat::MakeDirectories(chosen, 0700);
        }
        repoint(oldAlias, chosen);
    }
    removeEmptyFolder(installQb);
    if (hasDrive) removeEmptyFolder(at + path + "\\Korvel_QB_DATA");

    // The Samsung alias: kept where the user put it, else moved to the divided data.
    std::string samFolder = samAlias.empty() ? oldFolder : aliasFolder(samAlias);
    // Cuts the path before the QB folder, so "\Data\Korvel_QB_DATA" gives "\Data" and a Samsung
    // folder beside the QB one becomes a candidate.
    const std::string parent =
        mentions(path, "Korvel_QB_DATA") ? path.substr(0, path.rfind("\\Korvel_QB_DATA")) : std::string("None");
    const std::string defaultFolder = std::string(kInstallFolder) + "\\Korvel_SAMSUNG_DATA";
    // The default folder is compared without regard to case. An alias that names it goes on to the
    // candidates, where data on the old folder's drive comes first and the default folder last.
    if (plat::DirectoryExists(samFolder) && plat::upperCase(samFolder) != plat::upperCase(defaultFolder)) return;
    std::vector<std::string> candidates;
    if (hasDrive)
        candidates = {at + path + "\\Korvel_SAMSUNG_DATA", at + "\\Program Files\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA",
                      at + parent + "\\Korvel_SAMSUNG_DATA"};
    candidates.push_back(defaultFolder);
    std::string chosen = firstExisting(candidates);
    if (chosen.empty()) {
        chosen = samFolder;
        plat::MakeDirectories(chosen, 0700);
    }
    repoint(samAlias.empty() ? std::string(db::kDataAlias) : samAlias, chosen);   // a missing alias raises
    // Both default places are tried; the one that was chosen is passed over by followReadme
    // itself.
    followReadme(defaultFolder, chosen);
    if (hasDrive) followReadme(at + path + "\\Korvel_SAMSUNG_DATA", chosen);
}

} // namespace

void ChangeBDE(bool divisionFailed)
{
    setEngineDefaults();
    if (!divisionFailed) {
        try {
            repointAliases();
        } catch (const std::exception &) {
            message(std::string("An error occurred during the modify BDE procedure.  Please contact ") +
                    kSupportAddress + ".");
        }
    }
    MoveInfo();
}

// Removes the desktop shortcuts and then the empty folders of earlier installs on the given drive.
// The shortcuts go in any case; without a drive letter the work ends there. The path is expected
// without its drive and with its leading backslash, as repointAliases splits it.
void DeleteIcon(const std::string &drive, const std::string &path)
{
    static const char *const kShortcuts[] = {"Korvel Sharp Samsung.LNK", "Korvel Samsung CRS.LNK", "Korvel CRS Sharp.LNK",
                                             "Korvel.LNK", "Korvel- Tec Beta.LNK", "Korvel- Tec.LNK",
                                             "Korvel Win2000&NT.LNK"};
    for (const char *name : kShortcuts) plat::DeleteFile(std::string("C:\\WINDOWS\\Desktop\\") + name);
    for (const char *name : kShortcuts) {
        std::error_code ec;
        // The form with an error code does not throw, so a shortcut that is not there does not
        // stop the loop.
        fs::remove(fs::path(installer::DesktopFolder()) / name, ec);
    }
    if (drive.empty()) return;
    // The folders of older releases were made on the old folder's drive: a
    // drive that is not there ends the alias stage.
    if (!plat::DirectoryExists(drive + ":\\"))
        throw plat::Exception("Cannot create the folder " + plat::ShownPath(drive + ":\\"));

    const std::string install = drive + ":\\Program Files\\MERLOW SYSTEMS";
    // Inner folders come before outer ones: a data folder can be empty only after its "Program
    // Exports" is gone, and the install folder only after the data folders.
    for (const char *sub : {"\\Korvel_CRS_DATA\\Program Exports", "\\Korvel_SHARP_DATA\\Program Exports",
                            "\\Korvel_SAMSUNG_DATA\\Program Exports", "\\Korvel_TEC_DATA\\Program Exports",
                            "\\Korvel_CRS_DATA", "\\Korvel_SHARP_DATA", "\\Korvel_SAMSUNG_DATA", "\\Korvel_TEC_DATA",
                            "\\TextBkup", "\\Backup"})
        removeEmptyFolder(install + sub);
    removeEmptyFolder(install);
    removeEmptyFolder(drive + ":\\Program Files");

    const std::string old = drive + ":" + path;
    for (const char *sub : {"\\Korvel_CRS_DATA\\Program Exports", "\\Korvel_SHARP_DATA\\Program Exports",
                            "\\Korvel_TEC_DATA\\Program Exports", "\\Korvel_SAMSUNG_DATA\\Program Exports",
                            "\\Korvel_CRS_DATA", "\\Korvel_SHARP_DATA", "\\Korvel_SAMSUNG_DATA", "\\Korvel_TEC_DATA",
                            "\\TextBkup", "\\Backup"})
        removeEmptyFolder(old + sub);
    removeEmptyFolder(drive + ":\\Korvel Data");
    // Comes after its subfolders for the same reason. When no other folder is found,
    // repointAliases makes this one again.
    removeEmptyFolder(old);
    removeEmptyFolder("C:\\Merlow Exports");
}

// --- the settings move --------------------------------------------------------

namespace {

enum class Kind { Boolean, Float, DateTime, Integer, Text };
// One setting to move: where the registry keeps it, how its text is checked and what stands in for
// a missing or unfit value. MoveToIni goes through kMovedSections and picks the rows of each
// section, so a row with a new section needs that section in the list too.
struct MovedKey {
    const char *section;
    const char *key;
    Kind kind;
    const char *def;   // the default as the settings file writes it
};
constexpr MovedKey kMovedKeys[] = {
    {"COMM_MONITOR", "PORT", Kind::Boolean, "FALSE"},
    {"COMM_MONITOR", "TAPI", Kind::Boolean, "FALSE"},
    {"SwapShop", "Value", Kind::Boolean, "FALSE"},
    {"SwapShop", "Tax", Kind::Float, "0"},
    {"Reports", "Zero Skip", Kind::Boolean, "TRUE"},
    {"ExportFormat", "Format", Kind::Integer, "0"},
    {"CalendarFiles", "Active", Kind::Boolean, "FALSE"},
    {"CalendarFiles", "Start Time", Kind::DateTime, "0"},
    {"CalendarFiles", "Last Time Ran", Kind::DateTime, "0"},
    {"KorvelInvtUpdate", "File Name", Kind::Text, "NO FILE ON RECORD"},
};
constexpr const char *kMovedSections[] = {"COMM_MONITOR", "SwapShop", "Reports", "ExportFormat", "CalendarFiles",
                                          "KorvelInvtUpdate"};
// MoveInfo pairs these names by index with its perMaker flags, so the length of this list and the
// 4 used there must change together.
constexpr const char *kMakerAliases[] = {"Korvel_CRS_DATA", "Korvel_SAMSUNG_DATA", "Korvel_SHARP_DATA",
                                         "Korvel_TEC_DATA"};

// The registry's value in the main program's text form; the default when the
// value is missing or is not of its type.
std::string settingText(const plat::Registry &registry, const MovedKey &k)
{
    if (!registry.ValueExists(k.key)) return k.def;
    const std::string text = registry.ReadString(k.key);
    switch (k.kind) {
    case Kind::Boolean: {
        const std::string upper = plat::upperCase(text);
        // Either word is accepted in any case. Otherwise a whole number counts, 0 as FALSE and any
        // other as TRUE, and a text such as "yes" falls back to the default.
        if (upper == "TRUE" || upper == "FALSE") return upper;
        int64_t number = 0;
        return plat::TryStrToInt64(text, number) ? (number != 0 ? "TRUE" : "FALSE") : k.def;
    }
    case Kind::Float:
    case Kind::DateTime: {
        double number = 0;
        // The number serves only as a test. The registry's own text is passed on, so no digits
        // change through formatting.
        return plat::TryStrToFloat(text, number) ? text : k.def;
    }
    case Kind::Integer: {
        int64_t number = 0;
        // Here the parsed number is written out again, so the file gets one plain form of it.
        return plat::TryStrToInt64(text, number) ? std::to_string(number) : k.def;
    }
    case Kind::Text:
        return text;
    }
    return k.def;
}

// Writes a key into the installer's file, and into the file the main program
// reads where that one does not hold the key yet.
void writeBoth(TSettings &installer, TSettings &program, const std::string &key, const std::string &text)
{
    installer.WriteString(key, text);
    if (!program.Ini().ValueExists(program.Section(), key)) program.WriteString(key, text);
}

// Reads "History.txt": three whole numbers; false when it is not so.
bool readHistory(const std::string &file, long long values[3])
{
    std::ifstream in(plat::hostPath(file));
    std::string line;
    for (int i = 0; i < 3; ++i) {
        if (!std::getline(in, line)) return false;
        // Reading by lines splits at the line feed, so a file with Windows line ends leaves a
        // carriage return that is no part of the number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int64_t number = 0;
        if (!plat::TryStrToInt64(line, number)) return false;
        // Numbers are stored as they are read, so a failure on a later line leaves the earlier
        // ones changed; the caller has to set them back.
        values[i] = number;
    }
    return true;
}

} // namespace

// Builds the name from a stem for the maker and a fixed ending: Korvel_TEC_DATA gives
// "ipte424.cgr". The first stem stays for Korvel_SAMSUNG_DATA and for a name not tested here. The
// file lies in the engine's folder when that exists, else beside the program.
plat::FilePath InstallerSettingsFileName(const std::string &aliasName)
{
    std::string stem = "ipsa";
    if (aliasName == "Korvel_CRS_DATA") stem = "ipcr";
    if (aliasName == "Korvel_SHARP_DATA") stem = "ipsh";
    if (aliasName == "Korvel_TEC_DATA") stem = "ipte";
    if (plat::DirectoryExists(kBdeFolder)) return std::string(kBdeFolder) + "\\" + stem + "424.cgr";
    return plat::FilePath::Host(plat::programDir() + "/" + stem + "424.cgr");
}

// Replaces the caller's registry object with a new one opened at the section's key, which is
// created when it is missing. With perMaker the alias name is one more level of the key; without
// it the makers share one set of sections.
void SetRegKey(std::unique_ptr<plat::Registry> &registry, const std::string &aliasName, const std::string &section,
               bool perMaker)
{
    registry = std::make_unique<plat::Registry>("HKEY_LOCAL_MACHINE");
    std::string key = kMerlowKey;
    if (perMaker) key += "\\" + aliasName;
    registry->OpenKey(key + "\\" + section, true);
}

void SetIniKey(std::unique_ptr<TSettings> &settings, const std::string &aliasName, const std::string &section)
{
    settings = std::make_unique<TSettings>(InstallerSettingsFileName(aliasName), section);
}

// Copies one maker's settings section by section and then its three retry settings. When perMaker
// is false the values come from the shared keys, so each maker that MoveInfo passes gets its own
// copy of them.
void MoveToIni(const std::string &aliasName, bool perMaker)
{
    for (const char *section : kMovedSections) {
        std::unique_ptr<plat::Registry> registry;
        std::unique_ptr<TSettings> settings;
        SetRegKey(registry, aliasName, section, perMaker);
        SetIniKey(settings, aliasName, section);
        TSettings program(SettingsFileNameFor(aliasName), section);
        for (const MovedKey &k : kMovedKeys)
            if (std::string_view(k.section) == section) writeBoth(*settings, program, k.key, settingText(*registry, k));
        // Both files are updated before the next pass opens them again through new objects.
        settings->UpdateFile();
        program.UpdateFile();
    }

    // History: from the maker's "History.txt" (the folder of the last alias
    // whose name holds the maker's), else 1, 1 and 30.
    std::string folder;
    for (const std::string &name : db::GetAliasNames())
        if (mentionsNoCase(name, aliasName)) folder = aliasFolder(name);
    const std::string file = folder + "\\History.txt";
    long long values[3] = {1, 1, 30};
    const bool present = !folder.empty() && plat::FileExists(file);
    // A missing file quietly leaves 1, 1 and 30; only a file that is there but does not read as
    // three numbers brings the message.
    const bool good = present && readHistory(file, values);
    if (present && !good) {
        // A failed reading may have replaced the first one or two values, so all three are set
        // again.
        values[0] = 1, values[1] = 1, values[2] = 30;
        message(file + " does not hold three whole numbers and was kept.  The retry settings are 1, 1 and 30.");
    }
    std::unique_ptr<TSettings> settings;
    SetIniKey(settings, aliasName, "History");
    TSettings program(SettingsFileNameFor(aliasName), "History");
    const char *keys[] = {"InitRetry", "DefRetry", "WaitTime"};
    for (int i = 0; i < 3; ++i) writeBoth(*settings, program, keys[i], std::to_string(values[i]));
    settings->UpdateFile();
    program.UpdateFile();
    // Deleted last, after both settings files are updated, and only when its numbers were used. An
    // exception before this point leaves the file for another run.
    if (good) plat::DeleteFile(file);
}

// Finds out which form of the registry settings is present, copies them for the makers concerned
// and then deletes the keys.
void MoveInfo()
{
    plat::Registry registry("HKEY_LOCAL_MACHINE");
    bool perMaker[4] = {};
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        perMaker[i] = registry.KeyExists(std::string(kMerlowKey) + "\\" + kMakerAliases[i]);
        any = any || perMaker[i];
    }
    // The shared form is looked for, by its CalendarFiles key, only when no maker has a key of its
    // own. With neither form there is nothing to move, and the keys are left alone.
    const bool common = !any && registry.KeyExists(std::string(kMerlowKey) + "\\CalendarFiles");
    if (!any && !common) return;
    // Shared settings go to all four makers, separate ones only to the makers that have a key.
    for (int i = 0; i < 4; ++i)
        if (perMaker[i] || common) MoveToIni(kMakerAliases[i], perMaker[i]);

    if (!registry.KeyExists("SOFTWARE") || !registry.KeyExists(kMerlowKey)) return;
    // Must follow the whole loop above: the shared keys are read once for each maker, so deleting
    // them earlier would leave the later makers with defaults.
    for (const char *key : {"CalendarFiles", "COMM_MONITOR", "ExportFormat", "Reports", "TAPI_MODEM", "Korvel_CRS_DATA",
                            "Korvel_SAMSUNG_DATA", "Korvel_SHARP_DATA", "Korvel_TEC_DATA", "KorvelInvtUpdate"})
        registry.DeleteKey(std::string(kMerlowKey) + "\\" + key);
    // The parent key goes only when it has no subkeys and no values left, since other entries may
    // be kept under it. It is closed first because it is the key about to be deleted.
    if (registry.OpenKey(kMerlowKey, false) && registry.GetKeyNames().empty() && registry.GetValueNames().empty()) {
        registry.CloseKey();
        registry.DeleteKey(kMerlowKey);
    }
}
