/*
 * Keeps the state of the scene on show and applies it to the camera, sun, ground, music, lines,
 * counters and actor models. The world, the music and the follow camera are reached through
 * installed function pointers that are tested for null first, so a missing one just drops that
 * effect. Scene changes run in routines that are created here and call back into the manager. The
 * map records must be filled before SetSceneKind, which derives the appearance rule, sun angles,
 * camera and music from them and from the kind; StartSunLight then moves the sun on from those
 * angles. Leaving is asked for once per stage, until the reset steps clear the mark.
 */
#include "game/features/scene/SceneMgr.h"

#include "game/features/scene/SceneTeamRegistry.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/features/scene/SceneSkipState.h"
#include "game/features/scene/SceneEnterRoutine.h"
#include "game/features/events/GameEventHub.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/gameutil/HudNotice.h"
#include "game/data/DataMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cmath>

#include "game/data/records/SceneRequestEntry.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "game/net/PacketCodec.h"
#include "game/framework/TextUtil.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Light.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/framework/ColorTable.h"
#include "game/features/account/AccountStore.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "game/ui/UIMgr.h"
#include "game/features/objectives/GuideGate.h"
#include "game/features/objectives/ObjectiveMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
constexpr int32_t kPauseWindow = 52;
}

// No list counts as zero lines, which lets IsLineFlagged and SwitchLine do without a null test of
// their own.
int32_t SceneMgr::GetLineCount() const
{
    return lineFlags == nullptr ? 0 : lineFlags->GetLength();
}

bool SceneMgr::IsLineFlagged(int32_t index) const
{
    // The index counts from 0, unlike the line number given to SwitchLine, which counts from 1.
    return index >= 0 && index < GetLineCount() && lineFlags->At(index) != 0;
}

void SceneMgr::SetLines(int32_t current, System::ArrayOf<uint8_t>* flags)
{
    currentLine = current;
    lineFlags = flags;
}

void SceneMgr::SwitchLine(int32_t line)
{
    // With three lines, 1 to 3 pass and 0 or 4 shows the text; before any list has arrived, each
    // number is refused.
    if (line < 1 || line > GetLineCount())
    {
        PromptMgr::get_Instance()->ShowMessage(7, TextUtil::GetText(kNoSuchLineText));
        return;
    }
    if (line == currentLine)
    {
        PromptMgr::get_Instance()->ShowMessage(7, TextUtil::GetText(kSameLineText));
        return;
    }
    // This only asks the server for the switch; currentLine is not touched here.
    PacketCodec::WriteByte(static_cast<uint8_t>(line));
    NetClient::Send(2, 17, true);
}

void SceneMgr::ListenToSceneEvents()
{
    // EnterScene calls this on each entry. Without the test the hub would hold several listeners
    // and handle one event repeatedly, while OnRelease could remove only the last one.
    if (sceneListener != nullptr)
        return;
    auto* listener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&SceneMgr::OnSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
    sceneListener = listener;
    GameEventHub::get_Instance()->AddSceneListener(listener);
}

void SceneMgr::OnRelease()
{
    // The delegate is bound to this manager, so it has to leave the hub before the manager goes.
    // The HasInstance test covers a hub that is already gone.
    if (GameEventHub::HasInstance() && sceneListener != nullptr)
        GameEventHub::get_Instance()->RemoveSceneListener(static_cast<SceneEventCallback*>(sceneListener));
    sceneListener = nullptr;
    // The sun goes with its manager: no light of a released scene stays lit.
    if (NuvraEngine::Light* light = GetSunLight())
        NuvraEngine::Object::DestroyImmediate(light->get_gameObject());
    sunLight = nullptr;
    // So does the ground copy: the next manager makes its own.
    if (NuvraEngine::Object::op_Implicit(groundObject))
        NuvraEngine::Object::DestroyImmediate(groundObject);
    groundObject = nullptr;
    groundMaterial = nullptr;
}

