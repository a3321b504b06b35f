// SceneMgr: the scene manager, a plain singleton. Built so far: the 16-bit value of the scene
// being shown (0 until a scene is shown), which scene requests carry, the kind of the scene (0
// until set; 2 the field with encounters, 3 a scene without position reports), SendMove (unless
// the player data's move-pending flag is set or the network client is not connected, it sets
// it and sends request 2/6 with float x and float z, without the wait indicator or a callback;
// the flag is cleared when the 2/6 message comes back), and the scene's lines (parallel copies: their count, the current one, 1-based,
// and a flag per line, set by the scene messages) with the switch to another line: a line outside
// 1 to the count shows tip 980002, the current line tip 980001, any other sends 2/17 with the
// line as a byte; the scene's ten packed values; the return to the main screen.
//
// The scene change (EnterScene, a SceneEnterRoutine): the same scene and line without the reload
// flag only re-places the main actor and reloads the cells around it; any other scene first
// checks that the map has a row (a map without one logs an error and keeps the scene on show),
// then resets the world in the order of SceneResetStep, takes the map's row and its scene
// settings, sets the scene kind (camera placement), waits for the map's own tables
// (DataMgr::LoadMapTablesRoutine), lets the world build the cells, and sends
// 2/2 (empty body, with the wait indicator) with scene event 1. An entry started while another
// runs waits for it. Each kind set plays the scene's music (PlaySceneMusic: kinds 1 and 2 the
// map row's first music id, kind 3 its second, any other kind music 1) through the installed
// music sink; the audio manager installs itself there and ignores the music already playing.
// The world's parts (actors, cells, camera, objects) install what they do in the steps through
// SetResetStep and SetWorldHooks: a step nobody installed is skipped. Main thread.
// With the scene's two small singletons below: the player's display options (DisplayOptions)
// and the scene interactions (SceneInteractMgr).
// Block 1 of the game's features.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/data/records/AppearanceModel.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Light;
class Material;
class Texture;
class Transform;
} // namespace NuvraEngine

namespace System
{
template <class T>
class ArrayOf;
class String;
namespace Collections
{
class IEnumerator;
}
} // namespace System

class SceneEnterRoutine;

// The reset of the world before another scene, in its order.
enum class SceneResetStep : int32_t
{
    RefreshMainActor,
    RoleStage,
    TitleStage,
    SceneActors,
    SceneUnits,
    Followers,
    ModelAssembly,
    SceneAreas,
    MapObjects,
    ModelSlots,
    ModelCache,
    WorldCells,
    Effects,
    EventScripts,
    Battle,
    BattleResult,
    VoiceInput,
    WorldResetEvent,
    BackToMain,
    HideGround,
    Count
};

// A camera placement of a scene kind: the camera's local position and Euler angles, its near
// clipping distance and whether the field of view becomes 35 (the battle view).
struct SceneCameraPlacement
{
    NuvraEngine::Vector3 position;
    NuvraEngine::Vector3 euler;
    float nearClip;
    bool fov35;
};

// What the world does in the scene change; a null member does nothing.
struct SceneWorldHooks
{
    // The same scene again: the main actor placed at (x, z) with the arrival value, the cells
    // around it reloaded.
    void (*placeMainActor)(uint32_t arrival, float x, float z) = nullptr;
    // The routine that builds the scene's cells around the player (null: nothing to wait for).
    System::Collections::IEnumerator* (*loadCells)(const MapRow& record) = nullptr;
    // Leaving to no scene: the world and backdrop asset sets released.
    void (*releaseSets)() = nullptr;
    // The camera placement of the scene kind set.
    void (*placeCamera)(const SceneCameraPlacement& placement) = nullptr;
    // Whether none of the scene's tracked actors (units' models) is left to load (null: some
    // are). Scene event 2, the units' models loaded, asks the actors; event 3, the actors loaded,
    // asks the units: the leave step follows whichever batch ends last.
    bool (*trackedActorsGone)() = nullptr;
    bool (*trackedUnitsGone)() = nullptr;
    // Scene event 8: the main actor's model state re-applied.
    void (*refreshMainActor)() = nullptr;
    // The staged scenes' camera commands: the scene camera's following turned on or off, the
    // transform it follows, its culling mask set to the one layer (0-31), and, as a show ends,
    // the mask it had before and the rig put at its follow position at once.
    void (*setCameraFollowing)(bool following) = nullptr;
    void (*setCameraFollowTarget)(NuvraEngine::Transform* target) = nullptr;
    void (*setCameraCullingLayer)(int32_t layer) = nullptr;
    void (*restoreCameraCullingMask)() = nullptr;
    void (*snapCameraToTarget)() = nullptr;
    // Whether the world scene's asset set exists (null: it does not): without it the ground
    // routine ends at once, the ground neither loaded nor shown.
    bool (*hasWorldSet)() = nullptr;
    // The texture the ground takes: the world set's terrain's first splat texture (null: none).
    NuvraEngine::Texture* (*groundTexture)() = nullptr;
    // The battle view's backdrop of a row's set id and variant: into the world set when its key
    // is that one, else into the backdrop set (which takes the key); then, once the ground is in,
    // the battle's step on a loaded backdrop (its copies shown).
    void (*loadBackdrop)(const MapRow& record) = nullptr;
    void (*backdropReady)() = nullptr;
    // After the scene is entered: the map's areas made again from the scene's area table.
    void (*refreshAreas)() = nullptr;
};

