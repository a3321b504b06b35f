/*
 * Serves file calls from one flat, sorted map of path keys to nodes, with no folder objects
 * linking to their children. Path-based methods turn the path into a key with `MakeKey` and look
 * it up in `m_Tree` under `m_Lock`. `Open` stores a `MemoryFile` in the entry's handle; reads,
 * writes and seeks then go straight to that object without touching the tree, until `Close`
 * deletes it and updates the node's state. Null data is what marks a node as a folder. The root is
 * the empty key and never has a node, so the methods that create, move or delete refuse it.
 */
#include "engine/serialize/files/MemoryFileSystem.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/serialize/files/MemoryFile.h"
#include "engine/serialize/files/MemoryFileData.h"
#include "engine/serialize/files/MultiBlocksMemoryFileData.h"
#include "engine/serialize/files/SingleBlockMemoryFileData.h"

#include <cstring>

namespace
{
constexpr MemLabel kMemoryFileLabel = kMemFile;

// The last '/' decides when there is one, even if a '\\' follows it: "a/b\\c" gives "b\\c", while
// "a\\b" gives "b". The result points into `path`, so it lives only as long as that string does. A
// path that ends in '/' gives an empty name.
const char* LastComponent(const char* path)
{
    if (const char* slash = strrchr(path, '/'))
        return slash + 1;
    if (const char* backslash = strrchr(path, '\\'))
        return backslash + 1;
    return path;
}

// The cleared date is given to new nodes and is also the answer for paths that have no node.
DateTime ZeroDate()
{
    DateTime date;
    ClearDateTime(date);
    return date;
}

FileSystemHandler* MakeRegistryMemoryFileSystem()
{
    return new MemoryFileSystem("mem:/");
}
} // namespace

// The stored prefix has no trailing '/', so `MakeKey` finds it in "mem:a" as well as in "mem:/a".
// Code that builds a full path has to put the '/' back, as `Enumerate` does.
MemoryFileSystem::MemoryFileSystem(const char* prefix) : m_Prefix(prefix != nullptr ? prefix : "")
{
    if (!m_Prefix.empty() && m_Prefix.back() == '/')
        m_Prefix.pop_back();
}

MemoryFileSystem::~MemoryFileSystem()
{
    Mutex::AutoLock lock(m_Lock);
    // Only the tree's own references are dropped here; data that an open file still holds lives on
    // until that file lets go.
    for (auto& item : m_Tree)
    {
        if (item.second.data != nullptr)
            item.second.data->Release();
    }
    m_Tree.clear();
}

std::string MemoryFileSystem::MakeKey(const char* path) const
{
    if (path == nullptr)
        path = "";
    const char* start = path;
    if (!m_Prefix.empty())
    {
        if (const char* found = strstr(path, m_Prefix.c_str()))
        {
            start = found + m_Prefix.size();
            while (*start == '/')
                ++start;
        }
    }
    std::string key(start);
    if (!key.empty() && key.back() == '/')
        key.pop_back();
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return key;
}

MemoryFile* MemoryFileSystem::OpenFileOf(FileSystemEntry& entry)
{
    return static_cast<MemoryFile*>(entry.GetHandle());
}

// Callers hold the lock and have checked that the key is absent: `emplace` keeps an existing node,
// which would leave the new data's reference without an owner. With `withData` false nothing is
// allocated for contents, so end() can come back only for file nodes.
MemoryFileSystem::Tree::iterator MemoryFileSystem::AddNode(const std::string& key, bool withData)
{
    Node node = {nullptr, ZeroDate(), kNodeIdle};
    if (withData)
    {
        node.data = MultiBlocksMemoryFileData::Create(kMemoryFileLabel, kBlockSize);
        if (node.data == nullptr)
            return m_Tree.end();
    }
    return m_Tree.emplace(key, node).first;
}

// Invalidates `it`, so a caller walking the tree must step to the next node first.
void MemoryFileSystem::EraseNode(Tree::iterator it)
{
    if (it->second.data != nullptr)
        it->second.data->Release();
    m_Tree.erase(it);
}

