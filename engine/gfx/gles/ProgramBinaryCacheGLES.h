// `ProgramBinaryCacheGLES`: the linked GLSL programs the driver handed back as binaries
// (glGetProgramBinary), kept in one file between runs so that the next start restores them with
// glProgramBinary in place of compiling and linking their stages again.
//
// The file belongs to one driver: its key is the driver's renderer and version strings and the
// vertex attribute limit the attribute bindings depend on. Each entry is found by the 128-bit
// hash of the stage texts exactly as they are given to the compiler, so a changed shader simply
// misses and builds anew. A file of another key, of another layout version, cut short, or whose
// checksum does not match its bytes is not read at all (one console line says why) and is written
// anew on the next save; an entry the driver refuses is dropped and its program compiled. The
// binaries themselves are checked by the driver only (its link status), never trusted further.
//
// File layout, little-endian: "NVPRGBIN", u32 layout version, u32 key length and the key bytes,
// u32 entry count, then each entry as u64 hash low, u64 hash high, u32 binary format, u32 length
// and the bytes; last the 128-bit hash of every byte before it (two u64). Saving writes a
// temporary file beside the cache and renames it over the cache.
//
// The process's cache (`GetProgramBinaryCacheGLES`) is opened by the OpenGL ES device once its
// context is current, when a path was set and the driver offers a binary format; the GL thread
// uses it, `SaveProgramBinaryCacheGLES` may run on any thread (a lock guards the entries).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct ProgramBinaryKey
{
    uint64_t low = 0;
    uint64_t high = 0;
    bool operator<(const ProgramBinaryKey& other) const
    {
        return high != other.high ? high < other.high : low < other.low;
    }
    bool operator==(const ProgramBinaryKey& other) const { return high == other.high && low == other.low; }
};

// The key of a program: the hash of its stage texts, each with its stage slot and length.
ProgramBinaryKey MakeProgramBinaryKey(const std::vector<std::pair<int, std::string>>& stageTexts);

struct ProgramBinary
{
    uint32_t format = 0;
    std::vector<uint8_t> bytes;
};

class ProgramBinaryCacheGLES
{
public:
    // A cache for `path` whose entries hold for the driver named by `driverKey`.
    ProgramBinaryCacheGLES(std::string path, std::string driverKey);

    // Reads the file. A missing file is an empty cache; a file that cannot be used leaves the
    // cache empty, prints one console line with the reason and marks the cache for writing.
    void Load();
    // Writes the file when an entry was added or dropped since the last load or save; answers
    // false (and prints why) when the file could not be written.
    bool Save();

    // The entry of a program; null when there is none.
    const ProgramBinary* Find(const ProgramBinaryKey& key) const;
    void Store(const ProgramBinaryKey& key, ProgramBinary binary);
    // Drops an entry the driver refused.
    void Drop(const ProgramBinaryKey& key);

    size_t GetEntryCount() const;
    const std::string& GetPath() const { return m_Path; }
    // Why the last load found the file unusable; empty when it was read or missing.
    const std::string& GetLoadProblem() const { return m_LoadProblem; }

    static constexpr uint32_t kLayoutVersion = 1;

private:
    std::string ReadEntries(const std::vector<uint8_t>& file);

    std::string m_Path;
    std::string m_DriverKey;
    std::string m_LoadProblem;
    std::map<ProgramBinaryKey, ProgramBinary> m_Entries;
    bool m_Changed = false;
    mutable std::mutex m_Lock;
};

// The cache file beside the preferences, set before the graphics device starts; empty (the
// default) keeps programs uncached.
void SetProgramBinaryCachePath(const std::string& path);
const std::string& GetProgramBinaryCachePath();
// Opens the process's cache for the current context's driver (when a path is set and the driver
// offers a program binary format); the OpenGL ES device calls it from its start. Closing saves.
void OpenProgramBinaryCacheGLES();
void CloseProgramBinaryCacheGLES();
// The process's cache; null while none is open.
ProgramBinaryCacheGLES* GetProgramBinaryCacheGLES();
// Saves the process's cache when one is open and changed.
void SaveProgramBinaryCacheGLES();

// The time spent building GLSL programs (compiling and linking, or restoring binaries) since the
// process started, and how many were built each way. Safe from any thread.
struct GlslProgramBuildTimes
{
    double seconds = 0.0;
    int compiled = 0;
    int restored = 0;
};
GlslProgramBuildTimes GetGlslProgramBuildTimes();
void AddGlslProgramBuildTime(double seconds, bool restored);
