// MemoryPrefsStore: the player's preferences kept in memory for a test, with a count of the
// strings written (install with PlayerPrefs::SetStore, remove with null). Integers are not kept.
#pragma once

#include "engine/core/Utilities/PlayerPrefsStore.h"

#include <cstdint>
#include <map>
#include <string>

class MemoryPrefsStore : public PlayerPrefsStore
{
public:
    bool GetString(const std::string& key, std::string& value) const override
    {
        auto found = strings.find(key);
        if (found == strings.end())
            return false;
        value = found->second;
        return true;
    }
    bool GetInt(const std::string&, int&) const override { return false; }
    bool SetString(const std::string& key, const std::string& value) override
    {
        strings[key] = value;
        ++writes;
        return true;
    }
    bool SetInt(const std::string&, int) override { return false; }
    bool Sync() override { return true; }

    std::map<std::string, std::string> strings;
    int32_t writes = 0;
};
