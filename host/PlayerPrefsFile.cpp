/*
 * Keeps player preferences in memory as a sorted map of text and integer values and stores them as
 * a tab-separated text file. Loading removes temporaries left by earlier runs, reads and parses
 * the file, and replaces the map only when everything was valid. Setters change the map alone; a
 * sync writes all of it to a temporary file in the destination folder and then puts that file in
 * place in one step, so a reader sees either the old content or the new. A failed load is
 * remembered, and syncs then write to a separate file so that the unreadable one survives.
 */
#include "host/PlayerPrefsFile.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/FileUtilities.h"
#include "engine/core/Utilities/PathUtilities.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
// The first line of a file must equal this text exactly, so changing it makes existing files fail
// to load.
const char kHeader[] = "NuvraPlayerPrefs 1";
const char kFileName[] = "PlayerPrefs.txt";
// A preference file larger than this is refused rather than read into memory.
const off_t kMaxFileSize = 64 * 1024 * 1024;

// Tabs and line ends separate fields and entries, so they may not appear raw inside a key or
// value. A key of `a`, a tab and `b` is written as the four characters `a\tb`. The backslash is
// escaped too, which keeps the result reversible by `Unescape`.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text)
    {
        switch (c)
        {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default: out += c; break;
        }
    }
}

// False on an unknown or unfinished escape or a raw carriage return.
bool Unescape(std::string_view text, std::string& out)
{
    // On failure `out` holds the part decoded so far, so callers must use it only after true.
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\r')
            return false;
        if (c != '\\')
        {
            out += c;
            continue;
        }
        // Steps to the character after the backslash; a backslash at the very end has none and is
        // refused.
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '0': out += '\0'; break;
        default: return false;
        }
    }
    return true;
}

// An optional "-" and 1 to 10 decimal digits within the 32-bit range.
bool ParseInt(std::string_view text, int& value)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    // A lone "-" has no digits and is refused. The limit of 10 digits also keeps the sum far
    // inside `long long`, so it cannot overflow before the range test.
    if (i == text.size() || text.size() - i > 10)
        return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    // The sign is applied before the range test because the negative range is one larger:
    // -2147483648 passes, while 2147483648 is refused.
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

using Value = std::variant<std::string, int>;

// Parses the whole file text; on failure returns the reason and the 1-based line.
const char* ParseFile(std::string_view text, std::map<std::string, Value>& values, int& line)
{
    // Stays 0 for an empty text, which is how the end of the function tells it from a file that
    // holds just the header.
    line = 0;
    size_t start = 0;
    while (start < text.size())
    {
        ++line;
        // A line ends at "\n" or "\r\n"; the last line may have no line end.
        size_t end = text.find('\n', start);
        // With no line end left, `start` moves past the text size below and the loop ends after
        // this row.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view row = text.substr(start, end - start);
        start = end + 1;
        if (!row.empty() && row.back() == '\r')
            row.remove_suffix(1);

        if (line == 1)
        {
            if (row != kHeader)
                return "not a player preferences file";
            continue;
        }

        // For the row `i`, tab, `score`, tab, `12` the tabs are at 1 and 7, so the type is `i`,
        // the key is the 5 characters from 2 and the value starts at 8. Exactly two tabs are
        // required, which also refuses a blank line.
        const size_t firstTab = row.find('\t');
        // When the first tab is missing the result stays npos; npos + 1 would wrap to 0 and search
        // from the start again.
        const size_t secondTab = firstTab == std::string_view::npos ? firstTab : row.find('\t', firstTab + 1);
        if (secondTab == std::string_view::npos || row.find('\t', secondTab + 1) != std::string_view::npos)
            return "an entry needs a type, a key and a value separated by tabs";
        const std::string_view type = row.substr(0, firstTab);
        const std::string_view rawValue = row.substr(secondTab + 1);

        std::string key;
        if (!Unescape(row.substr(firstTab + 1, secondTab - firstTab - 1), key))
            return "bad escape or carriage return in a key";
        // Compared after unescaping, so the test is on the real key and not on its spelling.
        // Without it `emplace` would silently keep the first value.
        if (values.count(key) != 0)
            return "a key appears twice";

        if (type == "s")
        {
            std::string value;
            if (!Unescape(rawValue, value))
                return "bad escape or carriage return in a text value";
            values.emplace(std::move(key), Value(std::move(value)));
        }
        else if (type == "i")
        {
            int value = 0;
            if (!ParseInt(rawValue, value))
                return "bad integer value";
            values.emplace(std::move(key), Value(value));
        }
        else
        {
            return "unknown entry type";
        }
    }
    if (line == 0)
        return "the file is empty";
    return nullptr;
}

