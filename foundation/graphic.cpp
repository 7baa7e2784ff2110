/*
 * Defines the class information of the picture types, with TGraphic as abstract base.
 */
#include "foundation/graphic.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(TGraphic, TObject)
IMPLEMENT_OBJ_CLASS(TBitmap, TGraphic)
IMPLEMENT_OBJ_CLASS(TIcon, TGraphic)
IMPLEMENT_OBJ_CLASS(TMetafile, TGraphic)
