/*
 * Moves an audio mixer's description between two forms and computes the mixer's parameter values
 * from one of them. The record form uses vectors and is what serialization reads and writes; the
 * constant form keeps allocator-owned arrays with separate counts and is what the lookups and the
 * value update read. A record should pass CheckMixerConstantRecord before BuildMixerConstant,
 * because the constant keeps one count for several parallel arrays. For the values,
 * InitMixerValueState sizes the state, StartSnapshotTransition picks a target, and
 * UpdateMixerValues then blends towards it and flags what differs from the applied values.
 */
#include "engine/modules/audio/mixer/AudioMixerConstant.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/runtime/Memory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// A "vector" field of structured elements, each visited by `element` as a "data" field of
// `typeName`; the type-tree build visits one prototype.
template <class T, class Visit>
void TransferStructArray(Transfer& transfer, const char* name, const char* typeName, std::vector<T>& values,
                         Visit element)
{
    // When the field cannot be begun, the vector keeps what it held.
    if (!transfer.BeginField(name, TransferTypeName::kVector, 0))
        return;
    int32_t size = transfer.IsBuildingTypeTree() ? 1 : int32_t(values.size());
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsBuildingTypeTree())
        {
            // The type tree needs only the element's layout, so a temporary is visited and the
            // caller's vector stays untouched.
            T prototype{};
            if (transfer.BeginField(kTransferElementName, typeName, 0))
            {
                element(prototype);
                transfer.EndField();
            }
        }
        else
        {
            // Reading replaces the old contents with default elements before any is visited; a
            // size of zero or less leaves the vector empty.
            if (transfer.IsReading())
                values.assign(size > 0 ? size_t(size) : 0, T{});
            for (T& value : values)
                if (transfer.BeginField(kTransferElementName, typeName, 0))
                {
                    element(value);
                    transfer.EndField();
                }
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

void TransferGUIDFields(Transfer& transfer, GUID& guid)
{
    TransferField(transfer, "data[0]", guid.data[0]);
    TransferField(transfer, "data[1]", guid.data[1]);
    TransferField(transfer, "data[2]", guid.data[2]);
    TransferField(transfer, "data[3]", guid.data[3]);
}

void TransferGUIDArray(Transfer& transfer, const char* name, std::vector<GUID>& guids)
{
    TransferStructArray(transfer, name, "GUID", guids, [&](GUID& guid) { TransferGUIDFields(transfer, guid); });
}

// Goes through a signed-byte copy, since the array is transferred as int8_t under the type name
// "char". The stream is aligned afterwards because the text can have any length.
void TransferCharBuffer(Transfer& transfer, const char* name, std::vector<char>& buffer)
{
    std::vector<int8_t> bytes(buffer.begin(), buffer.end());
    TransferArrayField(transfer, name, bytes, 0, 0, "char");
    if (transfer.IsReading())
        buffer.assign(bytes.begin(), bytes.end());
    transfer.Align();
}

// Returns null both for a count of zero and for a failed allocation. The allocator hands out raw
// memory, so each element is constructed in place before anyone assigns to it.
template <class T> T* AllocateArray(quorvin::memory::Allocator& allocator, size_t count, uint64_t alignment)
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(uint64_t(count) * sizeof(T), alignment);
    if (memory == nullptr)
        return nullptr;
    T* elements = static_cast<T*>(memory);
    for (size_t i = 0; i < count; ++i)
        new (&elements[i]) T();
    return elements;
}

// Returns the number of elements really stored, so a failed allocation gives a null pointer
// together with a count of 0. The old pointer is overwritten without being freed; the caller has
// to free it beforehand.
template <class T>
uint32_t CopyArray(quorvin::memory::Allocator& allocator, BlobPointer<T>& pointer, const std::vector<T>& values,
                   uint64_t alignment)
{
    T* elements = AllocateArray<T>(allocator, values.size(), alignment);
    if (elements != nullptr)
        std::copy(values.begin(), values.end(), elements);
    pointer.Set(elements);
    return elements != nullptr ? uint32_t(values.size()) : 0;
}

// A null pointer gives an empty vector whatever the count says.
template <class T> std::vector<T> ArrayOf(const BlobPointer<T>& pointer, uint32_t count)
{
    const T* elements = pointer.Get();
    return elements != nullptr ? std::vector<T>(elements, elements + count) : std::vector<T>();
}

