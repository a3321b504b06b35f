/*
 * Loads mixer assets and their snapshots and groups, and turns a mixer's stored constant into a
 * running effect graph on demand. Data goes from the transferred record through a check into
 * m_Constant, and from there into m_Runtime, which EnsureRuntime creates at first use. The runtime
 * depends on the constant, so teardown and reloading release the runtime first. Building a runtime
 * triggers the audio manager's routing pass, which comes back into ApplyOutputRouting, possibly
 * for several mixers. Most playback calls do nothing while audio is disabled, and log an error
 * when the runtime can't be built.
 */
#include "engine/modules/audio/AudioMixer.h"

#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/mixer/AudioMixerRuntime.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// One function serves both directions, because the four words are passed by reference and a
// reading transfer fills them in place. A field that BeginField declines leaves the GUID as it was
// and must not reach EndField.
void TransferGUIDField(Transfer& transfer, const char* name, GUID& guid)
{
    if (!transfer.BeginField(name, "GUID", 0))
        return;
    TransferField(transfer, "data[0]", guid.data[0]);
    TransferField(transfer, "data[1]", guid.data[1]);
    TransferField(transfer, "data[2]", guid.data[2]);
    TransferField(transfer, "data[3]", guid.data[3]);
    transfer.EndField();
}
} // namespace

AudioMixerSnapshot::AudioMixerSnapshot(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
AudioMixerSnapshot::~AudioMixerSnapshot() = default;

void AudioMixerSnapshot::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    // Only a snapshot created at run time gets a fresh id; a loaded one keeps the id that
    // TransferFields read.
    if ((mode & kLoadModeCreatedAtRunTime) != 0)
        GenerateGUID(m_SnapshotID);
}

void AudioMixerSnapshot::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferPPtr(transfer, "m_AudioMixer", "PPtr<AudioMixer>", m_AudioMixer);
    TransferGUIDField(transfer, "m_SnapshotID", m_SnapshotID);
}

void AudioMixerSnapshot::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "AudioMixerSnapshot",
                          int32_t(sizeof(AudioMixerSnapshot)), &ProduceObjectOfClass<AudioMixerSnapshot>, false);
}

AudioMixerGroup::AudioMixerGroup(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
AudioMixerGroup::~AudioMixerGroup() = default;

void AudioMixerGroup::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    // A loaded group has to keep its stored id, since ApplyOutputRouting passes m_GroupID to the
    // owning mixer to find the group's channel group. A new id here would cut that link.
    if ((mode & kLoadModeCreatedAtRunTime) != 0)
        GenerateGUID(m_GroupID);
}

void AudioMixerGroup::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferPPtr(transfer, "m_AudioMixer", "PPtr<AudioMixer>", m_AudioMixer);
    TransferGUIDField(transfer, "m_GroupID", m_GroupID);
    TransferPPtrArray(transfer, "m_Children", "PPtr<AudioMixerGroup>", m_Children);
}

void AudioMixerGroup::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "AudioMixerGroup",
                          int32_t(sizeof(AudioMixerGroup)), &ProduceObjectOfClass<AudioMixerGroup>, false);
}

AudioMixer::AudioMixer(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_BlobAllocator(label)
{
}

AudioMixer::~AudioMixer()
{
    // CleanupBeforeDestroy does the same two steps, so both may run for one object. The second
    // Unload finds neither runtime nor constant and returns early, and RemoveAudioMixer has to
    // accept a mixer that has already left the list.
    Unload();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioMixer(this);
}

void AudioMixer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "AudioMixer",
                          int32_t(sizeof(AudioMixer)), &ProduceObjectOfClass<AudioMixer>, false);
}

void AudioMixer::CleanupBeforeDestroy()
{
    Unload();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioMixer(this);
    NamedObject::CleanupBeforeDestroy();
}

void AudioMixer::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    // The runtime is built on first use, at the latest by the next frame update.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioMixer(this);
}

void AudioMixer::Unload()
{
    // The runtime was created from the constant, so it goes first, and it goes even if there is no
    // constant.
    ReleaseRuntime();
    if (m_Constant == nullptr)
        return;
    // The arrays hang off the constant and must be freed while it can still be read. The constant
    // was made with placement new, hence the explicit destructor call before its memory is
    // returned. A constant from GenerateConstant takes this path too, so its memory must also come
    // from m_BlobAllocator.
    FreeMixerConstantArrays(*m_Constant, m_BlobAllocator);
    m_Constant->~AudioMixerConstant();
    m_BlobAllocator.Deallocate(m_Constant);
    m_Constant = nullptr;
    // Mixers that play into this one go too; one already unloaded has no constant and stops the
    // walk, so routing that loops back ends here.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UnloadDependentMixers(this);
}

