/*
 * Installs the program into a prefix and takes it out again. Execute opens the archive, puts the
 * root in force and writes the archive's files, the launcher and the uninstaller under stage names
 * beside their targets; commit then renames them in. Engine settings, aliases and desktop entries
 * follow. On the way makeFolder, commit and writeEntries add what they placed to manifest_, which
 * is why it is saved after them. Uninstall needs no InstallRun: it finds the manifest under the
 * prefix and works from that alone.
 */
#include "installer/install_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "installer/archive_errors.h"
#include "installer/binary_file.h"
#include "installer/desktop_entry.h"
#include "installer/sfx_trailer.h"
#include "installer/target_folder.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/db/aliases.h"

namespace fs = std::filesystem;

namespace installer {
namespace {

// removeLeftovers knows the files of a killed run by this prefix alone, so files staged under
// another one would stay behind.
constexpr const char *kStagePrefix = ".tillsetup-stage.";
constexpr const char *kProgramName = "tillhost";
constexpr const char *kEngineKey = "SOFTWARE\\Borland\\Database Engine\\Settings";

std::string absolute(const std::string &path)
{
    // Normalized by text alone, so the path need not exist and links are not followed: "a/../b"
    // under /home gives "/home/b". If the working directory can't be read, the path stays
    // relative.
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return (ec ? fs::path(path) : full).lexically_normal().string();
}

// "/opt/" becomes "/opt", since callers append "/..." themselves; a bare "/" is kept.
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// TILLHOST_ROOT for the length of a run.
class RootInForce {
public:
    explicit RootInForce(const std::string &root)
    {
        // Copied before setenv, which may invalidate the pointer getenv gave.
        if (const char *old = std::getenv("TILLHOST_ROOT")) previous_ = old;
        ::setenv("TILLHOST_ROOT", root.c_str(), 1);
    }
    ~RootInForce()
    {
        if (previous_) ::setenv("TILLHOST_ROOT", previous_->c_str(), 1);
        else ::unsetenv("TILLHOST_ROOT");
    }

private:
    // Empty when the variable was not set, which differs from set to an empty string: the
    // destructor unsets it in the first case and restores it in the second.
    std::optional<std::string> previous_;
};

// A shell word that stays one argument whatever it holds.
std::string shellQuoted(const std::string &text)
{
    // Inside single quotes only the quote itself is special, so each one closes the word, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Files a killed run left beside their places (staged files, and the
// temporary files of staged files being extracted).
void removeLeftovers(const std::string &hostFolder)
{
    std::error_code ec;
    for (fs::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // rfind with position 0 tests only the start of the name.
        if (name.rfind(kStagePrefix, 0) == 0 || name.rfind(std::string(".~") + kStagePrefix, 0) == 0)
            fs::remove(it->path(), ec);
    }
}

plat::TDateTime modifiedOrZero(const std::string &hostPath)
{
    plat::TDateTime value = 0;
    // An unreadable date becomes zero, which ShouldReplace takes as older than an entry with any
    // later date.
    return FileModified(hostPath, value) ? value : 0;
}

bool exists(const std::string &hostPath)
{
    struct stat st{};
    // lstat does not follow links, so a link whose target is gone still counts as an existing
    // file.
    return ::lstat(hostPath.c_str(), &st) == 0;
}

} // namespace

std::string DefaultPrefix() { return HomeFolder() + "/.local"; }

InstallRun::InstallRun(InstallOptions options) : options_(std::move(options))
{
    prefix_ = withoutTrailingSlash(absolute(options_.Prefix.empty() ? DefaultPrefix() : options_.Prefix));
    // The default root is read here, before Execute changes TILLHOST_ROOT.
    root_ = withoutTrailingSlash(absolute(options_.Root.empty() ? plat::systemRoot() : options_.Root));
    archivePath_ = options_.Archive.empty() ? "/proc/self/exe" : absolute(options_.Archive);
}

InstallRun::~InstallRun() = default;

std::string InstallRun::ProgramFolder() const { return prefix_ + "/lib/tillhost"; }
std::string InstallRun::HelpFolder() const { return ProgramFolder() + "/help"; }
std::string InstallRun::LauncherPath() const { return prefix_ + "/bin/tillhost"; }

std::string InstallRun::groupFolder(int32_t group) const
{
    // An unknown group, or the engine group without files, gives an empty folder, and copyGroups
    // skips its entries. The data folders are asked for only once Execute has put the root in
    // force.
    switch (group) {
    case igKorvel:
    case igBdeSystem: return ProgramFolder();
    case igHelpFiles: return HelpFolder();
    case igSamsungAlias: return plat::hostPath(kSamsungDataFolder);
    case igQbAlias: return plat::hostPath(kQbDataFolder);
    default: return {};
    }
}

InstallRun::Result InstallRun::Execute()
{
    openArchive();
    // Checked before any folder is made, so a refusal here leaves the prefix untouched.
    if (!hasProgramAfterwards()) {
        const std::string archive = options_.Archive.empty() ? "This setup" : "The archive " + archivePath_;
        plat::dialogs().MessageDlg(archive + " does not carry tillhost: installing it would leave " + prefix_ +
                                       " without the program.",
                                   plat::MsgDlgType::Error, plat::mbOK);
        return Result::Refused;
    }
    // A local object, so the old value comes back on every return and exception, and both
    // callbacks run while the root is in force.
    RootInForce rootInForce(root_);
    const TargetFolder root(root_, 0700);
    if (OnBeforeInstall && !OnBeforeInstall(*this)) return Result::Refused;
    // The earlier items are carried over: they give copyGroups the versions of installed files and
    // keep files this run skips known to the uninstaller.
    manifest_ = InstallManifest::Load(ProgramFolder() + "/" + kManifestName);

    std::vector<Staged> staged;
    // Until commit takes over, a cancel or an exception removes whatever is staged; the targets
    // have not been touched yet.
    try {
        if (copyGroups(staged) == Result::Cancelled) {
            removeStaging(staged);
            return Result::Cancelled;
        }
        stageLauncher(staged);
        stageUninstaller(staged);
    } catch (...) {
        removeStaging(staged);
        throw;
    }
    // Outside the try block because commit removes the staged files itself when it fails.
    commit(staged);
    prepareEngine();
    addAliases();
    if (options_.Shortcuts) writeEntries();
    manifest_.Save(ProgramFolder() + "/" + kManifestName);
    if (OnAfterInstallObjects) OnAfterInstallObjects(*this);
    return Result::Installed;
}

void InstallRun::makeFolder(const std::string &hostFolder)
{
    // The added slash keeps "/srv/root2" from counting as under "/srv/root".
    const bool underRoot = hostFolder.rfind(root_ + "/", 0) == 0;
    std::vector<fs::path> made;
    std::error_code ec;
    // The missing folders are collected before they are made, as afterwards they look like any
    // other. With only /home/a present, /home/a/.local/lib/tillhost gives three. Folders that were
    // there already are not added, so Uninstall leaves them alone unless an earlier run recorded
    // them.
    for (fs::path p = hostFolder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        made.push_back(p);
        // The parent of "/" is "/" itself, so the walk would not end without this.
        if (p == p.parent_path()) break;
    }
    const TargetFolder folder(hostFolder, underRoot ? 0700 : 0755);
    if (underRoot) return;   // folders of the root belong to the data, never removed
    for (const fs::path &p : made) {
        ManifestItem item;
        if (InstallManifest::Describe(p.string(), ManifestItem::Kind::Folder, "", item)) manifest_.Put(item);
    }
}

void InstallRun::openArchive()
{
    // This program must carry an archive, or the call throws; a named file may also be a plain
    // archive, which starts at offset 0.
    archive_.Offset = ArchiveOffsetOf(archivePath_, options_.Archive.empty());
    archive_.setCompressedFile(archivePath_);
    // Extraction goes to stage names, so nothing is decided here; copyGroups asks ShouldReplace
    // about the real target.
    archive_.Overwrite = owAlways;
    // Looks at OnStatus on each event, so a handler set later is still called.
    archive_.OnStatus = [this](TVaraCompress *sender, TlzhFileStats &stats) {
        if (OnStatus) OnStatus(sender, stats);
    };
    archive_.Headers();
}

bool InstallRun::hasProgramAfterwards()
{
    const TFileHeaders &headers = archive_.Headers();
    for (int i = 0; i < headers.Count(); ++i) {
        const TFileHeader &header = headers.GetFileHeaders(i);
        if (header.GroupNumber == igKorvel && plat::ExtractFileName(header.FileName) == kProgramName) return true;
    }
    struct stat st{};
    // stat follows links, unlike exists(): a link to a regular file counts as the program, a
    // dangling one does not.
    return ::stat((ProgramFolder() + "/" + kProgramName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

InstallRun::Result InstallRun::copyGroups(std::vector<Staged> &staged)
{
    const TFileHeaders headers = archive_.Headers();

    // Leftovers go before anything is staged, since this run's files carry the same prefix and
    // would be removed with them.
    for (int32_t group : {igKorvel, igHelpFiles, igSamsungAlias, igBdeSystem, igQbAlias}) {
        makeFolder(groupFolder(group));
        removeLeftovers(groupFolder(group));
    }
    makeFolder(prefix_ + "/bin");
    removeLeftovers(prefix_ + "/bin");

    for (int i = 0; i < headers.Count(); ++i) {
        const TFileHeader &header = headers.GetFileHeaders(i);
        const std::string folder = groupFolder(header.GroupNumber);
        if (folder.empty()) continue;
        const std::string name = plat::ExtractFileName(header.FileName);
        // The name is joined to a folder and a prefix to form host paths, so one that is not plain
        // stops the whole install, not just its entry.
        if (!IsPlainFileName(name)) throw EVaraCompress(msg::CannotCreateFile(folder + "/" + name));
        const std::string target = folder + "/" + plat::cp1252ToUtf8(name);
        if (exists(target)) {
            const ManifestItem *known = manifest_.Find(target);
            // The installed version comes from the manifest; a file not listed there has none, so
            // any entry with a version replaces it. With equal versions, such as "1.2" and
            // "1.2.0", the newer date decides. A skipped file keeps its manifest item.
            if (!ShouldReplace(owVersionDate, header.Version, header.FileDate, known ? known->version : std::string(),
                               modifiedOrZero(target)))
                continue;
        }
        const bool data = header.GroupNumber == igSamsungAlias || header.GroupNumber == igQbAlias;
        const bool program = header.GroupNumber == igKorvel || header.GroupNumber == igBdeSystem;
        // The stage file is in the target's own folder, so the later rename stays on one file
        // system. Data files are private and of kind Data, which Uninstall never removes.
        Staged item{folder + "/" + kStagePrefix + plat::cp1252ToUtf8(name), target, header.Version,
                    data ? 0600u : program ? 0755u : 0644u,
                    data ? ManifestItem::Kind::Data : ManifestItem::Kind::File};
        // Listed before extraction, so a partly written file is also removed on cancel or failure.
        staged.push_back(item);
        archive_.ExtractDirectory = folder;
        // The archive gets the name in its own encoding, while item.stage holds it in UTF-8: an é
        // is one byte here and two there.
        archive_.DestFileName = kStagePrefix + name;
        // One file per Extract call, as folder and stage name differ from entry to entry.
        archive_.setFilesToProcess({header.FileName});
        archive_.Extract();
        // Tested before the size, because an aborted extraction may leave a short file, which is a
        // cancel and not an error.
        if (archive_.Abort) return Result::Cancelled;
        struct stat st{};
        // An extraction that raised nothing but left no file, or one of the wrong length, still
        // fails the install.
        if (::stat(item.stage.c_str(), &st) != 0 || int64_t(st.st_size) != header.UncompressedSize)
            throw EVaraCompress(msg::CannotCreateFile(target));
    }
    return Result::Installed;
}

void InstallRun::placeFile(const std::string &hostPath, const std::string &bytes, unsigned mode)
{
    BinaryFile file;
    if (!file.CreateBeside(hostPath)) throw EDarozuroAbnormal(msg::CannotCreateFile(hostPath));
    const std::string temp = file.HostPath();
    // Written and synced under a temporary name, then renamed, so hostPath never shows a
    // half-written file.
    const bool ok = file.WriteExact(0, bytes.data(), bytes.size()) && file.Sync();
    file.Close();
    ::chmod(temp.c_str(), mode);
    if (!ok || std::rename(temp.c_str(), hostPath.c_str()) != 0) {
        std::remove(temp.c_str());
        throw EDarozuroAbnormal(msg::CannotCreateFile(hostPath));
    }
}

void InstallRun::stageLauncher(std::vector<Staged> &staged)
{
    std::string script = "#!/bin/sh\n";
    // Both paths are normalized alike before they are compared. With the default root the script
    // sets nothing, so a TILLHOST_ROOT from the caller's environment stays in effect.
    if (root_ != withoutTrailingSlash(absolute(plat::defaultSystemRoot())))
        script += "TILLHOST_ROOT=" + shellQuoted(root_) + "\nexport TILLHOST_ROOT\n";
    // "$@" is left to the shell and hands each argument on unsplit; exec makes the program take
    // the shell's place.
    script += "exec " + shellQuoted(ProgramFolder() + "/" + kProgramName) + " \"$@\"\n";
    const std::string stage = prefix_ + "/bin/" + kStagePrefix + "tillhost";
    staged.push_back({stage, LauncherPath(), "", 0755, ManifestItem::Kind::File});
    placeFile(stage, script, 0755);
}

void InstallRun::stageUninstaller(std::vector<Staged> &staged)
{
    // The setup program itself, without an archive it carries.
    const std::string self = "/proc/self/exe";
    BinaryFile in;
    if (!in.Open(self, BinaryFile::Mode::Read)) throw EDarozuroAbnormal(msg::CannotOpenFile(self));
    int32_t offset = 0;
    int64_t length = 0;
    // Only the bytes before an attached archive are copied: with an archive at offset 2,000,000
    // the uninstaller is 2,000,000 bytes long.
    const int64_t size = FindAttachedArchive(self, offset, length) ? offset : in.Size();
    const std::string stage = ProgramFolder() + "/" + kStagePrefix + "tillsetup";
    staged.push_back({stage, ProgramFolder() + "/tillsetup", "", 0755, ManifestItem::Kind::File});
    BinaryFile out;
    if (!out.Open(stage, BinaryFile::Mode::Create)) throw EDarozuroAbnormal(msg::CannotCreateFile(stage));
    std::vector<unsigned char> buffer(1 << 16);
    for (int64_t done = 0; done < size;) {
        const size_t want = size_t(std::min<int64_t>(int64_t(buffer.size()), size - done));
        if (!in.ReadExact(done, buffer.data(), want) || !out.WriteExact(done, buffer.data(), want))
            throw EDarozuroAbnormal(msg::CannotCreateFile(stage));
        done += int64_t(want);
    }
    out.Close();
    ::chmod(stage.c_str(), 0755);
}

void InstallRun::removeStaging(const std::vector<Staged> &staged)
{
    // Names already renamed into place no longer exist, so removing them does nothing to the
    // targets.
    for (const Staged &item : staged) std::remove(item.stage.c_str());
}

void InstallRun::commit(std::vector<Staged> &staged)
{
    // Everything staged is on the disk before the first file is renamed in.
    for (const Staged &item : staged) {
        BinaryFile file;
        if (!file.Open(item.stage, BinaryFile::Mode::ReadWrite) || !file.Sync()) {
            removeStaging(staged);
            throw EDarozuroAbnormal(msg::CannotCreateFile(item.target));
        }
        ::chmod(item.stage.c_str(), item.mode);
    }
    for (const Staged &item : staged) {
        // The mode was set above, so a target never appears with another one. A rename swaps the
        // directory entry, so a running program keeps the file it was started from.
        if (std::rename(item.stage.c_str(), item.target.c_str()) != 0) {
            removeStaging(staged);
            throw EDarozuroAbnormal(msg::CannotCreateFile(item.target));
        }
        // Described at its target after the rename, giving the size and time that Unchanged will
        // later compare.
        ManifestItem placed;
        if (InstallManifest::Describe(item.target, item.kind, item.version, placed)) manifest_.Put(placed);
    }
}

void InstallRun::prepareEngine()
{
    if (!plat::ForceDirectories(kEngineFolder, 0700))
        throw EDarozuroAbnormal("Cannot create the folder " + plat::ShownPath(kEngineFolder));
    for (const std::string &file : {db::AliasFileName(), plat::registryFileName()}) {
        // Existing alias and registry files are kept; only missing ones are created, empty.
        if (plat::FileExists(file)) continue;
        plat::ForceDirectories(plat::ExtractFilePath(file), 0700);
        plat::WriteOwnerOnlyFile(file, "");
    }
    plat::Registry registry("HKEY_LOCAL_MACHINE");
    // Writes a value only where none exists, so settings changed since an earlier install survive
    // a new one.
    const auto setMissing = [&](const std::string &key, const char *name, const char *value) {
        registry.OpenKey(std::string(kEngineKey) + "\\" + key, true);
        if (!registry.ValueExists(name)) registry.WriteString(name, value);
    };
    setMissing("System\\INIT", "LOCAL SHARE", "TRUE");
    setMissing("DRIVERS\\PARADOX\\TABLE CREATE", "LEVEL", "7");
    setMissing("DRIVERS\\PARADOX\\TABLE CREATE", "BLOCK SIZE", "32768");
}

void InstallRun::addAliases()
{
    const std::pair<const char *, const char *> aliases[] = {{kSamsungAlias, kSamsungDataFolder}, {kQbAlias, kQbDataFolder}};
    for (const auto &[alias, folder] : aliases) {
        plat::ForceDirectories(folder, 0700);
        // An alias that already exists is kept, even if it points to another folder.
        if (!db::AliasExists(alias)) db::AddStandardAlias(alias, folder);
    }
}

void InstallRun::writeEntries()
{
    const std::string applications = ApplicationsFolder();
    makeFolder(applications);
    // The entry starts the launcher, not the program itself, so a root other than the default is
    // set here too.
    const std::string program = DesktopEntry("Korvel SAMSUNG", {LauncherPath()});
    // The prefix goes along so that the uninstaller looks for the manifest of this installation.
    const std::string uninstall =
        DesktopEntry("Uninstall Korvel", {ProgramFolder() + "/tillsetup", "uninstall", "--prefix", prefix_});
    // The entries point to the two strings above, which must outlive the loop.
    std::vector<std::pair<std::string, std::pair<const std::string *, unsigned>>> entries = {
        {applications + "/tillhost.desktop", {&program, 0644}},
        {applications + "/tillhost-uninstall.desktop", {&uninstall, 0644}}};
    std::error_code ec;
    // The desktop folder is used only if it exists, whereas the applications folder is made when
    // missing.
    if (fs::is_directory(DesktopFolder(), ec)) entries.push_back({DesktopFolder() + "/tillhost.desktop", {&program, 0755}});
    for (const auto &[path, content] : entries) {
        placeFile(path, *content.first, content.second);
        ManifestItem item;
        if (InstallManifest::Describe(path, ManifestItem::Kind::File, "", item)) manifest_.Put(item);
    }
}

void Uninstall(const std::string &prefix)
{
    const std::string folder = withoutTrailingSlash(absolute(prefix)) + "/lib/tillhost";
    const std::string manifestPath = folder + "/" + kManifestName;
    // Tested separately because Load gives an empty manifest for a missing file, which would pass
    // for a finished uninstall.
    if (!exists(manifestPath)) throw EDarozuroAbnormal("No installation of tillhost was found in " + prefix);
    const InstallManifest manifest = InstallManifest::Load(manifestPath);
    std::vector<std::string> folders;
    for (const ManifestItem &item : manifest.Items()) {
        // Folders wait until their files are gone. A file changed since the install is left in
        // place, and so is its folder.
        if (item.kind == ManifestItem::Kind::Folder) folders.push_back(item.path);
        else if (item.kind == ManifestItem::Kind::File && InstallManifest::Unchanged(item)) std::remove(item.path.c_str());
    }
    // Removed before the folders, since it lies in the program's folder and would keep that from
    // being empty.
    std::remove(manifestPath.c_str());
    // A folder's path is longer than its parent's, so longest first means children first:
    // ".../tillhost/help" before ".../tillhost".
    std::sort(folders.begin(), folders.end(), [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
    // rmdir refuses a folder that still holds something, so files of other origin are never lost.
    for (const std::string &path : folders) ::rmdir(path.c_str());
}

} // namespace installer
