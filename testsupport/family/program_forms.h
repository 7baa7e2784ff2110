#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;
class tEcrPrg;

namespace db {
class Table;
}

namespace familytest {

// Opens form Name of Prg on Table as Maintain opens it, headless: bound to a
// data source on the table ("dtsToUse") and activated; Visit sees it. The
// form is freed before the data source (also when Visit raises or the form
// closed itself), and the table's pending edit dropped. A form nobody
// registered raises.
void VisitProgramForm(const std::string &Name, tEcrPrg &Prg, db::Table &Table,
                      const std::function<void(QWidget &Form)> &Visit);

// The forms Prg names: its maintenance form and its detail form, when named.
std::vector<std::string> ProgramForms(tEcrPrg &Prg);

// The grids and bound controls of Form that show Column: a grid whose column
// for it is shown, a control bound to it that is visible. With Typable, only
// those a clerk can type it into (a grid's cell that takes a text, a control
// that may change its field).
std::vector<std::string> ControlsShowing(QWidget &Form, const std::string &Column, bool Typable = false);

// Names joined by ", ", for a message.
std::string JoinedNames(const std::vector<std::string> &Names);

} // namespace familytest
