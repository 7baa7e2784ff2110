#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

class QComboBox;
class QLabel;

// What a key-code editor edits: the record's keys "Key 01" to "Key <Keys>",
// shown ten at a time in the groups of cbxDisplay; each key is chosen from a
// code list and a parallel name list (a code may have no name).
struct TKeyCodeList {
    int Keys;
    std::vector<std::string> Groups;
    std::vector<int> Codes;
    std::vector<std::string> Names;
};

// The macro and soft-key editors: ten rows of a code list (cbxNum1 to
// cbxNum10) and a name list (cbxStr1 to cbxStr10) that follow each other,
// the group choice cbxDisplay, and the values of every key of the record
// kept while the form is open. A stored value the code list does not hold
// shows no choice and is kept unless the user picks one.
class TFrmEcrPrgSam5100KeyCodes : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    TFrmEcrPrgSam5100KeyCodes(QWidget *AOwner, const char *Name, const TKeyCodeList &List);

    QComboBox *cbxDisplay;
    QComboBox *cbxNum[10];
    QComboBox *cbxStr[10];
    QLabel *lblKey[10];

    // Reads the record's keys (a key the clerk changed stays as he comes
    // back to the form), shows the first group, then the base activation.
    void FormActivate() override;
    // Writes every kept key into the record, then the base OK.
    void btnOKClick(QObject *Sender) override;
    // Shows the group chosen in cbxDisplay.
    void cbxDisplayChange();

private:
    void rowChanged(int Row, QComboBox *From, QComboBox *To);
    int positionOf(int Value) const;

    const TKeyCodeList &FList;
    std::map<int, int> FKept;   // key number -> value
    // The keys as the record stores them.
    ui::LoadedEntries FLoaded;
    bool FLoading = false;
};

// The macro editor: 50 keys in five groups, 182 key codes.
class TFrmEcrPrgSam5100MacroFm : public TFrmEcrPrgSam5100KeyCodes {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5100MacroFm(QWidget *AOwner = nullptr);
};

// The soft-key editor: 27 keys in three groups, codes 0 to 58.
class TFrmEcrPrgSam5100SoftKeyFm : public TFrmEcrPrgSam5100KeyCodes {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5100SoftKeyFm(QWidget *AOwner = nullptr);
};
