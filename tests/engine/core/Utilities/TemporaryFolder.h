// Test helper: a fresh folder under the system's temporary folder, removed with everything in it
// when the helper goes away.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/nuvra-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& Path() const { return m_Path; }
    // Keeps the folder when the helper goes away.
    void Release() { m_Path.clear(); }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

// A folder for what a test process reads until it ends (the built-in resources file, which the
// persistent manager reads from on demand): made on first use, removed with everything in it at
// exit by the process that made it. A forked child (a death test) that exits leaves it to its
// parent. Empty when the folder could not be made.
inline const std::string& ProcessTemporaryFolder()
{
    struct Owned
    {
        TemporaryFolder folder;
        pid_t owner = getpid();
        ~Owned()
        {
            if (getpid() != owner)
                folder.Release();
        }
    };
    static Owned owned;
    return owned.folder.Path();
}
