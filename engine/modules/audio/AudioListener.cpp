/*
 * Feeds the kit the position, velocity and axes of a scene object, and hangs that object's filter
 * units on the audio manager's effects group. AddToManager seeds the last position, joins the
 * manager's list, attaches the filters and pushes a first update; after that the manager calls
 * Update and FixedUpdate, and the stored update mode lets just one of the two reach DoUpdate.
 * Velocity comes from the difference to the position stored by the previous update, so each
 * DoUpdate depends on the one before it.
 */
#include "engine/modules/audio/AudioListener.h"

#include "engine/modules/audio/AudioCustomFilter.h"
#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/modules/audio/AudioManager.h"
#include "platform/kits/audio/AudioKit.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/MonoBehaviour.h"

namespace
{
// Vectors of length 0.00001 or less give zero instead of a division by nearly nothing, as happens
// when a scale flattens an axis. Example: (0, 0, 2) is multiplied by 0.5 and gives (0, 0, 1).
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length <= 0.00001f ? Vector3f(0.0f, 0.0f, 0.0f) : v * (1.0f / length);
}
} // namespace

AudioListener::AudioListener(MemLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode)
{
    m_WorldMatrix.SetIdentity();
}

AudioListener::~AudioListener()
{
    // Freed on the deletion thread the listener has long left the list (when deactivated).
    if (Thread::CurrentThreadIsMainThread())
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveAudioListener(this);
}

void AudioListener::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AudioBehaviour::kClassID, &AudioBehaviour::RegisterClassRecord, "AudioListener",
                          int32_t(sizeof(AudioListener)), &ProduceObjectOfClass<AudioListener>, false);
}

void AudioListener::AddToManager()
{
    // Without this seed the first DoUpdate would measure from a stale position: an object at x =
    // 100 with a last position of 0 and a step of 0.02 s would report 5000 units per second.
    if (GetGameObjectPtr() != nullptr)
        m_LastPosition = GetGameObject().GetTransform().GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioListener(this);
    ApplyFilters();
    DoUpdate();
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(this);
    // The script filters it took are free again for a source of the object.
    if (GetGameObjectPtr() == nullptr)
        return;
    const Nuvra::GameObject& go = GetGameObject();
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Nuvra::Component& component = go.GetComponentAtIndex(i);
        if (!IsObjectDerivedFrom(&component, Nuvra::MonoBehaviour::kClassID))
            continue;
        auto* filter =
            static_cast<AudioCustomFilter*>(static_cast<Nuvra::MonoBehaviour&>(component).GetAudioCustomFilter());
        // Filters held by another listener keep their owner.
        if (filter != nullptr && filter->m_Listener == this)
            filter->m_Listener = nullptr;
    }
}

void AudioListener::Update()
{
    // Mode 0 means undecided. It is resolved on the first tick and then kept, so a later change in
    // the object's parents does not alter it here.
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == 2)
        DoUpdate();
}

void AudioListener::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == 1)
        DoUpdate();
}

void AudioListener::DoUpdate()
{
    if (GetGameObjectPtr() == nullptr)
        return;
    Nuvra::Transform& transform = GetGameObject().GetTransform();
    const Vector3f p = transform.GetPosition();
    m_WorldMatrix = transform.GetLocalToWorldMatrixCached();
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A zero time step gives zero velocity rather than a division by zero. Moving 1 unit in 0.02 s
    // gives 50 units per second.
    const Vector3f velocity = dt > 0.0f ? (p - m_LastPosition) * (1.0f / dt) : Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f up = NormalizedOrZero(transform.TransformDirection(Vector3f(0.0f, 1.0f, 0.0f)));
    const Vector3f forward = NormalizedOrZero(transform.TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    const float position[3] = {p.x, p.y, p.z};
    const float vel[3] = {velocity.x, velocity.y, velocity.z};
    const float upv[3] = {up.x, up.y, up.z};
    const float fwd[3] = {forward.x, forward.y, forward.z};
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetListenerAttributes(position, vel, upv, fwd);
    m_LastVelocity = velocity;
    m_LastPosition = p;
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    FMOD::ChannelGroup* target = manager != nullptr ? manager->GetChannelGroup_FX_IgnoreVolume() : nullptr;
    if (target == nullptr || GetGameObjectPtr() == nullptr)
        return;
    const Nuvra::GameObject& go = GetGameObject();
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Nuvra::Component& component = go.GetComponentAtIndex(i);
        FMOD::DSP* dsp = FilterUnitOf(component);
        if (dsp == nullptr)
            continue;
        if (IsObjectDerivedFrom(&component, Nuvra::MonoBehaviour::kClassID))
        {
            // A script filter's unit that a source plays as its sound stays with the source.
            auto* filter = static_cast<AudioCustomFilter*>(
                static_cast<Nuvra::MonoBehaviour&>(component).GetAudioCustomFilter());
            if (filter != nullptr && filter->m_PlayingSource != nullptr)
            {
                ReportEngineMessage(kScriptFilterTakenByListenerWarning, 0, "", __LINE__, 512, GetInstanceID());
                continue;
            }
            // RemoveFromManager looks for this mark to give the filter back.
            if (filter != nullptr)
                filter->m_Listener = this;
        }
        // Taking the unit out of its present place first lets ApplyFilters run again without
        // linking it twice. Each insertion at the head pushes the earlier units towards the input.
        dsp->remove();
        target->addDSP(dsp, 0);
    }
}

// Covers the built-in filter components alone; the manager's CloseFMOD cleans up script filters
// itself.
void AudioListener::ReleaseFilterDSPs()
{
    if (GetGameObjectPtr() == nullptr)
        return;
    const Nuvra::GameObject& go = GetGameObject();
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (IsObjectDerivedFrom(&go.GetComponentAtIndex(i), AudioFilter::kClassID))
            static_cast<AudioFilter&>(go.GetComponentAtIndex(i)).ReleaseDSP();
}
