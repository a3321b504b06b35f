// The host's player-preference store: text and integer values under key texts, kept in memory
// and written to one preference file by `Sync`. The host creates it, loads it at start-up,
// installs it with `PlayerPrefs::SetStore` and keeps it alive while installed. Main thread only.
//
// File format (UTF-8 text, one entry per line; written with every line ending in "\n", read also
// with "\r\n" line ends and a last line without a line end):
//   NuvraPlayerPrefs 1
//   s<TAB>key<TAB>text        a text value
//   i<TAB>key<TAB>-123        a signed 32-bit integer in decimal
// Keys and texts escape "\" as "\\", tab as "\t", line feed as "\n", carriage return as "\r" and
// the zero byte as "\0"; no other escape and no raw carriage return inside a line is allowed.
// Entries are written in key order; a key appears once.
//
// The file is never lost: `Sync` writes a temporary file in the folder of the file (of a link's
// target when the path is a symbolic link), with the old file's permissions, flushes it to disk
// and renames it over the file, so a reader or a crash sees the old or the new file, never a
// partial one. A file that exists but could not be loaded is never written over: `Sync` then
// saves beside it under a new name ("<path>.saved-<n>", the first free n, kept for the run).
#pragma once

#include "engine/core/Utilities/PlayerPrefsStore.h"

#include <map>
#include <string>
#include <variant>

class PlayerPrefsFile : public PlayerPrefsStore
{
public:
    // A relative path is made absolute against the current folder now, so that a later change of
    // folder does not move the file.
    explicit PlayerPrefsFile(std::string path);

    // The preference file of an application on this platform:
    // "$XDG_CONFIG_HOME/<identifier>/PlayerPrefs.txt", else "$HOME/.config/<identifier>/
    // PlayerPrefs.txt". Empty when neither variable holds an absolute path, or when the
    // identifier is not a single plain name (empty, ".", "..", or containing "/" or "\").
    static std::string DefaultPath(const std::string& applicationIdentifier);

    const std::string& GetPath() const { return m_Path; }

    // Replaces the values with the file's. A missing file gives no values. Returns an error text,
    // empty meaning success; on error the values are unchanged and the file is kept from being
    // written over. Anything but a regular file (or a link to one) is refused without opening
    // it, and the open never blocks. First removes the temporary files a save cut short (a killed
    // process) left beside the file or its link's target: regular files of this user named
    // "<file name>.XXXXXX", the pattern of the save's own temporaries.
    std::string Load();
    // The last `Load` failed on an existing file: `Sync` saves beside it.
    bool LoadFailed() const { return m_LoadFailed; }
    // Where `Sync` saved after a failed load; empty before the first such save.
    const std::string& GetSavedAsidePath() const { return m_SavedAsidePath; }

    bool GetString(const std::string& key, std::string& value) const override;
    bool GetInt(const std::string& key, int& value) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool SetInt(const std::string& key, int value) override;
    // Writes every value to the file, creating its folder when missing. On failure reports the
    // error, leaves the previous file as it was and returns false.
    bool Sync() override;

    // Called with the finished temporary file's path right before it replaces the target.
    using ReplaceHook = void (*)(const std::string& temporaryPath);
    static void SetBeforeReplaceHookForTesting(ReplaceHook hook);

private:
    using Value = std::variant<std::string, int>;

    std::string m_Path;
    std::map<std::string, Value> m_Values;
    bool m_LoadFailed = false;
    std::string m_SavedAsidePath;
};
