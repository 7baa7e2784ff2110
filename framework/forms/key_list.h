#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class TFrmEcrPrgMnt;
class TFrmEcrPrgMntCtrl;

// The list of a function-key maintenance form: the key titles, sorted, in
// lbxFctnKeys at the left; btnMaintain ("Maintain") and the form's Extra
// buttons one above the other at the right. The form's OK button is hidden:
// each key is stored by the form Maintain opens for it. Maintain and a
// double click on a title call OnMaintain.
struct TKeyListControls {
    QListWidget *List;
    QPushButton *Maintain;
};
TKeyListControls NewKeyList(TFrmEcrPrgMntCtrl &Form, const std::vector<std::string> &Titles,
                            const std::function<void()> &OnMaintain, std::initializer_list<QPushButton *> Extra = {});

// The position in the form's titles of the key chosen in List, with the
// form's table opened first; -1 when the form has no table or no title is chosen.
int ChosenKey(TFrmEcrPrgMnt &Form, const QListWidget &List);