// The display info of an actor as the scene's appearance rule reads and overrides it: its side
// byte, its group (legion) id, its class byte, its main and secondary model ids and its two
// display parameters.
struct ActorAppearance
{
    uint8_t side = 0;
    uint16_t groupId = 0;
    uint8_t classByte = 0;
    uint16_t mainModelId = 0;
    uint16_t secondaryModelId = 0;
    float displayA = 0.0f;
    float displayB = 0.0f;
};

class BattleCamera;

class SceneMgr final : public Singleton<SceneMgr>
{
public:
    static constexpr int32_t kDuelRule = 12;
    SceneMgr() {}

    static constexpr uint8_t kMoveGroup = 2;
    static constexpr uint8_t kMoveSubtype = 6;
    static constexpr uint8_t kPointSubtype = 10;
    static constexpr int32_t kLeaveWindow = 8;
    static constexpr int32_t kLeavePromptEvent = 4;

    // The hub's scene listener: registered by the first scene entry (or ListenToSceneEvents),
    // removed when the manager goes (the sun light object with it).
    void ListenToSceneEvents();
    void OnRelease();
    // Scene events: 2 (the units' models loaded) asks to leave when the world reports none of the
    // tracked actors left, 3 (the actors loaded) when none of the units' models; 8 re-applies the
    // main actor's model; others nothing.
    void OnSceneEvent(int32_t kind);
    // Once per scene (the stage-cleared guard): the loading screen hidden, window 8 shown and
    // scene event 4 raised.
    void RequestLeave();
    // Request 2/10 (id UInt16, x, z Single) with the wait indicator.
    static void SendMsg2_10(uint16_t id, float x, float z);

    uint16_t GetSceneValue() const { return sceneValue; }
    void SetSceneValue(uint16_t value) { sceneValue = value; }
    int32_t get_SceneKind() const { return sceneKind; }
    void SetSceneKind(int32_t value) { sceneKind = value; }
    // True when the request went out.
    static bool SendMove(float x, float z);

    static constexpr uint32_t kNoSuchLineText = 980002;
    static constexpr uint32_t kSameLineText = 980001;
    int32_t GetLineCount() const;
    int32_t GetCurrentLine() const { return currentLine; }
    // The flag of the line at the 0-based index; false outside the lines.
    bool IsLineFlagged(int32_t index) const;
    // flags: one byte per line (non-zero: flagged), or null.
    void SetLines(int32_t current, System::ArrayOf<uint8_t>* flags);
    void SwitchLine(int32_t line);

    // The scene's ten packed values (1-based; the upper 16 bits are the value the scripts
    // compare); 0 outside 1-10 or until set, and a store outside 1-10 is ignored.
    static constexpr int32_t kPackedValueCount = 10;
    int32_t GetPackedValue(int32_t index) const;
    void SetPackedValue(int32_t index, int32_t value);

    // Back to the main screen: the current objective reset, window 52 hidden, the installed
    // clean-ups run (the battle's), then request 1/68, whose reply opens the main window.
    static constexpr uint8_t kReturnGroup = 1;
    static constexpr uint8_t kReturnSubtype = 68;
    static void ReturnToMainScreen();
    // A clean-up of a layer above run by ReturnToMainScreen (at most four; later ones ignored).
    static void AddReturnCleanup(void (*cleanup)());

