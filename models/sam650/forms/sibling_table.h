#pragma once

#include <string>

class tEcrPrg;
namespace db {
class Table;
}

// Opens Into, a table object of the form's own, on the table of another
// program of the same machine (the clerk, PLU or stock program of the model
// that owns Prg), made with its defaults when missing. False, with Into
// closed, when the model has no program of that class.
bool OpenSiblingTable(tEcrPrg *Prg, const std::string &ClassName, db::Table &Into);