bool MemoryFileSystem::IsDescendant(const std::string& key, const std::string& folderKey)
{
    if (folderKey.empty())
        return true;
    // The '/' test keeps siblings with a common beginning apart: for the folder "a", "a/b" passes
    // but "ab/c" fails. The size test comes first, so the index is within the key, and a folder is
    // not its own descendant.
    return key.size() > folderKey.size() && key[folderKey.size()] == '/' &&
           key.compare(0, folderKey.size(), folderKey) == 0;
}

MemoryFileSystem::Tree::iterator MemoryFileSystem::FirstDescendant(const std::string& key)
{
    // Keys that begin with key + '/' sort together right from there ("a.b" sorts before "a/").
    return key.empty() ? m_Tree.begin() : m_Tree.lower_bound(key + '/');
}

// The node's state is claimed under the lock before the file object is made, so two threads cannot
// both open the same file for writing. Reading needs an existing node; the write modes create a
// missing file. Refusals found during the lookup return before the entry is changed, while a file
// object that fails to open also sets the entry's error.
bool MemoryFileSystem::Open(FileSystemEntry& entry, int mode)
{
    const std::string key = MakeKey(entry.GetPath());
    MemoryFile* file = nullptr;
    int32_t previousState = kNodeIdle;
    {
        Mutex::AutoLock lock(m_Lock);
        if (mode == kFileRead)
        {
            Tree::iterator it = m_Tree.find(key);
            if (it == m_Tree.end())
                return false;
            Node& node = it->second;
            if (node.data != nullptr && node.state == kNodeOpenForWriting)
                return false;
            // Kept so that a failed open can put the state back, for instance to reading when
            // another reader already has the file.
            previousState = node.state;
            node.state = kNodeOpenForReading;
            // A folder has no data: the file reads fresh empty data.
            file = new MemoryFile(node.data, kFileRead, kMemoryFileLabel);
        }
        else if (mode == kFileWrite || mode == kFileReadWrite || mode == kFileAppend)
        {
            // The root is a folder by definition.
            if (key.empty())
                return false;
            Tree::iterator it = m_Tree.find(key);
            // `AddNode` gives end() when the data could not be allocated, which the next test
            // catches.
            if (it == m_Tree.end())
                it = AddNode(key, true);
            if (it == m_Tree.end())
                return false;
            Node& node = it->second;
            // Folders have no data and cannot be written.
            if (node.data == nullptr || node.state == kNodeOpenForWriting)
                return false;
            previousState = node.state;
            node.state = kNodeOpenForWriting;
            file = new MemoryFile(node.data, mode, kMemoryFileLabel);
            // Plain write empties the existing contents, append starts at the end, and read-write
            // leaves both contents and position alone.
            const bool prepared = mode == kFileWrite    ? file->SetLength(0)
                                  : mode == kFileAppend ? file->Seek(0, kSeekEnd)
                                                        : true;
            // Closing makes `IsOpen` false, so a failed preparation takes the same path as a
            // failed open below.
            if (!prepared)
                file->Close();
        }
        else
        {
            return false;
        }

        // Still under the lock taken above, so no other thread can claim the node between the
        // failed open and the restored state. A file created by this call stays in the tree, empty
        // and idle.
        if (!file->IsOpen())
        {
            // The node is not held by this open after all.
            Tree::iterator it = m_Tree.find(key);
            if (it != m_Tree.end())
                it->second.state = previousState;
        }
    }

    if (!file->IsOpen())
    {
        delete file;
        entry.SetError(kFileErrorOther);
        return false;
    }
    entry.SetHandlers(this, this);
    // The entry's handle now owns the file object; `Close` is what deletes it.
    entry.SetHandle(file);
    entry.SetError(kFileErrorNone);
    return true;
}

