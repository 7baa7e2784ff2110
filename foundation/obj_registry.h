#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/obj_compare.h"
#include "foundation/object.h"

class TObjectReader;
class TObjectWriter;

// Fills a blank instance of its class from the reader: every field, owned
// sub-objects included.
using TObjectReadProc = void (*)(TObject &obj, TObjectReader &reader);
// Writes the class's own fields.
using TObjectWriteProc = void (*)(const TObject &obj, TObjectWriter &writer);

// One streamable class: its read and write procedures by version. The
// procedures at index 0 of the lists are version 1, the version every stored
// object of the system carries; the current version is the number of write
// procedures.
class TStreamableInterface {
public:
    TStreamableInterface(TClass cls, std::vector<TObjectReadProc> readProcs,
                         std::vector<TObjectWriteProc> writeProcs);

    const std::string &ClassName() const { return FClassName; }
    TClass Class() const { return FClass; }
    std::uint16_t CurrentVersion() const { return std::uint16_t(FWriteProcs.size()); }
    // EClassVersionNotRegistered when version is 0 or above the procedures registered.
    TObjectReadProc GetReadProc(std::uint16_t version) const
    {
        if (version == 0 || version > FReadProcs.size())
            ThrowVersionNotRegistered();
        return FReadProcs[version - 1u];
    }
    TObjectWriteProc GetWriteProc(std::uint16_t version) const
    {
        if (version == 0 || version > FWriteProcs.size())
            ThrowVersionNotRegistered();
        return FWriteProcs[version - 1u];
    }
    // The bytes every stream of an object of this class starts with: the
    // signature, the tagged class name and the current version.
    std::string_view StreamHeader() const { return FStreamHeader; }

private:
    [[noreturn]] static void ThrowVersionNotRegistered();

    std::string FClassName;
    TClass FClass;
    std::vector<TObjectReadProc> FReadProcs;
    std::vector<TObjectWriteProc> FWriteProcs;
    std::string FStreamHeader;
};

// Registers a class for streaming under its exact class name, normally from
// the start-up code of its layer. A class of another layer takes part so:
//
//   class tMachine : public TObject {
//       DECLARE_OBJ_CLASS(tMachine);
//       ...
//   protected:
//       tMachine() = default;          // the blank instance a read starts from
//   };
//   IMPLEMENT_OBJ_CLASS(tMachine, TObject)
//   void ReadMachine(TObject &obj, TObjectReader &r)
//   {
//       auto &m = static_cast<tMachine &>(obj);
//       m.MachineId = r.ReadString();
//       m.Ecr = static_cast<tEcr *>(ReadNestedObject(r));
//   }
//   void WriteMachine(const TObject &obj, TObjectWriter &w) { ... }
//   RegisterStreamable(tMachine::ClassRef(), {ReadMachine}, {WriteMachine});
// EDuplicateRegisteredClass when the name is
// taken (the new entry is discarded). The foundation's own classes and
// compare functions are registered before the first use of the registries.
void RegisterStreamable(TClass cls, std::vector<TObjectReadProc> readProcs,
                        std::vector<TObjectWriteProc> writeProcs);
// The entry registered under exactly this name; EClassNotRegistered when none.
const TStreamableInterface &FindStreamableEntry(std::string_view className);
// The entry of exactly this class; EClassNotRegistered when it is not
// registered (a registered ancestor or a namesake does not count).
const TStreamableInterface &FindStreamableEntry(TClass cls);
// The class registered under exactly this name; EClassNotRegistered when none.
TClass FindStreamableClass(std::string_view className);

// EDuplicateCompareFunc when the name is taken.
void RegisterCompareFunc(std::string_view name, TCompareFunc func);
// The first name func was registered under; ECompareFuncNotRegistered when
// none (also for an empty function).
const std::string &GetCompareFuncName(TCompareFunc func);
// ECompareFuncNotRegistered when the name is not registered.
TCompareFunc FindCompareFunc(std::string_view name);
