// SceneFx: the game's scene effects, a component singleton (MonoSingleton<SceneFx>) whose
// transform is the default parent of effects. An effect is named by a kind (0-3) and an id; a
// play call answers its FxHandle at once (null for id 0) and starts the handle's set-up routine:
// - unless the display options show every effect (bit 6) or the effect is essential, the
//   instance is an empty object named kPlaceholderName that lives 0.5 s;
// - else the asset (EffectAssetName: kind 0 and 3 "fx_ui_", 1 "fx_scene_", 2 "fx_char_", then the
//   id in decimal) is loaded once into the asset cache (ClearAssetCache empties it) and its prefab
//   cloned; a missing asset or a dead prefab calls the completion callback with the handle and
//   registers nothing;
// - placement: without world placement the instance goes under the parent (else under SceneFx)
//   at its own pose plus the offsets (local placement: the offsets alone); with world placement
//   the offsets move its world pose first and local placement then zeroes its local pose;
// - its particle systems are stopped and cleared and take the speed, as do its animators;
// - its layer (kind 0: 5) goes to the instance and, when not 0, to every object under it;
// - lifetime: a loop keeps the given one; otherwise 0 becomes the prefab's EffectSettings
//   lifetime, else the longest start delay + start lifetime of its particle systems, and the
//   lifetime is divided by the speed; the particle systems loop as the handle does;
// - then it waits, inactive, in the active list from now.
// Update (once a frame): a stopped handle ends; a waiting one starts when its time has come
// (shown: its particle systems play); a playing one ends when its lifetime is over. Ending calls
// the callback once (its exceptions are caught and dropped), stops and clears the particle
// systems, moves the instance back under SceneFx while its parent
// lives, deactivates it and queues it; at the end of the step the queued handles leave the active
// list, their instances are destroyed and the handles reset. StopEffect only sets the stopped
// bit (a handle stopped during its set-up is registered and ends on the next step).
// PreloadEffect: a routine that, unless the asset is cached, plays the effect once out of sight
// (1000 units below the origin) so its asset stays cached. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/MonoSingleton.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine

namespace System
{
class String;
namespace Collections
{
class IEnumerator;
namespace Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Generic
} // namespace Collections
} // namespace System

class EffectAsset;
class FxFinishedCallback;
class FxHandle;

class SceneFx final : public MonoSingleton<SceneFx>
{
public:
    using Vector3 = NuvraEngine::Vector3;

    static constexpr const char* kPlaceholderName = "FxPlaceholder";
    static constexpr float kPlaceholderLifetime = 0.5f;
    static constexpr int32_t kUiLayer = 5;
    static constexpr float kPreloadDepth = -1000.0f;

    SceneFx() {}

    static FxHandle* PlayEffectFull(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent,
                                    bool localPlacement, bool worldPlacement, Vector3 position, Vector3 rotation,
                                    Vector3 scale, float speed, float lifetime, FxFinishedCallback* onFinished);
    static FxHandle* PlayEffect(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent);
    static FxHandle* PlayEffectOnLayer(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent);
    static FxHandle* PlayEffectFor(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent,
                                   FxFinishedCallback* onFinished);
    static FxHandle* PlayEffectTimed(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent,
                                     FxFinishedCallback* onFinished, float speed, float lifetime);
    static FxHandle* PlayEffectScaled(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent,
                                      FxFinishedCallback* onFinished, Vector3 scale, float lifetime);
    static FxHandle* PlayEffectAt(int32_t kind, uint16_t id, bool loop, Vector3 position, Vector3 rotation, Vector3 scale);
    static FxHandle* PlayEffectAtOnLayer(int32_t kind, uint16_t id, int32_t layer, bool loop, Vector3 position,
                                         Vector3 rotation, Vector3 scale, float speed);
    static FxHandle* PlayEffectPlaced(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                      bool localPlacement, Vector3 position, Vector3 rotation, Vector3 scale);
    static FxHandle* PlayEffectPlacedWorld(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                           bool localPlacement, bool worldPlacement, Vector3 position, Vector3 rotation,
                                           Vector3 scale);
    static FxHandle* PlayEffectPlacedTimed(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                           bool localPlacement, bool worldPlacement, Vector3 position, Vector3 rotation,
                                           float speed, float lifetime);

    static void StopEffect(FxHandle* handle);
    static System::Collections::IEnumerator* PreloadEffect(int32_t kind, uint16_t id);
    static void ClearAssetCache();
    static System::String* EffectAssetName(int32_t kind, uint16_t id);

    // The handle's set-up routine, not started.
    static System::Collections::IEnumerator* CreateRoutine(FxHandle* handle);
    // The asset load of one name into the cache, not started.
    static System::Collections::IEnumerator* LoadRoutine(System::String* name);
    // Sets the handle's instance up and registers it (step 4 of its set-up).
    static void SetUp(FxHandle* handle);
    static void StopAndQueue(FxHandle* handle);

    static System::Collections::Generic::Dictionary<System::String*, EffectAsset*>* GetAssetCache();
    static System::Collections::Generic::List<FxHandle*>* GetActive();
    static FxHandle* GetCurrent();

    void Update();
    static void Step();

    static void RegisterClass(Runtime::ClassBuilder<SceneFx>& builder);
};

// Registers the effects' classes in the game's assembly; later calls do nothing.
void RegisterSceneFxClasses();