// Returns false when the entry has no open file, so a second close changes nothing. A node that
// was deleted or moved away while the file was open is not found by its path, and the close still
// succeeds.
bool MemoryFileSystem::Close(FileSystemEntry& entry)
{
    MemoryFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return false;
    // Must come before the reference count is tested below: the file's own reference has to be
    // gone for a count of 1 to mean that only the tree holds the data.
    delete file;
    entry.SetError(kFileErrorNone);
    entry.SetHandle(nullptr);

    Mutex::AutoLock lock(m_Lock);
    Tree::iterator it = m_Tree.find(MakeKey(entry.GetPath()));
    if (it != m_Tree.end())
    {
        // Idle once no other open file holds the node's data.
        Node& node = it->second;
        if (node.data == nullptr || node.data->GetRefCount() == 1)
            node.state = kNodeIdle;
    }
    return true;
}

// Without an open file `count` is set to 0, so a caller that looks only at the count sees that
// nothing was transferred. `Read`, `WriteAt` and `Write` do the same.
bool MemoryFileSystem::ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer, uint64_t* count)
{
    MemoryFile* file = OpenFileOf(entry);
    if (file == nullptr)
    {
        if (count != nullptr)
            *count = 0;
        return false;
    }
    return file->ReadAt(offset, size, buffer, count);
}

bool MemoryFileSystem::Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count)
{
    MemoryFile* file = OpenFileOf(entry);
    if (file == nullptr)
    {
        if (count != nullptr)
            *count = 0;
        return false;
    }
    return file->Read(size, buffer, count);
}

bool MemoryFileSystem::WriteAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, const void* buffer,
                               uint64_t* count)
{
    MemoryFile* file = OpenFileOf(entry);
    if (file == nullptr)
    {
        if (count != nullptr)
            *count = 0;
        return false;
    }
    return file->WriteAt(offset, size, buffer, count);
}

bool MemoryFileSystem::Write(FileSystemEntry& entry, uint64_t size, const void* buffer, uint64_t* count)
{
    MemoryFile* file = OpenFileOf(entry);
    if (file == nullptr)
    {
        if (count != nullptr)
            *count = 0;
        return false;
    }
    return file->Write(size, buffer, count);
}

bool MemoryFileSystem::Seek(FileSystemEntry& entry, int64_t offset, int origin)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->Seek(offset, origin);
}

uint64_t MemoryFileSystem::Position(FileSystemEntry& entry)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr ? file->Position() : 0;
}

bool MemoryFileSystem::SetLength(FileSystemEntry& entry, uint64_t length)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->SetLength(length);
}

// An open file answers for itself, even after its node was deleted or given other data. Only a
// closed entry is looked up in the tree.
uint64_t MemoryFileSystem::Size(FileSystemEntry& entry)
{
    if (MemoryFile* file = OpenFileOf(entry))
        return file->Size();
    Mutex::AutoLock lock(m_Lock);
    Tree::iterator it = m_Tree.find(MakeKey(entry.GetPath()));
    if (it == m_Tree.end() || it->second.data == nullptr)
        return 0;
    return it->second.data->GetSize();
}

bool MemoryFileSystem::ClaimsPath(const char* path) const
{
    return path != nullptr && strstr(path, m_Prefix.c_str()) != nullptr;
}

std::string MemoryFileSystem::ToAbsolutePath(const char* path)
{
    return AppendPathName(m_Prefix, path != nullptr ? path : "");
}

