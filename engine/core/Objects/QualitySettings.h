// `Nuvra::QualitySettings` (class 47 "QualitySettings", base GlobalGameManager): the list of
// quality levels (named sets of rendering values) and the index of the current one. The level the
// player chose is remembered across runs in the player preference "NuvraGraphicsQuality".
// Rendering code reads the current level's record directly (`GetCurrentLevel`); a change of level
// is pushed into the texture, LOD and screen subsystems through the targets they install
// (`SetQualitySettingsTargets`; a target that is not installed is skipped).
//
// Owned by the object registry; current in manager-context slot 11 (`GetQualitySettings`). After
// `CheckConsistency` or `Reset` the level list is never empty. Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <vector>

class Transfer;

namespace Nuvra
{
// One quality level. A new record holds the "Fastest" values.
struct QualitySetting
{
    EngineString name = "Fastest";
    int32_t pixelLightCount = 0;
    int32_t shadows = 0;
    int32_t shadowResolution = 0;
    int32_t shadowProjection = 1;
    int32_t shadowCascades = 1;
    float shadowDistance = 15.0f;
    float shadowNearPlaneOffset = 2.0f;
    float shadowCascade2Split = 1.0f / 3.0f;
    Vector3f shadowCascade4Split = Vector3f(1.0f / 15.0f, 3.0f / 15.0f, 7.0f / 15.0f);
    int32_t blendWeights = 1;
    int32_t textureQuality = 1;
    int32_t anisotropicTextures = 0;
    int32_t antiAliasing = 0;
    bool softParticles = false;
    bool softVegetation = false;
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    int32_t vSyncCount = 0;
    float lodBias = 0.3f;
    int32_t maximumLODLevel = 0;
    int32_t particleRaycastBudget = 4;

    // The record's fields in serialized order (layout version 2; a stored version-1 record's
    // "syncToVBL" becomes `vSyncCount`).
    void TransferFields(Transfer& transfer);
};

// What a change of level is pushed into. Each member may be null (that subsystem does not exist).
struct QualitySettingsTargets
{
    void (*setAnisotropicMode)(int32_t mode);
    // `reuploadWhenChanged`: the texture subsystem re-uploads its textures when the value changes.
    void (*setTextureQuality)(int32_t quality, bool reuploadWhenChanged);
    void (*setLODBias)(float bias);
    void (*setMaximumLODLevel)(int32_t level);
    // Requests the screen resolution again (pending requests where they exist, else the current
    // values) and re-selects the VR device type when virtual reality is supported.
    void (*reapplyScreenSettings)();
};

// Null removes every target. The table is copied.
void SetQualitySettingsTargets(const QualitySettingsTargets* targets);
// The installed table (a module sets its own targets on a copy of it).
const QualitySettingsTargets& GetQualitySettingsTargets();

class QualitySettings : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 47;
    static constexpr int32_t kLevelCount = 6;

    QualitySettings(MemLabel label, ObjectCreationMode mode);
    ~QualitySettings() override;

    // Applies the remembered preference (clamped to the levels), then the level.
    void OnAfterLoad(int mode) override;
    // At least one level ("Good" when the list is empty); every value clamped to its range;
    // the current index clamped to the list.
    void CheckConsistency() override;
    // The six built-in levels, current index 5 ("Fantastic").
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // ---- Operations QualitySettings adds ----
    // Selects the level (clamped), always writes the preference and applies it.
    void SetCurrentLevel(int32_t index, bool applyExpensiveChanges);
    // Pushes the current level into the targets; with expensive changes, re-applies the screen
    // settings when anti-aliasing or vertical sync differ from the previous level's
    // (`previousIndex` -1: no previous level).
    void ApplyCurrentLevel(int32_t previousIndex, bool applyExpensiveChanges);
    // Every level's name, in index order.
    std::vector<EngineString> GetLevelNames() const;
    // Negative distances are stored as 0.
    void SetShadowDistance(float distance);

    const QualitySetting& GetCurrentLevel() const { return m_QualitySettings[size_t(m_CurrentQuality)]; }
    int32_t GetCurrentIndex() const { return m_CurrentQuality; }
    int32_t GetLevelCount() const { return int32_t(m_QualitySettings.size()); }
    const QualitySetting& GetLevel(int32_t index) const { return m_QualitySettings[size_t(index)]; }
    QualitySetting& GetLevel(int32_t index) { return m_QualitySettings[size_t(index)]; }
    int32_t GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    void SetStrippedMaximumLODLevel(int32_t level) { m_StrippedMaximumLODLevel = level; }
    // Replaces the level list (tests and tools).
    void SetLevels(const std::vector<QualitySetting>& levels) { m_QualitySettings = levels; }

    // The six built-in levels "Fastest" ... "Fantastic".
    static void CreateDefaultLevels(std::vector<QualitySetting>& levels);
    static void RegisterClassRecord();
    static void InitializeClass() {}
    static void CleanupClass() {}

private:
    std::vector<QualitySetting> m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;
    int32_t m_CurrentQuality = 0;
};

// The manager of manager-context slot 11.
QualitySettings& GetQualitySettings();
// The same slot read raw: null before the global managers exist.
QualitySettings* GetQualitySettingsIfLoaded();
// The current level's shadow distance.
float GetCurrentShadowDistance();
} // namespace Nuvra