void SceneMgr::OnSceneEvent(int32_t kind)
{
    // Kinds 2 and 3 lead to a leave request only when the world's hook confirms that the tracked
    // ones are gone; without a hook the event has no effect.
    if (kind == 2 && s_WorldHooks.trackedActorsGone != nullptr && s_WorldHooks.trackedActorsGone())
        RequestLeave();
    else if (kind == 3 && s_WorldHooks.trackedUnitsGone != nullptr && s_WorldHooks.trackedUnitsGone())
        RequestLeave();
    else if (kind == 8 && s_WorldHooks.refreshMainActor != nullptr)
        s_WorldHooks.refreshMainActor();
}

void SceneMgr::RequestLeave()
{
    if (stageCleared)
        return;
    // Set before the calls below, so that a further scene event, even one raised from inside them,
    // ends at the test above. RunResetSteps clears it for the next stage.
    stageCleared = true;
    RequestWaitMgr::HideLoadingScreen(true);
    UIMgr::get_Instance()->ShowWindow(kLeaveWindow, nullptr);
    GameEventHub::get_Instance()->RaiseSceneEvent(kLeavePromptEvent);
}

void SceneMgr::SendMsg2_10(uint16_t id, float x, float z)
{
    // Send takes no payload argument, so the fields are written directly before it, in the order
    // they have in the message.
    PacketCodec::WriteUInt16(id);
    PacketCodec::WriteSingle(x);
    PacketCodec::WriteSingle(z);
    NetClient::Send(kMoveGroup, kPointSubtype, true);
}

void SceneMgr::RequestWindow116List()
{
    NetClient::Send(kMoveGroup, kLineListSubtype, true);
}

void SceneMgr::RegisterClass(Runtime::ClassBuilder<SceneMgr>& builder)
{
    builder.Field("sceneRecord", &SceneMgr::sceneRecord);
    builder.Field("mapTypeRecord", &SceneMgr::mapTypeRecord);
    builder.Field("previousKind", &SceneMgr::previousKind);
    builder.Field("sceneText", &SceneMgr::sceneText);
    builder.Field("stageCleared", &SceneMgr::stageCleared);
    builder.Field("sceneListener", &SceneMgr::sceneListener);
    builder.Field("arrivalValue", &SceneMgr::arrivalValue);
    builder.Field("sceneReady", &SceneMgr::sceneReady);
    builder.Field("sceneChanging", &SceneMgr::sceneChanging);
    builder.Field("runningEntry", &SceneMgr::runningEntry);
    builder.Field("sunCycleEnabled", &SceneMgr::sunCycleEnabled);
    builder.Field("sunActive", &SceneMgr::sunActive);
    builder.Field("sunPitch", &SceneMgr::sunPitch);
    builder.Field("sunYaw", &SceneMgr::sunYaw);
    builder.Field("sunIntensity", &SceneMgr::sunIntensity);
    builder.Field("sunLast", &SceneMgr::sunLast);
    builder.Field("sceneValue", &SceneMgr::sceneValue);
    builder.Field("currentLine", &SceneMgr::currentLine);
    builder.Field("lineFlags", &SceneMgr::lineFlags);
    builder.Field("sceneKind", &SceneMgr::sceneKind);
    builder.Field("packedValues", &SceneMgr::packedValues);
    builder.Field("followTarget", &SceneMgr::followTarget);
    builder.Field("musicKind12", &SceneMgr::musicKind12);
    builder.Field("musicKind3", &SceneMgr::musicKind3);
    builder.Field("groundObject", &SceneMgr::groundObject);
    builder.Field("groundMaterial", &SceneMgr::groundMaterial);
    builder.Field("sunLight", &SceneMgr::sunLight);
}

