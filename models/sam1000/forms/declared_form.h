#pragma once

#include <span>
#include <string>

#include "framework/forms/prg_mnt_dtl_decl.h"
#include "platform/ui/loaded_entries.h"

class QComboBox;
namespace db {
class Table;
}

namespace sam1000 {

// A drop-down list that is not bound, standing for a column: its items by
// position (Index), a flag whose TrueItem stands for true (Flag), or the
// numbers Values name item by item (Values). Activation selects the item of
// the stored value; OK stores the one the clerk selected. A list the clerk
// left as shown keeps the stored value, and so does one without a selection
// (the register would read -1 as 255), except a flag the clerk changed, which
// stores true exactly for its true item.
struct TListMap {
    enum TKind { Index, Flag, Values };
    const char *Name;
    const char *Column;
    const char *Label;
    int Row = 0;
    int Col = 0;
    std::span<const char *const> Items = {};
    TKind Kind = Index;
    int TrueItem = 0;
    std::span<const int> Numbers = {};
};

// A value limit of a column, tested whenever the user leaves one of the
// form's limited edits and on OK: the limits of the edits the clerk changed
// are tested in their order and only the first failure is reported ("Max
// Value is ..." / "Valid Values are ..."), which puts SetTo into the edit and
// the column; the form stays open, so OK never saves a value typed out of
// range. A value the clerk left as shown is kept as stored, whether or not the
// edit could show it whole (its send names it when the register cannot take it).
struct TLimit {
    const char *Control;
    const char *Column;
    double Min;
    double Max;
    const char *Message;
    double SetTo;
};
constexpr double kNoMin = -1e300;

class TSam1000FormRules;

// One form as rows: its class name (what the program names), its object
// name, caption, style (a detail form walking the grid's rows, or the
// single-record program form), bound controls, unbound lists, limits, the
// "Enable" check box with the controls it switches, an activation and OK
// step for a rule no row holds, its size, and whether its controls scroll
// (for a form whose controls need more room than a screen).
struct TSam1000Form {
    const char *ClassName;
    const char *Name;
    const char *Caption;
    bool Detail;
    std::span<const TDtlControl> Controls;
    std::span<const TListMap> Lists = {};
    std::span<const TLimit> Limits = {};
    const char *EnableBox = nullptr;
    std::span<const char *const> Switched = {};
    void (*OnActivate)(TFrmEcrPrgMnt &Form) = nullptr;
    void (*OnOK)(TFrmEcrPrgMnt &Form) = nullptr;
    int Width = 480;
    int Height = 360;
    bool Scrolls = false;
};

// Registers every form of Forms under its class name.
void RegisterDeclaredForms(std::span<const TSam1000Form> Forms);

// The unbound lists, limits and switches of a declared form.
class TSam1000FormRules {
public:
    TSam1000FormRules(TFrmEcrPrgMnt &Form, const TSam1000Form &Decl);
    // Selects each list's item and switches the "Enable" controls; what the
    // lists, time edits and limited edits show is what they were loaded with.
    void Show();
    // Stores the selection of each list and the time of day of each time edit
    // the clerk changed (the row in edit state).
    void Store();
    // Tests the limits of the changed edits in order; false after reporting
    // the first failure.
    bool CheckLimits();

private:
    void switchControls();
    QComboBox *list(const TListMap &L) const;

    TFrmEcrPrgMnt &FForm;
    const TSam1000Form &FDecl;
    ui::LoadedEntries FLoaded;
};

// A declared form of either style: Base is the single-record or the detail
// form of declared controls. Activation shows the lists after the base's;
// OK tests the limits, stores the lists, runs the form's own step and then
// the base's OK.
template <class Base>
class TFrmSam1000Decl : public Base {
public:
    TFrmSam1000Decl(QWidget *AOwner, const TSam1000Form &Decl);
    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;

private:
    const TSam1000Form &FDecl;
    TSam1000FormRules FRules;
};

extern template class TFrmSam1000Decl<TFrmEcrPrgMntCtrlDecl>;
extern template class TFrmSam1000Decl<TFrmEcrPrgMntDtlDecl>;
using TFrmSam1000DeclCtrl = TFrmSam1000Decl<TFrmEcrPrgMntCtrlDecl>;
using TFrmSam1000DeclDtl = TFrmSam1000Decl<TFrmEcrPrgMntDtlDecl>;

// The row in edit state, for a step writing what no control binds.
void EditRow(db::Table &Table);

} // namespace sam1000
