/*
 * Keeps a list of quality levels and the index of the current one, and pushes that level's values
 * to other layers through a table of optional function pointers. `Reset` builds six levels,
 * `TransferFields` reads or writes the list and converts older layouts, and `CheckConsistency`
 * limits the values. `OnAfterLoad` replaces the stored index with the one remembered in the player
 * preferences and applies it; `SetCurrentLevel` later changes the index, saves the choice and
 * applies it the same way. The index must stay inside a non-empty list.
 */
#include "engine/core/Objects/QualitySettings.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/core/Objects/internal/SettingsMetaFlags.h"
#include "engine/core/Utilities/PlayerPrefs.h"

#include <algorithm>

namespace Nuvra
{
namespace
{
constexpr int32_t kManagerVersion = 5;
constexpr int32_t kLevelVersion = 2;
// `OnAfterLoad` reads this key and `SetCurrentLevel` writes it; changing it loses the remembered
// choice.
const char* const kPreferenceKey = "NuvraGraphicsQuality";
// These are also field names in the layouts before version 4, where `ReadPre4Levels` looks up its
// records by them. Their order matches the table in `CreateDefaultLevels`.
const char* const kLevelNames[QualitySettings::kLevelCount] = {"Fastest", "Fast", "Simple",
                                                                 "Good", "Beautiful", "Fantastic"};

QualitySettingsTargets g_Targets = {};

// Does not check the order of the bounds: with an empty list `Clamp(0, 0, -1)` gives -1, which is
// why callers fill the list before they clamp the index.
int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}

void TransferInt(Transfer& transfer, const char* name, int32_t& value)
{
    TransferField(transfer, name, value, kSettingsMetaFlags);
}

void TransferFloat(Transfer& transfer, const char* name, float& value)
{
    TransferField(transfer, name, value, kSettingsMetaFlags);
}

// A level whose field is absent keeps the values passed in; `ReadPre4Levels` uses this to fall
// back to the built-in ones.
void TransferLevel(Transfer& transfer, const char* name, QualitySetting& level)
{
    if (!transfer.BeginField(name, "QualitySetting", kSettingsMetaFlags))
        return;
    level.TransferFields(transfer);
    transfer.EndField();
}

// "m_QualitySettings": a "vector" of "QualitySetting" records.
void TransferLevelList(Transfer& transfer, std::vector<QualitySetting>& levels)
{
    TransferSequence(transfer, "m_QualitySettings", "vector", "QualitySetting", levels,
                     [](Transfer& t, QualitySetting& level) { level.TransferFields(t); }, kSettingsMetaFlags);
}

// Layouts before version 5 held four separate default indices. All four are transferred, but only
// the mobile one, preset to 2 ("Simple"), becomes the current index. Its range is not checked
// here; `CheckConsistency` and `OnAfterLoad` do that.
void ReadPre5Defaults(Transfer& transfer, int32_t& currentQuality, std::vector<QualitySetting>& levels)
{
    int32_t standalone = 3;
    int32_t webPlayer = 3;
    int32_t mobile = 2;
    int32_t editor = 0;
    TransferInt(transfer, "m_DefaultStandaloneQuality", standalone);
    TransferInt(transfer, "m_DefaultWebPlayerQuality", webPlayer);
    TransferInt(transfer, "m_DefaultMobileQuality", mobile);
    TransferInt(transfer, "m_EditorQuality", editor);
    currentQuality = mobile;
    // Names are assigned by position, which fits only a list of exactly six levels; a list of
    // another length keeps its own names.
    if (levels.size() == size_t(QualitySettings::kLevelCount))
    {
        for (int32_t k = 0; k < QualitySettings::kLevelCount; ++k)
            levels[size_t(k)].name = kLevelNames[k];
    }
}

// Before version 4 each level was a separate field, not an element of a list. The built-in levels
// are the starting values, stored fields overwrite them, and the result replaces the whole list,
// including names set by `ReadPre5Defaults`.
void ReadPre4Levels(Transfer& transfer, std::vector<QualitySetting>& levels)
{
    std::vector<QualitySetting> builtIn;
    QualitySettings::CreateDefaultLevels(builtIn);
    for (int32_t k = 0; k < QualitySettings::kLevelCount; ++k)
        TransferLevel(transfer, kLevelNames[k], builtIn[size_t(k)]);
    // Version 3 data keeps the shadow projection it has; for version 2 and older it becomes 0 on
    // all six levels, even where a value was read.
    if (transfer.IsStoredVersionAtMost(2))
    {
        for (QualitySetting& level : builtIn)
            level.shadowProjection = 0;
    }
    levels = builtIn;
}
} // namespace

