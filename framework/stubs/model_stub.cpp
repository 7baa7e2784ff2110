/*
 * Answers the model pick from the list RomClasses gives, which is empty unless a model class
 * overrides it.
 */
#include "framework/stubs/model_stub.h"

#include "framework/errors.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrSamModelStub, tEcrSamsung)

std::vector<TClass> tEcrSamModelStub::RomClasses()
{
    return {};
}

int tEcrSamModelStub::ModelsSupported(std::vector<TClass> &List, int High)
{
    List = RomClasses();
    const int count = int(List.size());
    CheckRange(High, count, 255);
    // The closing nil is not in the returned count.
    List.push_back(nullptr);
    return count;
}

void tEcrSamModelStub::GetModel(tEcr *&Ecr)
{
    SelectModel(Ecr, 2);
}
