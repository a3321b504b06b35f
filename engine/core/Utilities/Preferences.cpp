/*
 * Lays yes/no values over text preferences: the bool functions translate to and from words and go
 * through the string functions, which alone call PlayerPrefs.
 */
#include "engine/core/Utilities/Preferences.h"

#include "engine/core/Utilities/PlayerPrefs.h"

std::string GetStringPreference(const std::string& key)
{
    return PlayerPrefs::GetString(key);
}

bool GetBoolPreference(const std::string& key, bool defaultValue)
{
    const std::string value = GetStringPreference(key);
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    return defaultValue;
}

void SetStringPreference(const std::string& key, const std::string& value)
{
    // Whether the store took the value is not reported.
    PlayerPrefs::SetString(key, value);
}

void SetBoolPreference(const std::string& key, bool value)
{
    SetStringPreference(key, value ? "yes" : "no");
}