SceneEnterRoutine* SceneMgr::EnterScene(uint16_t sceneId, uint8_t channelId, uint32_t arrival, bool forceReload,
                                        float x, float z)
{
    // The listener is in place before the routine can raise its first scene event. Nothing else of
    // the scene changes until the caller runs the returned routine.
    ListenToSceneEvents();
    return Runtime::New<SceneEnterRoutine>(this, sceneId, channelId, arrival, forceReload, x, z);
}

namespace
{
// The open world's constants are copied from these two, which must stay defined first: objects at
// namespace scope in one source file are initialised in the order of their definitions.
const NuvraEngine::Vector3 kSmallScenePosition{12.39f, 16.43f, -12.48f};
const NuvraEngine::Vector3 kSmallSceneEuler{40.78f, 315.0f, 1.12f};
// The open world's placement is the small scene's (the zoom curve between them is flat).
const NuvraEngine::Vector3 kOpenWorldPosition = kSmallScenePosition;
const NuvraEngine::Vector3 kOpenWorldEuler = kSmallSceneEuler;
const NuvraEngine::Vector3 kAltWorldPosition{8.1f, 3.8f, -0.6f};
const NuvraEngine::Vector3 kAltWorldEuler{11.9f, 273.9f, 0.0f};
const NuvraEngine::Vector3 kBattlePosition{17.96f, 11.72f, -11.95f};
const NuvraEngine::Vector3 kBattleWidePosition{14.2f, 9.5f, -9.4f};
const NuvraEngine::Vector3 kBattleEuler{28.92f, 302.53f, 1.43f};
constexpr float kNearClip = 0.3f;
constexpr float kCloseNearClip = 0.01f;
constexpr uint16_t kAltPresetScenes = 9001;
constexpr int32_t kWorldResetEvent = 5;
} // namespace

SceneCameraPlacement SceneMgr::GetCameraPlacement(int32_t kind, uint16_t sceneId, const MapRow& record, bool wide)
{
    switch (kind)
    {
    case kSmallSceneKind: return {kSmallScenePosition, kSmallSceneEuler, kNearClip, false};
    case kOpenWorldKind:
    {
        // Both conditions are needed: scene 9001 with a first value of 1 gets the alternative
        // placement, while scene 9000 with the same list, or 9001 with a null or empty list, gets
        // the usual one. The null and length tests must come before At(0).
        const bool alt = sceneId >= kAltPresetScenes && record.values9 != nullptr && record.values9->GetLength() > 0 &&
                         record.values9->At(0) == 1;
        return alt ? SceneCameraPlacement{kAltWorldPosition, kAltWorldEuler, kNearClip, false}
                   : SceneCameraPlacement{kOpenWorldPosition, kOpenWorldEuler, kNearClip, false};
    }
    // The wide flag changes only the position; the angles and the near clip stay the same.
    case kBattleViewKind: return {wide ? kBattleWidePosition : kBattlePosition, kBattleEuler, kCloseNearClip, true};
    // Any other kind gets the origin without rotation.
    default: return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, kCloseNearClip, false};
    }
}

namespace
{
NuvraEngine::Vector3 Ease(NuvraEngine::Vector3 start, NuvraEngine::Vector3 end, float t)
{
    const float s = 3.0f * t * t - 2.0f * t * t * t;
    return {start.x + (end.x - start.x) * s, start.y + (end.y - start.y) * s, start.z + (end.z - start.z) * s};
}
} // namespace

NuvraEngine::Vector3 SceneMgr::GetZoomPosition(float t)
{
    return Ease(kSmallScenePosition, kOpenWorldPosition, t);
}

NuvraEngine::Vector3 SceneMgr::GetZoomEuler(float t)
{
    // The angles are blended as plain numbers without wrapping at 360: ends of 350 and 10 would
    // pass through 180 halfway.
    return Ease(kSmallSceneEuler, kOpenWorldEuler, t);
}