bool MemoryFileSystem::IsAbsolutePath(const char* path)
{
    return path != nullptr && strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

void MemoryFileSystem::Attach(FileSystemEntry& entry)
{
    entry.SetHandlers(this, this);
}

// `Attach` only sets the entry's handlers, so there is nothing to give back here.
void MemoryFileSystem::Release(FileSystemEntry&)
{
}

// `parent` is filled in even when the result is false. "mem:/a/b.txt" gives "mem:/a", and the
// result then tells whether the key "a" has a node.
bool MemoryFileSystem::GetParent(const char* path, std::string& parent)
{
    if (path == nullptr)
        return false;
    const char* name = LastComponent(path);
    parent.assign(path, size_t(name - path));
    while (!parent.empty() && parent.back() == '/')
        parent.pop_back();
    Mutex::AutoLock lock(m_Lock);
    return m_Tree.find(MakeKey(parent.c_str())) != m_Tree.end();
}

const char* MemoryFileSystem::GetFileName(const char* path)
{
    return path != nullptr ? LastComponent(path) : "";
}

bool MemoryFileSystem::IsDirectory(FileSystemEntry& entry)
{
    Mutex::AutoLock lock(m_Lock);
    Tree::iterator it = m_Tree.find(MakeKey(entry.GetPath()));
    return it != m_Tree.end() && it->second.data == nullptr;
}

DateTime MemoryFileSystem::LastModified(FileSystemEntry& entry)
{
    Mutex::AutoLock lock(m_Lock);
    Tree::iterator it = m_Tree.find(MakeKey(entry.GetPath()));
    return it != m_Tree.end() ? it->second.modified : ZeroDate();
}

// Files open only for reading do not count as in use, and neither do folders.
bool MemoryFileSystem::IsInUse(FileSystemEntry& entry)
{
    Mutex::AutoLock lock(m_Lock);
    Tree::iterator it = m_Tree.find(MakeKey(entry.GetPath()));
    return it != m_Tree.end() && it->second.data != nullptr && it->second.state == kNodeOpenForWriting;
}

bool MemoryFileSystem::CreateFile(FileSystemEntry& entry)
{
    const std::string key = MakeKey(entry.GetPath());
    if (key.empty())
        return false;
    Mutex::AutoLock lock(m_Lock);
    if (m_Tree.find(key) != m_Tree.end())
        return false;
    return AddNode(key, true) != m_Tree.end();
}

bool MemoryFileSystem::CreateDirectory(FileSystemEntry& entry)
{
    const char* path = entry.GetPath();
    // One leading '/' is dropped, so "/logs" makes the key "logs"; a path that starts with "//" is
    // left as it is.
    if (path[0] == '/' && path[1] != '/')
        ++path;
    const std::string key = MakeKey(path);
    if (key.empty())
        return false;
    Mutex::AutoLock lock(m_Lock);
    if (m_Tree.find(key) != m_Tree.end())
        return false;
    return AddNode(key, false) != m_Tree.end();
}

// Files go at once, whatever their state, since open files hold their own references. For folders
// the children are checked before anything is erased, so a refused call leaves the tree unchanged.
bool MemoryFileSystem::Delete(FileSystemEntry& entry, bool recursive)
{
    const std::string key = MakeKey(entry.GetPath());
    if (key.empty())
        return false;
    Mutex::AutoLock lock(m_Lock);
    Tree::iterator it = m_Tree.find(key);
    if (it == m_Tree.end())
        return false;
    if (it->second.data != nullptr)
    {
        EraseNode(it);
        return true;
    }
    // With the keys "a", "a.b", "a/x", "a/y/z" and "ab", deleting "a" starts at "a/x", erases it
    // and "a/y/z", and stops at "ab". "a.b" sorts before "a/" and is never visited.
    Tree::iterator child = FirstDescendant(key);
    const bool hasChildren = child != m_Tree.end() && IsDescendant(child->first, key);
    if (hasChildren && !recursive)
        return false;
    while (child != m_Tree.end() && IsDescendant(child->first, key))
    {
        // Taken before the erase, which invalidates `child` but no other iterator of the map.
        Tree::iterator next = std::next(child);
        EraseNode(child);
        child = next;
    }
    EraseNode(m_Tree.find(key));
    return true;
}

bool MemoryFileSystem::Move(FileSystemEntry& source, FileSystemEntry& destination)
{
    const std::string sourceKey = MakeKey(source.GetPath());
    const std::string destinationKey = MakeKey(destination.GetPath());
    // Equal keys are refused because the code below would release the very data it is about to
    // move. Keys are compared rather than paths, so a rename that changes only letter case is
    // refused too.
    if (sourceKey.empty() || destinationKey.empty() || sourceKey == destinationKey)
        return false;
    Mutex::AutoLock lock(m_Lock);
    Tree::iterator from = m_Tree.find(sourceKey);
    if (from == m_Tree.end() || from->second.data == nullptr)
        return false;
    Tree::iterator to = m_Tree.find(destinationKey);
    if (to != m_Tree.end())
    {
        if (to->second.data == nullptr || to->second.state == kNodeOpenForWriting)
            return false;
        // The destination's old bytes lose the tree's reference here; readers that have them open
        // keep theirs.
        to->second.data->Release();
        to->second.data = nullptr;
    }
    else
    {
        // Made without data because the source's data follows. Inserting into a `std::map` leaves
        // `from` valid.
        to = AddNode(destinationKey, false);
    }
    // The source's reference passes to the destination.
    to->second.data = from->second.data;
    from->second.data = nullptr;
    m_Tree.erase(from);
    return true;
}

bool MemoryFileSystem::Enumerate(FileSystemEntry& entry, DynamicArray<FileEnumerationRecord>& records, bool recursive,
                                 void*, uint32_t flags)
{
    const char* path = entry.GetPath();
    const bool absolute = IsAbsolutePath(path);
    std::string key = MakeKey(path);
    if (!key.empty() && key.back() == '/')
        key.pop_back();

    Mutex::AutoLock lock(m_Lock);
    // The root can be listed although it has no node. Other folders need one of their own:
    // creating "a/b.txt" does not make "a", so listing "a" fails until that folder is created.
    if (!key.empty() && m_Tree.find(key) == m_Tree.end())
        return false;
    // Index of the first character after the folder's '/'. For "a" it is 2: "a/b.txt" has no
    // further '/' from there and is a direct child, while "a/b/c.txt" has one at index 3 and is
    // listed only when recursive.
    const size_t childStart = key.empty() ? 0 : key.size() + 1;
    for (Tree::iterator it = FirstDescendant(key); it != m_Tree.end() && IsDescendant(it->first, key); ++it)
    {
        if (!recursive && it->first.find('/', childStart) != std::string::npos)
            continue;
        const std::string listed = absolute ? m_Prefix + "/" + it->first : it->first;
        FileEnumerationRecord& record = records.PushBack(FileEnumerationRecord());
        // Longer paths are cut to fit, leaving room for the terminating zero.
        const size_t length = std::min(listed.size(), size_t(FileEnumerationRecord::kPathCapacity - 1));
        memcpy(record.path, listed.data(), length);
        record.path[length] = '\0';
        record.modified = it->second.modified;
        record.isDirectory = it->second.data == nullptr ? 1 : 0;
        record.isSymbolicLink = 0;
        record.isHidden = 0;
        // The filter judges a completed record, so the record is added first and taken off again
        // when it is dropped.
        if (IsDroppedByEnumerationFilter(record, LastComponent(record.path), flags))
            records.PopBack();
    }
    return true;
}

bool MemoryFileSystem::Exists(FileSystemEntry& entry)
{
    Mutex::AutoLock lock(m_Lock);
    return m_Tree.find(MakeKey(entry.GetPath())) != m_Tree.end();
}

// The new data is created before the lock is taken, so a failed allocation leaves the tree
// unchanged. A folder at this path becomes a file, because it now has data.
bool MemoryFileSystem::SetFileCapacity(const char* path, uint64_t capacity)
{
    const std::string key = MakeKey(path);
    if (key.empty())
        return false;
    SingleBlockMemoryFileData* data = SingleBlockMemoryFileData::Create(kMemoryFileLabel, capacity);
    if (data == nullptr)
        return false;
    Mutex::AutoLock lock(m_Lock);
    Tree::iterator it = m_Tree.find(key);
    if (it == m_Tree.end())
        it = AddNode(key, false);
    if (it->second.data != nullptr)
        it->second.data->Release();
    // The reference that `Create` returned passes to the node, so it is not released here.
    it->second.data = data;
    return true;
}

// Only registers the function; the file system itself is made when that function is called.
void InstallMemoryFileSystemFactory()
{
    SetMemoryFileSystemFactory(&MakeRegistryMemoryFileSystem);
}