    // The transform the world camera follows (null: none yet). PointFollowCamera stores it and
    // hands it to the camera sink the world camera installs (nothing is pointed without one).
    NuvraEngine::Transform* GetFollowTarget() const { return followTarget; }
    void PointFollowCamera(NuvraEngine::Transform* target);
    // The battle camera of the scene (null: the scene has none). The world sets it; not owned.
    BattleCamera* GetBattleCamera() const { return battleCamera; }
    void SetBattleCamera(BattleCamera* value) { battleCamera = value; }
    static void SetFollowCameraSink(void (*sink)(NuvraEngine::Transform* target)) { s_FollowCameraSink = sink; }

    // ---- The sun light: a directional light object (kSunLightName), made by the scene entry when
    // it has none (again when it was destroyed): colour entry 79 of the palette, intensity 1.3,
    // bounce intensity 0.8, soft shadows of strength 0.6, then the account's shadow setting. The
    // kind sets its direction: local Euler (90 with the sun cycle, else 70; 30; 0) for kinds 1 to
    // 3, (0, 0, 0) otherwise. While the sun cycle is on (the main component's start-up), entering
    // a scene stops its turning and starts it again once in place; every frame UpdateSceneClock
    // (after the server clock's update) turns it 3 degrees about its own x axis a minute of server
    // time, one full turn in two hours. Starting turns it by -3 x ((hour mod 2) x 60 + minute).
    // Each turn sets the intensity from the pitch as an Euler x angle reads (0-90 and 270-360):
    // 0.3 above 90, else pitch / 90 + 0.3.
    static constexpr char kSunLightName[] = "SceneSun";
    static constexpr int32_t kSunColorEntry = 79;
    static constexpr float kSunStartIntensity = 1.3f;
    static constexpr float kSunBounceIntensity = 0.8f;
    static constexpr float kSunShadowStrength = 0.6f;
    void MakeSunLight();
    // Null until made (or once destroyed).
    NuvraEngine::Light* GetSunLight() const;
    static constexpr float kSunDegreesPerMinute = 3.0f;
    void SetSunCycleEnabled(bool value) { sunCycleEnabled = value; }
    // Whether the frame step (UpdateSceneClock after the server clock) runs; on until the end of
    // the start-up loading sets it.
    void SetUpdateEnabled(bool on) { updateEnabled = on; }
    bool IsUpdateEnabled() const { return updateEnabled; }
    bool IsSunCycleEnabled() const { return sunCycleEnabled; }
    void StartSunLight();
    void StopSunLight() { if (sunCycleEnabled) sunActive = false; }
    void UpdateSceneClock();
    bool IsSunActive() const { return sunActive; }
    float GetSunPitch() const { return sunPitch; }
    float GetSunIntensity() const { return sunIntensity; }
    // The Euler x angle a pitch reads as (0-90 or 270-360) and the intensity it gives.
    static float SunEulerX(float pitch);
    static float SunIntensityOf(float eulerX) { return eulerX > 90.0f ? 0.3f : eulerX / 90.0f + 0.3f; }

    // ---- Music.
    static constexpr int32_t kDefaultMusic = 1;
    // The map row's music ids: value10 for kinds 1 and 2, value11 for kind 3.
    void SetSceneMusic(uint16_t kind12, uint16_t kind3)
    {
        musicKind12 = kind12;
        musicKind3 = kind3;
    }
    uint16_t GetMusicKind12() const { return musicKind12; }
    uint16_t GetMusicKind3() const { return musicKind3; }
    // The music of the current kind handed to the sink (none installed: nothing).
    void PlaySceneMusic();
    static void SetMusicSink(void (*sink)(int32_t id)) { s_MusicSink = sink; }
    static auto GetMusicSink() { return s_MusicSink; }

    // ---- The scene light's shadows: the sun's soft when on, none when off; also handed to the
    // light sink when one is installed.
    static void SetLightShadows(bool on);
    static void SetLightShadowSink(void (*sink)(bool on)) { s_LightShadowSink = sink; }

    // Request 2/18 (empty body, with the wait indicator): the list of lines, whose reply shows
    // window 116.
    static constexpr uint8_t kLineListSubtype = 18;
    static void RequestWindow116List();

