/*
 * Lets the model pick offer the test model by listing its single ROM class and registering both as
 * a family.
 */
#include "framework/tests/stand_in_model.h"

#include "framework/class_list.h"
#include "framework/errors.h"

IMPLEMENT_OBJ_CLASS(tTestSamModel, tEcrSamsung)
IMPLEMENT_OBJ_CLASS(tTestSamModelV10, tTestSamModel)

int tTestSamModel::ModelsSupported(std::vector<TClass> &List, int High)
{
    CheckRange(1, 0, High);
    // The closing nullptr is not counted in the returned 1.
    List = {tTestSamModelV10::ClassRef(), nullptr};
    return 1;
}

void tTestSamModel::GetModel(tEcr *&Ecr)
{
    SelectModel(Ecr, 2);
}

void RegisterStandInModel()
{
    static const TRomRow roms[] = {{&tTestSamModelV10::ClassRef, "1.0", {}, {}}};
    static const TFamilyClassList list{&tTestSamModel::ClassRef, {}, {}, roms};
    RegisterFamilyClasses(list);
}