const QualitySettingsTargets& GetQualitySettingsTargets()
{
    return g_Targets;
}

void SetQualitySettingsTargets(const QualitySettingsTargets* targets)
{
    g_Targets = targets != nullptr ? *targets : QualitySettingsTargets{};
}

// The call order is the stored layout of one level, shared by the list and the older named fields.
// The record carries its own version, separate from the manager's.
void QualitySetting::TransferFields(Transfer& transfer)
{
    transfer.SetVersion(kLevelVersion);
    TransferField(transfer, "name", name, kSettingsMetaFlags);
    TransferInt(transfer, "pixelLightCount", pixelLightCount);
    TransferInt(transfer, "shadows", shadows);
    TransferInt(transfer, "shadowResolution", shadowResolution);
    TransferInt(transfer, "shadowProjection", shadowProjection);
    TransferInt(transfer, "shadowCascades", shadowCascades);
    TransferFloat(transfer, "shadowDistance", shadowDistance);
    TransferFloat(transfer, "shadowNearPlaneOffset", shadowNearPlaneOffset);
    TransferFloat(transfer, "shadowCascade2Split", shadowCascade2Split);
    TransferVector3f(transfer, "shadowCascade4Split", shadowCascade4Split, kSettingsMetaFlags);
    TransferInt(transfer, "blendWeights", blendWeights);
    TransferInt(transfer, "textureQuality", textureQuality);
    TransferInt(transfer, "anisotropicTextures", anisotropicTextures);
    TransferInt(transfer, "antiAliasing", antiAliasing);
    TransferField(transfer, "softParticles", softParticles, kSettingsMetaFlags);
    TransferField(transfer, "softVegetation", softVegetation, kSettingsMetaFlags | 1);
    TransferField(transfer, "realtimeReflectionProbes", realtimeReflectionProbes, kSettingsMetaFlags);
    TransferField(transfer, "billboardsFaceCameraPosition", billboardsFaceCameraPosition, kSettingsMetaFlags);
    transfer.Align();
    TransferInt(transfer, "vSyncCount", vSyncCount);
    TransferFloat(transfer, "lodBias", lodBias);
    TransferInt(transfer, "maximumLODLevel", maximumLODLevel);
    TransferInt(transfer, "particleRaycastBudget", particleRaycastBudget);
    transfer.Align();
    // Version 1 records may hold a bool instead of a count: true becomes 1, false 0. The reading
    // test keeps the old field out of written data.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        // A record without "syncToVBL" keeps the vertical sync it has.
        bool syncToVBL = vSyncCount != 0;
        if (transfer.BeginField("syncToVBL", "bool", 0))
        {
            transfer.ValueBool(syncToVBL);
            transfer.EndField();
            vSyncCount = syncToVBL ? 1 : 0;
        }
    }
}