// Runs no element destructors, so arrays that an element points to must be freed first. Resetting
// the pointer makes a second call do nothing.
template <class T> void FreeArray(quorvin::memory::Allocator& allocator, BlobPointer<T>& pointer)
{
    if (T* elements = pointer.Get())
        allocator.Deallocate(elements);
    pointer.Set(nullptr);
}

// The fixed fields an effect's stored record and its constant share.
template <class From, class To> void CopyEffectFields(const From& from, To& to)
{
    to.type = from.type;
    to.groupConstantIndex = from.groupConstantIndex;
    to.sendTargetEffectIndex = from.sendTargetEffectIndex;
    to.wetMixLevelIndex = from.wetMixLevelIndex;
    to.prevEffectIndex = from.prevEffectIndex;
    to.bypass = from.bypass;
}

// Counts terminators, so text after the last '\0' does not count as a name.
uint32_t CountNames(const std::vector<char>& buffer)
{
    return uint32_t(std::count(buffer.begin(), buffer.end(), '\0'));
}
} // namespace

// The field names, type names and their order describe the stored layout, so changing any of them
// changes what can be read back.
void TransferMixerConstantRecord(Transfer& transfer, MixerConstantRecord& record)
{
    if (!transfer.BeginField("m_MixerConstant", "AudioMixerConstant", 0))
        return;
    TransferStructArray(transfer, "groups", "GroupConstant", record.groups, [&](GroupConstant& group) {
        TransferField(transfer, "parentConstantIndex", group.parentConstantIndex);
        TransferField(transfer, "volumeIndex", group.volumeIndex);
        TransferField(transfer, "pitchIndex", group.pitchIndex);
        TransferField(transfer, "mute", group.mute);
        TransferField(transfer, "solo", group.solo);
        TransferField(transfer, "bypassEffects", group.bypassEffects);
        // The one-byte flags can end the element at an uneven offset; aligning here puts the next
        // group on a boundary.
        transfer.Align();
    });
    TransferGUIDArray(transfer, "groupGUIDs", record.groupGUIDs);
    TransferStructArray(transfer, "effects", "EffectConstant", record.effects, [&](MixerEffectRecord& effect) {
        TransferField(transfer, "type", effect.type);
        TransferField(transfer, "groupConstantIndex", effect.groupConstantIndex);
        TransferField(transfer, "sendTargetEffectIndex", effect.sendTargetEffectIndex);
        TransferField(transfer, "wetMixLevelIndex", effect.wetMixLevelIndex);
        TransferField(transfer, "prevEffectIndex", effect.prevEffectIndex);
        TransferField(transfer, "bypass", effect.bypass);
        // Aligned between the flag and the index array, not at the end of the element, because the
        // array follows the single byte directly.
        transfer.Align();
        TransferArrayField(transfer, "parameterIndices", effect.parameterIndices);
    });
    TransferGUIDArray(transfer, "effectGUIDs", record.effectGUIDs);
    TransferField(transfer, "numSideChainBuffers", record.numSideChainBuffers);
    TransferStructArray(transfer, "snapshots", "SnapshotConstant", record.snapshots,
                        [&](MixerSnapshotRecord& snapshot) {
                            TransferField(transfer, "nameHash", snapshot.nameHash);
                            TransferArrayField(transfer, "values", snapshot.values);
                            TransferArrayField(transfer, "transitionTypes", snapshot.transitionTypes);
                            TransferArrayField(transfer, "transitionIndices", snapshot.transitionIndices);
                        });
    TransferGUIDArray(transfer, "snapshotGUIDs", record.snapshotGUIDs);
    TransferCharBuffer(transfer, "groupNameBuffer", record.groupNameBuffer);
    TransferCharBuffer(transfer, "snapshotNameBuffer", record.snapshotNameBuffer);
    TransferCharBuffer(transfer, "pluginEffectNameBuffer", record.pluginEffectNameBuffer);
    TransferArrayField(transfer, "exposedParameterNames", record.exposedParameterNames);
    TransferArrayField(transfer, "exposedParameterIndices", record.exposedParameterIndices);
    transfer.EndField();
    transfer.Align();
}