void AudioMixer::CheckConsistency()
{
    NamedObject::CheckConsistency();
    // Falls back to the first snapshot when the start reference doesn't resolve. With no snapshots
    // the reference stays unresolved, and GetStartSnapshotIndex then answers 0.
    if (PPtr<AudioMixerSnapshot>(m_StartSnapshot).Get() == nullptr && m_Snapshots.size() != 0)
        m_StartSnapshot = m_Snapshots[0];
}

void AudioMixer::Reset()
{
    NamedObject::Reset();
    m_SuspendThreshold = -80.0f;
    m_EnableSuspend = true;
}

void AudioMixer::TransferPlainFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferPPtr(transfer, "m_OutputGroup", "PPtr<AudioMixerGroup>", m_OutputGroup);
    TransferPPtr(transfer, "m_MasterGroup", "PPtr<AudioMixerGroup>", m_MasterGroup);
    TransferPPtrArray(transfer, "m_Snapshots", "PPtr<AudioMixerSnapshot>", m_Snapshots);
    TransferPPtr(transfer, "m_StartSnapshot", "PPtr<AudioMixerSnapshot>", m_StartSnapshot);
    TransferField(transfer, "m_SuspendThreshold", m_SuspendThreshold);
    TransferField(transfer, "m_EnableSuspend", m_EnableSuspend);
    // Pads after the one-byte flag, so the constant that follows starts aligned.
    transfer.Align();
}

void AudioMixer::TransferFields(Transfer& transfer)
{
    TransferPlainFields(transfer);
    // The constant holds no object pointers.
    if (transfer.IsRemapping())
        return;
    if (transfer.IsReading())
    {
        ReadConstant(transfer);
        return;
    }
    MixerConstantRecord record;
    // A write without a constant logs the error but still transfers a default record, so the field
    // layout stays the same. Other passes that neither read nor remap send the default record
    // without a message.
    if (m_Constant == nullptr && transfer.IsWriting())
        ReportEngineMessage(
            (std::string("Unable to generate valid runtime data for serialization of AudioMixer: ") + GetName() + ".")
                .c_str(),
            0, "", __LINE__, kLogError, GetInstanceID());
    if (m_Constant != nullptr)
        record = MixerConstantToRecord(*m_Constant);
    TransferMixerConstantRecord(transfer, record);
}

void AudioMixer::ReadConstant(Transfer& transfer)
{
    // A safe read that finds no stored constant leaves the one read before.
    MixerConstantRecord record;
    // Starts from the current constant, so fields the transfer doesn't supply keep their values.
    if (m_Constant != nullptr)
        record = MixerConstantToRecord(*m_Constant);
    TransferMixerConstantRecord(transfer, record);
    LoadConstantRecord(record);
}

bool AudioMixer::LoadConstantRecord(const MixerConstantRecord& record)
{
    // The check runs before anything is changed. A bad record doesn't leave the old constant in
    // use: Unload drops it, along with the mixers that play into this one.
    const std::string problem = CheckMixerConstantRecord(record);
    if (!problem.empty())
    {
        Unload();
        ReportEngineMessage(
            (std::string("AudioMixer ") + GetName() + " has an invalid mixer constant: " + problem + ".").c_str(), 0,
            "", __LINE__, kLogError, GetInstanceID());
        return false;
    }
    // The constant is rebuilt in place below, so a runtime created from its old contents can't
    // stay alive. The next EnsureRuntime creates a new one.
    ReleaseRuntime();
    if (m_Constant == nullptr)
    {
        void* memory = m_BlobAllocator.Allocate(sizeof(AudioMixerConstant), 8);
        if (memory == nullptr)
            return false;
        m_Constant = new (memory) AudioMixerConstant();
    }
    BuildMixerConstant(record, *m_Constant, m_BlobAllocator);
    return true;
}

