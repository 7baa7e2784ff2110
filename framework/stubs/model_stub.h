#pragma once

#include <string>
#include <vector>

#include "framework/samsung.h"

// What the model and ROM-version classes of the families not built yet give
// the rest of the system: their names, their place in the model pick and
// their stored class names. Each family's own classes replace these under the
// same names, so stored machines read the same.

// A model class: its name and its ROM-version classes.
class tEcrSamModelStub : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tEcrSamModelStub);
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    void GetModel(tEcr *&Ecr) override;

protected:
    tEcrSamModelStub() = default;
    virtual std::vector<TClass> RomClasses();
};

// The ROM-version level of a stub model: it answers the pick with itself.
// Without its firmware's programs it is rebuilt as itself when read.
#define DECLARE_ROM_STUB(Name, Base, Label)                                  \
    class Name : public Base {                                               \
        DECLARE_OBJ_CLASS(Name);                                             \
        std::string GetRomName() override { return Label; }                  \
        void GetModel(tEcr *&Ecr) override { Ecr = this; }                   \
        void GetDefltRom(std::string &S) override { S.clear(); }             \
                                                                             \
    protected:                                                               \
        Name() = default;                                                    \
    }
