/*
 * Stores and loads an animator controller's constant and checks its indices before it is handed
 * out. The Transfer members visit fields in stored order, so reordering them changes the stored
 * form. ReadControllerConstant reads the size, reserves memory, creates the constant if the slot
 * is empty and passes it to ReadConstantInto, which visits the fields and then calls FindBadIndex.
 * That check therefore sees only constants whose read did not fail.
 */
#include "engine/modules/animation/runtime/ControllerConstant.h"

#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/modules/animation/runtime/ConstantIO.h"

namespace quorvin
{

void HumanPoseMask::Transfer(ConstantTransfer& t)
{
    // Bit 70, for example, is in word2 at position 6, since 70 / 32 is 2 and 70 mod 32 is 6.
    TransferUInt32(t, "word0", word0);
    TransferUInt32(t, "word1", word1);
    TransferUInt32(t, "word2", word2);
}

void SkeletonMaskElement::Transfer(ConstantTransfer& t)
{
    TransferUInt32(t, "m_PathHash", m_PathHash);
    TransferFloat(t, "m_Weight", m_Weight);
}

void SkeletonMask::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_Data", m_Data);
}

// The smallest stored layer matches kMinimumStoredBytes: 8 bytes of indices, 12 of body mask, 4
// for an empty skeleton mask's count, 12 for binding, blending mode and weight, and 4 for the two
// padded bools, 40 in all. Change that constant together with the fields, because a value above
// the real minimum would refuse valid layer counts.
void LayerConstant::Transfer(ConstantTransfer& t)
{
    TransferUInt32(t, "m_StateMachineIndex", m_StateMachineIndex);
    TransferUInt32(t, "m_StateMachineMotionSetIndex", m_StateMachineMotionSetIndex);
    TransferRecord(t, "m_BodyMask", m_BodyMask);
    TransferPointer(t, "m_SkeletonMask", m_SkeletonMask);
    TransferUInt32(t, "m_Binding", m_Binding);
    // The stored name carries the cast text.
    TransferInt32(t, "(int&)m_LayerBlendingMode", m_LayerBlendingMode);
    TransferFloat(t, "m_DefaultWeight", m_DefaultWeight);
    TransferBool(t, "m_IKPass", m_IKPass);
    TransferBool(t, "m_SyncedLayerAffectsTiming", m_SyncedLayerAffectsTiming);
    TransferAlign(t);
}

void ControllerConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_LayerArray", m_LayerArray);
    TransferArray(t, "m_StateMachineArray", m_StateMachineArray);
    TransferPointer(t, "m_Values", m_Values);
    TransferPointer(t, "m_DefaultValues", m_DefaultValues);
}

const char* FindBadIndex(const ControllerConstant& constant)
{
    const uint32_t machines = constant.m_StateMachineArray.size();
    for (uint32_t i = 0; i < constant.m_LayerArray.size(); ++i)
    {
        const LayerConstant* layer = constant.m_LayerArray[i].Get();
        if (layer == nullptr)
            return "m_LayerArray";
        // With no state machines even index 0 fails, so a controller that has layers needs at
        // least one machine.
        if (layer->m_StateMachineIndex >= machines)
            return "m_StateMachineIndex";
    }
    for (uint32_t i = 0; i < machines; ++i)
    {
        const StateMachineConstant* machine = constant.m_StateMachineArray[i].Get();
        if (machine == nullptr)
            return "m_StateMachineArray";
        // Each motion set beyond the first is a layer synced to the machine: more than the layers
        // can hold would only size the run-time records (a stored count drives their allocation).
        const uint32_t layers = constant.m_LayerArray.size();
        // Three layers allow up to 3 motion sets; no layers or one layer allows 1.
        if (machine->m_MotionSetCount > (layers > 1 ? layers : 1))
            return "m_MotionSetCount";
        if (const char* bad = FindBadStateMachineIndex(*machine))
            return bad;
    }
    if (!constant.m_Values.IsNull())
    {
        // Parameters index the default values' slots.
        if (constant.m_DefaultValues.IsNull())
            return constant.m_Values->m_ValueArray.empty() ? nullptr : "m_DefaultValues";
        if (!ValueIndicesFit(*constant.m_Values, *constant.m_DefaultValues))
            return "m_Index";
    }
    return nullptr;
}

namespace
{
constexpr uint64_t kReserveBytesPerStoredByte = 16;
}

bool ReadControllerConstant(Transfer& transfer, memory::ChainedAllocator& allocator, ControllerConstant*& slot,
                            uint32_t& size, std::string* refusal)
{
    TransferField(transfer, "m_ControllerSize", size);
    ControllerConstant* constant = slot;
    if (constant == nullptr)
    {
        // The stored size comes with the data: it is reserved only as far as the data left could
        // need (a stored byte makes at most kReserveBytesPerStoredByte bytes of constant); a
        // larger constant continues in blocks made on demand.
        const ConstantTransfer bound(transfer, allocator);
        // With 100 bytes left, at most 1600 are reserved, whatever size was stored. For an
        // unbounded transfer with a 64-bit size_t, the product wraps to 2^64 - 16, still above any
        // uint32_t size, so the stored size is used.
        const uint64_t most = uint64_t(bound.GetBytesLeftBound()) * kReserveBytesPerStoredByte;
        allocator.Reserve(size < most ? size : most);
        // A null result is not tested here because ReadConstantInto refuses it as not allocated.
        constant = memory::New<ControllerConstant>(allocator);
    }
    if (!ReadConstantInto(transfer, allocator, "m_Controller", constant, refusal))
    {
        // This also clears a slot that held a constant on entry, since the failed read may have
        // partly overwritten it.
        slot = nullptr;
        return false;
    }
    slot = constant;
    return true;
}

void WriteControllerConstant(Transfer& transfer, memory::ChainedAllocator& allocator, ControllerConstant*& slot,
                             uint32_t size)
{
    TransferField(transfer, "m_ControllerSize", size);
    if (slot == nullptr)
    {
        allocator.Reserve(size);
        // The default constant stays in the slot, so a later write reuses it.
        slot = memory::New<ControllerConstant>(allocator);
    }
    WriteConstant(transfer, allocator, "m_Controller", *slot);
}

void RegisterControllerConstantRenames()
{
    // Each call gives the type, the older stored name and then the current name.
    RegisterAllowNameConversion("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    RegisterAllowNameConversion("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterAllowNameConversion("StateConstant", "m_ID", "m_PathID");
}

} // namespace quorvin
