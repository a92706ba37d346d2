// Registry keys, closed when they go, and reading string values of them. Key and value
// names are code page 936 texts; values come back as Unicode, as they are stored.
#pragma once

#include <optional>
#include <string>

#include "platform/Owners.h"
#include "platform/Text.h"
#include "platform/WindowsTypes.h"

class RegistryKey {
public:
    // Opens HKEY_CURRENT_USER\path with full access, creating it if it is missing.
    static RegistryKey openOrCreateUserKey(const Text& path);
    // The same under another root key (the tests set up file associations with it).
    static RegistryKey openOrCreate(NativeKey root, const Text& path);

    // A string value of a subkey. A missing subkey or value reads as empty; an
    // expandable string comes back unexpanded; any other type raises
    // "Invalid data type for 'name'".
    std::wstring readString(const Text& subkey, const Text& name) const;

    NativeKey handle() const { return key_.get(); }

private:
    explicit RegistryKey(NativeKey key) : key_(key) {}
    // A subkey opened for reading; none when it is missing.
    std::optional<RegistryKey> openForReading(const Text& subkey) const;
    std::wstring readValue(const Text& name) const;
    owners::OwnedKey key_;
};
