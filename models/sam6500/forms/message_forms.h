#pragma once

#include <string>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"

class QListWidget;
namespace ui {
class DBEdit;
}

namespace sam6500 {
struct TMessageEditor;
}

// A message editor: the program's messages in a list, and one edit,
// "Descriptor", bound to the column of the message picked (item i binds the
// program's i-th message column). OK posts the one row with every message
// edited.
class TFrmEcrPrgSam6500Messages : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    TFrmEcrPrgSam6500Messages(QWidget *AOwner, const sam6500::TMessageEditor &Editor);

    QListWidget *List;
    ui::DBEdit *edtDescriptor;

    // Binds the edit to the picked message's column and puts the row in edit state.
    void ListClick();

private:
    const sam6500::TMessageEditor &FEditor;
};

// The list texts of an editor's messages (the column names, in capitals
// where the register's report shows them so, with the register's own
// texts for a few).
std::vector<std::string> MessageListTexts(const std::string &FormClass);

// Registers the eight message editors under their class names.
void RegisterSam6500MessageForms();
