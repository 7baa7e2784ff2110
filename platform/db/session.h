#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {

class Database;

// A session groups named databases. The system opens "TempSession" around table
// checks; sessions share everything else (connections, locks), so a session is
// a namespace for database names and nothing more.
class Session {
public:
    explicit Session(std::string name);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    const std::string &SessionName() const { return name_; }
    void Open() { active_ = true; }
    void Close();   // closes the session's databases
    bool Active() const { return active_; }

    Database *FindDatabase(std::string_view databaseName) const;
    const std::vector<Database *> &Databases() const { return databases_; }

    // Registration by Database objects.
    void addDatabase(Database *database);
    void removeDatabase(Database *database);

private:
    std::string name_;
    bool active_ = true;
    std::vector<Database *> databases_;
};

// The session "Default", always there.
Session &DefaultSession();
// The session of that name (case-insensitive), created when absent.
Session &OpenSession(std::string_view name);
Session *FindSession(std::string_view name);
// Closes and frees a session made by OpenSession ("Default" stays).
void CloseSession(std::string_view name);
std::vector<Session *> AllSessions();

} // namespace db