// Matches by name, not by m_SnapshotID, so two snapshots sharing a name give the same index. The
// result is 0 both for a missing constant and for an unknown name, so callers can't tell a failure
// from the first snapshot.
int32_t AudioMixer::FindSnapshotIndex(const AudioMixerSnapshot* snapshot)
{
    if (m_Constant == nullptr)
        m_Constant = GenerateConstant();
    if (m_Constant == nullptr)
        return 0;
    const char* name = snapshot != nullptr ? snapshot->GetName() : "";
    const int32_t index = ::FindSnapshotIndex(*m_Constant, name);
    if (index >= 0)
        return index;
    ReportEngineMessage((std::string("Snapshot name does not exist: ") + name).c_str(), 0, "", __LINE__, kLogError,
                        GetInstanceID());
    return 0;
}

int32_t AudioMixer::GetStartSnapshotIndex()
{
    AudioMixerSnapshot* start = PPtr<AudioMixerSnapshot>(m_StartSnapshot).Get();
    // A missing start snapshot gives 0 directly, without the error that a failed name lookup would
    // log.
    return start != nullptr ? FindSnapshotIndex(start) : 0;
}

namespace
{
// Callers test this first for two reasons: GetAudioManager is used afterwards without a null
// check, and a project with audio switched off should not log "not initialized" on each frame.
bool MixerAudioDisabled()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->m_DisableAudio || manager->GetFMODSystem() == nullptr;
}

void ReportNotInitialized(int32_t instanceID)
{
    ReportEngineMessage("Mixer is not initialized", 0, "", __LINE__, kLogError, instanceID);
}
} // namespace

// A failure isn't remembered, so each later call tries again. On success m_Constant and m_Runtime
// are both non-null, which callers rely on when they dereference them.
bool AudioMixer::EnsureRuntime()
{
    if (MixerAudioDisabled())
        return false;
    if (m_Runtime != nullptr)
        return true;
    if (m_Constant == nullptr)
        m_Constant = GenerateConstant();
    if (m_Constant == nullptr)
        return false;
    const int32_t start = GetStartSnapshotIndex();
    // m_Runtime must be assigned before MixerSettingsChanged runs. That pass calls back into this
    // mixer's ApplyOutputRouting, whose own EnsureRuntime then returns true at once; with the
    // pointer still null it would build again and recurse.
    m_Runtime = CreateAudioMixerRuntime(*m_Constant, GetAudioManager().GetFMODSystem(), start, m_EnableSuspend);
    if (m_Runtime == nullptr)
        return false;
    ApplyMixerMuteAndSolo(*m_Runtime);
    // Sources that play into this mixer, and this mixer's own output, are routed anew.
    GetAudioManager().MixerSettingsChanged();
    ApplyEffectBypass(*m_Runtime);
    return true;
}

void AudioMixer::ReleaseRuntime()
{
    if (m_Runtime == nullptr)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    // The manager may already be gone at shutdown; the runtime is still destroyed, with a null
    // system passed along.
    DestroyAudioMixerRuntime(m_Runtime, manager != nullptr ? manager->GetFMODSystem() : nullptr);
    m_Runtime = nullptr;
}

FMOD::ChannelGroup* AudioMixer::GetGroupChannelGroup(const GUID& groupID)
{
    if (MixerAudioDisabled())
        return nullptr;
    if (!EnsureRuntime())
    {
        ReportNotInitialized(GetInstanceID());
        return nullptr;
    }
    return ::GetGroupChannelGroup(*m_Runtime, groupID);
}

void AudioMixer::ApplyOutputRouting()
{
    if (MixerAudioDisabled())
        return;
    if (!EnsureRuntime())
    {
        ReportNotInitialized(GetInstanceID());
        return;
    }
    // The effects group that follows the volume setting is the default target, used when no output
    // group is set or when the one set can't be resolved.
    FMOD::ChannelGroup* target = GetAudioManager().GetChannelGroup_FX_UseVolume();
    if (AudioMixerGroup* output = PPtr<AudioMixerGroup>(m_OutputGroup).Get())
    {
        AudioMixer* owner = PPtr<AudioMixer>(output->m_AudioMixer).Get();
        // A mixer routed into one of its own groups would feed itself, so that case counts as
        // invalid and takes the fallback. Asking another owner for its group may build that
        // owner's runtime and so start a nested routing pass; this call then attaches its own
        // output last.
        FMOD::ChannelGroup* group = owner != nullptr && owner != this ? owner->GetGroupChannelGroup(output->m_GroupID)
                                                                       : nullptr;
        if (group != nullptr)
            target = group;
        else
            ReportEngineMessage((std::string("Invalid AudioMixerGroup output for mixer: ") + GetName() +
                                 ", routing directly to device output.")
                                    .c_str(),
                                0, "", __LINE__, kLogError, GetInstanceID());
    }
    AttachMixerOutput(*m_Runtime, target);
}