// Folds any pitch into 0 to 90 or 270 to 360, the form that SunIntensityOf is given. For example
// 100 becomes 80, 200 becomes 340, and 300 stays as it is.
float SceneMgr::SunEulerX(float pitch)
{
    float angle = std::fmod(pitch, 360.0f);
    // fmod keeps the sign of its input, so -30 arrives here as -30 and becomes 330. The sun's
    // pitch is only ever lowered by the clock, so negative values are normal.
    if (angle < 0.0f)
        angle += 360.0f;
    if (angle > 90.0f && angle < 270.0f)
    {
        // Past the vertical the yaw flips and the pitch reads back from 180.
        angle = 180.0f - angle;
        if (angle < 0.0f)
            angle += 360.0f;
    }
    return angle;
}

namespace
{
// The account store's shadow flag, which the settings window switches.
constexpr int32_t kShadowSettingFlag = 5;

void TurnSun(NuvraEngine::Light* light, float pitch, float yaw)
{
    // Without a light nothing is turned, but the callers keep the angles in the manager and
    // MakeSunLight applies them later.
    if (NuvraEngine::Object::op_Implicit(light))
        light->get_transform()->set_localRotation(NuvraEngine::Quaternion::Euler(pitch, yaw, 0.0f));
}

void ApplySun(NuvraEngine::Light* light, float pitch, float yaw, float& intensity)
{
    TurnSun(light, pitch, yaw);
    // The rotation takes the raw pitch and only the intensity needs the folded one. The result is
    // stored through the reference even when there is no light, so the manager's value keeps up
    // with the clock.
    intensity = SceneMgr::SunIntensityOf(SceneMgr::SunEulerX(pitch));
    if (NuvraEngine::Object::op_Implicit(light))
        light->set_intensity(intensity);
}
} // namespace

NuvraEngine::Light* SceneMgr::GetSunLight() const
{
    // A pointer that is not null may still fail the engine's own test. Such a light is reported as
    // null, so callers need only a plain pointer test.
    return NuvraEngine::Object::op_Implicit(sunLight) ? sunLight : nullptr;
}

void SceneMgr::MakeSunLight()
{
    // A second call keeps the existing light and only applies the shadow setting again.
    if (GetSunLight() == nullptr)
    {
        auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kSunLightName));
        sunLight = object->AddComponent<NuvraEngine::Light>();
        if (NuvraEngine::Object::op_Implicit(sunLight))
        {
            sunLight->set_type(NuvraEngine::LightType::Directional);
            sunLight->set_color(ColorTable::Entry(kSunColorEntry));
            sunLight->set_intensity(kSunStartIntensity);
            sunLight->set_bounceIntensity(kSunBounceIntensity);
            sunLight->set_shadows(NuvraEngine::LightShadows::Soft);
            sunLight->set_shadowStrength(kSunShadowStrength);
            sunIntensity = kSunStartIntensity;
            // SetSceneKind may have run before there was a light; this gives the new one the
            // angles stored then.
            TurnSun(sunLight, sunPitch, sunYaw);
        }
        else
        {
            // A process without the engine's lights (a tool, a harness) gets no sun.
            sunLight = nullptr;
            NuvraEngine::Object::DestroyImmediate(object);
        }
    }
    // The account's flag overrides the soft shadows set above; without an account store they stay
    // soft.
    if (AccountStore::HasInstance())
        SetLightShadows(AccountStore::get_Instance()->GetFlag(kShadowSettingFlag));
}

void SceneMgr::SetLightShadows(bool on)
{
    if (HasInstance())
        if (NuvraEngine::Light* light = get_Instance()->GetSunLight())
            light->set_shadows(on ? NuvraEngine::LightShadows::Soft : NuvraEngine::LightShadows::None);
    // The sink is told even when there is no manager or no sun, as it does not depend on this
    // light.
    if (s_LightShadowSink != nullptr)
        s_LightShadowSink(on);
}

