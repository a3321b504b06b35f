// `RuntimeAnimatorController` (class 93 "RuntimeAnimatorController", base NamedObject, abstract):
// what an animator plays. It keeps two user lists: the animators and override controllers that
// use it, and the clips it depends on (linked both ways by `RegisterWithClips`). Its clean-up
// tells its users ("OnDidModifyAnimatorController") and clears both lists. It stores only the
// named object's fields. The operations are answered by the concrete controllers (the animator
// controller of the animator side, `AnimatorOverrideController`). Main thread only.
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/UserList.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorvin
{
struct ControllerConstant;
}
struct AnimationSetBindings;

// Which state machine behaviours belong to which state: a range of `m_StateMachineBehaviourIndices`
// per (state ID, layer) key, the keys ascending by state ID (unsigned), then layer (signed).
struct StateKey
{
    uint32_t m_StateID = 0;
    int32_t m_LayerIndex = -1;
};

struct StateRange
{
    uint32_t m_StartIndex = 0;
    uint32_t m_Count = 0;
};

struct StateMachineBehaviourVectorDescription
{
    std::vector<std::pair<StateKey, StateRange>> m_StateMachineBehaviourRanges;
    std::vector<uint32_t> m_StateMachineBehaviourIndices;
};

// One pair of an override table, as instance IDs.
struct AnimationClipOverride
{
    int32_t m_OriginalClip = 0;
    int32_t m_OverrideClip = 0;
};

class RuntimeAnimatorController : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 93;

    RuntimeAnimatorController(MemLabel label, ObjectCreationMode mode);
    ~RuntimeAnimatorController() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;

    // ---- Virtual operations, in this order ----
    virtual const quorvin::ControllerConstant* GetControllerConstant() = 0;
    virtual AnimationSetBindings* GetAnimationSetBindings() = 0;
    // Instance IDs of the clips it plays.
    virtual std::vector<int32_t> GetAnimationClips() = 0;
    virtual std::string StringFromID(uint32_t hash) = 0;
    // Instance IDs of the behaviour objects, and which of them each state has (null for none).
    virtual const std::vector<int32_t>* GetStateMachineBehaviours() { return nullptr; }
    virtual const StateMachineBehaviourVectorDescription* GetStateMachineBehaviourVectorDescription() { return nullptr; }
    // None for a plain controller.
    virtual const std::vector<AnimationClipOverride>* GetClipOverrides() const { return nullptr; }
    // Clears the dependency list, then links it both ways with every listed clip that resolves.
    virtual void RegisterWithClips();
    virtual std::vector<int32_t> GetClipListForRegistration() { return GetAnimationClips(); }

    UserList& GetUserList() { return m_Users; }
    UserList& GetDependencies() { return m_Dependencies; }

    static void RegisterClassRecord();

private:
    UserList m_Users;
    UserList m_Dependencies;
};
