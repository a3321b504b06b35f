// `AnimatorController` (class 91 "AnimatorController", base RuntimeAnimatorController): the
// controller asset. It owns its compiled `ControllerConstant` and the animation set bindings built
// from it in a chained allocator of its own (block size 4096), the clip list the constant's
// blend-tree leaves index, the hash-to-name table "m_TOS" and the state machine behaviour tables.
//
// After loading it links itself into its clips' user lists and builds the bindings once (also
// without clips); a clip that changes or goes away tells the controller's users
// ("OnDidModifyAnimatorController"). Clean-up frees the constant, the bindings and the tables at
// once by resetting the allocator. Stored form (version 5, after the named object's fields, each
// kind aligned after the name and at the end): "m_ControllerSize", "m_Controller", "m_TOS",
// "m_AnimationClips", "m_StateMachineBehaviourVectorDescription", "m_StateMachineBehaviours".
// A damaged constant is reported once and leaves the controller without one. Main thread only.
#pragma once

#include "engine/modules/animation/RuntimeAnimatorController.h"
#include "engine/modules/animation/runtime/Memory.h"

#include <map>

class AnimatorController : public RuntimeAnimatorController
{
public:
    static constexpr int32_t kClassID = 91;
    static constexpr int32_t kStoredVersion = 5;

    AnimatorController(MemLabel label, ObjectCreationMode mode);
    ~AnimatorController() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;

    const quorvin::ControllerConstant* GetControllerConstant() override { return m_Controller; }
    AnimationSetBindings* GetAnimationSetBindings() override { return m_Bindings; }
    std::vector<int32_t> GetAnimationClips() override { return m_AnimationClips; }
    // The empty string for an ID the table does not hold.
    std::string StringFromID(uint32_t hash) override;
    const std::vector<int32_t>* GetStateMachineBehaviours() override { return &m_StateMachineBehaviours; }
    const StateMachineBehaviourVectorDescription* GetStateMachineBehaviourVectorDescription() override
    {
        return &m_StateMachineBehaviourVectorDescription;
    }

    quorvin::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    // Takes a constant built in `GetAllocator()` (the writers and tests build controllers so).
    void SetControllerConstant(quorvin::ControllerConstant* constant, uint32_t size)
    {
        m_Controller = constant;
        m_ControllerSize = size;
    }
    uint32_t GetControllerSize() const { return m_ControllerSize; }

    std::vector<int32_t> m_AnimationClips;
    std::map<uint32_t, std::string> m_TOS;
    StateMachineBehaviourVectorDescription m_StateMachineBehaviourVectorDescription;
    std::vector<int32_t> m_StateMachineBehaviours;

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    void ClearDerived();

    quorvin::memory::ChainedAllocator m_Allocator;
    quorvin::ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    AnimationSetBindings* m_Bindings = nullptr;
};
