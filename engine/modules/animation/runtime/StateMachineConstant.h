// The state machines of a compiled controller: states with their transitions and motions,
// any-state transitions, and the entry and exit selectors that route transitions between nested
// machines (destination 30000 + i names selector i). Read-only constant data in the
// controller's chained allocator; state i is `m_StateConstantArray` element i.
#pragma once

#include "engine/modules/animation/runtime/BlendTreeConstant.h"
#include "engine/modules/animation/runtime/ConstantTransfer.h"

#include <cstdint>

namespace quorvin
{

enum : uint32_t
{
    kSelectorStateEncoding = 30000,
    kNoDestination = 0xFFFFFFFFu,
};

enum ConditionMode : uint32_t
{
    kConditionModeIf = 1,
    kConditionModeIfNot = 2,
    kConditionModeGreater = 3,
    kConditionModeLess = 4,
    kConditionModeEquals = 6,
    kConditionModeNotEqual = 7,
};

struct ConditionConstant
{
    uint32_t m_ConditionMode = kConditionModeIf;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;

    static constexpr const char* kTypeName = "ConditionConstant";
    static constexpr size_t kMinimumStoredBytes = 16;
    void Transfer(ConstantTransfer& t);
};

struct TransitionConstant
{
    BlobArray<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    float m_ExitTime = 0.9f;
    bool m_HasExitTime = false;
    bool m_HasFixedDuration = false;
    int32_t m_InterruptionSource = 0;
    bool m_OrderedInterruption = true;
    bool m_CanTransitionToSelf = false;

    static constexpr const char* kTypeName = "TransitionConstant";
    static constexpr size_t kMinimumStoredBytes = 44;
    void Transfer(ConstantTransfer& t);
};

struct SelectorTransitionConstant
{
    uint32_t m_Destination = 0;
    BlobArray<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;

    static constexpr const char* kTypeName = "SelectorTransitionConstant";
    static constexpr size_t kMinimumStoredBytes = 8;
    void Transfer(ConstantTransfer& t);
};

struct SelectorStateConstant
{
    BlobArray<OffsetPtr<SelectorTransitionConstant>> m_TransitionConstantArray;
    uint32_t m_FullPathID = 0;
    bool m_IsEntry = false;

    static constexpr const char* kTypeName = "SelectorStateConstant";
    static constexpr size_t kMinimumStoredBytes = 12;
    void Transfer(ConstantTransfer& t);
};

// Stored data of state version 2 and older only: the old clip numbering.
struct LeafInfoConstant
{
    BlobArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static constexpr const char* kTypeName = "LeafInfoConstant";
    static constexpr size_t kMinimumStoredBytes = 8;
    void Transfer(ConstantTransfer& t);
};

struct StateConstant
{
    BlobArray<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // Per motion set: index into `m_BlendTreeConstantArray`, −1 for no motion.
    BlobArray<int32_t> m_BlendTreeConstantIndexArray;
    BlobArray<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_TagID = 0;
    uint32_t m_SpeedParamID = 0;
    uint32_t m_MirrorParamID = 0;
    uint32_t m_CycleOffsetParamID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = true;
    bool m_WriteDefaultValues = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    static constexpr const char* kTypeName = "StateConstant";
    static constexpr size_t kMinimumStoredBytes = 52;
    static constexpr int32_t kVersion = 3;
    void Transfer(ConstantTransfer& t);
};

struct StateMachineConstant
{
    BlobArray<OffsetPtr<StateConstant>> m_StateConstantArray;
    BlobArray<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    BlobArray<OffsetPtr<SelectorStateConstant>> m_SelectorStateConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;

    static constexpr const char* kTypeName = "StateMachineConstant";
    static constexpr size_t kMinimumStoredBytes = 20;
    void Transfer(ConstantTransfer& t);
};

// The field of the first state, destination, selector or blend-tree index outside its array,
// else null.
const char* FindBadStateMachineIndex(const StateMachineConstant& machine);

} // namespace quorvin