void SceneMgr::StartSunLight()
{
    if (!sunCycleEnabled)
        return;
    sunActive = true;
    sunLast = DataMgr::get_Instance()->GetServerNow();
    // The sun's course repeats every two hours: 15:20 counts as 80 minutes and 14:20 as 20. The
    // amount is taken off the current pitch, so SetSceneKind must have set the starting angle
    // first; a second call without it would subtract the minutes again.
    sunPitch -= kSunDegreesPerMinute * static_cast<float>((sunLast.GetHour() % 2) * 60 + sunLast.GetMinute());
    ApplySun(GetSunLight(), sunPitch, sunYaw, sunIntensity);
}

void SceneMgr::UpdateSceneClock()
{
    if (!sunCycleEnabled || !sunActive)
        return;
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // Calls within the same clock minute end here: with sunLast at 10:05:02, a call at 10:05:40
    // leaves the light alone. This keeps frequent calls cheap.
    if (now.GetHour() == sunLast.GetHour() && now.GetMinute() == sunLast.GetMinute())
        return;
    const System::TimeSpan elapsed = now.Subtract(sunLast);
    sunLast = now;
    sunPitch -= kSunDegreesPerMinute * static_cast<float>(elapsed.GetMinutes());
    ApplySun(GetSunLight(), sunPitch, sunYaw, sunIntensity);
}

void SceneMgr::SetSceneKind(int32_t kind, bool focus)
{
    // The old kind must be saved before it is overwritten on the next line.
    previousKind = sceneKind;
    sceneKind = kind;
    // Reads mapTypeRecord, which therefore has to belong to the new scene by now.
    LoadAppearanceRule();
    // The light's direction of the kind.
    const bool lit = kind >= kSmallSceneKind && kind <= kBattleViewKind;
    // With the cycle on, 90 is the starting point from which StartSunLight counts down; with it
    // off, the sun stays at 70. Kinds outside the range get zero angles.
    sunPitch = lit ? (sunCycleEnabled ? 90.0f : 70.0f) : 0.0f;
    sunYaw = lit ? 30.0f : 0.0f;
    TurnSun(GetSunLight(), sunPitch, sunYaw);
    // The placement depends on sceneValue and sceneRecord as well as the kind, so both must be up
    // to date before this call.
    if (s_WorldHooks.placeCamera != nullptr)
        s_WorldHooks.placeCamera(GetCameraPlacement(kind, sceneValue, sceneRecord, DataMgr::get_Instance()->IsWideScreen()));
    // The target kept from an earlier PointFollowCamera call is sent to the camera again.
    if (focus && followTarget != nullptr)
        PointFollowCamera(followTarget);
    PlaySceneMusic();
}

void SceneMgr::PlaySceneMusic()
{
    if (s_MusicSink == nullptr)
        return;
    // These two kinds share one track, so moving between them asks for the same music; a kind that
    // is none of the three gets the default.
    if (sceneKind == kSmallSceneKind || sceneKind == kOpenWorldKind)
        s_MusicSink(musicKind12);
    else if (sceneKind == kBattleViewKind)
        s_MusicSink(musicKind3);
    else
        s_MusicSink(kDefaultMusic);
}

void SceneMgr::SetResetStep(SceneResetStep step, void (*action)())
{
    const int32_t index = static_cast<int32_t>(step);
    // Each step holds one action: a later one replaces it and null removes it. Count itself and
    // values outside the enum are ignored.
    if (index >= 0 && index < static_cast<int32_t>(SceneResetStep::Count))
        s_ResetSteps[index] = action;
}

