/*
 * Keeps secrets in a map keyed by the (service, account) pair and mirrors the whole map to one
 * text file. Setting a folder replaces the map with what that folder's file holds. Store and
 * Delete change the map first and then rewrite the file, while Find reads memory alone. The
 * functions share one static state without a lock, so calls must not overlap.
 */
#include "platform/ios/Keychain.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
using Items = std::map<std::pair<std::string, std::string>, std::string>;

struct KeychainState
{
    std::string folder;
    Items items;
};

KeychainState& State()
{
    static KeychainState s_State;
    return s_State;
}

// The leading 'x' keeps an empty text visible as a field, since the reader splits lines at
// whitespace: "ab" becomes "x6162" and "" becomes "x".
std::string ToHex(const std::string& text)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2 + 1);
    out += 'x';
    // Unsigned, so a byte above 127 cannot give a negative index into the digits.
    for (unsigned char c : text)
    {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

bool FromHex(const std::string& hex, std::string& out)
{
    // A whole encoding has odd length, the 'x' plus two digits per byte; "x" alone passes and
    // decodes to the empty text.
    if (hex.empty() || hex[0] != 'x' || hex.size() % 2 == 0)
        return false;
    out.clear();
    for (size_t i = 1; i + 1 < hex.size(); i += 2)
    {
        int value = 0;
        for (size_t k = 0; k < 2; ++k)
        {
            const char c = hex[i + k];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        out += static_cast<char>(value);
    }
    return true;
}

void LoadFile()
{
    KeychainState& state = State();
    // Cleared before the checks, so a folder without a usable file starts empty instead of keeping
    // the previous folder's items.
    state.items.clear();
    const std::string path = Keychain::GetFilePath();
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<size_t>(info.st_size) > Keychain::kMaxFileSize)
        return;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string service, account, secret, extra, a, b, c;
        // Exactly three fields are accepted; a fourth makes the line invalid.
        if (!(fields >> a >> b >> c) || (fields >> extra))
            continue;
        if (FromHex(a, service) && FromHex(b, account) && FromHex(c, secret))
            state.items[{service, account}] = secret;
    }
}

bool WriteFile()
{
    KeychainState& state = State();
    if (state.folder.empty())
        return true;
    // The folder and its parents, as needed.
    for (size_t slash = state.folder.find('/', 1); ; slash = state.folder.find('/', slash + 1))
    {
        // For "/a/b" this makes "/a", then "/a/b". Failure is ignored because the folder may
        // already exist; if it is really missing, the open below fails.
        mkdir(state.folder.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos)
            break;
    }
    const std::string path = Keychain::GetFilePath();
    const std::string temporary = path + ".new";
    // A leftover from an interrupted write would make O_EXCL refuse the open.
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::string text;
    for (const auto& [key, secret] : state.items)
        text += ToHex(key.first) + " " + ToHex(key.second) + " " + ToHex(secret) + "\n";
    // The umask can narrow the mode given to open; this sets it exactly.
    bool ok = fchmod(fd, 0600) == 0;
    size_t written = 0;
    while (ok && written < text.size())
    {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            written += static_cast<size_t>(n);
    }
    // Data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    ok = ok && fsync(fd) == 0;
    // close stands first so the descriptor is released even after an earlier failure.
    ok = close(fd) == 0 && ok;
    if (ok && rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}
} // namespace

void Keychain::SetFolder(const std::string& folder)
{
    State().folder = folder;
    LoadFile();
}

std::string Keychain::GetFilePath()
{
    const std::string& folder = State().folder;
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

bool Keychain::Store(const std::string& service, const std::string& account, const std::string& secret)
{
    State().items[{service, account}] = secret;
    return WriteFile();
}

std::optional<std::string> Keychain::Find(const std::string& service, const std::string& account)
{
    const Items& items = State().items;
    const auto found = items.find({service, account});
    if (found == items.end())
        return std::nullopt;
    return found->second;
}

bool Keychain::Delete(const std::string& service, const std::string& account)
{
    if (State().items.erase({service, account}) == 0)
        return false;
    WriteFile();
    return true;
}

void Keychain::ResetForTests()
{
    State().items.clear();
}
