/*
 * Keeps tag, layer and sorting-layer names in lookup structures and moves them through a Transfer,
 * which may read, write or build a type tree. RegisterTag and RegisterLayer are the shared entry
 * points for both built-in and stored names, and they never overwrite, so whatever is registered
 * first wins. TransferFields therefore calls Reset before reading, then applies tags, layers and
 * sorting layers on top of the built-ins. Sorting layers are a plain ordered list instead, and
 * after a read the entry with ID 0 is guaranteed and its position cached. SortingLayerValueFromID
 * depends on that cached position.
 */
#include "engine/core/Objects/TagManager.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Transfer.h"

#include <cstdio>
#include <functional>
#include <map>
#include <new>
#include <utility>

namespace Nuvra
{
namespace
{
constexpr uint32_t kTagsMetaFlags = 2048;
constexpr uint32_t kLayersMetaFlags = 2048;
// Layers below this index keep their built-in names whatever the stored data says.
constexpr uint32_t kFirstUserLayer = 8;

struct BuiltinTag
{
    // In kBuiltinLayers this holds the layer index.
    uint32_t tag;
    const char* name;
};
// Registration order matters: a later duplicate would lose to an earlier entry.
constexpr BuiltinTag kBuiltinTags[] = {
    {0, "Untagged"}, {1, "Respawn"}, {2, "Finish"}, {3, "EditorOnly"},
    {5, "MainCamera"}, {7, "GameController"}, {6, "Player"},
};
// Indexes 3, 6 and 7 have no entry, so their names are empty after Reset, and a read does not fill
// them.
constexpr BuiltinTag kBuiltinLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
};

const EngineString& SharedEmptyString()
{
    // Lookups return references, so a miss needs a string that outlives the call.
    static const EngineString empty;
    return empty;
}

void LogRegistration(const char* prefix, const EngineString& name, int32_t instanceID)
{
    EngineString message(prefix);
    message += name;
    message += " already registered";
    ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogLog, instanceID);
}

// "name" then "uniqueID", each aligned after.
void TransferSortingLayerEntry(Transfer& transfer, const char* name, SortingLayerEntry& entry)
{
    if (!transfer.BeginField(name, "SortingLayerEntry", 0))
        return;
    TransferField(transfer, "name", entry.name);
    TransferField(transfer, "uniqueID", entry.uniqueID);
    transfer.Align();
    transfer.EndField();
}

// Visits the elements of an open string array: `count` elements, the element k read into or
// written from `element(k)` (a scratch string when it answers null).
template <class ElementFunction>
void TransferStringElements(Transfer& transfer, int32_t count, ElementFunction element)
{
    EngineString scratch;
    for (int32_t k = 0; k < count; ++k)
    {
        // An element without a target is still transferred into the scratch string, so the
        // elements and fields after it are read from the right place.
        EngineString* target = element(k);
        TransferField(transfer, "data", target != nullptr ? *target : scratch);
    }
}
} // namespace

// The two tag maps are filled independently and can disagree after a collision. Registering "A" as
// 20000 and again as 20001 leaves the name pointing to 20000, while both numbers answer "A".
// nameByTag must stay an ordered map, because TransferTags writes a range of its keys.
struct TagManager::Indexes
{
    template <class K, class V>
    using Map = std::map<K, V, std::less<K>, EngineStlAllocator<std::pair<const K, V>, kMemManager>>;

    Map<EngineString, uint32_t> tagByName;
    Map<uint32_t, EngineString> nameByTag;
    Map<EngineString, uint32_t> layerByName;
};

TagManager::TagManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Indexes(nullptr), m_DefaultSortingLayerIndex(0)
{
    void* memory = NewWithLabel(sizeof(Indexes), label, this, int(alignof(Indexes)));
    // The other methods use m_Indexes without a null check, so construction must not succeed
    // without it.
    if (memory == nullptr)
        throw std::bad_alloc();
    m_Indexes = new (memory) Indexes();
}

TagManager::~TagManager()
{
    // The maps were built in raw labelled memory, so their destructor is run by hand before the
    // memory is released.
    m_Indexes->~Indexes();
    DeleteWithLabel(m_Indexes, GetMemoryLabel(), this);
}

void TagManager::Reset()
{
    GlobalGameManager::Reset();
    m_Indexes->tagByName.clear();
    m_Indexes->nameByTag.clear();
    m_Indexes->layerByName.clear();
    // RegisterLayer fills only empty slots, so a name left here would block the one registered
    // later.
    for (EngineString& name : m_LayerNames)
        name.clear();

    m_SortingLayers.clear();
    m_SortingLayers.push_back(SortingLayerEntry{EngineString("Default"), 0});
    m_DefaultSortingLayerIndex = 0;

    for (const BuiltinTag& tag : kBuiltinTags)
        RegisterTag(tag.tag, EngineString(tag.name));
    for (const BuiltinTag& layer : kBuiltinLayers)
        RegisterLayer(layer.tag, EngineString(layer.name));
}