QualitySettings::QualitySettings(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

QualitySettings::~QualitySettings() = default;

// Fills the list from a table with one row per name. Members without a column, such as
// `shadowProjection` and `maximumLODLevel`, keep the defaults of `QualitySetting`.
void QualitySettings::CreateDefaultLevels(std::vector<QualitySetting>& levels)
{
    struct Values
    {
        int32_t pixelLights, shadows, shadowResolution, cascades;
        float shadowDistance;
        int32_t blendWeights, textureQuality, anisotropic, antiAliasing;
        bool softParticles, softVegetation, reflectionProbes, billboardsFaceCamera;
        int32_t vSync;
        float lodBias;
        int32_t raycastBudget;
    };
    static const Values kValues[kLevelCount] = {
        {0, 0, 0, 1, 15.0f, 1, 1, 0, 0, false, false, false, false, 0, 0.3f, 4},
        {0, 0, 0, 1, 20.0f, 2, 0, 0, 0, false, false, false, false, 0, 0.4f, 16},
        {1, 1, 0, 1, 20.0f, 2, 0, 1, 0, false, false, false, false, 0, 0.7f, 64},
        {2, 2, 1, 2, 40.0f, 2, 0, 1, 0, false, true, true, true, 1, 1.0f, 256},
        {3, 2, 2, 2, 70.0f, 4, 0, 2, 2, true, true, true, true, 1, 1.5f, 1024},
        {4, 2, 2, 4, 150.0f, 4, 0, 2, 2, true, true, true, true, 1, 2.0f, 4096},
    };
    levels.assign(size_t(kLevelCount), QualitySetting());
    for (int32_t k = 0; k < kLevelCount; ++k)
    {
        const Values& v = kValues[k];
        QualitySetting& level = levels[size_t(k)];
        level.name = kLevelNames[k];
        level.pixelLightCount = v.pixelLights;
        level.shadows = v.shadows;
        level.shadowResolution = v.shadowResolution;
        level.shadowCascades = v.cascades;
        level.shadowDistance = v.shadowDistance;
        level.blendWeights = v.blendWeights;
        level.textureQuality = v.textureQuality;
        level.anisotropicTextures = v.anisotropic;
        level.antiAliasing = v.antiAliasing;
        level.softParticles = v.softParticles;
        level.softVegetation = v.softVegetation;
        level.realtimeReflectionProbes = v.reflectionProbes;
        level.billboardsFaceCameraPosition = v.billboardsFaceCamera;
        level.vSyncCount = v.vSync;
        level.lodBias = v.lodBias;
        level.particleRaycastBudget = v.raycastBudget;
    }
}

void QualitySettings::Reset()
{
    GlobalGameManager::Reset();
    CreateDefaultLevels(m_QualitySettings);
    m_CurrentQuality = 5;
}

void QualitySettings::CheckConsistency()
{
    if (m_QualitySettings.empty())
    {
        // An empty list gets a single level, "Good" (index 3 of the built-in ones), not all six.
        std::vector<QualitySetting> builtIn;
        CreateDefaultLevels(builtIn);
        m_QualitySettings.push_back(builtIn[3]);
    }
    for (QualitySetting& level : m_QualitySettings)
    {
        level.pixelLightCount = std::max(level.pixelLightCount, 0);
        level.shadows = Clamp(level.shadows, 0, 2);
        level.shadowResolution = Clamp(level.shadowResolution, 0, 3);
        level.shadowProjection = Clamp(level.shadowProjection, 0, 1);
        level.shadowCascades = Clamp(level.shadowCascades, 1, 4);
        // Of the counts 1 to 4 only 3 is not kept; it drops to 2. `blendWeights` follows the same
        // rule below.
        if (level.shadowCascades == 3)
            level.shadowCascades = 2;
        const int32_t aa = level.antiAliasing;
        // Rounds down to 0, 2, 4 or 8: 1 gives 0, 3 gives 2, 6 gives 4 and 16 gives 8.
        level.antiAliasing = aa <= 1 ? 0 : (aa <= 3 ? 2 : (aa <= 7 ? 4 : 8));
        if (level.shadowDistance < 0.0f)
            level.shadowDistance = 0.0f;
        if (level.shadowNearPlaneOffset < 0.0f)
            level.shadowNearPlaneOffset = 0.0f;
        level.blendWeights = Clamp(level.blendWeights, 1, 4);
        if (level.blendWeights == 3)
            level.blendWeights = 2;
        level.textureQuality = Clamp(level.textureQuality, 0, 10);
        level.anisotropicTextures = Clamp(level.anisotropicTextures, 0, 3);
        level.vSyncCount = Clamp(level.vSyncCount, 0, 2);
        // The negated test also catches NaN, for which `>` is false, and turns it into 0.
        if (!(level.lodBias > 0.0f))
            level.lodBias = 0.0f;
        level.maximumLODLevel = Clamp(level.maximumLODLevel, 0, 7);
    }
    // Relies on the fill step at the top: with no levels the upper bound would be -1.
    m_CurrentQuality = Clamp(m_CurrentQuality, 0, GetLevelCount() - 1);
}

void QualitySettings::OnAfterLoad(int /*mode*/)
{
    if (m_QualitySettings.empty())
        CheckConsistency();
    const int32_t remembered = PlayerPrefs::GetInt(kPreferenceKey, m_CurrentQuality);
    // The remembered index may not fit the present list: 5 with only three levels gives 2.
    m_CurrentQuality = remembered < 0 ? 0 : std::min(remembered, GetLevelCount() - 1);
    // -1 stands for no previous level, so the screen settings are not reapplied on load.
    ApplyCurrentLevel(-1, false);
}

void QualitySettings::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    transfer.SetVersion(kManagerVersion);
    TransferInt(transfer, "m_CurrentQuality", m_CurrentQuality);
    TransferLevelList(transfer, m_QualitySettings);
    // Both conversions can apply: version 4 data takes only this one, version 3 data takes both.
    // They follow the list transfer because they change or replace the list it filled.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(4))
        ReadPre5Defaults(transfer, m_CurrentQuality, m_QualitySettings);
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(3))
        ReadPre4Levels(transfer, m_QualitySettings);
    TransferField(transfer, "m_StrippedMaximumLODLevel", m_StrippedMaximumLODLevel);
}

