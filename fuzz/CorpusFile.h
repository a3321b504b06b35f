// One seed of a corpus maker: the bytes written to the path as they are (or after a harness's
// selector byte). False when the file could not be made or written whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline bool WriteCorpusFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// The seed of a harness that reads its first byte as the selector of what the rest is.
inline bool WriteSelectedCorpusFile(const std::string& path, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> file{selector};
    file.insert(file.end(), bytes.begin(), bytes.end());
    return WriteCorpusFile(path, file);
}