    // ---- The scene change.
    static constexpr uint8_t kArrivalSubtype = 2;
    static constexpr uint8_t kPhaseEntering = 9;
    static constexpr uint8_t kPhaseInScene = 11;
    static constexpr int32_t kHiddenOnEntryWindow = 8;
    static constexpr uint32_t kNoArrival = 0xFFFFFFFFu;
    // Scene kinds: 0 none, 1 small scene, 2 open world, 3 battle view.
    static constexpr int32_t kSmallSceneKind = 1;
    static constexpr int32_t kOpenWorldKind = 2;
    static constexpr int32_t kBattleViewKind = 3;
    static constexpr uint8_t kSmallSceneSetId = 100;

    // The routine that enters the scene (sceneId 0: leaves to no scene); the caller starts it.
    // The battle view's backdrop of a set id and variant (a SceneBackdropRoutine, unstarted):
    // loaded through the world, the ground waited for, the backdrop made ready and the sun
    // started; the scene on show is kept.
    System::Collections::IEnumerator* ShowBackdrop(uint8_t setId, uint8_t variant);
    SceneEnterRoutine* EnterScene(uint16_t sceneId, uint8_t channelId, uint32_t arrival, bool forceReload, float x,
                                  float z);
    // The entry running (null: none); a second one waits for it.
    SceneEnterRoutine* GetRunningEntry() const { return runningEntry; }
    void SetRunningEntry(SceneEnterRoutine* routine) { runningEntry = routine; }
    // Kind, camera placement (the battle view's wide-screen one on the data manager's wide
    // screen; and focus when asked); the kind before it is kept.
    void SetSceneKind(int32_t kind, bool focus);
    void RestoreSceneKind() { SetSceneKind(previousKind, true); }
    int32_t GetPreviousKind() const { return previousKind; }
    // The placement of a kind: kind 2 takes the alternative open-world placement in scenes
    // 9001 and above whose first spot id is 1; kind 3 the wide-screen one when wide is set.
    static SceneCameraPlacement GetCameraPlacement(int32_t kind, uint16_t sceneId, const MapRow& record, bool wide);
    // A zoom-placement scene: an open world (kind 2) below scene 9000.
    bool IsZoomPlacementScene() const { return sceneKind == kOpenWorldKind && sceneValue < 9000; }
    // The camera's local position and Euler angles at zoom fraction t (0: the small-scene
    // placement, 1: the open world's): start + (end - start) x (3t^2 - 2t^3).
    static NuvraEngine::Vector3 GetZoomPosition(float t);
    static NuvraEngine::Vector3 GetZoomEuler(float t);
    // The kind a map's row gives: 2 (open world) below set id 100, else 1.
    static int32_t KindOfRecord(const MapRow& record) { return record.value4 < kSmallSceneSetId ? kOpenWorldKind : kSmallSceneKind; }
    // The kept arrival value: 0 for kNoArrival, else arrival / 1000.
    static uint32_t ArrivalValue(uint32_t arrival) { return arrival == kNoArrival ? 0 : arrival / 1000; }
    void RunResetSteps();
    void ClearSceneSets();
    // The ground under the scene: one copy of the ground prefab (kGroundName, also the copy's
    // name; loaded by the first entry that finds no copy, SceneGroundRoutine), shown by every
    // scene entry with the world's ground texture (SceneWorldHooks::groundTexture) on its
    // renderer's material, hidden by the world reset (the HideGround step: inactive, the texture
    // taken off). MakeGround keeps a copy of a prefab (null: nothing).
    static constexpr char kGroundName[] = "SceneGround";
    System::Collections::IEnumerator* GroundRoutine();
    bool HasGround() const;
    void MakeGround(NuvraEngine::GameObject* prefab);
    void ShowGround();
    void HideGround();
    NuvraEngine::GameObject* GetGroundObject() const { return HasGround() ? groundObject : nullptr; }
    // After the arrival (2/2 sent, scene event 1 raised): the pending list refresh, the map's areas
    // made from the scene's area table (the world's refreshAreas), then the main screen (window 2) refreshed
    // through the installed refresh while it is shown (none installed: nothing), else opened with
    // no arguments once the guide is done (GuideGate); during the guide it stays closed.
    static constexpr int32_t kMainScreenWindow = 2;
    void OnSceneEntered();
    static void SetMainScreenRefresh(void (*refresh)()) { s_MainScreenRefresh = refresh; }

