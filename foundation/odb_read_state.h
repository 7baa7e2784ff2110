#pragma once

#include <memory>

class TObjectFile;

// While it lives, the object files of the storage of an open file read one
// state of it, whatever another process stores meanwhile: many lookups then
// share one read instead of one each. Nothing may be written, and no message
// processed, meanwhile. Inside a transaction of this process, and over a
// storage that reads one state anyway, it does nothing.
class TOdbReadState {
public:
    explicit TOdbReadState(TObjectFile &File);
    ~TOdbReadState();
    TOdbReadState(const TOdbReadState &) = delete;
    TOdbReadState &operator=(const TOdbReadState &) = delete;

private:
    struct TSnapshot;
    std::unique_ptr<TSnapshot> FSnapshot;
};
