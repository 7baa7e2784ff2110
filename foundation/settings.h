#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/core/ini_file.h"

// The settings file: one INI file per register maker, chosen by the data
// alias and by whether the folder "C:\Program Files\Borland\Common Files\BDE"
// exists (in it "ip??624.cgr", else "ip??626.cgr" in the program's folder;
// any other alias: the program's own path with the extension ".cgr").
//
// Callers open the file anew for each group of reads or writes and free it
// afterwards; nothing is cached. Writes are applied when the object is freed
// (or by UpdateFile), under an advisory lock on the file's current contents,
// so several processes may write it at once and spelling and unknown keys
// survive. Booleans are "TRUE"/"FALSE", date-times the decimal day count.

// A key of the settings file with its reader's default.
struct TIntegerSetting {
    const char *Section;
    const char *Key;
    long long Default;
};
struct TBooleanSetting {
    const char *Section;
    const char *Key;
    bool Default;
};
struct TDateTimeSetting {
    const char *Section;
    const char *Key;
    plat::TDateTime Default;
};
struct TStringSetting {
    const char *Section;
    const char *Key;
    const char *Default;
};

// The settings file opened on one section (the current section).
class TSettings {
public:
    TSettings(const plat::FilePath &fileName, std::string section);
    // Writes what was changed.
    ~TSettings();
    TSettings(const TSettings &) = delete;
    TSettings &operator=(const TSettings &) = delete;

    const plat::FilePath &FileName() const { return FIni.FileName(); }
    const std::string &Section() const { return FSection; }
    // The whole file, for other sections.
    plat::IniFile &Ini() { return FIni; }

    // Keys of the current section; the default when the key is missing.
    std::string ReadString(std::string_view key, std::string_view def) const;
    long long ReadInteger(std::string_view key, long long def) const;
    bool ReadBool(std::string_view key, bool def) const;
    plat::TDateTime ReadDateTime(std::string_view key, plat::TDateTime def) const;
    void WriteString(std::string_view key, std::string_view value);
    void WriteInteger(std::string_view key, long long value);
    void WriteBool(std::string_view key, bool value);
    void WriteDateTime(std::string_view key, plat::TDateTime value);

    // A described key, in its own section, with its default.
    long long Read(const TIntegerSetting &setting) const;
    bool Read(const TBooleanSetting &setting) const;
    plat::TDateTime Read(const TDateTimeSetting &setting) const;
    std::string Read(const TStringSetting &setting) const;
    void Write(const TIntegerSetting &setting, long long value);
    void Write(const TBooleanSetting &setting, bool value);
    void Write(const TDateTimeSetting &setting, plat::TDateTime value);
    void Write(const TStringSetting &setting, std::string_view value);

    // Writes the changes now; plat::Exception when the file cannot be written.
    void UpdateFile() { FIni.UpdateFile(); }

private:
    plat::IniFile FIni;
    std::string FSection;
};

// The settings file of a data alias: a system path in the engine's folder, a
// host path beside the program.
plat::FilePath SettingsFileNameFor(std::string_view dataAlias);
// The settings file of this system (DataAlias).
plat::FilePath SettingsFileName();
// Opens the settings file on a section.
std::unique_ptr<TSettings> OpenSettings(std::string_view section);
