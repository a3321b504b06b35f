// `Nuvra::BuildSettings` (class 141 "BuildSettings", base GlobalGameManager): how the player was
// built: the scenes in build order and the data files they are stored in ("mainData" for the
// first, "level0", "level1" ... for the others), the plugins to preload, the build flags, the
// engine version text with its packed number, and the layout hashes of every engine class and
// script type at build time (asset-bundle loading refuses bundles built for other layouts).
//
// Serialized (type version 2) after the base: "scenes", "preloadedPlugins", the nine flags,
// alignment, "m_Version", "m_AuthToken", "runtimeClassHashes", "scriptHashes",
// "m_GraphicsAPIs". The level file names and the version number are derived after every load.
//
// Owned by the object registry; current in manager-context slot 10 (`GetBuildSettings`). Main
// thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/Hash128.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Nuvra
{
class BuildSettings : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 141;
    static constexpr const char* kDefaultVersion = "1.6.0";

    BuildSettings(MemLabel label, ObjectCreationMode mode);
    ~BuildSettings() override;

    int32_t GetClassID() const override { return kClassID; }
    // Derives the level file names (at least one scene is kept) and the version number.
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;

    // All zero when the class is not listed.
    Hash128 GetRuntimeClassHash(int32_t classID) const;
    // All zero when the script is not listed.
    Hash128 GetScriptHash(const Hash128& scriptIdentifier) const;

    const std::vector<EngineString>& GetScenes() const { return m_Scenes; }
    std::vector<EngineString>& GetScenes() { return m_Scenes; }
    const std::vector<EngineString>& GetLevelFileNames() const { return m_LevelFileNames; }
    const std::vector<EngineString>& GetPreloadedPlugins() const { return m_PreloadedPlugins; }
    const EngineString& GetVersion() const { return m_Version; }
    void SetVersion(const char* version) { m_Version = version; }
    uint32_t GetVersionNumber() const { return m_VersionNumber; }
    const DynamicArray<int32_t>& GetGraphicsAPIs() const { return m_GraphicsAPIs; }
    DynamicArray<int32_t>& GetGraphicsAPIs() { return m_GraphicsAPIs; }
    std::vector<std::pair<int32_t, Hash128>>& GetRuntimeClassHashes() { return m_RuntimeClassHashes; }
    std::vector<std::pair<Hash128, Hash128>>& GetScriptHashes() { return m_ScriptHashes; }

    bool hasRenderTexture = true;
    bool enableDynamicBatching = true;
    bool isEmbedded = false;
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    bool hasClusterRendering = false;

    // Registers GlobalGameManager first when needed.
    static void RegisterClassRecord();

private:
    std::vector<EngineString> m_Scenes;
    std::vector<EngineString> m_LevelFileNames;
    std::vector<EngineString> m_PreloadedPlugins;
    std::vector<std::pair<int32_t, Hash128>> m_RuntimeClassHashes;
    std::vector<std::pair<Hash128, Hash128>> m_ScriptHashes;
    EngineString m_AuthToken;
    uint32_t m_VersionNumber;
    EngineString m_Version;
    DynamicArray<int32_t> m_GraphicsAPIs;
};

// The manager in manager-context slot 10 (null when unset).
BuildSettings* GetBuildSettings();
} // namespace Nuvra