// Returns the first problem found as text, or an empty string when the record passes. The
// parallel-array lengths are compared first, since the constant will not store them separately.
std::string CheckMixerConstantRecord(const MixerConstantRecord& record)
{
    const size_t groupCount = record.groups.size();
    const size_t effectCount = record.effects.size();
    if (record.groupGUIDs.size() != groupCount)
        return "group GUID count differs from the group count";
    if (record.effectGUIDs.size() != effectCount)
        return "effect GUID count differs from the effect count";
    if (record.snapshotGUIDs.size() != record.snapshots.size())
        return "snapshot GUID count differs from the snapshot count";
    if (record.exposedParameterNames.size() != record.exposedParameterIndices.size())
        return "exposed parameter name count differs from the index count";
    // Extra names are accepted; only too few are an error, since names are found by their position
    // in the buffer.
    if (CountNames(record.groupNameBuffer) < groupCount)
        return "group name buffer holds fewer names than groups";
    if (CountNames(record.snapshotNameBuffer) < record.snapshots.size())
        return "snapshot name buffer holds fewer names than snapshots";

    // The first snapshot sets the length that the others must match, and value indices are checked
    // against it. Without snapshots it is 0, so every value index tested against it fails;
    // kMixerNoIndex still passes as a wet level.
    const size_t valueCount = record.snapshots.empty() ? 0 : record.snapshots[0].values.size();
    auto valueOk = [&](uint32_t index) { return index < valueCount; };
    auto optionalOk = [](uint32_t index, size_t count) { return index == kMixerNoIndex || index < count; };
    for (const MixerSnapshotRecord& snapshot : record.snapshots)
    {
        if (snapshot.values.size() != valueCount)
            return "snapshots differ in their value count";
        // Types and indices are pairs, and the constant keeps one transitionCount for both lists.
        if (snapshot.transitionTypes.size() != snapshot.transitionIndices.size())
            return "snapshot transition lists differ in length";
        for (uint32_t index : snapshot.transitionIndices)
            if (!valueOk(index))
                return "snapshot transition index out of range";
    }
    for (size_t i = 0; i < groupCount; ++i)
    {
        const GroupConstant& group = record.groups[i];
        // Group 0 is the root and must have parent -1. Any other group needs a parent that is in
        // range and is not itself.
        if (i == 0 ? group.parentConstantIndex != -1
                   : group.parentConstantIndex < 0 || size_t(group.parentConstantIndex) >= groupCount ||
                         size_t(group.parentConstantIndex) == i)
            return "group parent index out of range";
        // Volume and pitch indices are looked at only when there are snapshots, so a mixer without
        // any may still have groups.
        if (!record.snapshots.empty() && (!valueOk(group.volumeIndex) || !valueOk(group.pitchIndex)))
            return "group value index out of range";
        // Every walk up the tree must reach the master group.
        size_t steps = 0;
        for (int32_t at = int32_t(i); at > 0; at = record.groups[size_t(at)].parentConstantIndex)
            if (++steps > groupCount)
                return "group tree has a cycle";
    }
    uint32_t sideChainOwners = 0;
    for (const MixerEffectRecord& effect : record.effects)
    {
        if (effect.groupConstantIndex >= groupCount)
            return "effect group index out of range";
        if (!optionalOk(effect.sendTargetEffectIndex, effectCount) || !optionalOk(effect.prevEffectIndex, effectCount))
            return "effect index out of range";
        if (!optionalOk(effect.wetMixLevelIndex, valueCount))
            return "effect wet level index out of range";
        for (uint32_t index : effect.parameterIndices)
            if (!valueOk(index))
                return "effect parameter index out of range";
        // Types -5 and -4 each take one side-chain buffer, so their number must not exceed
        // numSideChainBuffers. Spare buffers are allowed.
        if (effect.type == -5 || effect.type == -4)
            ++sideChainOwners;
        // From 1000 up, the type carries a position in the plug-in name buffer: 1002 means the
        // name at index 2, the third one.
        if (effect.type >= 1000 && MixerBufferName(record.pluginEffectNameBuffer.data(),
                                                   uint32_t(record.pluginEffectNameBuffer.size()),
                                                   uint32_t(effect.type - 1000)) == nullptr)
            return "plug-in effect name out of range";
    }
    if (sideChainOwners > record.numSideChainBuffers)
        return "fewer side-chain buffers than effects that own one";
    for (uint32_t index : record.exposedParameterIndices)
        if (!valueOk(index))
            return "exposed parameter index out of range";
    return std::string();
}

