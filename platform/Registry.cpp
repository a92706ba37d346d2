/*
 * Wraps one open registry key handle that closes itself when destroyed and can be moved out of the
 * functions that make it. openOrCreate opens or creates a key with full access and raises Error
 * when it cannot. openForReading opens a subkey read-only and gives nothing when it cannot.
 * readString joins the two with readValue, so a missing subkey or value reads as an empty text.
 */
#include "Registry.h"

#include "Win32.h"

RegistryKey RegistryKey::openOrCreateUserKey(const Text& path) { return openOrCreate(HKEY_CURRENT_USER, path); }

RegistryKey RegistryKey::openOrCreate(HKEY root, const Text& path)
{
    HKEY key = nullptr;
    LONG result = RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr);
    if (result != ERROR_SUCCESS) throw Error("Failed to get data for '" + path + "'");
    return RegistryKey(key);
}

RegistryKey::~RegistryKey()
{
    if (key_) RegCloseKey(key_);
}

// Nulling the source's handle leaves exactly one owner, so the key is closed once.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }

std::optional<RegistryKey> RegistryKey::openForReading(const Text& subkey) const
{
    HKEY sub = nullptr;
    if (RegOpenKeyExA(key_, subkey.c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS) return std::nullopt;
    return RegistryKey(sub);
}

Text RegistryKey::readString(const Text& subkey, const Text& name) const
{
    std::optional<RegistryKey> sub = openForReading(subkey);
    return sub ? sub->readValue(name) : Text();
}

Text RegistryKey::readValue(const Text& name) const
{
    DWORD type = 0, size = 0;
    Text value;
    // This first query passes no buffer and learns only the type and byte size; a missing value
    // gives an empty text.
    if (RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return value;
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw Error("Invalid data type for '" + name + "'");
    value.assign(size, '\0');
    RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
    value.resize(std::min<std::size_t>(size, value.size()));
    // The stored size may count a terminating zero: "ab" stored as 3 bytes reads as "ab\0", and
    // cutting at the first zero leaves "ab".
    value.resize(value.find('\0') == Text::npos ? value.size() : value.find('\0'));
    return value;
}