void AudioMixer::Update(float deltaTime)
{
    if (MixerAudioDisabled())
        return;
    if (!EnsureRuntime())
    {
        ReportNotInitialized(GetInstanceID());
        return;
    }
    // The threshold as a power ratio; 0 never suspends.
    const float suspendLevel = m_EnableSuspend ? FastExp2(m_SuspendThreshold * 0.1f * 3.3229959f) : 0.0f;
    // With the Reset threshold of -80 the exponent is -8 * 3.3229959, about -26.6, which gives a
    // level near 1e-8.
    UpdateAudioMixerRuntime(*m_Runtime, deltaTime, suspendLevel);
}

// Follows the output groups from this mixer downstream, clearing suspension on the way, until a
// mixer has no resolvable output. If a runtime can't be built midway, the mixers before it stay
// woken.
void AudioMixer::WakeOutputChain()
{
    // A chain that loops back ends once it meets a mixer it has woken.
    std::vector<AudioMixer*> woken;
    for (AudioMixer* mixer = this; mixer != nullptr && !MixerAudioDisabled();)
    {
        if (std::find(woken.begin(), woken.end(), mixer) != woken.end())
            return;
        woken.push_back(mixer);
        if (!mixer->EnsureRuntime())
        {
            ReportNotInitialized(mixer->GetInstanceID());
            return;
        }
        SetMixerSuspended(*mixer->m_Runtime, false);
        AudioMixerGroup* output = PPtr<AudioMixerGroup>(mixer->m_OutputGroup).Get();
        mixer = output != nullptr ? PPtr<AudioMixer>(output->m_AudioMixer).Get() : nullptr;
    }
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot* snapshot)
{
    if (MixerAudioDisabled())
        return;
    if (!EnsureRuntime())
    {
        ReportNotInitialized(GetInstanceID());
        return;
    }
    // An unknown snapshot resolves to index 0, so after the logged error the transition still
    // runs, towards the first snapshot.
    StartSnapshotTransition(m_Runtime->values, FindSnapshotIndex(snapshot), 0.0f);
}

void AudioMixer::ResetToStartSnapshot()
{
    // Exposed values live in the runtime, so without one there is nothing to clear; the transition
    // below then creates it.
    if (m_Runtime != nullptr)
        ClearExposedParameters();
    TransitionToSnapshot(PPtr<AudioMixerSnapshot>(m_StartSnapshot).Get());
}

bool AudioMixer::SetExposedParameter(const char* name, float value)
{
    if (MixerAudioDisabled())
        return false;
    if (!EnsureRuntime())
    {
        ReportNotInitialized(GetInstanceID());
        return false;
    }
    const int32_t index = FindExposedParameterIndex(*m_Constant, name);
    // The index comes from the constant but is used on the runtime's array, so it is checked
    // against that array's size as well.
    if (index < 0 || size_t(index) >= m_Runtime->values.exposedValues.size())
    {
        ReportEngineMessage((std::string("Exposed name does not exist: ") + name).c_str(), 0, "", __LINE__,
                            kLogWarningWithFileLine, GetInstanceID());
        return false;
    }
    m_Runtime->values.exposedValues[size_t(index)] = value;
    return true;
}

bool AudioMixer::ClearExposedParameter(const char* name)
{
    // Negative infinity marks a value as cleared, so passing it to SetExposedParameter has the
    // same effect. Going through that function means this call can build the runtime and warns
    // about an unknown name, while ClearExposedParameters does neither.
    return SetExposedParameter(name, -std::numeric_limits<float>::infinity());
}

void AudioMixer::ClearExposedParameters()
{
    if (m_Runtime != nullptr)
        for (float& value : m_Runtime->values.exposedValues)
            value = -std::numeric_limits<float>::infinity();
}

void RegisterAudioMixerClasses()
{
    // The record functions are handed over as callbacks here, not called directly.
    RegisterClassCallback(AudioMixer::kClassID, &AudioMixer::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(AudioMixerSnapshot::kClassID, &AudioMixerSnapshot::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(AudioMixerGroup::kClassID, &AudioMixerGroup::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
}