// Separates the outcomes that `Load` treats differently: a missing file is a normal first run,
// while the last three are errors with their own messages.
enum class ReadResult
{
    kRead,
    kMissing,
    kNotRegular,
    kTooLarge,
    kFailed, // errno set
};

// Reads the whole file. Anything but a regular file (after following links) is refused before it
// is opened, and the open does not block, so a FIFO or a device named as the file cannot hang
// the caller.
ReadResult ReadWholeFile(const std::string& path, std::string& text)
{
    // Follows links, so a link whose target does not exist yet counts as missing and not as a
    // failure.
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    if (!S_ISREG(info.st_mode))
        return ReadResult::kNotRegular;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    // The path may have been replaced between the check and the open.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        // `close` may change errno, so the value the caller will report is kept across it.
        const int error = errno;
        close(fd);
        errno = error;
        // If `fstat` failed, `info` still holds the regular file found by `stat`, which gives
        // kFailed. If it succeeded on something else, `info` describes that, which gives
        // kNotRegular.
        return S_ISREG(info.st_mode) ? ReadResult::kFailed : ReadResult::kNotRegular;
    }
    // Refuses a large file before reading any of it; the test inside the loop covers a file that
    // grows meanwhile.
    if (info.st_size > kMaxFileSize)
    {
        close(fd);
        return ReadResult::kTooLarge;
    }
    text.clear();
    char buffer[16384];
    for (;;)
    {
        const ssize_t count = read(fd, buffer, sizeof(buffer));
        if (count < 0)
        {
            // A signal interrupted the call before any data arrived, so the read is repeated.
            if (errno == EINTR)
                continue;
            const int error = errno;
            close(fd);
            errno = error;
            return ReadResult::kFailed;
        }
        if (count == 0)
            break;
        if (text.size() + size_t(count) > size_t(kMaxFileSize))
        {
            close(fd);
            return ReadResult::kTooLarge;
        }
        text.append(buffer, size_t(count));
    }
    close(fd);
    return ReadResult::kRead;
}

// The file a save replaces: the path itself, or the end of its chain of symbolic links (which
// need not exist yet). Empty with errno set when the chain cannot be followed.
std::string ResolveSaveTarget(const std::string& path)
{
    std::string target = path;
    // The bound ends a cycle of links, which would otherwise be followed forever; after 40 links
    // the caller gets ELOOP.
    for (int depth = 0; depth < 40; ++depth)
    {
        struct stat info;
        // A path that cannot be examined is returned as the target, which lets a save create a
        // file that does not exist yet.
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length < 0)
            return std::string();
        link.resize(size_t(length));
        // A relative link is counted from the folder that holds the link, not from the working
        // directory.
        target = link[0] == '/' ? link : AppendPathName(DeleteLastPathNameComponent(target), link);
    }
    errno = ELOOP;
    return std::string();
}

// `write` may take fewer bytes than asked, so the loop goes on from the count reached. On false
// errno is that of the failed write.
bool WriteAll(int fd, const std::string& text)
{
    size_t written = 0;
    while (written < text.size())
    {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += size_t(count);
    }
    return true;
}

// Writes the text to a new file "<beside>.XXXXXX" with the given permissions, flushed to disk.
// Returns its path, or empty with errno set (nothing is left behind).
std::string WriteTemporaryFile(const std::string& beside, const std::string& text, mode_t mode)
{
    std::string temporary = beside + ".XXXXXX";
    // `mkstemp` replaces the six X in place, so `temporary` holds the real name from here on.
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return std::string();
    // The steps stop at the first failure. `fsync` comes before the caller's rename, so that a
    // crash cannot leave the final name on content that never reached the disk.
    const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    // A close can report a late write error, so it counts as a failure too. An earlier error takes
    // precedence over it.
    const bool closed = close(fd) == 0;
    if (written && !closed)
        error = errno;
    if (!written || !closed)
    {
        unlink(temporary.c_str());
        errno = error;
        return std::string();
    }
    return temporary;
}

// Makes a finished rename lasting.
void SyncFolder(const std::string& folder)
{
    // The name change is part of the folder's data, so the folder itself has to be flushed. This
    // is best effort: a folder that cannot be opened is passed over.
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
}

// One hook for the process, shared by all objects of the class; null means none.
PlayerPrefsFile::ReplaceHook gBeforeReplaceHook = nullptr;