// Expects a record that passed the check, and a constant that is either empty or was built with
// this same allocator, because its old arrays are freed through it first.
void BuildMixerConstant(const MixerConstantRecord& record, AudioMixerConstant& constant,
                        quorvin::memory::Allocator& allocator)
{
    FreeMixerConstantArrays(constant, allocator);
    constant.groupCount = CopyArray(allocator, constant.groups, record.groups, 4);
    // The returned length is dropped because groupCount also serves the GUIDs; this relies on both
    // lists having equal length.
    CopyArray(allocator, constant.groupGUIDs, record.groupGUIDs, 4);

    // Effects are built one by one, unlike the groups, because the record holds a vector of
    // parameter indices where the constant holds a pointer and a count. The alignment of 8 is for
    // structures that contain such pointers; plain index and value arrays use 4 and text uses 1.
    EffectConstant* effects = AllocateArray<EffectConstant>(allocator, record.effects.size(), 8);
    constant.effects.Set(effects);
    // The count follows the allocation, so after a failure the loop below does not run.
    constant.effectCount = effects != nullptr ? uint32_t(record.effects.size()) : 0;
    for (uint32_t i = 0; i < constant.effectCount; ++i)
    {
        const MixerEffectRecord& from = record.effects[i];
        EffectConstant& to = effects[i];
        CopyEffectFields(from, to);
        to.parameterCount = CopyArray(allocator, to.parameterIndices, from.parameterIndices, 4);
    }
    CopyArray(allocator, constant.effectGUIDs, record.effectGUIDs, 4);
    constant.numSideChainBuffers = record.numSideChainBuffers;

    SnapshotConstant* snapshots = AllocateArray<SnapshotConstant>(allocator, record.snapshots.size(), 8);
    constant.snapshots.Set(snapshots);
    constant.snapshotCount = snapshots != nullptr ? uint32_t(record.snapshots.size()) : 0;
    for (uint32_t i = 0; i < constant.snapshotCount; ++i)
    {
        const MixerSnapshotRecord& from = record.snapshots[i];
        SnapshotConstant& to = snapshots[i];
        to.nameHash = from.nameHash;
        to.valueCount = CopyArray(allocator, to.values, from.values, 4);
        CopyArray(allocator, to.transitionTypes, from.transitionTypes, 4);
        // This count also covers transitionTypes, whose own length was dropped on the line before.
        to.transitionCount = CopyArray(allocator, to.transitionIndices, from.transitionIndices, 4);
    }
    CopyArray(allocator, constant.snapshotGUIDs, record.snapshotGUIDs, 4);
    constant.groupNameBufferSize = CopyArray(allocator, constant.groupNameBuffer, record.groupNameBuffer, 1);
    constant.snapshotNameBufferSize = CopyArray(allocator, constant.snapshotNameBuffer, record.snapshotNameBuffer, 1);
    constant.pluginEffectNameBufferSize =
        CopyArray(allocator, constant.pluginEffectNameBuffer, record.pluginEffectNameBuffer, 1);
    CopyArray(allocator, constant.exposedParameterNames, record.exposedParameterNames, 4);
    // One count serves both the name hashes and the indices, so entry k of one belongs to entry k
    // of the other.
    constant.numExposedParameters =
        CopyArray(allocator, constant.exposedParameterIndices, record.exposedParameterIndices, 4);
}

