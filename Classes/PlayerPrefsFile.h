// The host's player-preference store: text and integer values under key texts, kept in memory
// and written to one preference file by `Sync`. The host creates it, loads it at start-up,
// installs it with `PlayerPrefs::SetStore` and keeps it alive while installed. Main thread only.
//
// File format (UTF-8 text, one entry per line, every line ending in "\n"):
//   NuvraPlayerPrefs 1
//   s<TAB>key<TAB>text        a text value
//   i<TAB>key<TAB>-123        a signed 32-bit integer in decimal
// Keys and texts escape "\" as "\\", tab as "\t", line feed as "\n", carriage return as "\r" and
// the zero byte as "\0"; no other escape and no raw carriage return is allowed. Entries are
// written in key order; a key appears once. `Sync` writes a temporary file beside the target and
// renames it over the target, so a reader sees the old or the new file, never a partial one.
#pragma once

#include "engine/core/Utilities/PlayerPrefsStore.h"

#include <map>
#include <string>
#include <variant>

class PlayerPrefsFile : public PlayerPrefsStore
{
public:
    explicit PlayerPrefsFile(std::string path);

    // The preference file of an application on this platform:
    // "$XDG_CONFIG_HOME/<identifier>/PlayerPrefs.txt", else "$HOME/.config/<identifier>/
    // PlayerPrefs.txt". Empty when neither variable holds an absolute path, or when the
    // identifier is not a single plain name (empty, ".", "..", or containing "/" or "\").
    static std::string DefaultPath(const std::string& applicationIdentifier);

    const std::string& GetPath() const { return m_Path; }

    // Replaces the values with the file's. A missing file gives no values. Returns an error text,
    // empty meaning success; on error the values are unchanged.
    std::string Load();

    bool GetString(const std::string& key, std::string& value) const override;
    bool GetInt(const std::string& key, int& value) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool SetInt(const std::string& key, int value) override;
    // Writes every value to the file, creating its folder when missing. On failure reports the
    // error, leaves the previous file as it was and returns false.
    bool Sync() override;

private:
    using Value = std::variant<std::string, int>;

    std::string m_Path;
    std::map<std::string, Value> m_Values;
};