void TagManager::RegisterTag(uint32_t tag, const EngineString& name)
{
    // A repeated empty name is not logged in this index, but a repeated number below is logged
    // whatever its name.
    if (!m_Indexes->tagByName.emplace(name, tag).second && !name.empty())
        LogRegistration("Default GameObject Tag: ", name, GetInstanceID());
    if (!m_Indexes->nameByTag.emplace(tag, name).second)
        LogRegistration("Default GameObject Tag for name: ", name, GetInstanceID());
}

int32_t TagManager::LookUpTagByName(const EngineString& name) const
{
    const auto it = m_Indexes->tagByName.find(name);
    // -1 marks a miss because 0 is a real tag, "Untagged".
    return it == m_Indexes->tagByName.end() ? -1 : int32_t(it->second);
}

const EngineString& TagManager::LookUpTagName(uint32_t tag) const
{
    const auto it = m_Indexes->nameByTag.find(tag);
    return it == m_Indexes->nameByTag.end() ? SharedEmptyString() : it->second;
}

void TagManager::RegisterLayer(uint32_t layer, const EngineString& name)
{
    // The name slots hold exactly 32 layers; a larger index would write past them.
    NUVRA_FAIL_COND_V(layer >= uint32_t(kLayerCount), , "Layer index out of bounds");
    // The first empty name registered claims the empty key. If layers 8 and 9 are both unnamed in
    // stored data, looking up an empty name gives 8, and 9 is passed over without a log line.
    if (!m_Indexes->layerByName.emplace(name, layer).second && !name.empty())
        LogRegistration("Default GameObject BitMask: ", name, GetInstanceID());
    // The slot is handled apart from the name index. Registering "UI" for layer 9 logs a collision
    // and keeps the name pointing to 5, yet slot 9 still becomes "UI".
    EngineString& slot = m_LayerNames[layer];
    if (!slot.empty())
        LogRegistration("Default GameObject BitMask for name: ", name, GetInstanceID());
    else
        slot = name;
}

int32_t TagManager::LookUpLayerByName(const EngineString& name) const
{
    const auto it = m_Indexes->layerByName.find(name);
    return it == m_Indexes->layerByName.end() ? -1 : int32_t(it->second);
}

const EngineString& TagManager::GetLayerName(uint32_t layer) const
{
    NUVRA_FAIL_COND_V(layer >= uint32_t(kLayerCount), SharedEmptyString(), "Layer index out of bounds");
    return m_LayerNames[layer];
}

uint32_t TagManager::FindSortingLayerIDByName(const EngineString& name) const
{
    if (name.empty())
        return 0;
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.name == name)
            return entry.uniqueID;
    }
    // A miss gives the same answer as the default layer, so callers that must tell them apart have
    // to compare the name themselves.
    return 0;
}

int32_t TagManager::SortingLayerValueFromID(uint32_t id) const
{
    if (id == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        // Layers before the default get negative values and later ones positive. With IDs 5, 0, 9
        // in the list the default index is 1, so ID 5 gives -1 and ID 9 gives 1. The cached index
        // must match the list for this to hold.
        if (m_SortingLayers[i].uniqueID == id)
            return int32_t(i) - m_DefaultSortingLayerIndex;
    }
    return 0;
}

bool TagManager::IsValidSortingLayerID(uint32_t id) const
{
    if (id == 0)
        return true;
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.uniqueID == id)
            return true;
    }
    return false;
}

void TagManager::EnsureDefaultSortingLayer()
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.uniqueID == 0)
            return;
    }
    // The insertion shifts the existing layers back by one, so the cached index is set to the new
    // front entry.
    m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{EngineString("Default"), 0});
    m_DefaultSortingLayerIndex = 0;
}

// Takes the first entry with ID 0 and leaves the index alone if there is none, which is why a read
// calls EnsureDefaultSortingLayer first.
void TagManager::UpdateDefaultSortingLayerIndex()
{
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].uniqueID == 0)
        {
            m_DefaultSortingLayerIndex = int32_t(i);
            return;
        }
    }
}

void TagManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    // No object references: nothing to remap.
    if (transfer.IsRemapping())
        return;
    transfer.SetVersion(kTransferVersion);

    // Has to precede the field reads: names from an earlier state would otherwise win over the
    // stored ones.
    if (transfer.IsReading())
        Reset();
    TransferTags(transfer);
    // The old layout is only read; writing and type-tree building use the current one.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
        TransferVersion1Layers(transfer);
    else
        TransferLayers(transfer);
    TransferSortingLayers(transfer);
    if (transfer.IsReading())
    {
        // The stored list replaces the one from Reset and may lack ID 0, so the default is
        // restored before its position is looked up.
        EnsureDefaultSortingLayer();
        UpdateDefaultSortingLayerIndex();
    }
}