// The inverse of BuildMixerConstant: it copies the arrays into vectors and leaves the constant
// unchanged. Where arrays share a count, that count is used for each of them, such as effectCount
// for the effect GUIDs.
MixerConstantRecord MixerConstantToRecord(const AudioMixerConstant& constant)
{
    MixerConstantRecord record;
    record.groups = ArrayOf(constant.groups, constant.groupCount);
    record.groupGUIDs = ArrayOf(constant.groupGUIDs, constant.groupCount);
    for (uint32_t i = 0; i < constant.effectCount; ++i)
    {
        const EffectConstant& from = constant.effects[i];
        MixerEffectRecord to;
        CopyEffectFields(from, to);
        to.parameterIndices = ArrayOf(from.parameterIndices, from.parameterCount);
        record.effects.push_back(std::move(to));
    }
    record.effectGUIDs = ArrayOf(constant.effectGUIDs, constant.effectCount);
    record.numSideChainBuffers = constant.numSideChainBuffers;
    for (uint32_t i = 0; i < constant.snapshotCount; ++i)
    {
        const SnapshotConstant& from = constant.snapshots[i];
        MixerSnapshotRecord to;
        to.nameHash = from.nameHash;
        to.values = ArrayOf(from.values, from.valueCount);
        to.transitionTypes = ArrayOf(from.transitionTypes, from.transitionCount);
        to.transitionIndices = ArrayOf(from.transitionIndices, from.transitionCount);
        record.snapshots.push_back(std::move(to));
    }
    record.snapshotGUIDs = ArrayOf(constant.snapshotGUIDs, constant.snapshotCount);
    record.groupNameBuffer = ArrayOf(constant.groupNameBuffer, constant.groupNameBufferSize);
    record.snapshotNameBuffer = ArrayOf(constant.snapshotNameBuffer, constant.snapshotNameBufferSize);
    record.pluginEffectNameBuffer = ArrayOf(constant.pluginEffectNameBuffer, constant.pluginEffectNameBufferSize);
    record.exposedParameterNames = ArrayOf(constant.exposedParameterNames, constant.numExposedParameters);
    record.exposedParameterIndices = ArrayOf(constant.exposedParameterIndices, constant.numExposedParameters);
    return record;
}

// Frees the arrays inside effects and snapshots before the arrays that hold them, since those
// pointers would be lost otherwise. The loops need the old counts, so these are zeroed last; the
// constant then reads as empty and can be freed again or rebuilt.
void FreeMixerConstantArrays(AudioMixerConstant& constant, quorvin::memory::Allocator& allocator)
{
    for (uint32_t i = 0; i < constant.effectCount; ++i)
        FreeArray(allocator, constant.effects[i].parameterIndices);
    for (uint32_t i = 0; i < constant.snapshotCount; ++i)
    {
        SnapshotConstant& snapshot = constant.snapshots[i];
        FreeArray(allocator, snapshot.values);
        FreeArray(allocator, snapshot.transitionTypes);
        FreeArray(allocator, snapshot.transitionIndices);
    }
    FreeArray(allocator, constant.groups);
    FreeArray(allocator, constant.groupGUIDs);
    FreeArray(allocator, constant.effects);
    FreeArray(allocator, constant.effectGUIDs);
    FreeArray(allocator, constant.snapshots);
    FreeArray(allocator, constant.snapshotGUIDs);
    FreeArray(allocator, constant.groupNameBuffer);
    FreeArray(allocator, constant.snapshotNameBuffer);
    FreeArray(allocator, constant.pluginEffectNameBuffer);
    FreeArray(allocator, constant.exposedParameterNames);
    FreeArray(allocator, constant.exposedParameterIndices);
    constant.groupCount = constant.effectCount = constant.numSideChainBuffers = constant.snapshotCount = 0;
    constant.groupNameBufferSize = constant.snapshotNameBufferSize = constant.pluginEffectNameBufferSize = 0;
    constant.numExposedParameters = 0;
}

// Finds the zero-based n-th '\0'-terminated name and returns a pointer into the buffer, valid only
// as long as the buffer is. With "Master\0Music\0" and n = 1, the terminator at 6 lowers n to 0
// and moves start to 7, and the one at 12 returns buffer + 7. Null means no buffer or too few
// terminated names.
const char* MixerBufferName(const char* buffer, uint32_t size, uint32_t n)
{
    if (buffer == nullptr)
        return nullptr;
    uint32_t start = 0;
    for (uint32_t at = 0; at < size; ++at)
        if (buffer[at] == '\0')
        {
            if (n == 0)
                return buffer + start;
            --n;
            start = at + 1;
        }
    return nullptr;
}

// A null name hashes as zero bytes of input, the same as an empty one.
uint32_t MixerNameHash(const char* name)
{
    return ComputeCRC32(name, name != nullptr ? std::strlen(name) : 0);
}

// Returns the position of the first group with this GUID, or -1. The GUID array runs parallel to
// the groups, so the result indexes both.
int32_t FindGroupIndex(const AudioMixerConstant& constant, const GUID& guid)
{
    for (uint32_t i = 0; i < constant.groupCount; ++i)
        if (constant.groupGUIDs[i] == guid)
            return int32_t(i);
    return -1;
}

