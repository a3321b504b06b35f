/*
 * Forwards preference reads and writes to another store under a rewritten key, and gives free
 * functions that go through `PlayerPrefs` instead. The store keeps no values itself, so results
 * and failures are those of `m_Defaults`.
 */
#include "host/UserDefaultsPrefs.h"

#include "engine/core/Utilities/PlayerPrefs.h"

#include <algorithm>

// Works on a copy, so the caller's key is unchanged: "@a@b" becomes "_a_b". Reads and writes must
// both pass through here, or a stored value would not be found again.
std::string UserDefaultsPrefs::DefaultsKey(const std::string& key)
{
    std::string mapped = key;
    std::replace(mapped.begin(), mapped.end(), '@', '_');
    return mapped;
}

bool UserDefaultsPrefs::GetString(const std::string& key, std::string& value) const
{
    return m_Defaults.GetString(DefaultsKey(key), value);
}

bool UserDefaultsPrefs::GetInt(const std::string& key, int& value) const
{
    return m_Defaults.GetInt(DefaultsKey(key), value);
}

bool UserDefaultsPrefs::SetString(const std::string& key, const std::string& value)
{
    return m_Defaults.SetString(DefaultsKey(key), value);
}

bool UserDefaultsPrefs::SetInt(const std::string& key, int value)
{
    return m_Defaults.SetInt(DefaultsKey(key), value);
}

bool UserDefaultsPrefs::Sync()
{
    return m_Defaults.Sync();
}

// True means only that the call was made; no result of the write is looked at.
bool PrefsSetInt(const std::string& key, int value)
{
    PlayerPrefs::SetInt(key, value);
    return true;
}

bool PrefsSetString(const std::string& key, const std::string& value)
{
    PlayerPrefs::SetString(key, value);
    return true;
}

int PrefsGetInt(const std::string& key, int defaultValue)
{
    return PlayerPrefs::GetInt(key, defaultValue);
}

std::string PrefsGetString(const std::string& key, const std::string& defaultValue)
{
    return PlayerPrefs::GetString(key, defaultValue);
}

void PrefsSync()
{
    PlayerPrefs::Sync();
}
