/*
 * Forwards each preference call to the one installed store and supplies the answer itself when
 * there is none. All calls share a single unguarded pointer, so the store has to be installed
 * before values are read or written.
 */
#include "engine/core/Utilities/PlayerPrefs.h"

#include "engine/core/Utilities/PlayerPrefsStore.h"

namespace
{
// Borrowed: replacing or clearing it deletes nothing.
PlayerPrefsStore* gStore = nullptr;
} // namespace

void PlayerPrefs::SetStore(PlayerPrefsStore* store)
{
    gStore = store;
}

PlayerPrefsStore* PlayerPrefs::GetStore()
{
    return gStore;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    std::string value;
    if (gStore != nullptr && gStore->GetString(key, value))
        return value;
    return defaultValue;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    return gStore != nullptr && gStore->SetString(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    // This zero is returned only if the store reports success with it; otherwise the default is
    // used.
    int value = 0;
    if (gStore != nullptr && gStore->GetInt(key, value))
        return value;
    return defaultValue;
}

bool PlayerPrefs::SetInt(const std::string& key, int value)
{
    return gStore != nullptr && gStore->SetInt(key, value);
}

bool PlayerPrefs::Sync()
{
    return gStore != nullptr && gStore->Sync();
}
