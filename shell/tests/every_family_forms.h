#pragma once

#include <gtest/gtest.h>
#include <vector>

#include "foundation/obj_registry.h"
#include "framework/forms/tests/model_forms_fixture.h"
#include "models/sam1000/model.h"
#include "shell/registration.h"

// The forms of every register family, as the program registers them, over a
// model of the family's firmware that has the program a case needs.
class EveryFamilyForms : public fftest::ModelForms {
protected:
    EveryFamilyForms() { shell::RegisterClasses(); }

    // A SAM1000 firmware with the memory sizes its register's logon gives.
    void useModel(const char *RomClass) override
    {
        fftest::ModelForms::useModel(RomClass);
        if (auto *sam1000 = dynamic_cast<tEcrSam1000 *>(model_.get())) {
            TSam1000MemoryParams params;
            params.LinesWLU = 8;
            params.PriceLvls = 5;
            sam1000->SetMemoryParams(params);
        }
    }

    // The first firmware of the family whose model has the program Cls.
    void useFirmwareWith(const char *Family, const char *Cls)
    {
        useModel(Family);
        std::vector<TClass> roms;
        model_->ModelsSupported(roms, 255);
        for (TClass rom : roms) {
            if (!rom)
                continue;
            useModel(rom->Name);
            if (model_->FindPrg(Cls))
                return;
        }
        ADD_FAILURE() << Family << " has no firmware with " << Cls;
    }

    // The form of class Form opened on program Cls's table holding the row
    // Values, on that row.
    TFrmEcrPrgMnt &openOn(const char *Family, const char *Cls, const char *Form, const Row &Values)
    {
        useFirmwareWith(Family, Cls);
        fill(Cls, {Values});
        return openClass(Form, &prg(Cls));
    }
};