void QualitySettings::SetCurrentLevel(int32_t index, bool applyExpensiveChanges)
{
    if (m_QualitySettings.empty())
        CheckConsistency();
    // Kept before the index changes, because `ApplyCurrentLevel` compares the old level with the
    // new one.
    const int32_t previous = m_CurrentQuality;
    m_CurrentQuality = Clamp(index, 0, GetLevelCount() - 1);
    PlayerPrefs::SetInt(kPreferenceKey, m_CurrentQuality);
    ApplyCurrentLevel(previous, applyExpensiveChanges);
}

void QualitySettings::ApplyCurrentLevel(int32_t previousIndex, bool applyExpensiveChanges)
{
    if (m_QualitySettings.empty())
        return;
    const QualitySetting& level = GetCurrentLevel();
    if (g_Targets.setAnisotropicMode != nullptr)
        g_Targets.setAnisotropicMode(level.anisotropicTextures);
    if (g_Targets.setTextureQuality != nullptr)
        g_Targets.setTextureQuality(level.textureQuality, true);
    if (g_Targets.setLODBias != nullptr)
        g_Targets.setLODBias(level.lodBias);
    // The stripped value is a lower limit: a level with 0 and a stripped value of 2 sends 2.
    const int32_t maximumLOD = std::max(level.maximumLODLevel, m_StrippedMaximumLODLevel);
    if (g_Targets.setMaximumLODLevel != nullptr)
        g_Targets.setMaximumLODLevel(maximumLOD);
    // The screen settings are reapplied only when the caller allows it, the previous index is
    // valid, and anti-aliasing or vertical sync differs. Choosing the current level again
    // therefore never triggers it.
    if (applyExpensiveChanges && previousIndex >= 0 && previousIndex < GetLevelCount())
    {
        const QualitySetting& previous = m_QualitySettings[size_t(previousIndex)];
        if ((previous.antiAliasing != level.antiAliasing || previous.vSyncCount != level.vSyncCount) &&
            g_Targets.reapplyScreenSettings != nullptr)
            g_Targets.reapplyScreenSettings();
    }
}

std::vector<EngineString> QualitySettings::GetLevelNames() const
{
    std::vector<EngineString> names;
    names.reserve(m_QualitySettings.size());
    for (const QualitySetting& level : m_QualitySettings)
        names.push_back(level.name);
    return names;
}

// Changes only the current level in memory: no target is called and no preference is saved.
// `GetCurrentShadowDistance` returns the new value on its next call.
void QualitySettings::SetShadowDistance(float distance)
{
    if (m_QualitySettings.empty())
        return;
    m_QualitySettings[size_t(m_CurrentQuality)].shadowDistance = distance < 0.0f ? 0.0f : distance;
}

void QualitySettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "QualitySettings", int32_t(sizeof(QualitySettings)), &ProduceObjectOfClass<QualitySettings>,
                          false);
}

// Requires a filled manager slot, since the pointer is dereferenced without a test.
QualitySettings& GetQualitySettings()
{
    return *GetQualitySettingsIfLoaded();
}

QualitySettings* GetQualitySettingsIfLoaded()
{
    return static_cast<QualitySettings*>(GetManagerPtrFromContext(ManagerContext::kQualitySettings));
}

// Answers 0 both when no settings are loaded and when the list is empty, so it can be called
// before loading.
float GetCurrentShadowDistance()
{
    const QualitySettings* settings = GetQualitySettingsIfLoaded();
    return settings != nullptr && settings->GetLevelCount() > 0 ? settings->GetCurrentLevel().shadowDistance : 0.0f;
}
} // namespace Nuvra
