/*
 * Runs scene effects from request to destruction. The Play calls fill a handle and start its
 * set-up routine; SetUp then places and configures the instance and adds the handle to the active
 * list. Step walks that list, showing, ending and queueing handles, and only afterwards removes
 * and destroys the queued ones. The asset cache, both lists and the current handle are file-wide
 * state shared by static methods, so they do not depend on a SceneFx instance; that instance
 * supplies the fallback parent and the Update call.
 */
#include "game/world/effects/SceneFx.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/particles/ParticleSystem.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/world/effects/EffectAsset.h"
#include "game/world/effects/FadeOutEffect.h"
#include "game/world/effects/MaterialColorFlash.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/FxRoutines.h"
#include "game/framework/CoroutineMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
using NuvraEngine::Vector3;
using AssetCache = System::Collections::Generic::Dictionary<System::String*, EffectAsset*>;
using HandleList = System::Collections::Generic::List<FxHandle*>;

// Creates the object on first use and takes a GC handle on it, because a plain file-level pointer
// is not a reference the collector is told about. The handle's number is dropped, so the object
// stays for good; callers may keep the pointer.
template <class T>
T* KeptState(T*& slot)
{
    if (slot == nullptr)
    {
        slot = Runtime::New<T>();
        Runtime::GCHandle::New(slot);
    }
    return slot;
}

AssetCache* g_AssetCache = nullptr;
HandleList* g_Active = nullptr;
HandleList* g_Finished = nullptr;
FxHandle* g_Current = nullptr;
uint32_t g_CurrentHandle = 0;

// Keeps the handle being stepped rooted while it is current. The previous root is released first,
// so at most one is held; 0 means there is none.
void SetCurrent(FxHandle* handle)
{
    if (g_CurrentHandle != 0)
        Runtime::GCHandle::Free(g_CurrentHandle);
    g_CurrentHandle = handle != nullptr ? Runtime::GCHandle::New(handle) : 0;
    g_Current = handle;
}

// Asks the engine whether the object still exists, since a reference can outlast the object it
// names.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// The effects' own transform (null when the singleton is gone).
NuvraEngine::Transform* OwnTransform()
{
    SceneFx* effects = SceneFx::get_Instance();
    return Alive(effects) ? effects->get_CachedTransform() : nullptr;
}

// Passed as a scale this means no change to the instance's own scale, because scales are added as
// offsets, not multiplied.
const Vector3 kZero{0, 0, 0};
} // namespace

// Kind 1 with id 27 gives "fx_scene_27"; a kind outside 0 to 3 has no prefix and gives "27". The
// result is the key of the asset cache, so it must stay the same for the same pair.
System::String* SceneFx::EffectAssetName(int32_t kind, uint16_t id)
{
    const char* prefix = "";
    switch (kind)
    {
    case 0:
    case 3: prefix = "fx_ui_"; break;
    case 1: prefix = "fx_scene_"; break;
    case 2: prefix = "fx_char_"; break;
    default: break;
    }
    return System::String::NewUtf8((prefix + std::to_string(id)).c_str());
}

System::Collections::Generic::Dictionary<System::String*, EffectAsset*>* SceneFx::GetAssetCache()
{
    return KeptState(g_AssetCache);
}

System::Collections::Generic::List<FxHandle*>* SceneFx::GetActive()
{
    return KeptState(g_Active);
}

FxHandle* SceneFx::GetCurrent()
{
    return g_Current;
}

// Empties the dictionary in place, so a pointer obtained earlier from GetAssetCache remains the
// live cache.
void SceneFx::ClearAssetCache()
{
    GetAssetCache()->Clear();
}

// The one place where handles are made; the other Play methods only fill in defaults. Callers get
// the handle before its set-up need be complete, so its instance may still be absent.
FxHandle* SceneFx::PlayEffectFull(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent,
                                  bool localPlacement, bool worldPlacement, Vector3 position, Vector3 rotation, Vector3 scale,
                                  float speed, float lifetime, FxFinishedCallback* onFinished)
{
    if (id == 0)
        return nullptr;
    auto* handle = Runtime::New<FxHandle>();
    handle->Kind = static_cast<uint8_t>(kind);
    handle->Id = id;
    // The given layer is ignored for kind 0.
    handle->Layer = kind == 0 ? kUiLayer : layer;
    handle->Set(FxHandle::kLoop, loop);
    handle->Set(FxHandle::kLocalPlacement, localPlacement);
    handle->Set(FxHandle::kWorldPlacement, worldPlacement);
    handle->Speed = speed;
    handle->Lifetime = lifetime;
    handle->PositionOffset = position;
    handle->RotationOffset = rotation;
    handle->ScaleOffset = scale;
    handle->Parent = parent;
    handle->OnFinished = onFinished;
    // Started last, so the routine finds every setting in place from its first step.
    CoroutineMgr::StartRoutine(CreateRoutine(handle));
    return handle;
}

