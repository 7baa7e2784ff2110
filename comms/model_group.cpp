/*
 * Maps a model object to its link group by class name; the first matching test wins, and an object
 * matching none gets None.
 */
#include "comms/model_group.h"

#include "framework/component.h"

TModelGroup ModelGroupOf(const TObject *Ecr)
{
    if (ClassIs(Ecr, "tEcrSam6500") || ClassIs(Ecr, "tEcrSam1000"))
        return TModelGroup::Crc;
    if (ClassIs(Ecr, "tEcrSam5100"))
        return TModelGroup::Sam5100;
    if (ClassIs(Ecr, "tEcrSam5200"))
        return TModelGroup::Sam5200;
    if (ClassIs(Ecr, "tEcrSam650") || ClassIs(Ecr, "tEcrSam600"))
        return TModelGroup::Sum;
    return TModelGroup::None;
}
