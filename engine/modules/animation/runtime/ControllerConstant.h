// `ControllerConstant`: the compiled form of an animator controller (layers, state machines,
// parameter table and parameter defaults), read once into the controller asset's chained
// allocator and only read afterwards (by the controller memory, the state machine step and the
// controller playable). Its state machines and blend trees are StateMachineConstant.h and
// BlendTreeConstant.h.
//
// Reading (`ReadControllerConstant`): "m_ControllerSize", then, into a fresh constant after
// reserving that size in the chained allocator, "m_Controller". Every count is bounded by the
// data left before it is allocated, and every stored index (layer state machine, default state,
// destinations, blend-tree indices, child indices, parameter slots) is checked against its
// array; damaged data fails the read with one error naming the field and leaves the slot null.
#pragma once

#include "engine/modules/animation/runtime/ConstantTransfer.h"
#include "engine/modules/animation/runtime/StateMachineConstant.h"
#include "engine/modules/animation/runtime/ValueArray.h"

#include <cstdint>
#include <string>

class Transfer;

namespace quorvin
{

// 96 bits over three words: bit i in word i / 32 at position i mod 32.
struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;

    static constexpr const char* kTypeName = "HumanPoseMask";
    void Transfer(ConstantTransfer& t);
};

struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;

    static constexpr const char* kTypeName = "SkeletonMaskElement";
    static constexpr size_t kMinimumStoredBytes = 8;
    void Transfer(ConstantTransfer& t);
};

struct SkeletonMask
{
    BlobArray<SkeletonMaskElement> m_Data;

    static constexpr const char* kTypeName = "SkeletonMask";
    void Transfer(ConstantTransfer& t);
};

enum LayerBlendingMode : int32_t
{
    kLayerBlendingOverride = 0,
    kLayerBlendingAdditive = 1,
};

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = kLayerBlendingOverride;
    float m_DefaultWeight = 0.0f;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static constexpr const char* kTypeName = "LayerConstant";
    static constexpr size_t kMinimumStoredBytes = 40;
    void Transfer(ConstantTransfer& t);
};

struct ControllerConstant
{
    BlobArray<OffsetPtr<LayerConstant>> m_LayerArray;
    BlobArray<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    static constexpr const char* kTypeName = "ControllerConstant";
    void Transfer(ConstantTransfer& t);
};

// The field of the first index outside its array, else null.
const char* FindBadIndex(const ControllerConstant& constant);

// Reads "m_ControllerSize" into `size` and "m_Controller" into `slot` (created when null, after
// reserving `size`, bounded by what the data left can need); false, with one error reported and
// the slot null, on damaged data (with `refusal`, the error line is put there instead, for the
// caller to report with its object; see ReadConstantInto).
bool ReadControllerConstant(Transfer& transfer, memory::ChainedAllocator& allocator, ControllerConstant*& slot,
                            uint32_t& size, std::string* refusal = nullptr);
// Writes "m_ControllerSize" as held and the constant (a default one created in `allocator` when
// the slot is null). Also describes the two fields for a type-tree build.
void WriteControllerConstant(Transfer& transfer, memory::ChainedAllocator& allocator, ControllerConstant*& slot,
                             uint32_t size);

// Older stored names: "m_HumanLayerArray" / "m_HumanLayerCount" of "ControllerConstant" and
// "m_ID" of "StateConstant". Called once at start-up, before any controller is read.
void RegisterControllerConstantRenames();

} // namespace quorvin