    const MapRow& GetSceneRecord() const { return sceneRecord; }
    void SetSceneRecord(const MapRow& record) { sceneRecord = record; }
    const MapSceneRow& GetMapTypeRecord() const { return mapTypeRecord; }
    void SetMapTypeRecord(const MapSceneRow& record) { mapTypeRecord = record; }
    uint32_t GetMapType() const { return mapTypeRecord.id; }
    bool IsCategory2Or7() const { return sceneRecord.value3 == 2 || sceneRecord.value3 == 7; }
    // Whether the current map record takes heads-up notices (HudNotice::AllowsMap over its id and
    // kind); false while no scene manager exists. Installed as HudNotice's check.
    static bool AllowsHudNotices();
    // Rule n (1-32) of the scene's map type; false outside.
    bool MapRule(int32_t n) const;
    bool MapRule18() const { return MapRule(18); }
    // Whether the scene's map type allows a duel (its rule 12): the player card's duel button.
    bool CheckFeature() const { return MapRule(kDuelRule); }
    System::String* GetSceneText() const { return sceneText; }
    void SetSceneText(System::String* text) { sceneText = text; }
    bool IsStageCleared() const { return stageCleared; }
    void SetStageCleared(bool value) { stageCleared = value; }
    uint32_t GetArrivalValue() const { return arrivalValue; }
    void SetArrivalValue(uint32_t value) { arrivalValue = value; }
    // The scene-ready flag (set by 2/1: the scene's scripts and chat may run) and the
    // scene-change flag (set by 2/1, cleared by the arrival's answer 2/2 or when the same scene
    // only re-placed the actor).
    bool IsSceneReady() const { return sceneReady; }
    void SetSceneReady(bool value) { sceneReady = value; }
    bool IsSceneChanging() const { return sceneChanging; }
    void SetSceneChanging(bool value) { sceneChanging = value; }
    static float GetLoadProgress() { return s_LoadTotal > 0.0f ? s_LoadDone / s_LoadTotal : 0.0f; }
    static void SetLoadProgress(float done, float total)
    {
        s_LoadDone = done;
        s_LoadTotal = total;
    }
    static void AddLoadStep() { s_LoadDone += 1.0f; }

    // The scene counters of 2/10 and 2/12: the value (upper 16 bits) of counter 1-10.
    void ClearCounters();
    void SetCounterValue(int32_t index, uint16_t value);
    uint16_t GetCounterValue(int32_t index) const { return static_cast<uint16_t>(static_cast<uint32_t>(GetPackedValue(index)) >> 16); }

    // ---- The appearance rule of the scene's map type (rule 0-3 and its two model ids, the map
    // type row's value8, value9 and value10), copied by LoadAppearanceRule whenever the kind is
    // set. ApplyAppearanceOverride: an actor with a main model chooses a model by the rule: 1
    // model A for side 1, 2 model A for the player's own legion, each else model B; 3 model B for
    // class 5 and model A for class 4; a model id of 0 is no choice, nor is any other rule. The
    // chosen model's record (the installed model lookup; none installed or id 0: no record) gives
    // the main model (its second model id), the secondary one (its first), display A (its 16-bit
    // parameter x 0.01) and display B (its 32-bit parameter x 0.001); else the info is unchanged.
    void LoadAppearanceRule();
    uint8_t GetAppearanceRule() const { return appearanceRule; }
    uint16_t GetAppearanceModelA() const { return appearanceModelA; }
    uint16_t GetAppearanceModelB() const { return appearanceModelB; }
    // The rule in the low byte, model A in the high 16 bits (message 2/26 waits while it is not 0).
    uint32_t GetAppearanceRuleWord() const { return appearanceRule | (static_cast<uint32_t>(appearanceModelA) << 16); }
    void ApplyAppearanceOverride(ActorAppearance& info) const;
    static void SetAppearanceModelSource(AppearanceModel (*lookup)(uint16_t modelId)) { s_AppearanceModels = lookup; }

    // ---- The pending-list refresh after an entry: set when the manager starts and by
    // MarkRefreshPending (leaving a scene for the start screen), consumed by the next arrival,
    // which first runs the installed refresh when the installed pending-list value is not 0 (none
    // installed: nothing runs, the flag is consumed all the same).
    void MarkRefreshPending() { refreshPending = true; }
    bool IsRefreshPending() const { return refreshPending; }
    static void SetPendingListRefresh(uint16_t (*pendingValue)(), void (*refresh)())
    {
        s_PendingListValue = pendingValue;
        s_PendingListRefresh = refresh;
    }