// Runs the steps in the order of the enum, so reordering its values reorders the reset. The
// manager's own work is tied to three of the steps and happens whether or not an action is
// installed for them.
void SceneMgr::RunResetSteps()
{
    for (int32_t i = 0; i < static_cast<int32_t>(SceneResetStep::Count); ++i)
    {
        const auto step = static_cast<SceneResetStep>(i);
        // Cleared before the step's action, so that the action already sees a stage that is not
        // cleared.
        if (step == SceneResetStep::RoleStage)
            stageCleared = false;
        if (s_ResetSteps[i] != nullptr)
            s_ResetSteps[i]();
        // Raised after the step's action, so listeners find its work done. OnSceneEvent receives
        // this event too and ignores it.
        if (step == SceneResetStep::WorldResetEvent && GameEventHub::HasInstance())
            GameEventHub::get_Instance()->RaiseSceneEvent(kWorldResetEvent);
        if (step == SceneResetStep::HideGround)
            HideGround();
    }
}

System::Collections::IEnumerator* SceneMgr::GroundRoutine()
{
    return Runtime::New<SceneGroundRoutine>(this);
}

System::Collections::IEnumerator* SceneMgr::ShowBackdrop(uint8_t setId, uint8_t variant)
{
    return Runtime::New<SceneBackdropRoutine>(this, setId, variant);
}

bool SceneMgr::HasGround() const
{
    return NuvraEngine::Object::op_Implicit(groundObject);
}

void SceneMgr::MakeGround(NuvraEngine::GameObject* prefab)
{
    if (!NuvraEngine::Object::op_Implicit(prefab))
        return;
    // Callers check HasGround first: a second call would overwrite the pointer, and OnRelease
    // could then no longer destroy the earlier copy.
    groundObject = NuvraEngine::Object::Instantiate(prefab);
    groundObject->set_name(System::String::NewUtf8(kGroundName));
    NuvraEngine::Renderer* renderer = groundObject->GetComponent<NuvraEngine::Renderer>();
    // Without a renderer the material stays null, and ShowGround and HideGround then only switch
    // the object on and off.
    groundMaterial = NuvraEngine::Object::op_Implicit(renderer) ? renderer->get_material() : nullptr;
}

namespace
{
int32_t MainTextureId()
{
    return NuvraEngine::Shader::PropertyToID(System::String::NewUtf8("_MainTex"));
}
} // namespace

void SceneMgr::ShowGround()
{
    if (!HasGround())
        return;
    groundObject->SetActive(true);
    NuvraEngine::Texture* texture = s_WorldHooks.groundTexture != nullptr ? s_WorldHooks.groundTexture() : nullptr;
    // Without a new texture the material is left as it is; after HideGround that means no texture.
    if (texture != nullptr && NuvraEngine::Object::op_Implicit(groundMaterial))
        groundMaterial->SetTexture(MainTextureId(), texture);
}

void SceneMgr::HideGround()
{
    if (!HasGround())
        return;
    groundObject->SetActive(false);
    // Dropping the texture keeps the hidden ground from holding on to one that belongs to the
    // scene being left.
    if (NuvraEngine::Object::op_Implicit(groundMaterial))
        groundMaterial->SetTexture(MainTextureId(), nullptr);
}

void SceneMgr::LoadAppearanceRule()
{
    // ApplyAppearanceOverride works from these copies, so a change to mapTypeRecord has no effect
    // on actors until SetSceneKind runs again.
    appearanceRule = mapTypeRecord.value8;
    appearanceModelA = mapTypeRecord.value9;
    appearanceModelB = mapTypeRecord.value10;
}

