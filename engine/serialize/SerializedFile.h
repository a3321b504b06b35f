// `SerializedFile`: one opened serialized file. It owns the block reader over the file's bytes,
// the parsed metadata (stored types with their type trees, the object table in ascending path-ID
// order, script references, externals) and the file's resource images, answers questions about
// the objects the file holds and reads one object's bytes into a live engine object through its
// transfer: the plain streamed read when the stored layout equals the running class's, the
// byte-swapped read for big-endian files, the safe read over the stored type tree otherwise.
//
// Ownership: created and released by the persistent manager (reference count 1 at creation, the
// last `Release` destroys it). Opening never throws and never trusts the file: every count and
// range is bounded by the bytes that are there; a damaged file fails to open and exposes no object.
//
// Threads: no lock of its own. Every call is made under the persistent manager's main lock, from
// the main thread or the loading thread; only the reference count is atomic. Externals live in
// blocks of 1024 entries, so references to them stay valid while `AddExternalReference` grows
// them.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/serialize/ExternalReference.h"
#include "engine/serialize/LocalObjectIdentifier.h"
#include "engine/serialize/ObjectEntry.h"
#include "engine/serialize/ResourceImageGroup.h"
#include "engine/serialize/StoredType.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CacheReaderBase;
class StreamReadTransfer;
class TypeTree;

namespace Nuvra
{
class Object;
}

// Outcomes of `SerializedFile::OpenForReading`.
enum SerializedFileOpenResult : int
{
    kSerializedFileOpened = 0,
    kSerializedFileVersionTooNew = 1,
    kSerializedFileOpenError = -1,
};

// Open-option bits the file itself tests.
enum SerializedFileOptions : uint32_t
{
    // Added to every file's options when it is opened.
    kSerializedFileOpenedBit = 0x100,
    // The file's bytes are in the other byte order (also `kTransferSwapBytes`).
    kSerializedFileSwapBytes = 0x200,
    // Given to the type-tree generation that decides between streamed and safe reading.
    kSerializedFileCompareTypeTree = 0x2000,
    // The file is a built-in resource file: no engine-version check, objects get all hide flags.
    kSerializedFileBuiltinResources = 0x1000000,
};

// Highest format version this reader understands; higher ones are version-too-new.
constexpr uint32_t kSerializedFileHighestVersion = 15;
// Read modes of `ReadObject`: 1 is every read of the persistent manager (references to objects
// not in memory are preallocated while script fields are read).
constexpr int kSerializedFileReadModePreallocate = 1;

class SerializedFile
{
public:
    using ObjectTable = std::vector<std::pair<int64_t, ObjectEntry>>;
    using StoredTypeMap = std::map<int32_t, StoredType>;

    SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Opens the file at `path` through a file reader with `cacheBlockSize`-byte blocks (the
    // persistent manager passes 7168). Takes ownership of the group's resource images (any may
    // be null) whatever the outcome. The file starts `baseOffset` bytes into the container;
    // `length` bounds it as base + file size <= length (-1: the container's whole length, which
    // bounds it in any case). Returns a `SerializedFileOpenResult`.
    int OpenForReading(const char* path, const ResourceImageGroup& images, uint32_t cacheBlockSize,
                       uint32_t openOptions, uint32_t baseOffset, int64_t length);
    // The same over a block source the file takes ownership of (memory images, fuzzing);
    // `path` names the file in messages.
    int OpenForReading(CacheReaderBase* reader, const char* path, const ResourceImageGroup& images,
                       uint32_t openOptions, uint32_t baseOffset, int64_t length);

    // ---- Object table ----
    bool HasObject(int64_t pathID) const;
    // The entry's class ID; -1 when the path ID is absent.
    int32_t GetClassID(int64_t pathID) const;
    // The path ID of the last table entry, 0 for an empty table.
    int64_t GetHighestPathID() const;
    // Appends the path ID of every entry whose class has a registered factory.
    void ListProducibleObjects(std::vector<int64_t>& pathIDs) const;
    // False when the path ID is absent. `scriptReference` is {-1, 0} for an entry without script.
    bool GetObjectCreationInfo(int64_t pathID, int32_t& classID,
                               LocalObjectIdentifier& scriptReference, MemLabel& label) const;
    // The entry of the path ID, or null.
    const ObjectEntry* FindObject(int64_t pathID) const;
    const ObjectTable& GetObjects() const { return m_Objects; }

    // ---- Stored types (bundle compatibility checks) ----
    const StoredTypeMap& GetStoredTypes() const { return m_StoredTypes; }
    bool TypeTreesPresent() const { return m_TypeTreesPresent; }

    // ---- Reading ----
    // Reads the object of `pathID` into `object` (nothing when the path ID is absent); see the
    // top of the file for the choice of transfer. Size mismatches are reported, not fatal: the
    // object keeps what the transfer produced.
    void ReadObject(int64_t pathID, int readMode, bool makePersistent, Nuvra::Object& object);

    // ---- Externals and script references ----
    // Appends a copy; its file ID is the new number of externals.
    void AddExternalReference(const ExternalReference& reference);
    size_t GetExternalCount() const { return m_ExternalCount; }
    // External `index` (0-based: file ID index + 1).
    const ExternalReference& GetExternal(size_t index) const;
    const std::vector<LocalObjectIdentifier>& GetScriptReferences() const { return m_ScriptReferences; }

    // ---- Facts about the file ----
    const EngineString& GetPath() const { return m_Path; }
    uint32_t GetFormatVersion() const { return m_FormatVersion; }
    // 1 when the file's data is big-endian (every read swaps).
    int GetByteOrder() const { return m_ByteOrder; }
    bool IsSwapped() const { return m_ByteOrder != 0; }
    uint32_t GetOpenOptions() const { return m_OpenOptions; }
    bool IsBuiltinResourceFile() const { return (m_OpenOptions & kSerializedFileBuiltinResources) != 0; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    const EngineString& GetEngineVersion() const { return m_EngineVersion; }
    uint32_t GetBaseOffset() const { return m_BaseOffset; }
    uint32_t GetAvailableLength() const { return m_AvailableLength; }
    MemLabel GetMemoryLabel() const { return m_MemoryLabel; }
    // Set by the persistent manager for files opened as external streams.
    bool IsLoadedAsExternal() const { return m_LoadedAsExternal; }
    void SetLoadedAsExternal(bool value) { m_LoadedAsExternal = value; }

    // ---- Lifetime ----
    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the last one destroys the file and everything it owns.
    void Release();
    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

private:
    static constexpr size_t kExternalBlockSize = 1024;

    ~SerializedFile();

    int ReadHeaderAndMetadata(int64_t length);
    bool ParseMetadata(const uint8_t* data, size_t size, uint32_t dataOffset, uint32_t objectLimit);
    bool ExtractScriptReferences();
    void RemapClassIDs();
    ExternalReference& AppendExternal();

    StoredTypeMap m_StoredTypes;
    uint32_t m_BaseOffset = 0;
    uint32_t m_AvailableLength = 0;
    ObjectTable m_Objects;
    int m_ByteOrder = 0;
    bool m_LoadedAsExternal = false;
    uint32_t m_OpenOptions = 0;
    bool m_TypeTreesPresent = false;
    int32_t m_TargetPlatform = -2;
    MemLabel m_MemoryLabel;
    std::vector<LocalObjectIdentifier> m_ScriptReferences;
    std::vector<std::unique_ptr<ExternalReference[]>> m_ExternalBlocks;
    size_t m_ExternalCount = 0;
    CacheReaderBase* m_Reader = nullptr;
    ResourceImageGroup m_ResourceImages;
    // The streamed read's transfer, made on the first streamed read and reused for the next
    // objects; busy while an object is read through it.
    std::unique_ptr<StreamReadTransfer> m_StreamRead;
    bool m_StreamReadBusy = false;
    std::atomic<int32_t> m_RefCount{1};

    EngineString m_Path;
    EngineString m_EngineVersion;
    uint32_t m_FormatVersion = 0;
};

// Regenerates `tree` from the object's running class (its transfer run through a type-tree
// build), with `options` as the transfer flags.
void GenerateTypeTree(Nuvra::Object& object, TypeTree& tree, uint32_t options);
