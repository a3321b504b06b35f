/*
 * Keeps one FMOD 3D reverb in step with a zone object. The sound values come from GetProperties,
 * which picks a preset row or the zone's own fields, and ApplyPreset copies the result back so
 * that the fields show what is in force. Enabling runs CreateReverb, which makes or reactivates
 * the reverb and pushes placement and properties; Update then resends only position and distances.
 * Disabling merely deactivates the reverb, and CleanupBeforeDestroy is what releases it.
 */
#include "engine/modules/audio/AudioReverbZone.h"

#include "engine/modules/audio/AudioManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "platform/kits/audio/AudioKit.h"

#include <algorithm>

namespace
{
bool ZoneAudioDisabled()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->m_DisableAudio || manager->GetFMODSystem() == nullptr;
}

// Both limits must have the field's own type, since T is deduced from all three arguments; an int
// limit on a float field does not compile.
template <class T> void Clamp(T& value, T low, T high)
{
    value = std::clamp(value, low, high);
}
} // namespace

AudioReverbZone::AudioReverbZone(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // Fills the sound fields from the row of preset 1, the member default, so they do not keep
    // their zero initialisers.
    ApplyPreset();
}

AudioReverbZone::~AudioReverbZone() = default;

void AudioReverbZone::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "AudioReverbZone",
                          int32_t(sizeof(AudioReverbZone)), &ProduceObjectOfClass<AudioReverbZone>, false);
}

void AudioReverbZone::CleanupBeforeDestroy()
{
    ReleaseReverb();
    // Needed only while the zone is listed, that is, after AddToManager and before
    // RemoveFromManager.
    if (m_Listed)
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveAudioReverbZone(this);
    m_Listed = false;
    Behaviour::CleanupBeforeDestroy();
}

void AudioReverbZone::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    // For a table preset this overwrites the sound values just loaded; for a user preset it leaves
    // them alone apart from the rolloff factor.
    ApplyPreset();
    PushToKit();
}

void AudioReverbZone::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    // Uses the minimum already corrected above, so the order matters: -2 and -5 become 0 and 0,
    // while 20 and 15 become 20 and 20.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    Clamp(m_Room, -10000, 0);
    Clamp(m_RoomHF, -10000, 0);
    Clamp(m_RoomLF, -10000, 0);
    Clamp(m_DecayTime, 0.1f, 20.0f);
    Clamp(m_DecayHFRatio, 0.1f, 2.0f);
    Clamp(m_Reflections, -10000, 1000);
    Clamp(m_ReflectionsDelay, 0.0f, 0.3f);
    Clamp(m_Reverb, -10000, 2000);
    Clamp(m_ReverbDelay, 0.0f, 0.1f);
    Clamp(m_HFReference, 1000.0f, 20000.0f);
    Clamp(m_LFReference, 20.0f, 1000.0f);
    Clamp(m_RoomRolloffFactor, 0.0f, 10.0f);
    Clamp(m_Diffusion, 0.0f, 100.0f);
    Clamp(m_Density, 0.0f, 100.0f);
}

void AudioReverbZone::Reset()
{
    Behaviour::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    m_ReverbPreset = 1;
    ApplyPreset();
}

void AudioReverbZone::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    TransferField(transfer, "m_MinDistance", m_MinDistance);
    TransferField(transfer, "m_MaxDistance", m_MaxDistance);
    TransferField(transfer, "m_ReverbPreset", m_ReverbPreset);
    TransferField(transfer, "m_Room", m_Room);
    TransferField(transfer, "m_RoomHF", m_RoomHF);
    TransferField(transfer, "m_DecayTime", m_DecayTime);
    TransferField(transfer, "m_DecayHFRatio", m_DecayHFRatio);
    TransferField(transfer, "m_Reflections", m_Reflections);
    TransferField(transfer, "m_ReflectionsDelay", m_ReflectionsDelay);
    TransferField(transfer, "m_Reverb", m_Reverb);
    TransferField(transfer, "m_ReverbDelay", m_ReverbDelay);
    TransferField(transfer, "m_HFReference", m_HFReference);
    TransferField(transfer, "m_RoomRolloffFactor", m_RoomRolloffFactor);
    TransferField(transfer, "m_Diffusion", m_Diffusion);
    TransferField(transfer, "m_Density", m_Density);
    // The low-frequency pair is transferred last, apart from the matching high-frequency fields.
    TransferField(transfer, "m_LFReference", m_LFReference);
    TransferField(transfer, "m_RoomLF", m_RoomLF);
}

