#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/paths.h"

// An INI-format file read and written the way the system's settings and the
// registry stand-in need it: section and key names are matched without regard
// to case and keep their spelling, comments and unknown keys survive a write,
// and several processes may share the file.
//
// Reads see the file as it was when the object was created. Writes are kept
// and applied by UpdateFile() (called by the destructor too) under an advisory
// lock: the file is read again, the writes are applied to what is there now,
// and the result replaces the file by a rename, so no process loses another's
// keys and no reader ever sees half a file.
namespace plat {

class IniFile {
public:
    // The file may be named by a system path or by a host path.
    explicit IniFile(FilePath path);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const FilePath &FileName() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    long long ReadInteger(std::string_view section, std::string_view key, long long def) const;
    // "TRUE"/"FALSE" (any case), or a number that is not 0 for true.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    double ReadFloat(std::string_view section, std::string_view key, double def) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(std::string_view section) const;           // key names
    std::vector<std::string> ReadSectionValues(std::string_view section) const;     // "key=value"

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, long long value);
    void WriteBool(std::string_view section, std::string_view key, bool value);   // "TRUE"/"FALSE"
    void WriteFloat(std::string_view section, std::string_view key, double value);
    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

    // Writes the pending changes; raises plat::Exception when the file cannot be written.
    void UpdateFile();

    struct Line {
        std::string text;      // the line as it stands in the file
        std::string section;   // for a section line: its name
        std::string key;       // for a key line: its name; value below
        std::string value;
    };

private:
    using Change = std::function<void(std::vector<Line> &)>;
    void apply(Change change);

    FilePath path_;
    std::vector<Line> lines_;
    std::vector<Change> pending_;
};

} // namespace plat