// Compares only CRC32 hashes, never the text, so of two names with equal hashes the earlier
// snapshot is returned. -1 means no match.
int32_t FindSnapshotIndex(const AudioMixerConstant& constant, const char* name)
{
    const uint32_t hash = MixerNameHash(name);
    for (uint32_t i = 0; i < constant.snapshotCount; ++i)
        if (constant.snapshots[i].nameHash == hash)
            return int32_t(i);
    return -1;
}

// The result is a position in the exposed list, the index into MixerValueState::exposedValues, and
// not an index into the snapshot values; exposedParameterIndices maps it to one.
int32_t FindExposedParameterIndex(const AudioMixerConstant& constant, const char* name)
{
    const uint32_t hash = MixerNameHash(name);
    for (uint32_t i = 0; i < constant.numExposedParameters; ++i)
        if (constant.exposedParameterNames[i] == hash)
            return int32_t(i);
    return -1;
}

// Returns one byte per group, 1 for muted. As soon as any group is soloed the mute flags are
// ignored and a group is audible only if it or an ancestor is soloed. With solo on group 1, its
// child 2 gets 0 while a sibling 3 gets 1. Without solo, a mute passes down to all descendants.
std::vector<uint8_t> ComputeMixerGroupMuted(const AudioMixerConstant& constant)
{
    const GroupConstant* groups = constant.groups.Get();
    const uint32_t count = constant.groupCount;
    bool anySolo = false;
    for (uint32_t i = 0; i < count; ++i)
        anySolo = anySolo || groups[i].solo;
    // Whether g or one of its ancestors has the flag; the walk is bounded by the group count.
    auto inherited = [&](uint32_t g, bool GroupConstant::*flag) {
        int32_t at = int32_t(g);
        for (uint32_t steps = 0; at >= 0 && uint32_t(at) < count && steps <= count; ++steps)
        {
            if (groups[at].*flag)
                return true;
            at = groups[at].parentConstantIndex;
        }
        return false;
    };
    std::vector<uint8_t> muted(count, 0);
    for (uint32_t g = 0; g < count; ++g)
        muted[g] = anySolo ? !inherited(g, &GroupConstant::solo) : inherited(g, &GroupConstant::mute);
    return muted;
}

// Approximates 2^x by splitting x into a whole part n and a fraction f in [0, 1). The whole part
// goes straight into the float's exponent bits, and a quadratic stands in for 2^f. For x = -1.5, n
// is -2 and f is 0.5, giving 1.4206 * 0.25 = 0.3551 against an exact 0.3536. x must stay below
// 128, where the exponent field would be full.
float FastExp2(float x)
{
    // At n = -127 the exponent bits are all zero and the result is 0; a smaller n would wrap the
    // unsigned shift into a wrong number.
    x = std::max(x, -127.0f);
    int32_t n = int32_t(x);
    // The cast rounds towards zero, so negative fractions need one step down to get the floor and
    // keep f from going negative.
    if (float(n) > x)
        --n;
    const float f = x - float(n);
    const uint32_t bits = uint32_t(n + 127) << 23;
    float power;
    std::memcpy(&power, &bits, sizeof(power));
    // The coefficients add up to about 1 at f = 1, so the factor runs from 1 to 2 and meets the
    // next power without a visible jump.
    return (1.0f + 0.6822701f * f + 0.31772992f * f * f) * power;
}

// Computes 10^(dB / 20) as a power of two, the last factor being close to log2(10). 0 dB gives
// exactly 1 and -20 dB about 0.1005. At -80 dB and below the result is a true 0 instead of a tiny
// gain.
float DecibelToGain(float decibels)
{
    if (decibels <= -80.0f)
        return 0.0f;
    return FastExp2(decibels * 0.05f * 3.3229959f);
}

// Blends one value at progress t. From 0 to 10 at t = 0.25, type 0 gives 2.5, type 1 gives 1.5625,
// type 2 gives 0.625, type 3 gives 5, type 4 already gives 10 and type 5 still gives 0.
float MixerTransitionValue(int32_t type, float from, float to, float t)
{
    // Equal ends return at once, before the type is looked at, so even an unknown type keeps such
    // a value instead of yielding 0.
    if (from == to)
        return to;
    switch (type)
    {
    case 0:
        return from + t * (to - from);
    case 1:
    {
        const float c = std::clamp(t, 0.0f, 1.0f);
        return from + (3.0f * c * c - 2.0f * c * c * c) * (to - from);
    }
    case 2:
        return from + t * t * (to - from);
    case 3:
        return from + std::sqrt(std::max(t, 0.0f)) * (to - from);
    case 4:
        return t > 1e-9f ? to : from;
    case 5:
        return t < 1.0f ? from : to;
    default:
        return 0.0f;
    }
}

