// Afterimages of a character: copies of its model (the game object of its character model's
// animator, the copy's animator disabled, parented under the afterimage's own object) tinted with
// the afterimage shader (kShaderName, its main colour) that repeat its pose: CopyPose walks the
// source's children and gives each same-named direct child of the target the child's position
// plus a shift, its rotation and its local scale, and so on down (the two roots unchanged). Both
// read the character through its body: the body's CharacterModel, its animator and the first
// skinned mesh renderer of its model (whose root bone carries the pose).
// - AfterimageTrail::Create (owner, count, spacing, colour): an object named after the owner's
//   with kTrailSuffix; at Start one material and count copies; every LateUpdate copy i stands
//   (i + 1) x spacing behind the owner along its facing, turned as it is, in its pose. Its
//   materials and copies go with it.
// - FadingAfterimage::Create (owner, interval, hold, fade, colour): null unless the owner, its
//   character model, the animator, the skinned renderer and its root bone exist; else an object
//   named the info's name + kFadingSuffix that snaps the character at once. Each snapshot holds
//   the full colour for `hold`, then its alpha falls linearly to 0 over `fade` and after hold +
//   fade it goes back to the pool (copies are reused; a copy loses its kRemovedChild child and its
//   kHiddenPrefix children are deactivated). A timed snapshot is taken once the timer passes the
//   interval (0: none) unless stopped. Restart recolours the pooled copies and snaps again; Stop
//   ends timed snapshots. The component destroys its object once the owner is gone.
// Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Material;
class SkinnedMeshRenderer;
class Transform;
} // namespace NuvraEngine

namespace System::Collections::Generic
{
template <class T>
class List;
}

class ActorBody;

// One copy of the model and its renderer.
class AfterimageCopy final : public System::Object
{
public:
    AfterimageCopy() {}
    NuvraEngine::GameObject* Copy = nullptr;
    NuvraEngine::SkinnedMeshRenderer* Renderer = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<AfterimageCopy>& builder);
};

class Afterimages
{
public:
    static constexpr const char* kShaderName = "Game/Afterimage";
    static constexpr const char* kColorProperty = "_Color";
    static constexpr const char* kTrailSuffix = "_Trail";
    static constexpr const char* kFadingSuffix = "_Afterimage";
    static constexpr const char* kRemovedChild = "Shadow";
    static constexpr const char* kHiddenPrefix = "Fx";

    // The model root (the animator's object) and the skinned renderer of the body's model, or null.
    static NuvraEngine::GameObject* ModelRoot(ActorBody* owner);
    static NuvraEngine::SkinnedMeshRenderer* ModelSkin(ActorBody* owner);
    static AfterimageCopy* MakeCopy(NuvraEngine::GameObject* modelRoot, NuvraEngine::Transform* under);
    static void CopyPose(NuvraEngine::Transform* source, NuvraEngine::Transform* target, NuvraEngine::Vector3 delta);
    static NuvraEngine::Material* NewMaterial(NuvraEngine::Color color);
    static void SetColor(NuvraEngine::Material* material, NuvraEngine::Color color);
    static NuvraEngine::Color GetColor(NuvraEngine::Material* material);
};

class AfterimageTrail final : public CachedBehaviour
{
public:
    AfterimageTrail() {}
    static AfterimageTrail* Create(ActorBody* owner, int32_t count, float spacing, float r, float g, float b, float a);
    void Start();
    void LateUpdate();
    void OnDestroy();
    int32_t GetCopyCount() const;
    AfterimageCopy* GetCopy(int32_t index) const;

    int32_t Count = 2;
    float Spacing = 0.5f;
    NuvraEngine::Color Color{1, 1, 1, 1};
    ActorBody* Owner = nullptr;
    NuvraEngine::Material* Material = nullptr;
    System::Collections::Generic::List<AfterimageCopy*>* Copies = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<AfterimageTrail>& builder);
};

class FadingAfterimage final : public CachedBehaviour
{
public:
    FadingAfterimage() {}
    static FadingAfterimage* Create(ActorBody* owner, float interval, float hold, float fade, float r, float g, float b,
                                    float a);
    void Restart(float interval, float hold, float fade, float r, float g, float b, float a);
    void Stop() { Stopped = true; }
    void Snap();
    void Update();
    void OnDestroy();
    int32_t GetActiveCount() const;
    int32_t GetPooledCount() const;
    AfterimageCopy* GetActive(int32_t index) const;

    ActorBody* Owner = nullptr;
    float Interval = 2.0f;
    float Hold = 2.0f;
    float Fade = 2.0f;
    NuvraEngine::Color Color{1, 1, 1, 1};
    float Timer = 0.0f;
    NuvraEngine::Material* Material = nullptr;
    System::Collections::Generic::List<AfterimageCopy*>* Pool = nullptr;
    System::Collections::Generic::List<AfterimageCopy*>* Active = nullptr;
    System::Collections::Generic::List<float>* Ages = nullptr;
    bool Stopped = false;
    static void RegisterClass(Runtime::ClassBuilder<FadingAfterimage>& builder);

private:
    AfterimageCopy* MakePooledCopy();
    AfterimageCopy* Take();
    void Place(AfterimageCopy* copy, NuvraEngine::Vector3 offset);
    void Recycle(AfterimageCopy* copy);
    void EnsureLists();
};

// Registers the afterimage classes (once) and installs the bodies' afterimage of placement mode 1
// (ActorBody::AfterimageParts: FadingAfterimage made or restarted, stopped after each placement).
void RegisterAfterimageClasses();
