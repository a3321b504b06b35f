/*
 * Keeps preference values in a map in memory and moves them to and from a tab-separated text file.
 * Load parses the whole file into a separate map and swaps it in only when every line was
 * accepted; Sync turns the map back into text and replaces the file by a rename. The setters touch
 * only the map, so a change reaches the disk no earlier than the next Sync. AppendEscaped and
 * Unescape are inverses, which lets ParseFile split on raw tabs and line feeds before it unescapes
 * anything.
 */
#include "Classes/PlayerPrefsFile.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/FileUtilities.h"
#include "engine/core/Utilities/PathUtilities.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
const char kHeader[] = "NuvraPlayerPrefs 1";
const char kFileName[] = "PlayerPrefs.txt";
// A preference file larger than this is refused rather than read into memory.
const off_t kMaxFileSize = 64 * 1024 * 1024;

// The result holds no raw tab or line feed, so these can serve as separators. Doubling the
// backslash keeps a literal backslash followed by "t" distinct from an escaped tab.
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
        // Steps onto the letter after the backslash, and the loop's own increment then passes it.
        // A text ending in a single backslash fails here.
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
    // Ten digits give at most 9999999999, which fits a long long, so the range can be checked
    // after the loop. A lone "-" fails here, and leading zeros count as digits.
    if (i == text.size() || text.size() - i > 10)
        return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    // Negating in 64 bits first lets -2147483648 through, although its magnitude does not fit an
    // int.
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

using Value = std::variant<std::string, int>;

// Parses the whole file text; on failure returns the reason and the 1-based line.
const char* ParseFile(std::string_view text, std::map<std::string, Value>& values, int& line)
{
    line = 0;
    size_t start = 0;
    while (start < text.size())
    {
        ++line;
        const size_t end = text.find('\n', start);
        // A missing final line feed means the file was truncated; accepting the row could turn a
        // stored 123 into 12 unnoticed.
        if (end == std::string_view::npos)
            return "the last line is cut short";
        const std::string_view row = text.substr(start, end - start);
        start = end + 1;

        if (line == 1)
        {
            if (row != kHeader)
                return "not a player preferences file";
            continue;
        }

        const size_t firstTab = row.find('\t');
        // Without a first tab the search is skipped, because npos + 1 wraps to 0 and would restart
        // at the beginning of the row.
        const size_t secondTab = firstTab == std::string_view::npos ? firstTab : row.find('\t', firstTab + 1);
        if (secondTab == std::string_view::npos || row.find('\t', secondTab + 1) != std::string_view::npos)
            return "an entry needs a type, a key and a value separated by tabs";
        const std::string_view type = row.substr(0, firstTab);
        const std::string_view rawValue = row.substr(secondTab + 1);

        std::string key;
        // For a row of "s", tab, "name", tab, "Ann" the tabs are at 1 and 6, so the key is the 4
        // characters from position 2.
        if (!Unescape(row.substr(firstTab + 1, secondTab - firstTab - 1), key))
            return "bad escape or carriage return in a key";
        // Compared after unescaping, so the test sees the same key the map would store.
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

// Reads the whole file. False with errno set on failure.
bool ReadWholeFile(const std::string& path, std::string& text, bool& tooLarge)
{
    tooLarge = false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (fstat(fd, &info) != 0)
    {
        // close may overwrite errno, which Load reads to tell a missing file from other failures.
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    if (info.st_size > kMaxFileSize)
    {
        close(fd);
        tooLarge = true;
        return false;
    }
    text.clear();
    char buffer[16384];
    for (;;)
    {
        const ssize_t count = read(fd, buffer, sizeof(buffer));
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            const int error = errno;
            close(fd);
            errno = error;
            return false;
        }
        if (count == 0)
            break;
        // The size is checked again while reading, since the file can grow after fstat. A file of
        // exactly the limit is still accepted.
        if (text.size() + size_t(count) > size_t(kMaxFileSize))
        {
            close(fd);
            tooLarge = true;
            return false;
        }
        text.append(buffer, size_t(count));
    }
    close(fd);
    return true;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t written = 0;
    while (written < text.size())
    {
        // write may take fewer bytes than offered, so each round continues from the count already
        // written.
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

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}
} // namespace

PlayerPrefsFile::PlayerPrefsFile(std::string path) : m_Path(std::move(path))
{
    ConvertBackslashes(m_Path);
}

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
    std::string text;
    bool tooLarge = false;
    if (!ReadWholeFile(m_Path, text, tooLarge))
    {
        // Tested before errno, which says nothing about the cause when the size limit was hit.
        if (tooLarge)
            return Format("Player preferences file '%s' is larger than %lld bytes", m_Path.c_str(),
                          static_cast<long long>(kMaxFileSize));
        if (errno == ENOENT)
        {
            m_Values.clear();
            return std::string();
        }
        return Format("Could not read player preferences file '%s': %s", m_Path.c_str(), strerror(errno));
    }

    std::map<std::string, Value> values;
    int line = 0;
    // A parse error returns before the swap, so the values held so far survive.
    if (const char* reason = ParseFile(text, values, line))
        return Format("Player preferences file '%s' is corrupt at line %d: %s", m_Path.c_str(), line, reason);
    m_Values.swap(values);
    return std::string();
}

bool PlayerPrefsFile::GetString(const std::string& key, std::string& value) const
{
    const auto found = m_Values.find(key);
    // Types are not converted: a key holding an integer counts as absent here, and the caller's
    // value is left untouched.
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
    m_Values[key] = value;
    return true;
}

bool PlayerPrefsFile::SetInt(const std::string& key, int value)
{
    // Assignment also replaces a value of the other type, after which GetString no longer finds
    // the key.
    m_Values[key] = value;
    return true;
}

bool PlayerPrefsFile::Sync()
{
    // DefaultPath can return an empty path. Load treats that like a missing file, because open
    // reports ENOENT for it, so the problem first shows here.
    if (m_Path.empty())
    {
        NUVRA_ERROR_MSG("Could not write player preferences: no file path");
        return false;
    }

    std::string text(kHeader);
    text += '\n';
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

    const std::string folder = DeleteLastPathNameComponent(m_Path);
    if (!folder.empty() && !CreateDirectoryRecursive(folder))
    {
        NUVRA_ERROR_MSG(Format("Could not create the folder of player preferences file '%s'", m_Path.c_str()).c_str());
        return false;
    }

    // The temporary file sits in the target's folder because rename cannot cross file systems.
    // mkstemp fills in the X characters in place and creates the file readable and writable by its
    // owner only.
    std::string temporary = m_Path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
    {
        NUVRA_ERROR_MSG(Format("Could not write player preferences file '%s': %s", m_Path.c_str(), strerror(errno)).c_str());
        return false;
    }
    // The data is flushed before the rename; otherwise a crash could leave the new name on
    // contents that never reached the disk.
    const bool written = WriteAll(fd, text) && fsync(fd) == 0;
    // Saved at once, because the close that follows may change errno.
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    // The short circuit lets rename run only after a complete write and a successful close, so a
    // failed save never touches the old file.
    if (!written || !closed || rename(temporary.c_str(), m_Path.c_str()) != 0)
    {
        const int error = !written ? writeError : errno;
        // Removes the temporary file so that failed saves do not pile up; the error was copied
        // first because unlink can change errno.
        unlink(temporary.c_str());
        NUVRA_ERROR_MSG(Format("Could not write player preferences file '%s': %s", m_Path.c_str(), strerror(error)).c_str());
        return false;
    }
    return true;
}
