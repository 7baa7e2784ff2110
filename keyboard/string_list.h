#pragma once

#include <string>
#include <utility>
#include <vector>

class TObject;

// A list of lines each carrying an object it does not own, as the forms
// library's string list with its objects: the keyboard editor's function
// catalogue and key list come as such lists.
class TStringList {
public:
    int Count() const { return int(items_.size()); }
    void AddObject(std::string text, TObject *object) { items_.emplace_back(std::move(text), object); }
    const std::string &Strings(int index) const { return items_.at(size_t(index)).first; }
    TObject *Objects(int index) const { return items_.at(size_t(index)).second; }
    // The first line that is Text, -1 when none is.
    int IndexOf(const std::string &Text) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].first == Text)
                return int(i);
        return -1;
    }
    void Clear() { items_.clear(); }

private:
    std::vector<std::pair<std::string, TObject *>> items_;
};
