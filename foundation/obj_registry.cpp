/*
 * Keeps the process-wide tables of streamable classes and compare functions behind free functions
 * that forward to one Registry object. That object is built on the first call to any of them and
 * takes in the foundation's own rows before it serves the call. Both tables can be searched by
 * name and by class or function pointer, the reverse maps pointing into the entries of the forward
 * ones. A failed lookup throws and does not return null. Entries are added but not removed, so a
 * reference handed out stays valid as long as the registry.
 */
#include "foundation/obj_registry.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

#include "foundation/filer.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_persist.h"

namespace {

// Lets the class table be searched with a string_view.
struct NameHash {
    using is_transparent = void;
    // Stored std::string keys also pass through here as views, so a key and a view of the same
    // characters hash alike.
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

class Registry {
public:
    Registry()
    {
        // Calls the members directly: RegisterStreamable would enter registry() again while its
        // static object is still being built.
        for (const StreamableClassRow &row : FoundationStreamables())
            addClass(row.cls, {row.read}, {row.write});
        for (const CompareFuncRow &row : FoundationCompareFuncs())
            addCompareFunc(row.name, row.func);
    }

    void addClass(TClass cls, std::vector<TObjectReadProc> readProcs, std::vector<TObjectWriteProc> writeProcs)
    {
        if (!cls)
            throw std::invalid_argument("RegisterStreamable: no class");
        // Testing the name also stops a second registration of the same class, as a class
        // reference carries one name.
        if (classes_.find(std::string_view(cls->Name)) != classes_.end())
            throw EDuplicateRegisteredClass();
        const auto it =
            classes_.emplace(cls->Name, TStreamableInterface(cls, std::move(readProcs), std::move(writeProcs))).first;
        // The pointer into classes_ stays valid when that table grows, because unordered_map does
        // not move its elements on a rehash.
        byClass_.emplace(cls, &it->second);
    }

    const TStreamableInterface &findClass(TClass cls) const
    {
        const auto it = byClass_.find(cls);
        if (it == byClass_.end())
            throw EClassNotRegistered();
        return *it->second;
    }

    const TStreamableInterface &findClass(std::string_view name) const
    {
        const auto it = classes_.find(name);
        if (it == classes_.end())
            throw EClassNotRegistered();
        return it->second;
    }

    void addCompareFunc(std::string_view name, TCompareFunc func)
    {
        if (!func)
            throw std::invalid_argument("RegisterCompareFunc: no function");
        if (funcs_.count(name))
            throw EDuplicateCompareFunc();
        const auto it = funcs_.emplace(std::string(name), func).first;
        // If one function is added as "A" and then as "B", both names find it, but compareFuncName
        // returns "A", because emplace leaves an existing key alone.
        names_.emplace(func, &it->first); // keeps the first name of a function
    }

    TCompareFunc findCompareFunc(std::string_view name) const
    {
        const auto it = funcs_.find(name);
        if (it == funcs_.end())
            throw ECompareFuncNotRegistered();
        return it->second;
    }

    const std::string &compareFuncName(TCompareFunc func) const
    {
        const auto it = names_.find(func);
        if (!func || it == names_.end())
            throw ECompareFuncNotRegistered();
        return *it->second;
    }

private:
    std::unordered_map<std::string, TStreamableInterface, NameHash, std::equal_to<>> classes_;
    std::unordered_map<TClass, const TStreamableInterface *> byClass_;
    std::map<std::string, TCompareFunc, std::less<>> funcs_;
    std::map<TCompareFunc, const std::string *> names_;
};

Registry &registry()
{
    // Built on first use, so start-up code in another source file can register classes whatever
    // the order of static initialization.
    static Registry r;
    return r;
}

} // namespace

// Needs a non-null cls, which addClass checks beforehand. The stream header is built once here,
// after FWriteProcs is filled, because CurrentVersion() counts that list.
TStreamableInterface::TStreamableInterface(TClass cls, std::vector<TObjectReadProc> readProcs,
                                           std::vector<TObjectWriteProc> writeProcs)
    : FClassName(cls->Name), FClass(cls), FReadProcs(std::move(readProcs)), FWriteProcs(std::move(writeProcs))
{
    TMemoryStream header;
    TWriter writer(header);
    writer.Write("TPF0", 4);
    writer.WriteString(FClassName);
    const std::uint16_t version = CurrentVersion();
    // Low byte first: one write procedure gives the bytes 1, 0, and 258 would give 2, 1.
    const std::uint8_t versionBytes[2] = {std::uint8_t(version), std::uint8_t(version >> 8)};
    writer.Write(versionBytes, sizeof versionBytes);
    FStreamHeader = header.Bytes();
}

void TStreamableInterface::ThrowVersionNotRegistered() { throw EClassVersionNotRegistered(); }

void RegisterStreamable(TClass cls, std::vector<TObjectReadProc> readProcs,
                        std::vector<TObjectWriteProc> writeProcs)
{
    registry().addClass(cls, std::move(readProcs), std::move(writeProcs));
}

const TStreamableInterface &FindStreamableEntry(std::string_view className)
{
    return registry().findClass(className);
}

const TStreamableInterface &FindStreamableEntry(TClass cls)
{
    return registry().findClass(cls);
}

TClass FindStreamableClass(std::string_view className)
{
    return registry().findClass(className).Class();
}

void RegisterCompareFunc(std::string_view name, TCompareFunc func)
{
    registry().addCompareFunc(name, func);
}

const std::string &GetCompareFuncName(TCompareFunc func)
{
    return registry().compareFuncName(func);
}

TCompareFunc FindCompareFunc(std::string_view name)
{
    return registry().findCompareFunc(name);
}
