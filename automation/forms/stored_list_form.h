#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"

class QHBoxLayout;
class QListWidget;
class QPushButton;
class TObject;
class TObjectFile;

// The base of "Script List" and "Schedule List": the ids of a file's stored
// objects, sorted without regard to case, and what the buttons do with the
// selected one (edit and rename it in place, delete it, store a copy under a
// new id). The file's busy flag is held for each operation; waiting for it
// processes messages, so each runs as the form's work (ui::FormWork): a click
// meanwhile starts no second one, and another line selected meanwhile is not
// taken for the one in hand.
class TStoredListForm : public ui::Form {
    Q_OBJECT
public:
    const std::vector<std::string> &Ids() const { return FIds; }

protected:
    // Where the objects are stored: the file, its busy flag with the flag's
    // name, and the index of the ids.
    struct TStore {
        TObjectFile &File;
        bool &Busy;
        const char *BusyName;
        const char *Index;
    };

    // Makes the list box (ListName) for the derived form to place.
    TStoredListForm(const char *Name, const char *Caption, int Width, int Height, const char *ListName,
                    TStore Store);

    // A copy of the stored object with the id, nil when none.
    virtual std::unique_ptr<TObject> findObject(const std::string &Id) = 0;
    // Shows the object's maintenance; true when it was accepted.
    virtual bool maintain(TObject &Object) = 0;
    virtual std::string &idOf(TObject &Object) = 0;
    // Maintains a new object and stores it (storeNew) unless the user cancels.
    virtual void addObject(TObject &Object) = 0;
    // Runs Write, which stores Object: edited, over the one stored under
    // OldId (its id may be a new one), or, OldId empty, as a new object.
    virtual void storeObject(const std::string &OldId, TObject &Object, const std::function<void()> &Write);

    // Places the list in Row, stretching, with Buttons in a column to its right.
    void placeList(QHBoxLayout *Row, std::initializer_list<QPushButton *> Buttons);
    // Lists the ids (from FIds) with the first one selected.
    void showIds();
    std::string selectedId() const;
    // The id the Select button chooses: the selected one, none without a
    // selection. While selecting is off (the list opened for maintenance)
    // the selected object is edited instead and none chosen.
    std::string chosenId(bool Selecting);
    // Maintains a new object (addObject) as the form's work.
    void addNew(TObject &Object);
    // Stores the object as a new one and lists its id.
    void storeNew(TObject &Object);
    void deleteSelected();
    void editSelected();
    void duplicateSelected();

    QListWidget *FList;
    std::vector<std::string> FIds;

private:
    void fill();
    // The stored object of the selected line (Id gets its id), nil when none.
    std::unique_ptr<TObject> findSelected(std::string &Id);

    TStore FStore;
};

// The id checks of the maintenance windows of scripts and schedules (Kind
// "Script" or "Schedule"), each failure told to the user in turn: none given,
// too long, or another object's (Current is the object's own). True when Id
// may be stored.
bool CheckAutomationId(const char *Kind, const std::string &Id, const std::string &Current,
                       const std::vector<std::string> &Ids);

// Removes line Row of a list box; the line below (or the new last one)
// becomes selected.
void RemoveListLine(QListWidget *List, int Row);
