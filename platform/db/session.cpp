/*
 * Keeps the process's sessions and finds them by name without regard to case. "Default" is a
 * static of its own, while the others are owned by the list in opened(). A session holds plain
 * pointers to databases it does not own, which addDatabase and removeDatabase keep current.
 */
#include "platform/db/session.h"

#include <algorithm>
#include <memory>

#include "platform/core/cp1252.h"
#include "platform/db/database.h"

namespace db {
namespace {

std::vector<std::unique_ptr<Session>> &opened()
{
    static std::vector<std::unique_ptr<Session>> sessions;
    return sessions;
}

} // namespace

Session::Session(std::string name) : name_(std::move(name)) {}

Session::~Session() { Close(); }

void Session::Close()
{
    // Loops over a copy, because removeDatabase called while a database closes would shift
    // databases_ under the iteration.
    const std::vector<Database *> databases = databases_;
    for (Database *d : databases) d->Close();
    active_ = false;
}

Database *Session::FindDatabase(std::string_view databaseName) const
{
    for (Database *d : databases_)
        if (plat::sameTextNoCase(d->DatabaseName(), databaseName)) return d;
    return nullptr;
}

void Session::addDatabase(Database *database)
{
    // Adding the same database twice leaves one entry.
    if (std::find(databases_.begin(), databases_.end(), database) == databases_.end())
        databases_.push_back(database);
}

void Session::removeDatabase(Database *database)
{
    databases_.erase(std::remove(databases_.begin(), databases_.end(), database), databases_.end());
}

Session &DefaultSession()
{
    static Session session("Default");
    return session;
}

Session *FindSession(std::string_view name)
{
    // An empty name also means the default session, so OpenSession with an empty name creates
    // nothing.
    if (name.empty() || plat::sameTextNoCase(name, "Default")) return &DefaultSession();
    for (const auto &s : opened())
        if (plat::sameTextNoCase(s->SessionName(), name)) return s.get();
    return nullptr;
}

Session &OpenSession(std::string_view name)
{
    Session *found = FindSession(name);
    if (!found) {
        opened().push_back(std::make_unique<Session>(std::string(name)));
        found = opened().back().get();
    }
    found->Open();
    return *found;
}

void CloseSession(std::string_view name)
{
    auto &list = opened();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (plat::sameTextNoCase((*it)->SessionName(), name)) {
            (*it)->Close();
            // Frees the Session, so pointers and references to it from FindSession, OpenSession or
            // AllSessions dangle from here on. "Default" is not in this list and therefore stays
            // untouched.
            list.erase(it);
            return;
        }
    }
}

std::vector<Session *> AllSessions()
{
    std::vector<Session *> all{&DefaultSession()};
    for (const auto &s : opened()) all.push_back(s.get());
    return all;
}

} // namespace db