// A name WriteTemporaryFile makes beside `base`: "<base>.", then mkstemp's six letters or digits.
bool IsTemporaryName(const std::string& name, const std::string& base)
{
    constexpr size_t kSuffix = 6;
    // The length test comes first and makes the index of the dot valid. For "PlayerPrefs.txt" only
    // names of 15 + 7 = 22 characters pass. A file set aside as ".saved-1" has 23 or more, so it
    // is never taken for a temporary.
    if (name.size() != base.size() + 1 + kSuffix || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return false;
    for (size_t i = base.size() + 1; i < name.size(); ++i)
        if (!isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

void RemoveLeftTemporaries(const std::string& beside)
{
    const std::string folder = DeleteLastPathNameComponent(beside);
    const std::string base = GetLastPathNameComponent(beside);
    DIR* entries = opendir(folder.empty() ? "." : folder.c_str());
    // A folder that does not exist or cannot be read has nothing to remove, and loading goes on.
    if (entries == nullptr)
        return;
    while (const dirent* entry = readdir(entries))
    {
        if (!IsTemporaryName(entry->d_name, base))
            continue;
        const std::string path = AppendPathName(folder, entry->d_name);
        struct stat info;
        // `lstat` looks at the entry itself, so a link that happens to have such a name stays.
        // Files of other users stay as well.
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid())
            unlink(path.c_str());
    }
    closedir(entries);
}

// Accepts a name that is exactly one path component, so that the identifier cannot lead out of the
// configuration folder.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}
} // namespace

PlayerPrefsFile::PlayerPrefsFile(std::string path) : m_Path(std::move(path))
{
    ConvertBackslashes(m_Path);
    // A relative path is fixed to the working directory of this moment, so a later change of
    // directory does not move the file. An empty path stays empty, and if the directory cannot be
    // read the path stays relative.
    if (!m_Path.empty() && m_Path[0] != '/')
    {
        std::string folder(PATH_MAX, '\0');
        if (getcwd(folder.data(), folder.size()) != nullptr)
        {
            // Cuts the zero bytes after the path, which would otherwise stay part of the string.
            folder.resize(strlen(folder.c_str()));
            m_Path = AppendPathName(folder, m_Path);
        }
    }
}

void PlayerPrefsFile::SetBeforeReplaceHookForTesting(ReplaceHook hook)
{
    gBeforeReplaceHook = hook;
}

// With HOME as "/home/player", no XDG_CONFIG_HOME and the identifier "game", the result is
// "/home/player/.config/game/PlayerPrefs.txt". A variable that is not an absolute path is ignored.
// An empty result means that no place was found, and `Sync` then refuses to write.
std::string PlayerPrefsFile::DefaultPath(const std::string& applicationIdentifier)
{
    if (!IsPlainName(applicationIdentifier))
        return std::string();
    std::string folder;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (configHome != nullptr && configHome[0] == '/')
        folder = configHome;
    else if (home != nullptr && home[0] == '/')
        folder = AppendPathName(home, ".config");
    else
        return std::string();
    return AppendPathName(AppendPathName(folder, applicationIdentifier), kFileName);
}

std::string PlayerPrefsFile::Load()
{
    // Temporaries are made beside the file that a save replaces, so for a link both its own folder
    // and that of its target are searched.
    RemoveLeftTemporaries(m_Path);
    const std::string target = ResolveSaveTarget(m_Path);
    if (!target.empty() && target != m_Path)
        RemoveLeftTemporaries(target);

    std::string text;
    std::string error;
    switch (ReadWholeFile(m_Path, text))
    {
    // No file is a successful load of no preferences; values held so far are dropped.
    case ReadResult::kMissing:
        m_Values.clear();
        m_LoadFailed = false;
        return std::string();
    case ReadResult::kNotRegular:
        error = Format("Player preferences file '%s' is not a regular file", m_Path.c_str());
        break;
    case ReadResult::kTooLarge:
        error = Format("Player preferences file '%s' is larger than %lld bytes", m_Path.c_str(),
                       static_cast<long long>(kMaxFileSize));
        break;
    case ReadResult::kFailed:
        error = Format("Could not read player preferences file '%s': %s", m_Path.c_str(), strerror(errno));
        break;
    case ReadResult::kRead:
    {
        // Parsing fills a local map, so a corrupt file leaves the values in memory as they were.
        std::map<std::string, Value> values;
        int line = 0;
        if (const char* reason = ParseFile(text, values, line))
        {
            error = Format("Player preferences file '%s' is corrupt at line %d: %s", m_Path.c_str(), line, reason);
            break;
        }
        m_Values.swap(values);
        m_LoadFailed = false;
        return std::string();
    }
    }
    // Reached by the error cases alone. From now on `Sync` leaves the file untouched, until a
    // later load succeeds.
    m_LoadFailed = true;
    return error;
}

bool PlayerPrefsFile::GetString(const std::string& key, std::string& value) const
{
    const auto found = m_Values.find(key);
    // A key that holds the other type counts as not found: there is no conversion, and `value`
    // keeps what the caller put in it.
    if (found == m_Values.end() || !std::holds_alternative<std::string>(found->second))
        return false;
    value = std::get<std::string>(found->second);
    return true;
}

bool PlayerPrefsFile::GetInt(const std::string& key, int& value) const
{
    const auto found = m_Values.find(key);
    if (found == m_Values.end() || !std::holds_alternative<int>(found->second))
        return false;
    value = std::get<int>(found->second);
    return true;
}

bool PlayerPrefsFile::SetString(const std::string& key, const std::string& value)
{
    // Replaces an earlier value of either type, so a key can change from integer to text. Nothing
    // reaches the disk before `Sync`.
    m_Values[key] = value;
    return true;
}

bool PlayerPrefsFile::SetInt(const std::string& key, int value)
{
    m_Values[key] = value;
    return true;
}

bool PlayerPrefsFile::Sync()
{
    if (m_Path.empty())
    {
        NUVRA_ERROR_MSG("Could not write player preferences: no file path");
        return false;
    }

    std::string text(kHeader);
    text += '\n';
    // The map is sorted by key, so equal values give an identical file.
    for (const auto& [key, value] : m_Values)
    {
        const bool isInt = std::holds_alternative<int>(value);
        text += isInt ? "i\t" : "s\t";
        AppendEscaped(text, key);
        text += '\t';
        if (isInt)
            text += std::to_string(std::get<int>(value));
        else
            AppendEscaped(text, std::get<std::string>(value));
        text += '\n';
    }

    // After a failed load the file is left as it is and the values go beside it, under a name
    // that no file had (`link` never replaces one); later saves of the run replace that file.
    const bool aside = m_LoadFailed;
    // Empty in the aside case until the first such save has found a name; after that the same file
    // is reused.
    std::string target = aside ? m_SavedAsidePath : ResolveSaveTarget(m_Path);
    if (!aside && target.empty())
    {
        NUVRA_ERROR_MSG(Format("Could not write player preferences file '%s': %s", m_Path.c_str(), strerror(errno)).c_str());
        return false;
    }
    // Used for messages only: before a name is found, "<n>" takes the place of the number.
    const std::string shownPath = aside ? (target.empty() ? m_Path + ".saved-<n>" : target) : target;

    // The temporary file must be in the folder of its final name, since `link` and `rename` do not
    // work across file systems.
    const std::string folder = DeleteLastPathNameComponent(aside ? m_Path : target);
    if (!folder.empty() && !CreateDirectoryRecursive(folder))
    {
        NUVRA_ERROR_MSG(Format("Could not create the folder of player preferences file '%s'", m_Path.c_str()).c_str());
        return false;
    }

    // The old file's permissions carry over; a new file is for its user alone.
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat info;
    if (!target.empty() && stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        mode = info.st_mode & 07777;

    // Based on the target's name, which is what lets the next `Load` recognise the file if this
    // run ends before it is put in place.
    const std::string temporary = WriteTemporaryFile(aside ? m_Path : target, text, mode);
    if (temporary.empty())
    {
        NUVRA_ERROR_MSG(Format("Could not write player preferences file '%s': %s", shownPath.c_str(), strerror(errno)).c_str());
        return false;
    }
    // Called when the temporary is complete and flushed but the old file is still in place.
    if (gBeforeReplaceHook != nullptr)
        gBeforeReplaceHook(temporary);

    bool replaced = false;
    if (aside && target.empty())
    {
        // Tries ".saved-1", ".saved-2" and so on up to 999. A taken name moves on to the next
        // number, and another error ends the search with its errno kept for the message.
        for (int n = 1; n < 1000 && !replaced; ++n)
        {
            const std::string candidate = m_Path + ".saved-" + std::to_string(n);
            if (link(temporary.c_str(), candidate.c_str()) == 0)
            {
                replaced = true;
                target = candidate;
                // The content now has two names; removing the temporary one leaves the candidate.
                unlink(temporary.c_str());
            }
            else if (errno != EEXIST)
            {
                break;
            }
        }
    }
    else
    {
        // `rename` swaps the name in one step and overwrites an existing target, so there is no
        // moment without a file.
        replaced = rename(temporary.c_str(), target.c_str()) == 0;
    }
    if (!replaced)
    {
        // Saved first because `unlink` may change errno.
        const int error = errno;
        unlink(temporary.c_str());
        NUVRA_ERROR_MSG(Format("Could not write player preferences file '%s': %s", shownPath.c_str(), strerror(error)).c_str());
        return false;
    }
    SyncFolder(folder);
    // Remembered only after success, so a failed attempt searches for a free name again at the
    // next sync.
    if (aside)
        m_SavedAsidePath = target;
    return true;
}
