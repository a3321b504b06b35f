// The storage behind the player preferences: a map from key texts to text or integer values
// that the host implements (over its own preference file) and installs with
// `PlayerPrefs::SetStore`. The engine reaches it only through `PlayerPrefs`. The host owns the
// store; calls come from the main thread.
#pragma once

#include <string>

class PlayerPrefsStore
{
public:
    virtual ~PlayerPrefsStore();

    // False (and `value` untouched) when the key is absent or holds a value of the other type.
    virtual bool GetString(const std::string& key, std::string& value) const = 0;
    virtual bool GetInt(const std::string& key, int& value) const = 0;
    // Store the value under the key, replacing a value of either type. True when stored.
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool SetInt(const std::string& key, int value) = 0;
    // Writes the values to lasting storage; true when that worked.
    virtual bool Sync() = 0;
};
