#include "engine/serialize/assets/BuildSettings.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/VersionString.h"
#include "engine/serialize/assets/internal/StringArrayTransfer.h"

#include <algorithm>

namespace Nuvra
{
namespace
{
constexpr int32_t kLayoutVersion = 2;

void TransferKey(Transfer& transfer, int32_t& key)
{
    TransferField(transfer, "first", key);
}

void TransferKey(Transfer& transfer, Hash128& key)
{
    TransferHash128(transfer, "first", key);
}

// A "map" field of "pair" {"first" key, "second" "Hash128"}.
template <class Key>
void TransferHashMap(Transfer& transfer, const char* name, std::vector<std::pair<Key, Hash128>>& entries)
{
    if (!transfer.BeginField(name, "map", 0))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(entries.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
            size = 1;
        if (transfer.IsReading())
            entries.assign(size_t(size < 0 ? 0 : size), std::pair<Key, Hash128>());
        std::pair<Key, Hash128> prototype{};
        for (int32_t k = 0; k < size; ++k)
        {
            std::pair<Key, Hash128>& entry = k < int32_t(entries.size()) ? entries[size_t(k)] : prototype;
            if (!transfer.BeginField("data", "pair", 0))
                continue;
            TransferKey(transfer, entry.first);
            TransferHash128(transfer, "second", entry.second);
            transfer.EndField();
        }
        transfer.EndArray();
    }
    transfer.EndField();
    if (transfer.IsReading())
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
}

// A "vector" field of "int".
void TransferIntArray(Transfer& transfer, const char* name, DynamicArray<int32_t>& values)
{
    if (!transfer.BeginField(name, "vector", 0))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(values.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
            size = 1;
        if (transfer.IsReading())
        {
            values.Resize(size_t(size < 0 ? 0 : size));
            for (int32_t& value : values)
                value = 0;
        }
        int32_t prototype = 0;
        if (building)
            TransferArrayElements(transfer, &prototype, 1);
        else if (!values.empty())
            TransferArrayElements(transfer, values.data(), int32_t(values.size()));
        transfer.EndArray();
    }
    transfer.EndField();
}
} // namespace

BuildSettings::BuildSettings(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_VersionNumber(VersionStringToNumber(kDefaultVersion)),
      m_Version(kDefaultVersion), m_GraphicsAPIs(label)
{
}

BuildSettings::~BuildSettings() = default;

void BuildSettings::OnAfterLoad(int mode)
{
    GlobalGameManager::OnAfterLoad(mode);
    m_LevelFileNames = m_Scenes;
    if (m_Scenes.empty())
    {
        m_LevelFileNames.push_back(EngineString("mainData"));
        m_Scenes.push_back(EngineString());
    }
    else
    {
        m_LevelFileNames[0] = "mainData";
        for (size_t i = 1; i < m_LevelFileNames.size(); ++i)
            m_LevelFileNames[i] = Format("level%d", int(i - 1)).c_str();
    }
    m_VersionNumber = VersionStringToNumber(m_Version.c_str());
}

void BuildSettings::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    transfer.SetVersion(kLayoutVersion);
    TransferStringArray(transfer, "scenes", m_Scenes);
    TransferStringArray(transfer, "preloadedPlugins", m_PreloadedPlugins);
    TransferField(transfer, "hasRenderTexture", hasRenderTexture);
    TransferField(transfer, "isEmbedded", isEmbedded);
    TransferField(transfer, "hasShadows", hasShadows);
    TransferField(transfer, "hasSoftShadows", hasSoftShadows);
    TransferField(transfer, "hasLocalLightShadows", hasLocalLightShadows);
    TransferField(transfer, "enableDynamicBatching", enableDynamicBatching);
    TransferField(transfer, "isDebugBuild", isDebugBuild);
    TransferField(transfer, "usesOnMouseEvents", usesOnMouseEvents);
    TransferField(transfer, "hasClusterRendering", hasClusterRendering);
    transfer.Align();
    TransferField(transfer, "m_Version", m_Version);
    TransferField(transfer, "m_AuthToken", m_AuthToken);
    TransferHashMap(transfer, "runtimeClassHashes", m_RuntimeClassHashes);
    TransferHashMap(transfer, "scriptHashes", m_ScriptHashes);
    TransferIntArray(transfer, "m_GraphicsAPIs", m_GraphicsAPIs);
}

Hash128 BuildSettings::GetRuntimeClassHash(int32_t classID) const
{
    auto found = std::lower_bound(m_RuntimeClassHashes.begin(), m_RuntimeClassHashes.end(), classID,
                                  [](const std::pair<int32_t, Hash128>& entry, int32_t id) { return entry.first < id; });
    return found != m_RuntimeClassHashes.end() && found->first == classID ? found->second : Hash128();
}

Hash128 BuildSettings::GetScriptHash(const Hash128& scriptIdentifier) const
{
    auto found = std::lower_bound(
        m_ScriptHashes.begin(), m_ScriptHashes.end(), scriptIdentifier,
        [](const std::pair<Hash128, Hash128>& entry, const Hash128& id) { return entry.first < id; });
    return found != m_ScriptHashes.end() && found->first == scriptIdentifier ? found->second : Hash128();
}

void BuildSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "BuildSettings", int32_t(sizeof(BuildSettings)), &ProduceObjectOfClass<BuildSettings>,
                          false);
}

BuildSettings* GetBuildSettings()
{
    return static_cast<BuildSettings*>(GetManagerPtrFromContext(ManagerContext::kBuildSettings));
}
} // namespace Nuvra
