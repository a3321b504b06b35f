// `AnimatorOverrideController` (class 221 "AnimatorOverrideController", base
// RuntimeAnimatorController): a controller that takes its state machines, parameters and
// behaviours from a base controller ("m_Controller", possibly itself an override controller) and
// replaces some of its clips through the table "m_Clips" of (original, override) pairs. Its clip
// list is the base's with each clip replaced by the first pair naming it, when that pair's
// override resolves. It is told to rebuild (its animation set bindings dropped, its users told)
// when its base, or one of its clips, changes.
//
// Stored form: the named object's fields, "m_Controller" PPtr<RuntimeAnimatorController>,
// "m_Clips" vector of "AnimationClipOverride" ("m_OriginalClip", "m_OverrideClip", both
// PPtr<AnimationClip>). No messages; a missing base gives an empty clip list, no constant, and
// an empty table after a bindings request. Main thread only.
#pragma once

#include "engine/modules/animation/RuntimeAnimatorController.h"
#include "engine/modules/animation/runtime/Memory.h"

class AnimatorOverrideController : public RuntimeAnimatorController
{
public:
    static constexpr int32_t kClassID = 221;

    AnimatorOverrideController(MemLabel label, ObjectCreationMode mode);
    ~AnimatorOverrideController() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;

    const quorvin::ControllerConstant* GetControllerConstant() override;
    AnimationSetBindings* GetAnimationSetBindings() override;
    std::vector<int32_t> GetAnimationClips() override;
    std::string StringFromID(uint32_t hash) override;
    const std::vector<int32_t>* GetStateMachineBehaviours() override;
    const StateMachineBehaviourVectorDescription* GetStateMachineBehaviourVectorDescription() override;
    const std::vector<AnimationClipOverride>* GetClipOverrides() const override { return &m_Clips; }
    std::vector<int32_t> GetClipListForRegistration() override { return GetOverriddenClipIDs(); }

    // The same walk, every matching pair giving its override reference as stored (0 included).
    std::vector<int32_t> GetOverriddenClipIDs();
    void BuildAnimationSetBindings();
    void ClearAnimationSetBindings();
    // The base changed or a clip changed: drop the bindings and tell the users.
    void OnControllerChanged();
    bool HasAnimationSetBindings() const { return m_Bindings != nullptr; }

    int32_t m_Controller = 0;
    std::vector<AnimationClipOverride> m_Clips;

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    RuntimeAnimatorController* GetBase() const;

    AnimationSetBindings* m_Bindings = nullptr;
    quorvin::memory::QuorvinAllocator m_Allocator;
    UserListNode m_BaseLink;
    std::vector<int32_t> m_ClipListCache;
};

// The controller whose state machines an animator runs: null for null, a plain controller
// itself, an override controller's base followed through override controllers.
RuntimeAnimatorController* GetEffectiveAnimatorController(RuntimeAnimatorController* controller);
