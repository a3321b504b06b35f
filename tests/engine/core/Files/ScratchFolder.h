// Test helper: a fresh folder under the system's temporary folder, removed with everything in
// it when the helper goes away, and small file utilities for tests that read real files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nuvra-files-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

    // Writes the bytes to the file (created or emptied) and returns its path.
    std::string Write(const std::string& name, const std::vector<char>& bytes) const
    {
        const std::string path = *this / name;
        FILE* file = fopen(path.c_str(), "wb");
        EXPECT_NE(nullptr, file) << path;
        if (file != nullptr)
        {
            if (!bytes.empty())
                fwrite(bytes.data(), 1, bytes.size(), file);
            fclose(file);
        }
        return path;
    }

private:
    std::string m_Path;
};

// A recognisable pattern: byte i of the file named by `seed`.
inline std::vector<char> PatternBytes(size_t size, unsigned seed)
{
    std::vector<char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
    return bytes;
}
