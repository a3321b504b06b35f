// `Nuvra::TagManager` (class 78 "TagManager", base GlobalGameManager): the project-wide vocabulary
// for classifying game objects. It translates between tag numbers and tag names (0-7 built in,
// user tags numbered from 20000), names the 32 layers (0-7 built in, 8-31 user layers) and keeps
// the ordered list of sorting layers, each named by a unique ID (0 is always "Default").
//
// Ownership: one manager, created by the class factory when the global managers are loaded and
// kept in manager-context slot 2 (`GetTagManager`). It owns its indexes and strings.
//
// Every read starts from `Reset` (the built-in tags, layers and the "Default" sorting layer), so
// stored data only adds user tags, names of layers 8-31 and the sorting-layer list. Name
// collisions never fail: the first registration wins and a log line says so. Layer indexes
// outside 0-31 are refused with "Layer index out of bounds" and change nothing.
//
// Main thread only.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
// One sorting layer ("SortingLayerEntry"). A default entry (as an array grown by a read gets) has
// an empty name and unique ID 1.
struct SortingLayerEntry
{
    EngineString name;
    uint32_t uniqueID = 1;
};

class TagManager : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 78;
    static constexpr int kLayerCount = 32;
    // User tags are numbered from here; only numbers up to kLastStoredUserTag are written.
    static constexpr uint32_t kFirstUserTag = 20000;
    static constexpr uint32_t kLastStoredUserTag = 30000;
    // The version of the stored layout.
    static constexpr int32_t kTransferVersion = 2;

    using SortingLayerList = std::vector<SortingLayerEntry, EngineStlAllocator<SortingLayerEntry, kMemManager>>;

    // Empty indexes, 32 empty layer names, no sorting layers; `Reset` enters the built-in content.
    TagManager(MemLabel label, ObjectCreationMode mode);
    ~TagManager() override;

    // Empties everything, then the "Default" sorting layer, the built-in tags and layers.
    void Reset() override;
    bool QueryClassFlag() const override { return true; }
    int32_t GetClassID() const override { return kClassID; }
    // "tags" and "layers" (vectors of "string", meta 2048), "m_SortingLayers"; layout version 2
    // (version 1 stored "Builtin Layer %d" / "User Layer %d" fields, still read).
    void TransferFields(Transfer& transfer) override;

    // ---- Tags ----
    // Enters name -> tag and tag -> name; an existing entry of either index stays (logged).
    void RegisterTag(uint32_t tag, const EngineString& name);
    // The tag number of the name (exact bytes), or -1.
    int32_t LookUpTagByName(const EngineString& name) const;
    // The name of the tag number, or a shared empty string.
    const EngineString& LookUpTagName(uint32_t tag) const;

    // ---- Layers ----
    // Enters name -> layer (also an empty name) and the layer's name slot when it is still empty;
    // an existing entry of either stays (logged). A layer outside 0-31 is refused.
    void RegisterLayer(uint32_t layer, const EngineString& name);
    // The layer index of the name, or -1.
    int32_t LookUpLayerByName(const EngineString& name) const;
    // The name of layer 0-31 (possibly empty); any other index is refused and gives the shared
    // empty string.
    const EngineString& GetLayerName(uint32_t layer) const;

    // ---- Sorting layers ----
    // The unique ID of the first layer of that name; 0 for an empty name or no match.
    uint32_t FindSortingLayerIDByName(const EngineString& name) const;
    // The list position of the layer minus that of "Default" (0 for ID 0 and for unknown IDs).
    int32_t SortingLayerValueFromID(uint32_t id) const;
    // ID 0, or some layer has that ID.
    bool IsValidSortingLayerID(uint32_t id) const;
    // Puts a "Default" layer with ID 0 at the front when none has ID 0.
    void EnsureDefaultSortingLayer();
    const SortingLayerList& GetSortingLayers() const { return m_SortingLayers; }
    int32_t GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }

    static void RegisterClassRecord();

private:
    struct Indexes;

    void TransferTags(Transfer& transfer);
    void TransferLayers(Transfer& transfer);
    void TransferVersion1Layers(Transfer& transfer);
    void TransferSortingLayers(Transfer& transfer);
    void UpdateDefaultSortingLayerIndex();

    Indexes* m_Indexes;
    EngineString m_LayerNames[kLayerCount];
    SortingLayerList m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex;
};

// The manager of manager-context slot 2; the global managers must be loaded.
TagManager& GetTagManager();
// The same, or null while no tag manager is loaded.
TagManager* GetTagManagerPtr();
} // namespace Nuvra
