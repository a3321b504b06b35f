// The compiled form of an audio mixer: its group tree, the effects of every group, one flat array
// of parameter values per snapshot, the name buffers and the exposed parameters, all addressed by
// index. Arrays are self-relative `BlobPointer`s into allocations of the mixer's blob allocator.
//
// Mixer constants are outside data. `TransferMixerConstant` reads the stored arrays into plain
// records first, checks every count, index and name offset against the arrays it read
// (`CheckMixerConstantRecord`), and only then builds the constant; a constant that fails the check
// is never built, so nothing later reads outside its arrays.
//
// This header also holds the pure operations on a constant the mixer's runtime and update use:
// lookups by GUID and name hash, the mute and solo table, dB to gain and the snapshot transitions
// with the per-update value step. Main thread.
#pragma once

#include "engine/core/Utilities/GUID.h"
#include "engine/modules/animation/runtime/OffsetPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class Transfer;
namespace quorvin::memory
{
class Allocator;
}

template <class T> using BlobPointer = quorvin::OffsetPtr<T>;

inline bool operator==(const GUID& a, const GUID& b)
{
    return a.data[0] == b.data[0] && a.data[1] == b.data[1] && a.data[2] == b.data[2] && a.data[3] == b.data[3];
}

constexpr uint32_t kMixerNoIndex = 0xFFFFFFFFu;

struct GroupConstant
{
    int32_t parentConstantIndex = -1;
    uint32_t volumeIndex = 0;
    uint32_t pitchIndex = 0;
    bool mute = false;
    bool solo = false;
    bool bypassEffects = false;
};

struct EffectConstant
{
    int32_t type = -1;
    uint32_t groupConstantIndex = kMixerNoIndex;
    uint32_t sendTargetEffectIndex = kMixerNoIndex;
    uint32_t wetMixLevelIndex = kMixerNoIndex;
    uint32_t prevEffectIndex = kMixerNoIndex;
    bool bypass = false;
    uint32_t parameterCount = 0;
    BlobPointer<uint32_t> parameterIndices;
};

struct SnapshotConstant
{
    uint32_t nameHash = 0;
    uint32_t valueCount = 0;
    BlobPointer<float> values;
    int32_t defaultTransitionType = 0;
    uint32_t transitionCount = 0;
    BlobPointer<uint32_t> transitionTypes;
    BlobPointer<uint32_t> transitionIndices;
};

struct AudioMixerConstant
{
    uint32_t groupCount = 0;
    BlobPointer<GroupConstant> groups;
    BlobPointer<GUID> groupGUIDs;
    uint32_t effectCount = 0;
    BlobPointer<EffectConstant> effects;
    BlobPointer<GUID> effectGUIDs;
    uint32_t numSideChainBuffers = 0;
    uint32_t snapshotCount = 0;
    BlobPointer<SnapshotConstant> snapshots;
    BlobPointer<GUID> snapshotGUIDs;
    uint32_t groupNameBufferSize = 0;
    BlobPointer<char> groupNameBuffer;
    uint32_t snapshotNameBufferSize = 0;
    BlobPointer<char> snapshotNameBuffer;
    uint32_t pluginEffectNameBufferSize = 0;
    BlobPointer<char> pluginEffectNameBuffer;
    uint32_t numExposedParameters = 0;
    BlobPointer<uint32_t> exposedParameterNames;
    BlobPointer<uint32_t> exposedParameterIndices;
};

// The stored form, element by element, as the transfer reads and writes it.
struct MixerEffectRecord
{
    int32_t type = -1;
    uint32_t groupConstantIndex = kMixerNoIndex;
    uint32_t sendTargetEffectIndex = kMixerNoIndex;
    uint32_t wetMixLevelIndex = kMixerNoIndex;
    uint32_t prevEffectIndex = kMixerNoIndex;
    bool bypass = false;
    std::vector<uint32_t> parameterIndices;
};

struct MixerSnapshotRecord
{
    uint32_t nameHash = 0;
    std::vector<float> values;
    std::vector<uint32_t> transitionTypes;
    std::vector<uint32_t> transitionIndices;
};

