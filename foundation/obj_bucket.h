#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/object.h"

// A text paired with an object; while OwnsObject is true the object is freed
// with the combo.
class TStringCombo : public TObject {
    DECLARE_OBJ_CLASS(TStringCombo);
    TStringCombo(std::string text, TObject *obj) : FText(std::move(text)), FObj(obj) {}
    ~TStringCombo() override;

    const std::string &GetText() const { return FText; }
    TObject *Obj() const { return FObj; }
    bool OwnsObject() const { return FOwnsObject; }
    void SetOwnsObject(bool value) { FOwnsObject = value; }

protected:
    TStringCombo() = default;

    bool FOwnsObject = true;
    std::string FText;
    TObject *FObj = nullptr;

    friend struct ContainerStreamer;
};

// An untyped value of Size bytes. Its descendants name the value's type and
// are ordered by their registered compare functions.
class TBucket : public TObject {
    DECLARE_OBJ_CLASS(TBucket);
    // Copies size bytes from data.
    TBucket(std::uint16_t size, const void *data);

    std::uint16_t Size() const { return std::uint16_t(FData.size()); }
    // Copies the Size bytes into buffer.
    void GetData(void *buffer) const;
    std::string_view Data() const { return FData; }

protected:
    TBucket() = default;

    std::string FData;

    friend struct ContainerStreamer;
};

#define DECLARE_TYPED_BUCKET(Name)                                           \
    class Name : public TBucket {                                            \
        DECLARE_OBJ_CLASS(Name);                                             \
        using TBucket::TBucket;                                              \
                                                                             \
    protected:                                                               \
        Name() = default;                                                    \
    }

DECLARE_TYPED_BUCKET(TShortIntBucket);   // signed 8-bit
DECLARE_TYPED_BUCKET(TIntegerBucket);    // signed 32-bit
DECLARE_TYPED_BUCKET(TLongIntBucket);    // signed 32-bit
DECLARE_TYPED_BUCKET(TByteBucket);       // unsigned 8-bit
DECLARE_TYPED_BUCKET(TWordBucket);       // unsigned 16-bit
DECLARE_TYPED_BUCKET(TCharBucket);       // 8-bit character
DECLARE_TYPED_BUCKET(TBooleanBucket);    // 8-bit Boolean
DECLARE_TYPED_BUCKET(TWordBoolBucket);   // 16-bit Boolean
DECLARE_TYPED_BUCKET(TLongBoolBucket);   // 32-bit Boolean
DECLARE_TYPED_BUCKET(TRealBucket);       // 6-byte real
DECLARE_TYPED_BUCKET(TSingleBucket);     // 4-byte float
DECLARE_TYPED_BUCKET(TDoubleBucket);     // 8-byte float
DECLARE_TYPED_BUCKET(TExtendedBucket);   // 10-byte float
DECLARE_TYPED_BUCKET(TCompBucket);       // 64-bit integer held as a float type
DECLARE_TYPED_BUCKET(TDateTimeBucket);   // date-time, days as a double