// The defaults used here and below are speed 1 and lifetime 0; for an effect that does not loop, 0
// asks SetUp to work the lifetime out.
FxHandle* SceneFx::PlayEffect(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent)
{
    return PlayEffectFull(kind, id, 0, loop, parent, false, false, kZero, kZero, kZero, 1.0f, 0.0f, nullptr);
}

FxHandle* SceneFx::PlayEffectOnLayer(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent)
{
    return PlayEffectFull(kind, id, layer, loop, parent, false, false, kZero, kZero, kZero, 1.0f, 0.0f, nullptr);
}

FxHandle* SceneFx::PlayEffectFor(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent,
                                 FxFinishedCallback* onFinished)
{
    return PlayEffectFull(kind, id, layer, loop, parent, false, false, kZero, kZero, kZero, 1.0f, 0.0f, onFinished);
}

// The speed also divides the lifetime of an effect that does not loop: lifetime 3 at speed 2 lasts
// 1.5 seconds.
FxHandle* SceneFx::PlayEffectTimed(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent,
                                   FxFinishedCallback* onFinished, float speed, float lifetime)
{
    return PlayEffectFull(kind, id, layer, loop, parent, false, false, kZero, kZero, kZero, speed, lifetime, onFinished);
}

// The scale is added to the instance's own: a prefab of scale 1 given 0.5 on each axis ends at
// 1.5.
FxHandle* SceneFx::PlayEffectScaled(int32_t kind, uint16_t id, int32_t layer, bool loop, NuvraEngine::Transform* parent,
                                    FxFinishedCallback* onFinished, Vector3 scale, float lifetime)
{
    return PlayEffectFull(kind, id, layer, loop, parent, false, false, kZero, kZero, scale, 1.0f, lifetime, onFinished);
}

// With no parent, SetUp uses the SceneFx transform, so the position is relative to that transform
// and is added to the prefab's own.
FxHandle* SceneFx::PlayEffectAt(int32_t kind, uint16_t id, bool loop, Vector3 position, Vector3 rotation, Vector3 scale)
{
    return PlayEffectFull(kind, id, 0, loop, nullptr, false, false, position, rotation, scale, 1.0f, 0.0f, nullptr);
}

FxHandle* SceneFx::PlayEffectAtOnLayer(int32_t kind, uint16_t id, int32_t layer, bool loop, Vector3 position,
                                       Vector3 rotation, Vector3 scale, float speed)
{
    return PlayEffectFull(kind, id, layer, loop, nullptr, false, false, position, rotation, scale, speed, 0.0f, nullptr);
}

// With local placement on, the prefab's pose is ignored and the three vectors become the local
// pose itself, so the scale must then be the full one, such as 1, and not a difference.
FxHandle* SceneFx::PlayEffectPlaced(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                    bool localPlacement, Vector3 position, Vector3 rotation, Vector3 scale)
{
    return PlayEffectFull(kind, id, 0, loop, parent, localPlacement, false, position, rotation, scale, 1.0f, 0.0f, nullptr);
}

// World placement with local placement resets the local pose to identity under the parent, so the
// three vectors then have no lasting effect.
FxHandle* SceneFx::PlayEffectPlacedWorld(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                         bool localPlacement, bool worldPlacement, Vector3 position, Vector3 rotation,
                                         Vector3 scale)
{
    return PlayEffectFull(kind, id, 0, loop, parent, localPlacement, worldPlacement, position, rotation, scale, 1.0f, 0.0f,
                          nullptr);
}

FxHandle* SceneFx::PlayEffectPlacedTimed(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                         bool localPlacement, bool worldPlacement, Vector3 position, Vector3 rotation,
                                         float speed, float lifetime)
{
    return PlayEffectFull(kind, id, 0, loop, parent, localPlacement, worldPlacement, position, rotation, kZero, speed, lifetime,
                          nullptr);
}

// Accepts null. As it changes no list, it can be called from a completion callback while Step is
// walking the active handles.
void SceneFx::StopEffect(FxHandle* handle)
{
    if (handle != nullptr)
        handle->Set(FxHandle::kStopped, true);
}

System::Collections::IEnumerator* SceneFx::PreloadEffect(int32_t kind, uint16_t id)
{
    return Runtime::New<FxPreloadRoutine>(kind, id);
}

System::Collections::IEnumerator* SceneFx::CreateRoutine(FxHandle* handle)
{
    return Runtime::New<FxSetupRoutine>(handle);
}

System::Collections::IEnumerator* SceneFx::LoadRoutine(System::String* name)
{
    return Runtime::New<FxLoadRoutine>(name);
}

