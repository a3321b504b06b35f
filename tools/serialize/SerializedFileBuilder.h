// `SerializedFileBuilder`: writes serialized-file containers for fixtures and demo data. It lays
// out the 20-byte header, the metadata block (engine version, target platform, stored types with
// flat or older type trees, the object table, script types, externals) and the object data, for
// any format version from 8 to 15 and either byte order: a big-endian file stores every value of
// the metadata and of the objects byte-reversed. Objects come from live engine objects (their
// fields written by the streamed write, their stored type generated from the running class) or
// as raw bytes with an optional type tree. Setters also make the deliberately broken variants the
// reader must refuse (another platform, format version 16, another engine version); truncations
// are `Build()` cut short.
//
// A builder is a plain value owned by its caller and used by one thread. It copies what it is
// given: objects may be destroyed after `AddObject`. Building never throws and never logs.
#pragma once

#include "engine/serialize/LocalObjectIdentifier.h"
#include "engine/core/Utilities/GUID.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TypeTree;

namespace Nuvra
{
class Object;
}

class SerializedFileBuilder
{
public:
    SerializedFileBuilder();
    ~SerializedFileBuilder();
    SerializedFileBuilder(SerializedFileBuilder&&) noexcept;
    SerializedFileBuilder& operator=(SerializedFileBuilder&&) noexcept;

    // ---- File facts (defaults: version 15, little-endian, "5.2.5f1", platform 9, trees) ----
    // Any value is written as given; 8 to 15 give readable layouts, 16 a too-new header.
    void SetFormatVersion(uint32_t version) { m_Version = version; }
    void SetBigEndian(bool bigEndian) { m_BigEndian = bigEndian; }
    void SetEngineVersion(const std::string& version) { m_EngineVersion = version; }
    void SetTargetPlatform(int32_t platform) { m_Platform = platform; }
    // Without type trees the reader insists on the engine version.
    void SetTypeTreesPresent(bool present) { m_TypeTrees = present; }

    // ---- Objects (kept in ascending path-ID order whatever the order of adding) ----
    // The object's fields through the streamed write (persistent pointers as file identifiers
    // through the persistent manager, (0, 0) without one) and its running class's type tree as
    // the stored type of `classID` (-1: the object's class ID). The first tree given for a type
    // key is kept.
    void AddObject(int64_t pathID, Nuvra::Object& object, int32_t classID = -1);
    // A script behaviour the same way, stored under its script type's key (-1 - index) with
    // that script type (an index `AddScriptType` returned).
    void AddScriptObject(int64_t pathID, Nuvra::Object& object, int16_t scriptTypeIndex);
    // Raw little-endian object bytes. `tree` (copied; may be null) describes them: it becomes the
    // stored type of `typeID` when that has none yet, and a big-endian build swaps the bytes
    // through it (without a tree the bytes are written as given). `typeID` 0 means `classID`.
    void AddRawObject(int64_t pathID, int32_t classID, const std::vector<uint8_t>& bytes,
                      const TypeTree* tree = nullptr, int32_t typeID = 0,
                      int16_t scriptTypeIndex = -1);
    // Sets (replaces) the stored type of a key: its tree (copied, may be null), script ID
    // (written for negative keys) and hash.
    void SetStoredType(int32_t typeID, const TypeTree* tree, const uint32_t scriptID[4] = nullptr,
                       const uint32_t typeHash[4] = nullptr);
    void SetStripped(int64_t pathID, bool stripped);

    // ---- References ----
    // Script types (version 11 and later); returns the index objects refer to.
    int16_t AddScriptType(const LocalObjectIdentifier& script);
    // External n (from 1) is file ID n; returns n.
    int32_t AddExternal(const std::string& pathName, const GUID& guid = GUID{{0, 0, 0, 0}},
                        int32_t type = 0);

    // ---- Output ----
    std::vector<uint8_t> Build() const;
    // False when the file cannot be written whole.
    bool WriteToFile(const char* path) const;

    // ---- Layout facts of the last `Build` (for tests that poke single bytes) ----
    // Where the metadata block starts (20 from version 9 on; the byte-order byte before 9).
    uint32_t GetMetadataOffset() const { return m_LastMetadataOffset; }
    uint32_t GetMetadataSize() const { return m_LastMetadataSize; }
    // Where object data starts in the file (the header's data offset from version 9 on).
    uint32_t GetDataOffset() const { return m_LastDataOffset; }
    // Offset in the file of the object's table entry (its path ID) and of its first data byte.
    uint32_t GetObjectEntryOffset(int64_t pathID) const;
    uint32_t GetObjectDataOffset(int64_t pathID) const;

private:
    struct Type;
    struct Object;

    void AddStreamedObject(int64_t pathID, Nuvra::Object& object, int32_t classID, int16_t scriptTypeIndex);

    uint32_t m_Version = 15;
    bool m_BigEndian = false;
    std::string m_EngineVersion = "5.2.5f1";
    int32_t m_Platform = 9;
    bool m_TypeTrees = true;
    std::map<int32_t, std::unique_ptr<Type>> m_Types;
    std::map<int64_t, std::unique_ptr<Object>> m_Objects;
    std::vector<LocalObjectIdentifier> m_ScriptTypes;
    struct External
    {
        std::string pathName;
        GUID guid;
        int32_t type;
    };
    std::vector<External> m_Externals;

    mutable uint32_t m_LastMetadataOffset = 0;
    mutable uint32_t m_LastMetadataSize = 0;
    mutable uint32_t m_LastDataOffset = 0;
    mutable std::map<int64_t, std::pair<uint32_t, uint32_t>> m_LastObjectOffsets;
};
