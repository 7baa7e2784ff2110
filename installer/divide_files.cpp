/*
 * Copies, moves and deletes data files, treating database tables apart from plain files.
 * CopyDataFile() hands a .DB file to the table engine and uses copyBytes() for the rest.
 * MoveFileInto() deletes the source after the copy has succeeded, so a failed copy leaves it in
 * place. Sources and targets are turned into host paths on the way, whereas DeleteHostFile()
 * expects a host path already.
 */
#include "installer/divide_files.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/core/cp1252.h"
#include "platform/core/exception.h"
#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/table_files.h"

namespace fs = std::filesystem;

bool IsEngineFile(const std::string &name)
{
    if (name == ".tillhost-txn" || name == ".tillhost-lock") return true;
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        if (name.ends_with(suffix)) return true;
    return false;
}

namespace {

[[noreturn]] void cannotMove(const std::string &source)
{
    throw plat::Exception("Cannot move file " + plat::ShownPath(source));
}

void copyBytes(const std::string &source, const std::string &target)
{
    const std::string from = plat::hostPath(source), to = plat::hostPath(target);
    // Written beside the target and renamed at the end, so a failure halfway leaves an existing
    // target as it was.
    const std::string temp = to + ".tillsetup-copy";
    std::error_code ec;
    {
        std::ifstream in(from, std::ios::binary);
        if (!in) cannotMove(source);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) cannotMove(source);
        ::chmod(temp.c_str(), 0600);
        out << in.rdbuf();
        out.flush();
        if (!out || in.bad()) {
            out.close();
            fs::remove(temp, ec);
            cannotMove(source);
        }
    }
    fs::rename(temp, to, ec);
    if (ec) {
        fs::remove(temp, ec);
        cannotMove(source);
    }
}

} // namespace

void CopyDataFile(const std::string &source, const std::string &target)
{
    if (plat::upperCase(source).ends_with(".DB")) {
        try {
            db::CopyTableFile(source, target);
            return;
        } catch (const db::EDBEngineError &e) {
            // A table the engine finds corrupt falls through and is carried over as plain bytes;
            // other engine errors end the copy.
            if (e.ErrorCode() != db::err::kCorruptTable) cannotMove(source);
        }
    }
    copyBytes(source, target);
}

void MoveFileInto(const std::string &source, const std::string &folder)
{
    CopyDataFile(source, plat::IncludeTrailingBackslash(folder) + plat::ExtractFileName(source));
    DeleteHostFile(plat::hostPath(source));
}

void DeleteHostFile(const std::string &hostPath)
{
    std::error_code ec;
    fs::remove(hostPath, ec);
    for (const char *suffix : {"-journal", "-wal", "-shm"}) fs::remove(hostPath + suffix, ec);
}