    static void SetResetStep(SceneResetStep step, void (*action)());
    static void SetWorldHooks(const SceneWorldHooks& hooks) { s_WorldHooks = hooks; }
    static const SceneWorldHooks& GetWorldHooks() { return s_WorldHooks; }

    static void RegisterClass(Runtime::ClassBuilder<SceneMgr>& builder);

private:
    static inline void (*s_ResetSteps[static_cast<int32_t>(SceneResetStep::Count)])() = {};
    static inline SceneWorldHooks s_WorldHooks{};
    static inline float s_LoadDone = 0.0f;
    static inline void (*s_MusicSink)(int32_t id) = nullptr;
    static inline void (*s_LightShadowSink)(bool on) = nullptr;
    static inline void (*s_MainScreenRefresh)() = nullptr;
    static inline AppearanceModel (*s_AppearanceModels)(uint16_t modelId) = nullptr;
    static inline uint16_t (*s_PendingListValue)() = nullptr;
    static inline void (*s_PendingListRefresh)() = nullptr;
    static inline float s_LoadTotal = 0.0f;
    MapRow sceneRecord{};
    MapSceneRow mapTypeRecord{};
    int32_t previousKind = 0;
    System::String* sceneText = nullptr;
    bool stageCleared = false;
    System::Object* sceneListener = nullptr;
    uint32_t arrivalValue = 0;
    bool sceneReady = false;
    bool sceneChanging = false;
    SceneEnterRoutine* runningEntry = nullptr;
    bool sunCycleEnabled = false;
    bool updateEnabled = true;
    bool sunActive = false;
    float sunPitch = 0.0f;
    float sunYaw = 0.0f;
    float sunIntensity = kSunStartIntensity;
    System::DateTime sunLast{};
    BattleCamera* battleCamera = nullptr;
    static inline void (*s_FollowCameraSink)(NuvraEngine::Transform* target) = nullptr;
    static inline void (*s_ReturnCleanups[4])() = {};
    uint16_t sceneValue = 0;
    int32_t currentLine = 0;
    System::ArrayOf<uint8_t>* lineFlags = nullptr;
    int32_t sceneKind = 0;
    System::ArrayOf<int32_t>* packedValues = nullptr;
    NuvraEngine::Transform* followTarget = nullptr;
    uint16_t musicKind12 = 0;
    uint16_t musicKind3 = 0;
    NuvraEngine::GameObject* groundObject = nullptr;
    NuvraEngine::Material* groundMaterial = nullptr;
    NuvraEngine::Light* sunLight = nullptr;
    bool refreshPending = true;
    uint8_t appearanceRule = 0;
    uint16_t appearanceModelA = 0;
    uint16_t appearanceModelB = 0;
};

// DisplayOptions: the player's display options, a plain singleton: a word of option bits (bit 6:
// every effect shown, not only the essential ones) and the follower option (the followers of the
// scene's actors shown; on by default). The options window that changes them comes with the
// player's settings. Main thread.
class DisplayOptions final : public Singleton<DisplayOptions>
{
public:
    static constexpr int32_t kAllEffectsBit = 6;

    DisplayOptions() {}

    uint32_t GetOptionBits() const { return optionBits; }
    void SetOptionBits(uint32_t bits) { optionBits = bits; }
    // Bits 0-31; false outside them.
    bool IsOptionSet(int32_t bit) const { return bit >= 0 && bit < 32 && (optionBits >> bit & 1u) != 0; }
    bool ShowsAllEffects() const { return IsOptionSet(kAllEffectsBit); }
    bool GetShowFollowers() const { return showFollowers; }
    void SetShowFollowers(bool value) { showFollowers = value; }

    static void RegisterClass(Runtime::ClassBuilder<DisplayOptions>& builder);

private:
    uint32_t optionBits = 0;
    bool showFollowers = true;
};

// SceneInteractMgr: the player's interactions with the scene, a plain singleton. Built so far: its
// login step, which has nothing to do. Main thread.
class SceneInteractMgr final : public Singleton<SceneInteractMgr>
{
public:
    SceneInteractMgr() {}

    void OnLogin(int32_t) {}

    static void RegisterClass(Runtime::ClassBuilder<SceneInteractMgr>& builder);
};

// Registration of the scene manager's, the scene-skip flag's and the entry cache's classes in the game's assembly, and
// of the scene manager as the source of the scene value scene requests carry; later calls do nothing.
void RegisterSceneClasses();
