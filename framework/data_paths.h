#pragma once

#include <string>

// Where the data lives, and the settings the framework reads.

// The directory of a database name: a named database's PATH, an alias's
// directory, else the name itself taken as a folder.
std::string DatabaseFolder(const std::string &DatabaseName);
// The data directory: the folder of the data alias.
std::string DataFolder();
// Opens the program database when it is not open yet and returns its name.
std::string OpenProgDatabaseName();

// The setting "Zero Skip" of section "Reports" (default true).
bool ReadZeroSkipSetting();
// Who to tell about a damaged table: the setting "Contact" of section
// "Support", with a default text when the key is missing.
std::string SupportContact();

// The session "TempSession" that table checks run in, closed and freed at
// the end of the scope.
class TTempSession {
public:
    TTempSession();
    ~TTempSession();
    TTempSession(const TTempSession &) = delete;
    TTempSession &operator=(const TTempSession &) = delete;
};
