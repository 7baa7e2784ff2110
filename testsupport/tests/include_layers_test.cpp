// The layers of the code as includes: platform includes nothing above it,
// foundation only platform, framework only foundation and platform; data
// code (everything outside a forms folder and platform/ui) includes no Qt
// Widgets and no forms, so it builds and tests without widgets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The Qt headers of Widgets and PrintSupport classes the code may name.
const std::set<std::string> kWidgetHeaders = {
    "QAbstractButton", "QAbstractItemView", "QAction", "QApplication", "QBoxLayout", "QButtonGroup",
    "QCheckBox", "QComboBox", "QDateEdit", "QDateTimeEdit", "QDialog", "QDialogButtonBox", "QDockWidget",
    "QFileDialog", "QFormLayout", "QFrame", "QGridLayout", "QGroupBox", "QHBoxLayout", "QHeaderView",
    "QInputDialog", "QLabel", "QLayout", "QLineEdit", "QListView", "QListWidget", "QMainWindow", "QMdiArea",
    "QMenu", "QMenuBar", "QMessageBox", "QPageSetupDialog", "QPlainTextEdit", "QPrintDialog", "QPrintPreviewDialog",
    "QPrinter", "QPrinterInfo", "QProgressBar", "QPushButton", "QRadioButton", "QScrollArea", "QScrollBar",
    "QSpinBox", "QSplitter", "QStackedWidget", "QStatusBar", "QStyle", "QStyledItemDelegate", "QTabWidget",
    "QTableView", "QTableWidget", "QTest", "QTextEdit", "QTimeEdit", "QToolBar", "QToolButton", "QTreeView",
    "QTreeWidget", "QVBoxLayout", "QWidget"};

// A quoted include is held against the layers only when its first folder is in this list, so a
// header beside the including file or one of another library passes. A new top folder has to be
// added here too, or the lower layers could include it unnoticed.
const std::vector<std::string> kTopFolders = {"platform", "foundation", "framework", "models", "shell", "comms",
                                              "keyboard", "automation", "polled", "installer", "testsupport"};

// The top folders each layer may include.
const std::vector<std::pair<std::string, std::set<std::string>>> kLayers = {
    {"platform", {"platform"}},
    {"foundation", {"platform", "foundation"}},
    {"framework", {"platform", "foundation", "framework"}},
};

// The folders whose code outside a forms folder is data code.
const std::vector<std::string> kDataFolders = {"platform", "foundation", "framework", "models"};

// Compares whole parts of the path: "forms" is found in framework/forms/h.cpp, but not in a file
// named forms.h or a folder named old_forms.
bool hasPart(const fs::path &Relative, const std::string &Part)
{
    for (const fs::path &p : Relative)
        if (p == Part)
            return true;
    return false;
}

// Every include of the source files under Root that goes against the
// layers, as "file: #include line".
std::vector<std::string> IncludeViolations(const fs::path &Root)
{
    // Group 1 is the opening bracket or quote, group 2 the path between. Blanks may stand before
    // and after the #, so "  #  include <QWidget>" is found, while an include behind // is not, as
    // the match starts at the line's beginning.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const std::string &top : kDataFolders) {
        // The directory iterator throws on a folder that does not exist.
        if (!fs::exists(Root / top))
            continue;
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(Root / top)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            // Taken relative to Root, so that a folder named "tests" or "forms" above the root
            // does not change how its files are judged.
            const fs::path rel = fs::relative(e.path(), Root);
            if (hasPart(rel, "tests") || hasPart(rel, "fuzz"))
                continue;   // test programs and fuzz runners use the test support
            // A family's print folder holds its report prints: GUI code like its forms.
            const bool familyPrint = rel.string().rfind("models/", 0) == 0 && hasPart(rel, "print");
            // The exception for print folders holds under models/ only: models/x/print/l.cpp may
            // include Qt's print classes, platform/print/l.cpp may not.
            const bool dataCode = !hasPart(rel, "forms") && !familyPrint && rel.string().rfind("platform/ui/", 0) != 0;
            std::ifstream in(e.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, include))
                    continue;
                const std::string target = m[2];
                // Without a slash, find gives npos and the whole target is the head: "report.h"
                // stays "report.h", which is no top folder and so passes the layer check.
                const std::string head = target.substr(0, target.find('/'));
                // The three checks share one flag, so a line that breaks two rules is still listed
                // once.
                bool bad = false;
                // models has no entry in kLayers: its files may include from every top folder, and
                // only the two checks for data code below apply to them.
                for (const auto &[layer, allowed] : kLayers)
                    if (top == layer && m[1] == "\"" && !allowed.count(head) &&
                        std::count(kTopFolders.begin(), kTopFolders.end(), head))
                        bad = true;
                // Qt's own headers are looked for in angle brackets, by class name or by module
                // folder: <QWidget> and <QtWidgets/QLabel> both count, <QString> does not.
                if (dataCode && m[1] == "<" &&
                    (kWidgetHeaders.count(target) || target.rfind("QtWidgets/", 0) == 0 ||
                     target.rfind("QtPrintSupport/", 0) == 0))
                    bad = true;
                // For "models/x/forms/detail.h" included from models/x/programs this is the check
                // that finds it, since no layer forbids it.
                if (dataCode && m[1] == "\"" && hasPart(fs::path(target), "forms"))
                    bad = true;
                if (bad)
                    found.push_back(rel.string() + ": " + line);
            }
        }
    }
    // The order follows the directory iterator, which promises none, so callers should not rely on
    // it.
    return found;
}

