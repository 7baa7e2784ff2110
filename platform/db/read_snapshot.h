#pragma once

#include <memory>

namespace db {

class Store;
class Table;

// While it lives, what is read from the tables of a table's folder is one
// state of them, whatever another process stores meanwhile: a read
// transaction of the folder's connection. A transaction this process runs on
// the folder already reads one state, so then none is started. Rows a data
// set fetched before are read again by moving it (First). Nothing is written
// meanwhile.
class ReadSnapshot {
public:
    explicit ReadSnapshot(const Table &Rows);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    std::shared_ptr<Store> store_;
    bool began_ = false;
};

} // namespace db