ReverbProperties AudioReverbZone::GetProperties(int preset) const
{
    if (const ReverbProperties* row = GetReverbPreset(preset))
        return *row;
    // Members with no matching field get fixed values, and m_RoomRolloffFactor is not passed on.
    ReverbProperties p{};
    p.Instance = 0;
    p.Environment = -1;
    p.EnvDiffusion = 1.0f;
    p.Room = m_Room;
    p.RoomHF = m_RoomHF;
    p.RoomLF = m_RoomLF;
    p.DecayTime = m_DecayTime;
    p.DecayHFRatio = m_DecayHFRatio;
    p.DecayLFRatio = 1.0f;
    p.Reflections = m_Reflections;
    p.ReflectionsDelay = m_ReflectionsDelay;
    p.Reverb = m_Reverb;
    p.ReverbDelay = m_ReverbDelay;
    p.ModulationTime = 0.25f;
    p.ModulationDepth = 0.0f;
    p.HFReference = m_HFReference;
    p.LFReference = m_LFReference;
    p.Diffusion = m_Diffusion;
    p.Density = m_Density;
    p.Flags = 0x33F;
    return p;
}

void AudioReverbZone::ApplyPreset()
{
    // With a user preset the record was built from these same fields, so the copy changes none of
    // them.
    const ReverbProperties p = GetProperties(m_ReverbPreset);
    m_Room = p.Room;
    m_RoomHF = p.RoomHF;
    m_RoomLF = p.RoomLF;
    m_DecayTime = p.DecayTime;
    m_DecayHFRatio = p.DecayHFRatio;
    m_Reflections = p.Reflections;
    m_ReflectionsDelay = p.ReflectionsDelay;
    m_Reverb = p.Reverb;
    m_ReverbDelay = p.ReverbDelay;
    m_HFReference = p.HFReference;
    m_LFReference = p.LFReference;
    m_Diffusion = p.Diffusion;
    m_Density = p.Density;
    m_RoomRolloffFactor = 0.0f;
}

void AudioReverbZone::PushToKit()
{
    if (m_KitReverb == nullptr)
        return;
    // A zone without a game object is placed at the origin.
    Vector3f position(0.0f, 0.0f, 0.0f);
    if (GetGameObjectPtr() != nullptr)
        position = GetGameObject().GetTransform().GetPosition();
    const FMOD_VECTOR pos{position.x, position.y, position.z};
    m_KitReverb->set3DAttributes(&pos, m_MinDistance, m_MaxDistance);
    const ReverbProperties p = GetProperties(m_ReverbPreset);
    m_KitReverb->setProperties(&p);
}

void AudioReverbZone::CreateReverb()
{
    if (ZoneAudioDisabled())
        return;
    FMOD::System* system = GetAudioManager().GetFMODSystem();
    if (m_KitReverb == nullptr)
    {
        const FMOD_RESULT result = system->createReverb(&m_KitReverb);
        if (result != FMOD_OK)
        {
            ReportEngineMessage(FMOD_ErrorString(result), 0, "", __LINE__, kLogError, GetInstanceID());
            // Makes the calls below skip a failed creation and lets a later enable try again.
            m_KitReverb = nullptr;
        }
    }
    // Also covers a reverb kept from an earlier enable, which RemoveFromManager left inactive.
    if (m_KitReverb != nullptr)
        m_KitReverb->setActive(true);
    PushToKit();
    // FMOD applies 3D changes in its update, so the placement takes effect now and not at the next
    // regular one.
    system->update();
}

void AudioReverbZone::ReleaseReverb()
{
    if (m_KitReverb == nullptr)
        return;
    m_KitReverb->release();
    m_KitReverb = nullptr;
}

void AudioReverbZone::Update()
{
    if (ZoneAudioDisabled() || m_KitReverb == nullptr || GetGameObjectPtr() == nullptr)
        return;
    // Changed sound values are not sent from here; they wait for the next PushToKit.
    const Vector3f position = GetGameObject().GetTransform().GetPosition();
    const FMOD_VECTOR pos{position.x, position.y, position.z};
    m_KitReverb->set3DAttributes(&pos, m_MinDistance, m_MaxDistance);
}

void AudioReverbZone::AddToManager()
{
    CreateReverb();
    if (AudioManager* manager = GetAudioManagerPtr())
    {
        // With audio disabled the zone is still listed, but it has no new reverb and Update
        // returns early.
        manager->AddAudioReverbZone(this);
        m_Listed = true;
    }
}

void AudioReverbZone::RemoveFromManager()
{
    // The reverb is kept for the next enable, when CreateReverb finds the pointer set and skips
    // the creation.
    if (m_KitReverb != nullptr)
        m_KitReverb->setActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(this);
    m_Listed = false;
}
