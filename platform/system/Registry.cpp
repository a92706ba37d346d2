/*
 * Opens or creates registry keys and reads a string value in two queries: first its size and type,
 * then its data into a buffer of that size.
 */
#include "Registry.h"

#include <algorithm>

#include "platform/Win32.h"

RegistryKey RegistryKey::openOrCreateUserKey(const Text& path) { return openOrCreate(HKEY_CURRENT_USER, path); }

// Any failure to open or create raises an error naming the path.
RegistryKey RegistryKey::openOrCreate(HKEY root, const Text& path)
{
    HKEY key = nullptr;
    LONG result = RegCreateKeyExW(root, toUnicode(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr);
    if (result != ERROR_SUCCESS) throw Error("Failed to get data for '" + path + "'");
    return RegistryKey(key);
}

std::optional<RegistryKey> RegistryKey::openForReading(const Text& subkey) const
{
    HKEY sub = nullptr;
    // Read-only access; any failure yields no key rather than an error.
    if (RegOpenKeyExW(key_.get(), toUnicode(subkey).c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS) return std::nullopt;
    return RegistryKey(sub);
}

std::wstring RegistryKey::readString(const Text& subkey, const Text& name) const
{
    std::optional<RegistryKey> sub = openForReading(subkey);
    return sub ? sub->readValue(name) : std::wstring();
}

std::wstring RegistryKey::readValue(const Text& name) const
{
    std::wstring valueName = toUnicode(name);
    DWORD type = 0, size = 0;
    std::wstring value;
    // A missing value, or any failure of the size query, reads as empty.
    if (RegQueryValueExW(key_.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return value;
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw Error("Invalid data type for '" + name + "'");
    // One character more than the reported size leaves room for a zero that the stored data may
    // lack.
    value.assign(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key_.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
        ERROR_SUCCESS)
        return {};
    // The second query reports how many bytes it wrote; the string is cut there and at its first
    // zero.
    value.resize(std::min<std::size_t>(bytes / sizeof(wchar_t), value.size()));
    std::size_t zero = value.find(L'\0');
    if (zero != std::wstring::npos) value.resize(zero);
    return value;
}
