#pragma once

class QWidget;
namespace db {
class Field;
}

// For a form that reads an entry itself and stores it in Field later (a
// fill-defaults dialog, a form written by its OK): whether the entry's text
// passes Field's typed check (CheckTypedText). The text it leaves (a pasted
// line without its line break) goes back into the entry; a refused text
// shows its message and puts the focus on the entry.
bool TypedEntryPasses(QWidget *Entry, const db::Field &Field);