// Returns false and leaves the state untouched when there are no snapshots. The arrays are sized
// from snapshot 0, which relies on all snapshots having the same value count.
bool InitMixerValueState(const AudioMixerConstant& constant, int32_t startSnapshot, MixerValueState& state)
{
    if (constant.snapshotCount == 0)
        return false;
    const SnapshotConstant& first = constant.snapshots[0];
    const float* values = first.values.Get();
    state.sourceValues.assign(values, values + first.valueCount);
    state.currentValues.assign(first.valueCount, 0.0f);
    // Negative infinity differs from any finite value, so the first update flags every finite
    // value as changed. In exposedValues the same number means that no override is set.
    state.appliedValues.assign(first.valueCount, -std::numeric_limits<float>::infinity());
    state.changed.assign(first.valueCount, 0);
    state.exposedValues.assign(constant.numExposedParameters, -std::numeric_limits<float>::infinity());
    // Progress starts complete, so the first update lands on the start snapshot without a blend.
    // Until then currentValues holds zeros.
    state.transitionProgress = 1.0f;
    state.transitionDuration = 0.0f;
    state.targetSnapshot = std::clamp(startSnapshot, 0, int32_t(constant.snapshotCount) - 1);
    return true;
}

// A new target blends from the values current at this moment, so interrupting a transition causes
// no jump back to a snapshot. Naming the present target again keeps the progress and changes only
// the pace: halfway through, a new duration of 4 seconds leaves 2 seconds to go. The index is
// stored unchecked.
void StartSnapshotTransition(MixerValueState& state, int32_t index, float duration)
{
    if (index != state.targetSnapshot)
    {
        state.sourceValues = state.currentValues;
        state.transitionProgress = 0.0f;
        state.targetSnapshot = index;
    }
    state.transitionDuration = duration;
}

// Recomputes the current values from the fixed sources on each call, so errors do not build up
// from step to step. With a duration of 0.5 and a deltaTime of 0.02, progress grows by 0.04. A
// target outside the snapshots skips the blend, though progress still advances.
void UpdateMixerValues(const AudioMixerConstant& constant, MixerValueState& state, float deltaTime)
{
    if (state.transitionDuration <= 0.0f)
        state.transitionProgress = 1.0f;
    else
        state.transitionProgress += deltaTime / state.transitionDuration;
    state.transitionProgress = std::min(state.transitionProgress, 1.0f);
    const float t = state.transitionProgress;

    const size_t count = state.currentValues.size();
    if (state.targetSnapshot >= 0 && uint32_t(state.targetSnapshot) < constant.snapshotCount)
    {
        const SnapshotConstant& target = constant.snapshots[state.targetSnapshot];
        const float* to = target.values.Get();
        const size_t shared = std::min<size_t>(count, target.valueCount);
        for (size_t i = 0; i < shared; ++i)
            state.currentValues[i] =
                MixerTransitionValue(target.defaultTransitionType, state.sourceValues[i], to[i], t);
        // Values with a transition type of their own are computed again from their source,
        // replacing the default blend above. If an index is listed twice, the later entry wins.
        for (uint32_t k = 0; k < target.transitionCount; ++k)
        {
            const uint32_t i = target.transitionIndices[k];
            if (i < shared)
                state.currentValues[i] =
                    MixerTransitionValue(int32_t(target.transitionTypes[k]), state.sourceValues[i], to[i], t);
        }
    }
    // Overrides come after the blend, since the blend would otherwise overwrite them. Once an
    // override is back at negative infinity, the next blend restores the snapshot's value.
    for (uint32_t k = 0; k < constant.numExposedParameters && k < state.exposedValues.size(); ++k)
    {
        const uint32_t i = constant.exposedParameterIndices[k];
        if (state.exposedValues[k] != -std::numeric_limits<float>::infinity() && i < count)
            state.currentValues[i] = state.exposedValues[k];
    }
    // Compared exactly, without a tolerance. appliedValues is only read here; whoever applies a
    // value has to store it there, or it stays flagged on later updates.
    for (size_t i = 0; i < count; ++i)
        state.changed[i] = state.currentValues[i] != state.appliedValues[i] ? 1 : 0;
}
