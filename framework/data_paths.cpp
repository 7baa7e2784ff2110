/*
 * Turns database names into folders, reads two settings and brackets a named session for table
 * checks. A name is tried as a named database, then as an alias, and is last taken as a folder
 * itself.
 */
#include "framework/data_paths.h"

#include "foundation/global_values.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace {

constexpr TStringSetting kSupportContact{"Support", "Contact", "your dealer"};

} // namespace

std::string DatabaseFolder(const std::string &DatabaseName)
{
    if (const db::Database *named = db::Database::FindNamed(DatabaseName)) {
        // A named database without a PATH parameter answers with its own Directory instead.
        const std::string path = named->Param("PATH");
        return path.empty() ? named->Directory() : path;
    }
    if (db::AliasExists(DatabaseName))
        return db::GetAliasPath(DatabaseName);
    return DatabaseName;
}

std::string DataFolder()
{
    return DatabaseFolder(DataAlias);
}

std::string OpenProgDatabaseName()
{
    // The open call comes first, so the name is read after it.
    OpenProgDatabase();
    return ProgDatabaseName;
}

bool ReadZeroSkipSetting()
{
    return OpenSettings(SettingKeys::ReportsZeroSkip.Section)->Read(SettingKeys::ReportsZeroSkip);
}

std::string SupportContact()
{
    return OpenSettings(kSupportContact.Section)->Read(kSupportContact);
}

TTempSession::TTempSession()
{
    db::OpenSession("TempSession");
}

TTempSession::~TTempSession()
{
    db::CloseSession("TempSession");
}
