// Test helper: a small in-memory handler for the paths that begin with "fake:/", with failure
// switches (a write budget, moves, deletes and closes that fail) and a log of the moves and
// flag calls it served, so that routines crossing handlers can be driven into their error
// paths. Test thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Files/FileSystemHandler.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

// `files` and `folders` hold the whole tree, and a test may read or edit them between calls. An
// open handle keeps a path instead of bytes, so it sees such edits at once. Parents are not
// required: a file may exist with no folder recorded above it.
class FakeFileSystem : public FileSystemHandler
{
public:
    // Allocated by Open and freed by Close, so a successful Open needs its Close. It looks the
    // bytes up again by `path` on each read or write.
    struct OpenFile
    {
        std::string path;
        uint64_t position;
    };

    bool ClaimsPath(const char* path) const override { return strncmp(path, "fake:/", 6) == 0; }
    const char* Name() const override { return "Fake"; }

    // Only kFileRead needs the file to exist. Any other mode creates it, or empties it when it is
    // there, before the first write, so a copy that fails later still leaves a file behind.
    bool Open(FileSystemEntry& entry, int mode) override
    {
        const std::string path = entry.GetPath();
        if (mode == kFileRead && files.count(path) == 0)
        {
            entry.SetError(kFileErrorNotFound);
            return false;
        }
        if (mode != kFileRead)
            files[path].clear();
        entry.SetHandle(new OpenFile{path, 0});
        entry.SetHandlers(this, this);
        entry.SetError(kFileErrorNone);
        return true;
    }
    // Returns false when nothing was copied, so the end of the file looks like a failure with a
    // count of 0. With 10 bytes and the position at 8, a read of 4 gives 2 and true, and the next
    // one gives 0 and false.
    bool Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count) override
    {
        OpenFile* file = static_cast<OpenFile*>(entry.GetHandle());
        *count = 0;
        if (file == nullptr)
            return false;
        const std::string& data = files[file->path];
        // The comparison keeps the unsigned subtraction from wrapping when the file has become
        // shorter than the position.
        const uint64_t left = file->position < data.size() ? data.size() - file->position : 0;
        *count = size < left ? size : left;
        memcpy(buffer, data.data() + file->position, size_t(*count));
        file->position += *count;
        return *count > 0;
    }
    // The budget refuses a write whole and does not shorten it. With a budget of 5, a write of 3
    // passes and leaves 2; a second write of 3 then fails, adds nothing and still leaves 2.
    bool Write(FileSystemEntry& entry, uint64_t size, const void* buffer, uint64_t* count) override
    {
        OpenFile* file = static_cast<OpenFile*>(entry.GetHandle());
        *count = 0;
        if (file == nullptr || (writeBudget >= 0 && uint64_t(writeBudget) < size))
            return false;
        if (writeBudget >= 0)
            writeBudget -= int64_t(size);
        std::string& data = files[file->path];
        // Drops whatever lay behind the position, so the file ends where this write ends.
        data.resize(size_t(file->position));
        data.append(static_cast<const char*>(buffer), size_t(size));
        file->position += size;
        *count = size;
        return true;
    }
    // The handle is freed and cleared even when `failCloses` makes the result false, so a second
    // Close only deletes null, which does nothing.
    bool Close(FileSystemEntry& entry) override
    {
        delete static_cast<OpenFile*>(entry.GetHandle());
        entry.SetHandle(nullptr);
        return !failCloses;
    }
    // Looks the file up by the entry's path, so it needs no open handle; a missing file has size
    // 0.
    uint64_t Size(FileSystemEntry& entry) override
    {
        auto it = files.find(entry.GetPath());
        return it != files.end() ? it->second.size() : 0;
    }

    const char* GetFileName(const char* path) override
    {
        const char* slash = strrchr(path, '/');
        return slash != nullptr ? slash + 1 : path;
    }
    bool IsDirectory(FileSystemEntry& entry) override { return folders.count(entry.GetPath()) != 0; }
    // Stores no flags; the line in `log` is the only trace of the call.
    bool SetFlags(FileSystemEntry& entry, uint32_t mask, uint32_t value) override
    {
        log.push_back("flags " + std::string(entry.GetPath()) + " " + std::to_string(mask) + " " +
                      std::to_string(value));
        return true;
    }
    bool CreateDirectory(FileSystemEntry& entry) override { return folders.insert(entry.GetPath()).second; }
    // `failDeletes` is compared with the path asked for, not with the children a recursive delete
    // takes along. A folder that has children is refused unless `recursive` is set.
    bool Delete(FileSystemEntry& entry, bool recursive) override
    {
        const std::string path = entry.GetPath();
        if (failDeletes.count(path) != 0)
            return false;
        if (files.erase(path) != 0)
            return true;
        if (folders.count(path) == 0)
            return false;
        const std::vector<std::string> children = Below(path);
        if (!children.empty() && !recursive)
            return false;
        for (const std::string& child : children)
            files.erase(child), folders.erase(child);
        folders.erase(path);
        return true;
    }
    // Logs before it checks, so refused moves appear in `log` too. An existing destination file is
    // overwritten without complaint.
    bool Move(FileSystemEntry& source, FileSystemEntry& destination) override
    {
        const std::string from = source.GetPath();
        const std::string to = destination.GetPath();
        log.push_back("move " + from + " -> " + to);
        if (failMoves.count(from) != 0 || (files.count(from) == 0 && folders.count(from) == 0))
        {
            source.SetError(kFileErrorOther);
            return false;
        }
        Rename(from, to);
        // Below hands back a separate list, so renaming cannot disturb the loop. Moving "fake:/a"
        // to "fake:/b" turns the child "fake:/a/x" into "fake:/b" plus "/x".
        for (const std::string& child : Below(from))
            Rename(child, to + child.substr(from.size()));
        source.SetError(kFileErrorNone);
        return true;
    }
    // Lists direct children whatever the recursion argument says. The result tells whether the
    // path is a recorded folder, so it can be false although records were added.
    bool Enumerate(FileSystemEntry& entry, DynamicArray<FileEnumerationRecord>& records, bool, void*,
                   uint32_t) override
    {
        const std::string path = entry.GetPath();
        for (const std::string& child : Below(path))
        {
            // The search starts just past the separator, so a further slash means a deeper level:
            // under "fake:/copy", "nested" is kept and "nested/small.txt" is skipped.
            if (child.find('/', path.size() + 1) != std::string::npos)
                continue;
            FileEnumerationRecord& record = records.EmplaceBack();
            // Zeroing first, and copying one byte less than the array holds, keeps the path
            // terminated even when it is cut.
            memset(&record, 0, sizeof(record));
            strncpy(record.path, child.c_str(), sizeof(record.path) - 1);
            record.isDirectory = folders.count(child) != 0 ? 1 : 0;
        }
        return folders.count(path) != 0;
    }
    bool Exists(FileSystemEntry& entry) override
    {
        return files.count(entry.GetPath()) != 0 || folders.count(entry.GetPath()) != 0;
    }

    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    // Matched against the source path of a move, so a test can let a file be moved away and still
    // block its way back.
    std::set<std::string> failMoves;
    std::set<std::string> failDeletes;
    // Bytes that writes may still add; negative means no limit.
    int64_t writeBudget = -1;
    bool failCloses = false;
    std::vector<std::string> log;

