// The player preferences as this platform keeps them: in the user defaults (the host's
// preference file), every key with each "@" replaced by "_" first (a leading "@" means something
// else to the user defaults' key lookup), so two keys that differ only there name one value.
// Integers and texts only. Main thread only.
#pragma once

#include "engine/core/Utilities/PlayerPrefsStore.h"

#include <string>

class UserDefaultsPrefs : public PlayerPrefsStore
{
public:
    // `defaults` stays owned by the caller and must outlive this store.
    explicit UserDefaultsPrefs(PlayerPrefsStore& defaults) : m_Defaults(defaults) {}

    // The key as the user defaults see it.
    static std::string DefaultsKey(const std::string& key);

    bool GetString(const std::string& key, std::string& value) const override;
    bool GetInt(const std::string& key, int& value) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool SetInt(const std::string& key, int value) override;
    bool Sync() override;

private:
    PlayerPrefsStore& m_Defaults;
};

// The engine's access through the installed store: sets answer true, gets the default when the
// key is missing or holds the other kind.
bool PrefsSetInt(const std::string& key, int value);
bool PrefsSetString(const std::string& key, const std::string& value);
int PrefsGetInt(const std::string& key, int defaultValue);
std::string PrefsGetString(const std::string& key, const std::string& defaultValue);
void PrefsSync();
