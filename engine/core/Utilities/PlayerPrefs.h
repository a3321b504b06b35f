// The player preferences: text and integer values under key texts that persist between runs.
// The values live in the store the host installs (`SetStore`); with none installed every read
// gives its default and every write is refused (false). Main thread only; the host keeps the
// store alive while it is installed.
#pragma once

#include <string>

class PlayerPrefsStore;

class PlayerPrefs
{
public:
    // Installs the store (null removes it).
    static void SetStore(PlayerPrefsStore* store);
    static PlayerPrefsStore* GetStore();

    // The text under the key, or the default when it is absent or not text.
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
    static bool SetString(const std::string& key, const std::string& value);
    // The integer under the key, or the default when it is absent or not an integer.
    static int GetInt(const std::string& key, int defaultValue = 0);
    // True when stored.
    static bool SetInt(const std::string& key, int value);
    // Writes the preferences to storage.
    static bool Sync();
};