void TagManager::TransferTags(Transfer& transfer)
{
    if (!transfer.BeginField("tags", "vector", kTagsMetaFlags))
        return;

    // Writing: the user tags that are stored, ascending by number.
    std::vector<const EngineString*> written;
    if (transfer.IsWriting())
    {
        // upper_bound makes the range include kLastStoredUserTag itself. The collected pointers
        // refer to strings inside map nodes, which stay in place because writing registers
        // nothing.
        const auto end = m_Indexes->nameByTag.upper_bound(kLastStoredUserTag);
        for (auto it = m_Indexes->nameByTag.lower_bound(kFirstUserTag); it != end; ++it)
            written.push_back(&it->second);
    }
    // A type tree needs a single sample element. When reading, the size starts at 0 and BeginArray
    // supplies the stored count.
    int32_t size = transfer.IsBuildingTypeTree() ? 1 : int32_t(written.size());
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsBuildingTypeTree())
            size = 1;
        EngineString text;
        // Tag numbers are not stored; they follow from the order. Stored "A", empty, "B" gives A
        // 20000 and B 20001, so reordering the stored names changes the numbers.
        uint32_t nextTag = kFirstUserTag;
        for (int32_t k = 0; k < size; ++k)
        {
            if (transfer.IsWriting())
                text = *written[size_t(k)];
            else
                text.clear();
            TransferField(transfer, "data", text);
            // Empty stored names take no number.
            if (transfer.IsReading() && !text.empty())
                RegisterTag(nextTag++, text);
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

void TagManager::TransferLayers(Transfer& transfer)
{
    if (!transfer.BeginField("layers", "vector", kLayersMetaFlags))
        return;
    // Writing stores all 32 slots, including the empty ones, because an entry's position is its
    // layer index.
    int32_t size = transfer.IsBuildingTypeTree() ? 1 : kLayerCount;
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsBuildingTypeTree())
            size = 1;
        // Reading: a copy of the current names, so entries a short stored array lacks keep them;
        // entries past the 32 layers are read and dropped.
        EngineString names[kLayerCount];
        for (int i = 0; i < kLayerCount; ++i)
            names[i] = m_LayerNames[i];
        TransferStringElements(transfer, size, [&](int32_t k) { return k < kLayerCount ? &names[k] : nullptr; });
        transfer.EndArray();
        if (transfer.IsReading())
        {
            // Entries 0 to 7 were read only to get past them. If 10 names are stored, layers 8 and
            // 9 take theirs and 10 to 31 register the empty names left by Reset.
            for (uint32_t j = kFirstUserLayer; j < uint32_t(kLayerCount); ++j)
                RegisterLayer(j, names[j]);
        }
    }
    transfer.EndField();
}

void TagManager::TransferVersion1Layers(Transfer& transfer)
{
    for (uint32_t i = 0; i < uint32_t(kLayerCount); ++i)
    {
        char fieldName[64];
        // Index 7 gives "Builtin Layer 7" and index 8 gives "User Layer 8"; the number is the
        // layer index, not a count within its group.
        snprintf(fieldName, sizeof(fieldName), i < kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d", int(i));
        EngineString value = m_LayerNames[i];
        // An absent field skips registration, so that layer's slot stays as Reset left it.
        if (!transfer.BeginField(fieldName, "string", 0))
            continue;
        transfer.ValueString(value);
        transfer.EndField();
        transfer.Align();
        // The built-in fields are read like the others, but their values are discarded.
        if (i >= kFirstUserLayer)
            RegisterLayer(i, value);
    }
}

void TagManager::TransferSortingLayers(Transfer& transfer)
{
    if (!transfer.BeginField("m_SortingLayers", "vector", 0))
        return;
    int32_t size = int32_t(m_SortingLayers.size());
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsBuildingTypeTree())
        {
            // The sample entry describes the element type without touching the real list.
            SortingLayerEntry prototype;
            TransferSortingLayerEntry(transfer, "data", prototype);
        }
        else
        {
            // BeginArray has replaced size with the stored count by now. The list is sized first
            // so that the loop visits one entry per stored element; a negative count gives an
            // empty list.
            if (transfer.IsReading())
                m_SortingLayers.resize(size > 0 ? size_t(size) : 0);
            for (SortingLayerEntry& entry : m_SortingLayers)
                TransferSortingLayerEntry(transfer, "data", entry);
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

void TagManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord, "TagManager",
                          int32_t(sizeof(TagManager)), &ProduceObjectOfClass<TagManager>, false);
}

TagManager& GetTagManager()
{
    return *GetTagManagerPtr();
}

TagManager* GetTagManagerPtr()
{
    // The cast is unchecked, so this context slot must hold a TagManager or null.
    return static_cast<TagManager*>(GetManagerPtrFromContext(ManagerContext::kTagManager));
}
} // namespace Nuvra
