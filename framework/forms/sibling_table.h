#pragma once

#include <string>

class TComponent;
namespace db {
class Table;
}

// Opens Into, a table object of the form's own, on the table of a program
// of the machine (the clerk, PLU or stock program of the model that owns
// Member, a program or report), made with its defaults when missing, with
// the program's typed checks on its columns. False, with Into closed, when
// the model has no program of that class.
bool OpenSiblingTable(const TComponent *Member, const std::string &ClassName, db::Table &Into);
