// The audio mixer assets: `AudioMixer` (class 240), `AudioMixerSnapshot` (272) and
// `AudioMixerGroup` (273), all named objects loaded from serialized files and never edited in the
// player. The mixer owns its compiled constant (AudioMixerConstant.h), allocated with all its
// arrays from the mixer's blob allocator; groups are found in the constant by their GUID and
// snapshots by the hash of their name. A stored constant that fails its consistency check leaves
// the mixer without a constant and reports one error. Main thread.
#pragma once

#include "engine/modules/audio/mixer/AudioMixerConstant.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/modules/animation/runtime/Memory.h"

class AudioMixerGroup;
class AudioMixerSnapshot;
struct AudioMixerRuntime;
namespace FMOD
{
class ChannelGroup;
}

class AudioMixerSnapshot : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 272;

    AudioMixerSnapshot(MemLabel label, ObjectCreationMode mode);
    ~AudioMixerSnapshot() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;
    static void RegisterClassRecord();

    int32_t m_AudioMixer = 0;
    GUID m_SnapshotID = {};
};

class AudioMixerGroup : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 273;

    AudioMixerGroup(MemLabel label, ObjectCreationMode mode);
    ~AudioMixerGroup() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;
    static void RegisterClassRecord();

    int32_t m_AudioMixer = 0;
    GUID m_GroupID = {};
    DynamicArray<int32_t> m_Children;
};

class AudioMixer : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 240;

    AudioMixer(MemLabel label, ObjectCreationMode mode);
    ~AudioMixer() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    // Joins the audio manager's mixer list (leaving any list it is in first).
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    static void RegisterClassRecord();

    // The player cannot compile a constant: always null.
    AudioMixerConstant* GenerateConstant() { return nullptr; }
    const AudioMixerConstant* GetConstant() const { return m_Constant; }
    // Checks a stored constant and builds it in place of the current one; a constant that fails
    // the check leaves the mixer without one after one error. True when built.
    bool LoadConstantRecord(const MixerConstantRecord& record);
    // Frees the constant and its arrays; the mixer cannot use a constant again in the player.
    void Unload();

    // The constant index of a snapshot by its name; an unknown name reports "Snapshot name does
    // not exist: %s" and gives 0, as does a mixer without a constant.
    int32_t FindSnapshotIndex(const AudioMixerSnapshot* snapshot);
    // The index of `m_StartSnapshot`; 0 when it does not resolve.
    int32_t GetStartSnapshotIndex();

    // The sound graph (AudioMixerRuntime.h). Everything below does nothing (false, null) while the
    // audio is disabled, and reports "Mixer is not initialized" when no runtime can be built.
    bool EnsureRuntime();
    void ReleaseRuntime();
    AudioMixerRuntime* GetRuntime() const { return m_Runtime; }
    // The channel group a source whose output is the group `groupID` plays into (the mute group
    // while that group is muted); null for a group the mixer does not have.
    FMOD::ChannelGroup* GetGroupChannelGroup(const GUID& groupID);
    // Parents the master group under the output group's channel group, or "FX_UseVol".
    void ApplyOutputRouting();
    // Moves the values along the snapshot transition and pushes what changed, then lets the mixer
    // suspend once it has been quiet (under `m_SuspendThreshold`) for a second with nothing playing.
    void Update(float deltaTime);
    // Wakes this mixer and every mixer down its output chain.
    void WakeOutputChain();
    // An immediate switch, completed at the next update.
    void TransitionToSnapshot(const AudioMixerSnapshot* snapshot);
    void ResetToStartSnapshot();
    bool SetExposedParameter(const char* name, float value);
    bool ClearExposedParameter(const char* name);
    void ClearExposedParameters();

    int32_t m_OutputGroup = 0;
    int32_t m_MasterGroup = 0;
    DynamicArray<int32_t> m_Snapshots;
    int32_t m_StartSnapshot = 0;
    float m_SuspendThreshold = -80.0f;
    bool m_EnableSuspend = true;

protected:
    // The fields before the constant, in stored order.
    void TransferPlainFields(Transfer& transfer);

private:
    void ReadConstant(Transfer& transfer);

    quorvin::memory::QuorvinAllocator m_BlobAllocator;
    AudioMixerConstant* m_Constant = nullptr;
    AudioMixerRuntime* m_Runtime = nullptr;
};

// Registers the three mixer classes with the class registry.
void RegisterAudioMixerClasses();