struct MixerConstantRecord
{
    std::vector<GroupConstant> groups;
    std::vector<GUID> groupGUIDs;
    std::vector<MixerEffectRecord> effects;
    std::vector<GUID> effectGUIDs;
    uint32_t numSideChainBuffers = 0;
    std::vector<MixerSnapshotRecord> snapshots;
    std::vector<GUID> snapshotGUIDs;
    std::vector<char> groupNameBuffer;
    std::vector<char> snapshotNameBuffer;
    std::vector<char> pluginEffectNameBuffer;
    std::vector<uint32_t> exposedParameterNames;
    std::vector<uint32_t> exposedParameterIndices;
};

// Visits the record as "m_MixerConstant" (type "AudioMixerConstant") followed by alignment to 4.
void TransferMixerConstantRecord(Transfer& transfer, MixerConstantRecord& record);
// Empty when every count, index and name of the record is consistent; else what is wrong.
std::string CheckMixerConstantRecord(const MixerConstantRecord& record);

// Fills `constant` (zeroed by the caller, or one built before, whose arrays are freed first) from a
// checked record; every array is an allocation of `allocator` (none for an empty array).
void BuildMixerConstant(const MixerConstantRecord& record, AudioMixerConstant& constant,
                        quorvin::memory::Allocator& allocator);
MixerConstantRecord MixerConstantToRecord(const AudioMixerConstant& constant);
// Frees every array of the constant and zeroes it; the constant block stays the caller's.
void FreeMixerConstantArrays(AudioMixerConstant& constant, quorvin::memory::Allocator& allocator);

// The n-th NUL-terminated name of a buffer, or null when the buffer holds fewer.
const char* MixerBufferName(const char* buffer, uint32_t size, uint32_t n);
uint32_t MixerNameHash(const char* name);
int32_t FindGroupIndex(const AudioMixerConstant& constant, const GUID& guid);
int32_t FindSnapshotIndex(const AudioMixerConstant& constant, const char* name);
int32_t FindExposedParameterIndex(const AudioMixerConstant& constant, const char* name);

// Per group, 1 when its sources play into the mute group: while any group is soloed, every group
// that is neither soloed nor below a soloed one; otherwise every group that is muted or below a
// muted one.
std::vector<uint8_t> ComputeMixerGroupMuted(const AudioMixerConstant& constant);

// 0 at or below -80 dB; otherwise 2^(dB * 0.05 * 3.3229959) by a second-order polynomial on the
// fraction and the exponent bits for the integer part (1 exactly at 0 dB).
float DecibelToGain(float decibels);
// 2^x by the same approximation, x clamped at -127 from below.
float FastExp2(float x);
// The value `t` of the way from `from` to `to` for a transition type (0 linear, 1 smoothstep,
// 2 square, 3 square root, 4 jump once t > 1e-9, 5 jump at t = 1; other types give 0). Equal ends
// give the end for every type.
float MixerTransitionValue(int32_t type, float from, float to, float t);

// The value arrays through which snapshots and exposed parameters drive the mixer's sound graph.
struct MixerValueState
{
    std::vector<float> sourceValues;
    std::vector<float> currentValues;
    std::vector<float> appliedValues;
    std::vector<uint8_t> changed;
    std::vector<float> exposedValues;
    float transitionProgress = 1.0f;
    float transitionDuration = 0.0f;
    int32_t targetSnapshot = 0;
};

// Sized from snapshot 0, the source values copied from it, nothing applied and nothing exposed,
// the target the clamped start index. False for a constant without snapshots.
bool InitMixerValueState(const AudioMixerConstant& constant, int32_t startSnapshot, MixerValueState& state);
// A new target restarts from the values in force; every request sets the duration.
void StartSnapshotTransition(MixerValueState& state, int32_t index, float duration);
// Advances the transition by `deltaTime`, computes the current values, lets exposed values
// override them and marks what differs from the applied values. The caller pushes the changed
// values and then copies `currentValues` into `appliedValues`.
void UpdateMixerValues(const AudioMixerConstant& constant, MixerValueState& state, float deltaTime);