private:
    // The slash in the prefix keeps "fake:/ab" out of what lies below "fake:/a". Files come before
    // folders, and all depths are included.
    std::vector<std::string> Below(const std::string& path) const
    {
        std::vector<std::string> found;
        const std::string prefix = path + "/";
        for (const auto& [name, data] : files)
            if (name.compare(0, prefix.size(), prefix) == 0)
                found.push_back(name);
        for (const std::string& name : folders)
            if (name.compare(0, prefix.size(), prefix) == 0)
                found.push_back(name);
        return found;
    }
    void Rename(const std::string& from, const std::string& to)
    {
        if (auto it = files.find(from); it != files.end())
        {
            files[to] = it->second;
            files.erase(from);
        }
        if (folders.erase(from) != 0)
            folders.insert(to);
    }
};

// Test helper: the process-wide registry (created for the scope when there is none) with a
// `FakeFileSystem` mounted on it.

class ScopedFakeFileSystem
{
public:
    // Remembers whether the registry was missing, so that the destructor destroys only one that
    // this object created.
    ScopedFakeFileSystem() : m_OwnsRegistry(GetFileSystem() == nullptr)
    {
        if (m_OwnsRegistry)
            CreateFileSystem();
        GetFileSystem()->Mount(&fake);
    }
    // Unmounts while `fake` and the registry both still exist, so an outside registry is not left
    // with a pointer to a dead handler.
    ~ScopedFakeFileSystem()
    {
        GetFileSystem()->Unmount(&fake);
        if (m_OwnsRegistry)
            DestroyFileSystem();
    }
    // The registry was given the address of `fake`, and a copy would unmount and destroy a second
    // time.
    ScopedFakeFileSystem(const ScopedFakeFileSystem&) = delete;
    ScopedFakeFileSystem& operator=(const ScopedFakeFileSystem&) = delete;

    FakeFileSystem fake;

private:
    bool m_OwnsRegistry;
};