void SceneMgr::ApplyAppearanceOverride(ActorAppearance& info) const
{
    // An actor without a main model is left alone; the override replaces models and never adds
    // one.
    if (info.mainModelId == 0)
        return;
    const uint16_t a = appearanceModelA;
    const uint16_t b = appearanceModelB;
    uint16_t model = 0;
    switch (appearanceRule)
    {
    case 1:
        // Side 1 gets model a and the others b. A zero a falls back to b: with a 0 and b 7, side 1
        // gets 7 as well.
        model = info.side == 1 && a != 0 ? a : b;
        break;
    case 2:
        model = info.groupId == PlayerDataMgr::get_Instance()->GetLegionId() && a != 0 ? a : b;
        break;
    case 3:
        // This rule has no fallback: class 5 takes b, class 4 takes a, and other classes keep
        // model 0 and so their own look.
        if (info.classByte == 5)
            model = b;
        else if (info.classByte == 4)
            model = a;
        break;
    default:
        break;
    }
    // Zero means no override, whether it came from an unknown rule, an unmatched class or an empty
    // setting.
    if (model == 0 || s_AppearanceModels == nullptr)
        return;
    const AppearanceModel record = s_AppearanceModels(model);
    if (record.id == 0)
        return;
    // The two ids cross over: the record's second model becomes the main one and its first the
    // secondary one.
    info.mainModelId = record.secondModelId;
    info.secondaryModelId = record.firstModelId;
    // The record holds whole numbers in hundredths and thousandths: 150 becomes 1.5 here and 1200
    // becomes 1.2 on the next line.
    info.displayA = static_cast<float>(record.parameter16 * 0.01);
    info.displayB = static_cast<float>(record.parameter32 * 0.001);
}

void SceneMgr::OnSceneEntered()
{
    if (refreshPending)
    {
        if (s_PendingListValue != nullptr && s_PendingListValue() != 0 && s_PendingListRefresh != nullptr)
            s_PendingListRefresh();
        // Cleared even when no refresh ran, so one request is looked at on one entry only.
        refreshPending = false;
    }
    // Comes before the window code, so the areas are refreshed even when there is no UI manager.
    if (s_WorldHooks.refreshAreas != nullptr)
        s_WorldHooks.refreshAreas();
    if (!UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    // A main screen that is already visible is refreshed in place and not opened again.
    if (ui->IsWindowVisible(kMainScreenWindow))
    {
        if (s_MainScreenRefresh != nullptr)
            s_MainScreenRefresh();
        return;
    }
    // While the guide is pending the main screen stays closed.
    if (!GuideGate::IsPending())
        ui->OpenWindow(kMainScreenWindow, System::ArrayOf<int32_t>::New(0));
}

void SceneMgr::ClearSceneSets()
{
    // Set to 0 before the sets are released, so code reached from the hook no longer sees the old
    // scene.
    sceneValue = 0;
    if (s_WorldHooks.releaseSets != nullptr)
        s_WorldHooks.releaseSets();
}

bool SceneMgr::MapRule(int32_t n) const
{
    // Rules are numbered from 1; a number outside 1 to 32 reads as false and never reaches the
    // flag lookup.
    return n >= 1 && n <= 32 && GameUtil::HasSceneFlag(mapTypeRecord, n);
}

void SceneMgr::ClearCounters()
{
    for (int32_t i = 1; i <= kPackedValueCount; ++i)
        SetPackedValue(i, 0);
}

void SceneMgr::SetCounterValue(int32_t index, uint16_t value)
{
    if (index < 1 || index > kPackedValueCount)
        return;
    const uint32_t word = static_cast<uint32_t>(GetPackedValue(index));
    // The counter sits in the high 16 bits and the low 16 are kept: 0x00030005 with value 9
    // becomes 0x00090005. The shift is done unsigned, as values from 0x8000 up would overflow a
    // signed one.
    SetPackedValue(index, static_cast<int32_t>((word & 0xFFFFu) | static_cast<uint32_t>(value) << 16));
}

void SceneMgr::PointFollowCamera(NuvraEngine::Transform* target)
{
    // Kept even without a sink, because SetSceneKind can send it again later.
    followTarget = target;
    if (s_FollowCameraSink != nullptr)
        s_FollowCameraSink(target);
}

bool SceneMgr::SendMove(float x, float z)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Without a connection the move could never be answered: the pending flag would stay set and
    // hold back every later move.
    if (player->GetMovePending() || !NetClient::IsConnected())
        return false;
    // Marks a move as under way before it is sent, so a second call returns false until the flag
    // is cleared elsewhere. Nothing has been written to the codec on the path that returns false.
    player->SetMovePending(true);
    PacketCodec::WriteSingle(x);
    PacketCodec::WriteSingle(z);
    NetClient::Send(kMoveGroup, kMoveSubtype, false);
    return true;
}

