#pragma once

#include <functional>
#include <string>
#include <vector>

#include "installer/install_manifest.h"
#include "installer/vara_compress.h"

// Installing tillhost on Linux: the programs under a prefix, everything the
// system names "C:\..." under a system root. The run copies the archive's file
// groups all or nothing, prepares the database engine's folder, alias file and
// registry values, adds the two data aliases, writes the desktop entries and
// the manifest the uninstaller works from, then calls OnAfterInstallObjects.
namespace installer {

// The groups of the install archive, by group number.
enum InstallGroup : int32_t {
    igBorlandDatabaseEngine = 0,   // no files: the engine's folder, alias file and registry values
    igKorvel = 1,                  // the program, into the program's folder
    igHelpFiles = 2,               // help pages, into the program's "help" folder
    igSamsungAlias = 3,            // the readme of the SAMSUNG data folder
    igBdeSystem = 4,               // the table-scan library, into the program's folder
    igQbAlias = 5,                 // the readme of the QB data folder
};

inline constexpr const char *kInstallFolder = "C:\\Program Files\\MERLOW SYSTEMS";
inline constexpr const char *kSamsungDataFolder = "C:\\Program Files\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA";
inline constexpr const char *kQbDataFolder = "C:\\Program Files\\MERLOW SYSTEMS\\Korvel_QB_DATA";
inline constexpr const char *kEngineFolder = "C:\\Program Files\\Borland\\Common Files\\BDE";
inline constexpr const char *kSamsungAlias = "Korvel_SAMSUNG_DATA";
inline constexpr const char *kQbAlias = "Korvel Data";
inline constexpr const char *kManifestName = "install.manifest";

struct InstallOptions {
    std::string Prefix;    // host folder; empty: ~/.local
    std::string Root;      // host folder standing for drive C:; empty: the system root in force
    std::string Archive;   // host path of an archive or of a setup carrying one; empty: this program
    bool Shortcuts = true;
};

// The default prefix, ~/.local.
std::string DefaultPrefix();

class InstallRun {
public:
    enum class Result { Installed, Cancelled, Refused };

    explicit InstallRun(InstallOptions options);
    ~InstallRun();
    InstallRun(const InstallRun &) = delete;
    InstallRun &operator=(const InstallRun &) = delete;

    // Runs the install. Cancelled when the copy was aborted (nothing of it
    // placed); Refused, with a message, before anything is placed when the
    // archive would leave the prefix without tillhost; raises plat::Exception
    // (EDarozuroAbnormal, EVaraCompress, ...) on failure, an earlier
    // installation's files left as they were.
    Result Execute();
    // Ends the copy at its next progress point, as Cancel.
    void Cancel() { archive_.Abort = true; }

    // Runs first, with the root in force: the work of the pages before the
    // install (the data division). False stops the run before anything is
    // installed (Refused).
    std::function<bool(InstallRun &run)> OnBeforeInstall;
    // Runs after the install objects are in place, with the root in force.
    std::function<void(InstallRun &run)> OnAfterInstallObjects;
    // Progress of the copy.
    TVaraCompress::TlzhFileStatsEvent OnStatus;

    const std::string &Prefix() const { return prefix_; }
    const std::string &Root() const { return root_; }
    // Host folders: the program's folder (<prefix>/lib/tillhost) and its help folder.
    std::string ProgramFolder() const;
    std::string HelpFolder() const;
    std::string LauncherPath() const;

private:
    // A file written beside its place, renamed in when everything is ready.
    struct Staged {
        std::string stage, target, version;
        unsigned mode = 0644;
        ManifestItem::Kind kind = ManifestItem::Kind::File;
    };
    void openArchive();
    // Whether the program is in place after the install: the archive carries
    // it, or the prefix has it already.
    bool hasProgramAfterwards();
    Result copyGroups(std::vector<Staged> &staged);
    void stageLauncher(std::vector<Staged> &staged);
    void stageUninstaller(std::vector<Staged> &staged);
    void commit(std::vector<Staged> &staged);
    void makeFolder(const std::string &hostFolder);
    void prepareEngine();
    void addAliases();
    void writeEntries();
    void placeFile(const std::string &hostPath, const std::string &bytes, unsigned mode);
    void removeStaging(const std::vector<Staged> &staged);
    std::string groupFolder(int32_t group) const;

    InstallOptions options_;
    std::string prefix_, root_, archivePath_;
    TVaraCompress archive_;
    InstallManifest manifest_;
};

// Removes what the install into prefix placed: the files of its manifest that
// are still as installed, the manifest, then the folders it made that are
// empty now. Data, aliases, settings and the root stay. Raises EDarozuroAbnormal
// when the prefix holds no installation.
void Uninstall(const std::string &prefix);

} // namespace installer
