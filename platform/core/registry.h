#pragma once

#include <string>
#include <string_view>
#include <vector>

// The Windows registry stands as one INI-format file under the system root
// (C:\Windows\Registry.ini): a section per key path such as
// "HKEY_LOCAL_MACHINE\SOFTWARE\Borland\Database Engine", one line per value,
// "@" for a key's default value.
namespace plat {

std::string registryFileName();

class Registry {
public:
    // rootKey: "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", ...
    explicit Registry(std::string rootKey = "HKEY_CURRENT_USER");

    // Opens a key below the root ("SOFTWARE\Borland\Database Engine"); false
    // when it does not exist and create is false.
    bool OpenKey(std::string_view path, bool create);
    bool KeyExists(std::string_view path) const;
    void CloseKey();

    bool ValueExists(std::string_view name) const;
    std::string ReadString(std::string_view name) const;   // "" when missing
    void WriteString(std::string_view name, std::string_view value);
    bool DeleteValue(std::string_view name);
    bool DeleteKey(std::string_view path);
    std::vector<std::string> GetValueNames() const;
    std::vector<std::string> GetKeyNames() const;          // direct subkeys of the open key

private:
    std::string section(std::string_view path) const;
    std::string root_;
    std::string current_;
};

} // namespace plat