int32_t SceneMgr::GetPackedValue(int32_t index) const
{
    // An index out of range and an array not yet made both read as 0, the same as a cleared value.
    return index >= 1 && index <= kPackedValueCount && packedValues != nullptr ? packedValues->At(index - 1) : 0;
}

void SceneMgr::SetPackedValue(int32_t index, int32_t value)
{
    if (index < 1 || index > kPackedValueCount)
        return;
    // The array is made on the first write, even a write of 0, and keeps its size from then on.
    if (packedValues == nullptr)
        packedValues = System::ArrayOf<int32_t>::New(kPackedValueCount);
    packedValues->At(index - 1) = value;
}

void SceneMgr::ReturnToMainScreen()
{
    ObjectiveMgr::get_Instance()->Reset(0, false);
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kPauseWindow, false);
    // The cleanups run in the order they were added, and before the return message goes out.
    for (void (*cleanup)() : s_ReturnCleanups)
        if (cleanup != nullptr)
            cleanup();
    NetClient::Send(kReturnGroup, kReturnSubtype, false);
}

void SceneMgr::AddReturnCleanup(void (*cleanup)())
{
    for (void (*&slot)() : s_ReturnCleanups)
    {
        // Slots fill from the front and are not emptied here, so a duplicate is found before the
        // first free slot. Passing null matches that free slot and changes nothing; with all slots
        // taken the function is not stored.
        if (slot == cleanup)
            return;
        if (slot == nullptr)
        {
            slot = cleanup;
            return;
        }
    }
}

void SceneSkipState::SetSkip(uint8_t value)
{
    // The check is made only at the time of the call: without a check, or while it fails, 0 is
    // stored whatever the value, and a stored value stays until the next call.
    skip = s_ActivityCheck != nullptr && s_ActivityCheck() ? value : 0;
}

void SceneSkipState::RegisterClass(Runtime::ClassBuilder<SceneSkipState>& builder)
{
    builder.Field("skip", &SceneSkipState::skip);
}

bool SceneMgr::AllowsHudNotices()
{
    // Without a scene manager the answer is no, and asking does not create one.
    if (!HasInstance())
        return false;
    const MapRow& record = get_Instance()->GetSceneRecord();
    return HudNotice::AllowsMap({record.id, record.value3});
}

void RegisterSceneClasses()
{
    static bool s_Registered = false;
    // Later calls return here, so the classes are registered once and the hooks below installed
    // once.
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SceneMgr, System::Object>(game, "", "SceneMgr");
    Runtime::RegisterClass<SceneEnterRoutine, System::Object>(game, "", "SceneEnterRoutine");
    Runtime::RegisterClass<SceneSkipState, System::Object>(game, "", "SceneSkipState");
    Runtime::RegisterClass<SceneTeamEntry, System::Object>(game, "", "SceneTeamEntry");
    Runtime::RegisterClass<SceneTeamRegistry, System::Object>(game, "", "SceneTeamRegistry");
    Runtime::RegisterClass<DisplayOptions, System::Object>(game, "", "DisplayOptions");
    Runtime::RegisterClass<SceneInteractMgr, System::Object>(game, "", "SceneInteractMgr");
    Runtime::RegisterClass<SceneGroundRoutine, System::Object>(game, "", "SceneGroundRoutine");
    Runtime::RegisterClass<SceneBackdropRoutine, System::Object>(game, "", "SceneBackdropRoutine");
    HudNotice::SetAllowedCheck(&SceneMgr::AllowsHudNotices);
    // Scene requests carry the scene value of the scene being shown.
    SceneRequestEntry::SetSceneValueSource(
        []() -> uint16_t { return SceneMgr::get_Instance()->GetSceneValue(); });
}
