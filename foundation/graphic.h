#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "foundation/object.h"

// A picture kept as the bytes of its own file format (a BMP file for a
// bitmap, an ICO file for an icon, a WMF or EMF file for a metafile); the
// widget layer turns the bytes into an image when it shows one.
class TGraphic : public TObject {
    DECLARE_OBJ_CLASS(TGraphic);
    std::string_view Data() const { return FData; }
    void SetData(std::string data) { FData = std::move(data); }
    bool Empty() const { return FData.empty(); }

protected:
    TGraphic() = default;

    std::string FData;
};

class TBitmap : public TGraphic {
    DECLARE_OBJ_CLASS(TBitmap);
    TBitmap() = default;
};

class TIcon : public TGraphic {
    DECLARE_OBJ_CLASS(TIcon);
    TIcon() = default;
};

class TMetafile : public TGraphic {
    DECLARE_OBJ_CLASS(TMetafile);
    TMetafile() = default;
};
