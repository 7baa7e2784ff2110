#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace db {

// One stored value as SQLite holds it: text is UTF-8, the field's type decides
// how it reads.
struct Cell {
    enum Type : uint8_t { Null, Int, Real, Text, Blob };
    Type type = Null;
    int64_t i = 0;
    double r = 0;
    std::string s;

    bool isNull() const { return type == Null; }
    void setNull() { type = Null; }
    void setInt(int64_t v) { type = Int; i = v; }
    void setReal(double v) { type = Real; r = v; }
    void setText(std::string_view v) { type = Text; s.assign(v.data(), v.size()); }
    void setBlob(std::string_view v) { type = Blob; s.assign(v.data(), v.size()); }
    bool operator==(const Cell &o) const;
};

// A row of a table: its rowid and one cell per field.
struct Row {
    int64_t rowid = 0;
    std::vector<Cell> cells;
};

// Orders two cells as SQLite does (NULL, numbers, text, blobs), text by bytes
// or, with nocase, with ASCII letters folded.
int compareCells(const Cell &a, const Cell &b, bool nocase);

} // namespace db
