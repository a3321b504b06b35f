// `Animation` (class 111 "Animation", base Behaviour): the legacy animation component. It holds
// a list of clips, makes one named `AnimationState` for each (lazily, on the first operation that
// needs them), and plays them on its game object's hierarchy: Play starts a state by name (the
// other states of its layer, or of all layers with mode bit 4, stopped or faded), Play with mode 1
// queues a clone (" - Queued Clone") behind the playing states, Rewind sets a state's time to 0,
// Sample writes the current pose without advancing time, AddClip adds a clip (optionally a frame
// range of it) at run time.
//
// Each frame the animation pass (AnimationUpdatePass) steps every listed component: its enabled
// states advance (events are delivered to the game object's script behaviours), queued states
// whose turn has come start, and the blended result is written into the bound properties.
// Components with "m_AnimatePhysics" are stepped in every fixed step instead. With culling type 1
// a component is left out of the pass while none of the renderers below it is visible, and is
// updated at once with the time that passed when one becomes visible again.
//
// Stored form (class version 3, after Behaviour's fields): "m_Animation" PPtr<AnimationClip>
// (2048), "m_Animations" vector of PPtr<AnimationClip> (2048), "m_WrapMode" int,
// "m_PlayAutomatically" bool (2048), "m_AnimatePhysics" bool, aligned, "m_CullingType" int.
// Stored culling types 2 and 3 read as 1; version 2 data takes the culling type from
// "m_AnimateOnlyIfVisible".
//
// Failures log one message and do nothing further: no state of that name, a state of another
// component, a clip not marked legacy, a default clip missing from the list. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/modules/animation/AnimationState.h"
#include "engine/modules/animation/binding/LegacyCurveBinding.h"

#include <memory>
#include <string>
#include <vector>

namespace Nuvra
{
class Transform;
}
class Renderer;

class Animation;

// A link of one component in one of the two update lists.
struct AnimationListNode
{
    AnimationListNode* previous = nullptr;
    AnimationListNode* next = nullptr;
    Animation* owner = nullptr;
    bool IsLinked() const { return previous != nullptr; }
    void Unlink();
};

class Animation : public Nuvra::Behaviour, public AnimationEventReceiver
{
public:
    static constexpr int32_t kClassID = 111;
    static constexpr int32_t kStoredVersion = 3;

    enum PlayMode : int32_t
    {
        kPlayModeSameLayer = 0,
        kPlayModeQueued = 1,
        kPlayModeAllLayers = 4,
    };
    enum CullingType : int32_t
    {
        kCullingOff = 0,
        kCullingRenderers = 1,
    };

    Animation(MemLabel label, ObjectCreationMode mode);
    ~Animation() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;
    void Deactivate(int operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // ---- Script-facing operations ----
    // Always true (a missing state is logged).
    bool Play(const std::string& name, int32_t mode = kPlayModeSameLayer);
    bool PlayDefaultClip(int32_t mode);
    void CrossFade(const std::string& name, float fadeLength, int32_t mode = kPlayModeSameLayer);
    void AddClip(AnimationClip* clip, const std::string& name, int32_t firstFrame = INT32_MIN,
                 int32_t lastFrame = INT32_MAX, bool addLoopFrame = false);
    AnimationState* GetState(const std::string& name);
    AnimationState* GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    AnimationState* GetStateByClip(const AnimationClip* clip);
    void Rewind(const std::string& name);
    void Sample();

    // ---- Engine-side operations ----
    void BuildStates();
    void CrossFadeState(AnimationState& state, float fadeLength, int32_t mode, bool clearQueued);
    void QueueState(AnimationState& state, int32_t mode, float fadeLength);
    AnimationState* CloneStateForQueue(AnimationState& state);
    bool CheckLegacyClip(AnimationClip* clip);
    void UpdateAnimation(double now);
    void UpdateQueuedStates();
    void SampleStates();

    // ---- Update lists and culling ----
    void AddToUpdateList();
    void RemoveFromUpdateList();
    void WatchRenderers();
    void UnwatchRenderers();
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }
    bool IsInUpdateList() const { return m_ListNode.IsLinked(); }

    bool DeliverAnimationEvent(AnimationEvent& event, AnimationState& state) override;

    // ---- Stored fields ----
    int32_t m_Animation = 0;
    DynamicArray<int32_t> m_Animations;
    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int32_t m_CullingType = kCullingOff;

    const std::vector<LegacyBoundTarget>& GetBoundTargets() const { return m_Bound; }
    const std::vector<Nuvra::Transform*>& GetAnimatedTransforms() const { return m_AnimatedTransforms; }

    static void RegisterClassRecord();
    static void InitializeClass();
    static void CleanupClass();

private:
    friend void AnimationUpdatePass();
    friend void AnimationRendererEvent(void* userData, Nuvra::Object* sender, int eventType);

    struct QueuedEntry
    {
        int32_t playMode;
        float fadeLength;
        AnimationState* state;
    };

    AnimationState& AppendState(const std::string& name, AnimationClip* clip);
    void DestroyStateAt(size_t index);
    void RebuildBindings();
    bool ValidateBindings();
    bool ComputeActiveStates();
    void BlendWithMasks();
    void BlendWithoutMasks();
    void WriteRecord(size_t record, const float* weights, AnimationState* const* states, size_t count,
                     bool skipLowWeights, Nuvra::Object*& pendingObject);
    void ReleaseBindings();
    double Now() const;

    std::vector<std::unique_ptr<AnimationState>> m_States;
    std::vector<QueuedEntry> m_Queue;
    std::vector<LegacyBoundTarget> m_Bound;
    // Per bound record: the first record of its target (the one the binding check looks up).
    std::vector<uint8_t> m_FirstOfTarget;
    std::vector<Nuvra::Transform*> m_AnimatedTransforms;
    int32_t m_ChangeMask = 0;
    std::vector<Renderer*> m_WatchedRenderers;
    AnimationState* m_ActiveStates[32] = {};
    int32_t m_ActiveCount = 0;
    uint32_t m_DirtyFlags = 0;
    bool m_Visible = false;
    AnimationListNode m_ListNode;
};

// The function the player loop's animation entry calls: steps the fixed list inside a fixed step
// and the frame list otherwise.
void AnimationUpdatePass();
void AnimationRendererEvent(void* userData, Nuvra::Object* sender, int eventType);
// Delivers an event to the script behaviours of `component`'s game object that have a method of
// its name; false when the game object is not active in the hierarchy. A legacy state passes
// itself; an animator passes its state and clip records (laid out as the script side's
// AnimatorStateInfo and AnimatorClipInfo). A method takes no argument or one: the float, int,
// string or enumeration parameter by its type, a new script AnimationEvent, or the referenced
// object (null when none) for a parameter of an engine object class it derives from; any other
// signature is logged per behaviour. A method returning an enumerator runs as a coroutine of its
// behaviour. Handlers cannot destroy objects immediately.
bool FireAnimationEvent(AnimationEvent& event, Nuvra::Component& component, AnimationState* state,
                        const void* animatorStateInfo = nullptr, const void* animatorClipInfo = nullptr);
