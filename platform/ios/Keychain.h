// Keychain: the device's protected credential storage as the game uses it: secrets stored under
// (service, account), found, replaced and deleted. In place of the system keychain the items live
// in memory and, once a folder is set (the application's library folder), in one file there,
// "nuvra-keychain", of mode 0600, written whole to a temporary file beside it and renamed over it
// in one step, so a crash mid-write keeps the old file. Each line holds the three texts in hex
// ("<service> <account> <secret>"); lines that do not read so, and a file over 1 MiB or not a
// regular file, are ignored (the next write replaces it). Secrets are never logged. Main thread.
#pragma once

#include <optional>
#include <string>

class Keychain
{
public:
    static constexpr const char* kFileName = "nuvra-keychain";
    static constexpr size_t kMaxFileSize = 1 << 20;

    // The folder of the file (created when missing at the first write); empty: memory only.
    // Setting a folder loads its file, replacing the items held in memory.
    static void SetFolder(const std::string& folder);
    static std::string GetFilePath();

    // Adds the item or replaces its secret; false when the file could not be written (the item
    // is kept in memory all the same).
    static bool Store(const std::string& service, const std::string& account, const std::string& secret);
    static std::optional<std::string> Find(const std::string& service, const std::string& account);
    // True when an item was there.
    static bool Delete(const std::string& service, const std::string& account);
    // Forgets every item in memory (the file stays); for tests.
    static void ResetForTests();
};