fs::path sourceRoot()
{
    // The variable names a folder directly below the root. It must not end in a slash, since
    // parent_path would then take off only the slash.
    if (const char *dir = std::getenv("TILLHOST_TEST_SOURCE_DIR"))
        return fs::path(dir).parent_path();
    // From testsupport/tests/ and this file's name, three steps up lead to the root. A relative
    // __FILE__ is resolved against the working directory.
    return fs::absolute(fs::path(__FILE__)).parent_path().parent_path().parent_path();
}

TEST(IncludeLayers, NoIncludeGoesAgainstTheLayers)
{
    const fs::path root = sourceRoot();
    // With a wrong root no folder would be found, no include read, and the test would pass without
    // having checked a thing.
    ASSERT_TRUE(fs::exists(root / "framework" / "ecr.h")) << root;
    // Compared with an empty list, rather than asked whether it is empty, so that a failure prints
    // the offending includes.
    EXPECT_EQ(IncludeViolations(root), std::vector<std::string>{});
}

TEST(IncludeLayers, EachKindOfWrongIncludeIsFound)
{
    // The process id keeps test programs that run at the same time out of each other's trees.
    const fs::path root = fs::temp_directory_path() / ("tillhost-layers-" + std::to_string(::getpid()));
    const struct {
        const char *file, *line;
        bool wrong;
    } cases[] = {
        {"platform/core/a.cpp", "#include \"foundation/object.h\"", true},
        {"platform/db/b.h", "#include \"platform/core/paths.h\"", false},
        {"foundation/c.cpp", "#include \"framework/ecr.h\"", true},
        {"framework/d.cpp", "#include \"models/sam5100/model.h\"", true},
        {"framework/e.cpp", "  #  include <QWidget>", true},
        {"framework/f.cpp", "#include <QString>", false},
        {"framework/g.cpp", "#include \"framework/forms/prg_mnt.h\"", true},
        {"framework/forms/h.cpp", "#include <QPushButton>", false},
        {"models/x/programs/i.cpp", "#include \"models/x/forms/detail.h\"", true},
        {"models/x/programs/j.cpp", "#include <QtWidgets/QLabel>", true},
        {"models/x/forms/k.cpp", "#include \"models/x/programs/programs.h\"", false},
        {"models/x/print/l.cpp", "#include \"framework/forms/qr_ecr_rpt.h\"", false},
        {"platform/print/l.cpp", "#include <QPrinter>", true},
        {"framework/tests/m.cpp", "#include \"models/x/model.h\"", false},
        {"platform/core/fuzz/n.cpp", "#include \"testsupport/fuzz_runner.h\"", false},
    };
    for (const auto &c : cases) {
        // The include goes on the second line of each file, so a case also shows that the search
        // reads on past the first line.
        fs::create_directories((root / c.file).parent_path());
        std::ofstream(root / c.file) << "// a file\n" << c.line << "\n";
    }
    const std::vector<std::string> found = IncludeViolations(root);
    for (const auto &c : cases) {
        const std::string entry = std::string(c.file) + ": " + c.line;
        // The entry must match the written line to the letter, leading blanks included, and appear
        // exactly once for a wrong include.
        EXPECT_EQ(std::count(found.begin(), found.end(), entry), c.wrong ? 1 : 0) << entry;
    }
    // Reached after failed cases too, because the loop uses EXPECT and not ASSERT.
    fs::remove_all(root);
}

} // namespace
