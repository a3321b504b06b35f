/*
 * Moves a bundle's asset table to and from its serialized form and answers lookups over it.
 * TransferFields fills the container, the main asset and the preload table; the container maps
 * paths to assets, and each AssetInfo holds an index and a size that select a slice of the preload
 * table. The Append methods turn those slices into lists of instance IDs to load, adding to the
 * caller's list without clearing it. FindByPath and GetSceneNames work from the container's keys
 * alone.
 */
#include "engine/serialize/assets/AssetBundle.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/serialize/assets/AssetBundleManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/assets/internal/StringArrayTransfer.h"

namespace Nuvra
{
namespace
{
constexpr int32_t kAssetBundleLayoutVersion = 3;

void TransferAssetInfo(Transfer& transfer, const char* name, AssetInfo& info)
{
    // When the field cannot be opened, the info keeps the values it had, and EndField must not be
    // called.
    if (!transfer.BeginField(name, "AssetInfo", 0))
        return;
    TransferField(transfer, "preloadIndex", info.preloadIndex);
    TransferField(transfer, "preloadSize", info.preloadSize);
    TransferPPtr(transfer, "asset", "PPtr<Object>", info.asset);
    transfer.EndField();
}

// The container as a "map" of "pair" {"first" "string", "second" value}; `plainPointers` reads
// the version-1 layout whose values are bare "PPtr<Object>".
void TransferBundleContainer(Transfer& transfer, AssetBundle::Container& container, bool plainPointers)
{
    if (!transfer.BeginField("m_Container", "map", 0))
        return;
    // The transfer works on a copy because multimap keys are const and cannot be filled in place,
    // and because they are std::string while the transfer takes EngineString.
    std::vector<std::pair<EngineString, AssetInfo>> entries;
    for (const auto& item : container)
        entries.emplace_back(EngineString(item.first.c_str()), item.second);
    const bool building = transfer.IsBuildingTypeTree();
    // A type tree describes the element layout, so exactly one element is visited even when the
    // container is empty.
    int32_t size = building ? 1 : int32_t(entries.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
            size = 1;
        // The count now comes from the stored data. A negative one gives no entries, and the loop
        // below does not run either.
        if (transfer.IsReading())
            entries.assign(size_t(size < 0 ? 0 : size), std::pair<EngineString, AssetInfo>());
        // Stands in for the element when a type tree is built over an empty container, where
        // entries[0] does not exist.
        std::pair<EngineString, AssetInfo> prototype;
        for (int32_t k = 0; k < size; ++k)
        {
            auto& entry = k < int32_t(entries.size()) ? entries[size_t(k)] : prototype;
            if (!transfer.BeginField("data", "pair", 0))
                continue;
            TransferField(transfer, "first", entry.first);
            if (plainPointers)
                TransferPPtr(transfer, "second", "PPtr<Object>", entry.second.asset);
            else
                TransferAssetInfo(transfer, "second", entry.second);
            transfer.EndField();
        }
        transfer.EndArray();
    }
    transfer.EndField();
    // The container is rebuilt only when the transfer may have changed the entries. Clearing it
    // first drops the old content, and emplace keeps entries that share a key, in their stored
    // order.
    if (transfer.IsReading() || transfer.WritesRemapResults())
    {
        container.clear();
        for (auto& entry : entries)
            container.emplace(std::string(entry.first.c_str()), entry.second);
    }
}

// Only ASCII letters are lowered and null becomes an empty text. "Assets\UI\Icon.PNG" becomes
// "assets/ui/icon.png".
std::string LowerBundlePath(const char* name)
{
    std::string text = name != nullptr ? name : "";
    ConvertBackslashes(text);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}
} // namespace

AssetBundle::AssetBundle(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_PreloadTable(label)
{
    SetHideFlags(kHideFlags);
}

AssetBundle::~AssetBundle()
{
    // Passing null drops the reference this bundle holds, if it holds one.
    SetWebStream(nullptr);
}

void AssetBundle::CleanupBeforeDestroy()
{
    NamedObject::CleanupBeforeDestroy();
    // The pointer form is used so that destroying a bundle does not create a registry. Unregister
    // reads the bundle's name and container, so it must run while those members still exist.
    if (AssetBundleManager* manager = GetAssetBundleManagerPtr())
        manager->Unregister(*this);
}

void AssetBundle::SetWebStream(WebStream* stream)
{
    // Retaining before releasing matters when the same stream is set again: a count of 1 goes to 2
    // and back, where the other order would reach 0 first.
    if (stream != nullptr)
        stream->Retain();
    if (m_WebStream != nullptr)
        m_WebStream->Release();
    m_WebStream = stream;
}

void AssetBundle::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    transfer.SetVersion(kAssetBundleLayoutVersion);
    // Cleared before any field is read, so the default of 1 cannot survive a read of a layout that
    // lacks the field.
    if (transfer.IsReading())
        m_RuntimeCompatibility = 0;
    if (transfer.IsStoredVersionAtMost(1))
    {
        TransferBundleContainer(transfer, m_Container, true);
        for (auto& item : m_Container)
            item.second.preloadIndex = item.second.preloadSize = 0;
        // Reset as a whole because version 1 stores only the pointer; an index and size from
        // earlier content would otherwise stay beside the new asset.
        m_MainAsset = AssetInfo();
        TransferPPtr(transfer, "m_MainAsset", "PPtr<Object>", m_MainAsset.asset);
        return;
    }
    TransferPPtrArray(transfer, "m_PreloadTable", "PPtr<Object>", m_PreloadTable);
    TransferBundleContainer(transfer, m_Container, false);
    TransferAssetInfo(transfer, "m_MainAsset", m_MainAsset);
    if (!transfer.IsStoredVersionAtMost(2))
        TransferField(transfer, "m_RuntimeCompatibility", m_RuntimeCompatibility);
    TransferField(transfer, "m_AssetBundleName", m_AssetBundleName);
    TransferStringArray(transfer, "m_Dependencies", m_Dependencies);
    TransferField(transfer, "m_IsStreamedSceneAssetBundle", m_IsStreamedSceneAssetBundle);
    transfer.Align();
}

AssetBundle::Range AssetBundle::FindByPath(const char* name) const
{
    const std::string path = LowerBundlePath(name);
    Range range = m_Container.equal_range(path);
    // A name with "/" is taken as a full path, so a miss ends here with the empty range and no
    // search by last component.
    if (range.first != range.second || path.find('/') != std::string::npos)
        return range;
    // "icon" matches the key "assets/ui/icon.png" because the key's extension is dropped, while
    // "icon.png" is compared with the extension kept.
    const bool withExtension = !GetPathNameExtension(path).empty();
    for (const auto& item : m_Container)
    {
        std::string component = GetLastPathNameComponent(item.first);
        if (!withExtension)
            component = DeletePathNameExtension(component);
        // Looks the full key up again so that all entries under that key are returned, not just
        // this one. Keys are visited in sorted order, so "a/icon.png" wins over "b/icon.png".
        if (component == path)
            return m_Container.equal_range(item.first);
    }
    return Range(m_Container.end(), m_Container.end());
}

void AssetBundle::AppendPreloadSlice(int32_t index, int32_t count, DynamicArray<int32_t>& list) const
{
    if (count <= 0 || index < 0)
        return;
    // Stored indices are outside data: only the part of the slice inside the table counts.
    const size_t end = std::min(m_PreloadTable.size(), size_t(index) + size_t(count));
    for (size_t i = size_t(index); i < end; ++i)
        list.PushBack(m_PreloadTable[i]);
}

void AssetBundle::AppendMainAssetPreload(DynamicArray<int32_t>& list) const
{
    // A main asset that is already in memory needs no loading, so the list stays as it is.
    if (Object::IDToPointer(m_MainAsset.asset) != nullptr)
        return;
    // An asset with an empty slice adds nothing and reports nothing; the error is only for a
    // bundle whose main asset is 0.
    if (m_MainAsset.preloadSize != 0)
        AppendPreloadSlice(m_MainAsset.preloadIndex, m_MainAsset.preloadSize, list);
    else if (m_MainAsset.asset == 0)
        ReportEngineMessage(Format("AssetBundle %s doesn't have main asset!", GetName()).c_str(), 0, "", __LINE__,
                            kLogError);
}

bool AssetBundle::AppendPreloadSliceForAsset(int32_t instanceID, DynamicArray<int32_t>& list) const
{
    // Several keys may name one asset, and each match adds its slice, so the list can receive
    // duplicates. A match counts as found even when its slice is empty.
    bool found = false;
    for (const auto& item : m_Container)
    {
        if (item.second.asset != instanceID)
            continue;
        AppendPreloadSlice(item.second.preloadIndex, item.second.preloadSize, list);
        found = true;
    }
    return found;
}

void AssetBundle::GetSceneNames(std::vector<std::string>& names) const
{
    if (!m_IsStreamedSceneAssetBundle)
        return;
    // The key "scenes/level1.scene" gives "level1". Names are added to what the caller's vector
    // already holds.
    for (const auto& item : m_Container)
        names.push_back(DeletePathNameExtension(GetLastPathNameComponent(item.first)));
}

void AssetBundle::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "AssetBundle",
                          int32_t(sizeof(AssetBundle)), &ProduceObjectOfClass<AssetBundle>, false);
}
} // namespace Nuvra
