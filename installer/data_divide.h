#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The data division: an older installation kept the data of every register
// maker in one folder (alias "KORVEL DATA"); the division sorts it into one
// folder per maker ("Korvel_CRS_DATA" ... "Korvel_QB_DATA" under a new root),
// each maker keeping only its own rows of AllPolls.DB, and divides the old
// exports folder "C:\Merlow Exports".
//
// The division is all or nothing and resumable. Every copy is made into a
// staging tree ("<new root>\Korvel_DIVIDE_STAGING") mirroring the new root;
// filtering runs there. Only when every step has succeeded is a commit list
// written into the staging tree; then the staged files are renamed into
// place (a file they replace is first moved into
// "Korvel_BACKUP\Korvel_REPLACED_BACKUP"), the sources are deleted and the
// old folders cleaned up. A failure before the commit list removes the
// staging tree and leaves the old files as they were; a commit list found by a
// later run is finished first, a staging tree without one discarded.
// Nothing that existed before is lost: a source is deleted only when a copy
// that holds it was committed.

// The progress window of the division (the page shows one; headless none).
class TDivideProgress {
public:
    virtual ~TDivideProgress() = default;
    virtual void Start(const std::string &caption) = 0;
    virtual void Position(int percent) = 0;
    virtual void Stop() = 0;
};

// The maker's support address the messages name.
inline constexpr const char *kSupportAddress = "support@merlowsystems.com";

class TDataDivider {
public:
    enum class Outcome {
        NotNeeded,   // no earlier installation (no alias file, or no old alias)
        Divided,     // divided and committed
        Refused,     // a table is in use: nothing was done, the page stays
        Failed,      // the numbered error message was shown; the old data is as it was
    };

    explicit TDataDivider(TDivideProgress *progress = nullptr) : progress_(progress) {}

    // The whole division (the click of "Next >" on its page).
    Outcome BDE();

    // The step that runs (1 to 18), which the error message shows.
    int DivideStep = 0;
    // Test hooks: called as each step begins, and before each operation of
    // the commit list; an exception they raise acts as a failure there.
    std::function<void(int step)> OnStep;
    std::function<void(size_t operation)> OnCommitOperation;

    // What the last run found (empty before).
    const std::string &OldFolder() const { return oldFolder_; }
    const std::string &NewRoot() const { return newRoot_; }

    struct Entry {
        std::string name;
        bool file = false;
    };
    // A folder's listing as the division scans it: "." and ".." first (but in a
    // drive's root), then the entries in name order; the engine's own files
    // (lock, transaction anchor, journals) are left out.
    static std::vector<Entry> ListFolder(const std::string &folder);
    // The maker a file of the old folder belongs to by its upper-cased name:
    // "CRS", "SHARP", "SAMSUNG", "TEC", "QB", or "" for every maker.
    static std::string MakerOf(const std::string &upperName, bool withQb);

private:
    struct Copy {
        std::string source;     // system path of the file copied
        std::string target;     // its place under the new root (system path)
        std::string maker;      // "CRS" ... "QB", or "" for a backup copy
    };
    struct Source {
        bool deleteWanted = false;
        bool allPolls = false;
    };

    void step(int n);
    void chooseNewRoot(const std::vector<std::string> &aliasNames, const std::string &drive);
    bool tablesFree();
    int scanFolder(const std::string &folder, int *qbCount);
    void VersionUpgrade(const std::string &folder, int fileCount, int qbCount);
    void Backup(const std::string &root, const std::string &folder, int count, int flag);
    bool MovingFiles(const std::string &maker, const std::string &upperName, const std::string &sourceFolder,
                     const std::string &root, bool deleteSource, bool &yesToAll, const Entry &entry);
    void divideFolder(const std::string &folder, bool exports, bool &pollIndexSeen);
    void CheckAllPolls(bool pollIndexSeen, const std::string &root);
    bool CheckFolders(const std::string &maker, const std::string &tag, const std::string &root);
    void MoveExportFiles(const std::string &root);

    std::string staged(const std::string &target) const;
    void stageCopy(const std::string &source, const std::string &target, const std::string &maker);
    bool targetHolds(const std::string &folder, const std::string &name) const;
    void dropMaker(const std::string &maker);
    bool pollsCovered(const std::string &source);
    void writeAndRunCommit();
    void cleanUpList(const std::string &folder, std::vector<std::string> &deletes, std::vector<std::string> &removes);
    void fail();

    TDivideProgress *progress_;
    std::string oldFolder_, newRoot_, errorDrive_;
    std::vector<Copy> copies_;
    std::map<std::string, Source> sources_;
    std::set<std::string> unfiltered_;     // makers whose AllPolls copy could not be filtered
    std::set<std::string> droppedMakers_;
};

// The folder of the staging tree and the name of its commit list.
inline constexpr const char *kDivideStaging = "\\Korvel_DIVIDE_STAGING";
inline constexpr const char *kDivideCommitList = "\\commit.list";

// Finishes the commit list of an interrupted division under the new root, or
// removes a staging tree that has none. `beforeOperation` is the test hook.
void FinishDivideCommit(const std::string &newRoot,
                        const std::function<void(size_t operation)> &beforeOperation = {});