// Needs handle->Instance to be set. If that object is already gone, the handle is not registered,
// so Step will not see it and its callback is not called from here.
void SceneFx::SetUp(FxHandle* handle)
{
    NuvraEngine::GameObject* instance = handle->Instance;
    if (!Alive(instance))
        return;
    // Inactive children are included, as parts of a prefab may be switched off. The arrays stay on
    // the handle for later steps.
    handle->Particles = instance->GetComponentsInChildren<NuvraEngine::ParticleSystem>(true);
    handle->Animators = instance->GetComponentsInChildren<NuvraEngine::Animator>(true);
    EffectSettings* settings = instance->GetComponent<EffectSettings>();
    NuvraEngine::Transform* transform = instance->get_transform();
    NuvraEngine::Transform* parent = Alive(handle->Parent) ? handle->Parent : OwnTransform();

    // Placement.
    if (!handle->Has(FxHandle::kWorldPlacement))
    {
        // Local placement keeps these zeros, so the offsets below stand alone.
        Vector3 position{0, 0, 0};
        Vector3 angles{0, 0, 0};
        Vector3 scale{0, 0, 0};
        if (!handle->Has(FxHandle::kLocalPlacement))
        {
            // Read before the parent changes, while the clone still has its original pose. These
            // values are then written as local ones: a prefab at (0, 1, 0) with offset (2, 0, 0)
            // ends at (2, 1, 0) relative to its parent.
            position = transform->get_position();
            angles = transform->get_eulerAngles();
            scale = transform->get_localScale();
        }
        transform->SetParent(parent, true);
        transform->set_localPosition(position + handle->PositionOffset);
        transform->set_localEulerAngles(angles + handle->RotationOffset);
        transform->set_localScale(scale + handle->ScaleOffset);
    }
    else
    {
        // The offsets go in before the parent is set; SetParent with true then keeps the resulting
        // world pose.
        transform->set_position(transform->get_position() + handle->PositionOffset);
        transform->set_eulerAngles(transform->get_eulerAngles() + handle->RotationOffset);
        transform->set_localScale(transform->get_localScale() + handle->ScaleOffset);
        transform->SetParent(parent, true);
        if (handle->Has(FxHandle::kLocalPlacement))
        {
            transform->set_localPosition(Vector3{0, 0, 0});
            transform->set_localEulerAngles(Vector3{0, 0, 0});
            transform->set_localScale(Vector3{1, 1, 1});
        }
    }

    // Speed: the particle systems start stopped and empty.
    handle->StopAndClearParticles();
    // Each entry is checked because the array can hold systems that have since been destroyed.
    for (int32_t i = 0; i < handle->Particles->GetLength(); ++i)
        if (Alive(handle->Particles->At(i)))
            handle->Particles->At(i)->set_playbackSpeed(handle->Speed);
    for (int32_t i = 0; i < handle->Animators->GetLength(); ++i)
        if (Alive(handle->Animators->At(i)))
            handle->Animators->At(i)->set_speed(handle->Speed);

    // Layer.
    instance->set_layer(handle->Layer);
    // With layer 0 the children keep the layers their prefab gave them.
    if (handle->Layer != 0)
    {
        System::ArrayOf<NuvraEngine::Transform*>* all = instance->GetComponentsInChildren<NuvraEngine::Transform>(true);
        for (int32_t i = 0; i < all->GetLength(); ++i)
            all->At(i)->get_gameObject()->set_layer(handle->Layer);
    }

    // Lifetime: as given, else the settings' lifetime, else the longest particle system.
    if (!handle->Has(FxHandle::kLoop))
    {
        // A live settings component decides even if its own lifetime is 0; the particle systems
        // are measured only when there is none.
        if (handle->Lifetime == 0.0f && Alive(settings))
            handle->Lifetime = settings->lifetime;
        else if (handle->Lifetime == 0.0f)
            for (int32_t i = 0; i < handle->Particles->GetLength(); ++i)
                if (Alive(handle->Particles->At(i)))
                {
                    NuvraEngine::ParticleSystem* system = handle->Particles->At(i);
                    // The longest sum wins: a system with delay 0.5 and lifetime 2 gives 2.5,
                    // which at speed 2 becomes 1.25 below.
                    const float length = system->get_startDelay() + system->get_startLifetime();
                    if (length > handle->Lifetime)
                        handle->Lifetime = length;
                }
        handle->Lifetime = handle->Lifetime / handle->Speed;
    }
    // Overrides the loop flag saved in the prefab, so a looping prefab played once does stop.
    for (int32_t i = 0; i < handle->Particles->GetLength(); ++i)
        if (Alive(handle->Particles->At(i)))
            handle->Particles->At(i)->set_loop(handle->Has(FxHandle::kLoop));
    // Set after the division and outside the loop test, so neither speed nor looping changes how
    // long a placeholder lives.
    if (handle->Placeholder)
        handle->Lifetime = kPlaceholderLifetime;

    handle->StartTime = NuvraEngine::Time::get_time();
    instance->SetActive(false);
    // Registered last, so Step meets only handles that are completely set up. The instance stays
    // hidden until Step shows it.
    GetActive()->Add(handle);
}

// Ends a handle without touching the active list, which Step is still walking by index; Step does
// the removal from the finished list.
void SceneFx::StopAndQueue(FxHandle* handle)
{
    if (FxFinishedCallback* callback = handle->OnFinished)
    {
        // Cleared before the call, so code in the callback that ends up here again cannot trigger
        // it twice.
        handle->OnFinished = nullptr;
        try
        {
            callback->Invoke(handle);
        }
        catch (System::Exception*)
        {
            // One bad callback must not stop the step.
        }
    }
    // The clean-up follows the callback, which therefore still sees the instance under its parent.
    handle->StopAndClearParticles();
    if (Alive(handle->Instance))
    {
        if (Alive(handle->Parent))
            handle->Instance->get_transform()->SetParent(OwnTransform(), true);
        handle->Instance->SetActive(false);
    }
    // A handle that ran out of time gets the bit here too; Step destroys the instance only when it
    // is set.
    handle->Set(FxHandle::kStopped, true);
    KeptState(g_Finished)->Add(handle);
}

// Runs in two passes: the first decides each handle's state, the second removes those that ended.
// Removing in the first pass would shift the indexes and skip handles.
void SceneFx::Step()
{
    HandleList* finished = KeptState(g_Finished);
    finished->Clear();
    HandleList* active = GetActive();
    // One reading serves the whole pass, so all handles are judged against the same time.
    const float now = NuvraEngine::Time::get_time();
    // The count is read again on each turn, so a handle added during the pass is stepped as well.
    for (int32_t i = 0; i < active->GetCount(); ++i)
    {
        FxHandle* handle = active->Get(i);
        SetCurrent(handle);
        // Tested first, so an effect stopped while waiting ends without being shown.
        if (handle->IsStopped())
            StopAndQueue(handle);
        else if (!handle->IsPlaying())
        {
            // A handle that starts here is not tested for its end until the next step, so even a
            // very short effect is shown once.
            handle->UpdateTiming(now);
            if (handle->IsPlaying())
                handle->Show();
        }
        else
        {
            handle->UpdateTiming(now);
            if (!handle->IsPlaying())
                StopAndQueue(handle);
        }
    }
    for (int32_t i = 0; i < finished->GetCount(); ++i)
    {
        FxHandle* handle = finished->Get(i);
        active->Remove(handle);
        if (handle->IsStopped())
        {
            // Destroyed while the handle still names it, before the reset.
            if (Alive(handle->Instance))
                NuvraEngine::Object::Destroy(handle->Instance);
            handle->Reset();
        }
        SetCurrent(nullptr);
    }
    // The list itself is kept for good, so leaving entries in it would keep finished handles alive
    // until the next step.
    finished->Clear();
}

void SceneFx::Update()
{
    Step();
}

void SceneFx::RegisterClass(Runtime::ClassBuilder<SceneFx>& builder)
{
    builder.Method<&SceneFx::Update>("Update");
}

// The static flag is set before any registration, so a repeated call returns without creating a
// class twice. Each class is registered with its base, which must match the C++ one.
void RegisterSceneFxClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<EffectAsset, NuvraEngine::ScriptableObject>(game, "", "EffectAsset");
    Runtime::RegisterClass<EffectSettings, CachedBehaviour>(game, "", "EffectSettings");
    Runtime::RegisterClass<FxHandle, System::Object>(game, "", "FxHandle");
    Runtime::RegisterClass<FxFinishedCallback, System::MulticastDelegate>(game, "", "FxFinishedCallback");
    Runtime::RegisterClass<FxSetupRoutine, System::Object>(game, "", "FxSetupRoutine");
    Runtime::RegisterClass<FxLoadRoutine, System::Object>(game, "", "FxLoadRoutine");
    Runtime::RegisterClass<FxPreloadRoutine, System::Object>(game, "", "FxPreloadRoutine");
    Runtime::RegisterClass<SceneFx, CachedBehaviour>(game, "", "SceneFx");
    Runtime::RegisterClass<FadeOutEffect, CachedBehaviour>(game, "", "FadeOutEffect");
    Runtime::RegisterClass<ColorFlashStep, System::Object>(game, "", "ColorFlashStep");
    Runtime::RegisterClass<MaterialColorFlash, CachedBehaviour>(game, "", "MaterialColorFlash");
}
