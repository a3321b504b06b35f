/*
 * Implements the audio effect components that wrap FMOD's built-in DSP units. Each subclass
 * constructor picks a DSP type, from which the base class creates the unit, bypasses or
 * un-bypasses it as the component is disabled or enabled, and releases it. Settings live in the
 * component's own fields, so they can be loaded, reset and clamped with no unit present; Update
 * copies them to the unit through SetParameter. The low-pass filter differs in that its cutoff is
 * computed from a distance curve and set apart from Update, and the reverb filter may first refill
 * its fields from a preset.
 */
#include "engine/modules/audio/AudioFilter.h"

#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/modules/audio/ReverbPresets.h"
#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "platform/kits/audio/AudioKit.h"

#include <algorithm>

namespace
{
bool FilterAudioDisabled()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->m_DisableAudio || manager->GetFMODSystem() == nullptr;
}

// Limits the value in place; low must not be above high.
void Clamp(float& value, float low, float high)
{
    value = std::clamp(value, low, high);
}

// The low-pass level every distance has until the curve is edited (a cutoff of about 5 kHz).
constexpr float kDefaultLowpassLevel = 17.0f / 22.0f;
} // namespace

// ---- AudioFilter ----
AudioFilter::AudioFilter(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

// Does not release the unit: that is done in CleanupBeforeDestroy, which has to run first.
AudioFilter::~AudioFilter() = default;

// Passes no producer function, unlike the subclasses, because this class is abstract and is not
// instantiated by itself.
void AudioFilter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "AudioFilter",
                          int32_t(sizeof(AudioFilter)), nullptr, true);
}

void AudioFilter::CleanupBeforeDestroy()
{
    // The unit goes first, while the rest of the component is still intact.
    ReleaseDSP();
    Behaviour::CleanupBeforeDestroy();
}

void AudioFilter::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    // Update is virtual, so this pushes the subclass's freshly loaded settings. Without a unit the
    // values wait in the fields until AddToManager calls Update again.
    Update();
}

FMOD::DSP* AudioFilter::GetOrCreateDSP()
{
    // The result can still be null: audio may be disabled, the filter may have no built-in type,
    // or FMOD may fail to create the unit. Callers have to test it.
    if (m_DSP == nullptr)
        CreateDSP();
    return m_DSP;
}

// Creates the unit but does not send the settings; that is left to Update. The test for an
// existing unit prevents a second one from replacing, and so leaking, the first.
void AudioFilter::CreateDSP()
{
    if (FilterAudioDisabled() || m_DSP != nullptr || m_DSPType == kNoDSPType)
        return;
    GetAudioManager().GetFMODSystem()->createDSPByType(FMOD_DSP_TYPE(m_DSPType), &m_DSP);
    // The unit may be requested while the component is disabled, so the bypass follows the enabled
    // state instead of starting open.
    if (m_DSP != nullptr)
        m_DSP->setBypass(!GetEnabled());
}

void AudioFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    m_DSP->release();
    // Cleared so that a second release does nothing and GetOrCreateDSP can create a fresh unit.
    m_DSP = nullptr;
}

void AudioFilter::AddToManager()
{
    if (FilterAudioDisabled())
        return;
    if (m_DSP == nullptr)
        CreateDSP();
    // The settings go in before the bypass is lifted, so the unit does not process a block with
    // its default or outdated parameters.
    Update();
    if (m_DSP != nullptr)
        m_DSP->setBypass(false);
}

// Only bypasses the unit. It is kept, so the next enable reuses it.
void AudioFilter::RemoveFromManager()
{
    if (m_DSP != nullptr)
        m_DSP->setBypass(true);
}

// Writes from the subclasses go through here, which lets Update and SetCutoffFrequency be called
// before a unit exists; the value is then dropped and stays only in the caller's hands.
void AudioFilter::SetParameter(int index, float value)
{
    if (m_DSP != nullptr)
        m_DSP->setParameter(index, value);
}

// ---- AudioChorusFilter ----
AudioChorusFilter::AudioChorusFilter(MemLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    // Must be set before the first CreateDSP, which does nothing while the type is still
    // kNoDSPType.
    m_DSPType = FMOD_DSP_TYPE_CHORUS;
    // The float fields have no initializers in the class, so Reset gives them their first values.
    Reset();
}

void AudioChorusFilter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AudioFilter::kClassID, &AudioFilter::RegisterClassRecord, "AudioChorusFilter",
                          int32_t(sizeof(AudioChorusFilter)), &ProduceObjectOfClass<AudioChorusFilter>, false);
}

void AudioChorusFilter::Reset()
{
    m_DryMix = m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    // Depth is a fraction like the mixes and shares their range.
    for (float* mix : {&m_DryMix, &m_WetMix1, &m_WetMix2, &m_WetMix3, &m_Depth})
        Clamp(*mix, 0.0f, 1.0f);
    Clamp(m_Delay, 0.1f, 100.0f);
    Clamp(m_Rate, 0.0f, 20.0f);
}

// Base class fields come first, then this class's own. The same routine is used for reading and
// for writing, so a change of name or order here affects data already stored.
void AudioChorusFilter::TransferFields(Transfer& transfer)
{
    AudioFilter::TransferFields(transfer);
    TransferField(transfer, "m_DryMix", m_DryMix);
    TransferField(transfer, "m_WetMix1", m_WetMix1);
    TransferField(transfer, "m_WetMix2", m_WetMix2);
    TransferField(transfer, "m_WetMix3", m_WetMix3);
    TransferField(transfer, "m_Delay", m_Delay);
    TransferField(transfer, "m_Rate", m_Rate);
    TransferField(transfer, "m_Depth", m_Depth);
}

void AudioChorusFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    // The position in this list is the parameter index of FMOD's chorus unit: 0 is the dry mix, 4
    // the delay and 6 the depth. Reordering it would send values to the wrong parameters.
    const float values[] = {m_DryMix, m_WetMix1, m_WetMix2, m_WetMix3, m_Delay, m_Rate, m_Depth};
    for (int i = 0; i < 7; ++i)
        SetParameter(i, values[i]);
}

// ---- AudioDistortionFilter ----
AudioDistortionFilter::AudioDistortionFilter(MemLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_DSPType = FMOD_DSP_TYPE_DISTORTION;
    Reset();
}

void AudioDistortionFilter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AudioFilter::kClassID, &AudioFilter::RegisterClassRecord,
                          "AudioDistortionFilter", int32_t(sizeof(AudioDistortionFilter)),
                          &ProduceObjectOfClass<AudioDistortionFilter>, false);
}

void AudioDistortionFilter::Reset()
{
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    Clamp(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::TransferFields(Transfer& transfer)
{
    AudioFilter::TransferFields(transfer);
    TransferField(transfer, "m_DistortionLevel", m_DistortionLevel);
}

void AudioDistortionFilter::Update()
{
    // Needs no test for a unit, as SetParameter makes it.
    SetParameter(0, m_DistortionLevel);
}

// ---- AudioEchoFilter ----
AudioEchoFilter::AudioEchoFilter(MemLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_DSPType = FMOD_DSP_TYPE_ECHO;
    Reset();
}

void AudioEchoFilter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AudioFilter::kClassID, &AudioFilter::RegisterClassRecord, "AudioEchoFilter",
                          int32_t(sizeof(AudioEchoFilter)), &ProduceObjectOfClass<AudioEchoFilter>, false);
}

void AudioEchoFilter::Reset()
{
    // Unlike the other echo settings the delay is a whole number, and it is converted to float
    // only when Update sends it.
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_DryMix = 1.0f;
    m_WetMix = 1.0f;
}

void AudioEchoFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    // Compared as signed: a stored value of 2^31 or more counts as below the minimum.
    m_Delay = uint32_t(std::clamp(int32_t(m_Delay), 10, 5000));
    Clamp(m_DecayRatio, 0.0f, 1.0f);
    Clamp(m_WetMix, 0.0f, 1.0f);
    Clamp(m_DryMix, 0.0f, 1.0f);
}

void AudioEchoFilter::TransferFields(Transfer& transfer)
{
    AudioFilter::TransferFields(transfer);
    TransferField(transfer, "m_Delay", m_Delay);
    TransferField(transfer, "m_DecayRatio", m_DecayRatio);
    TransferField(transfer, "m_WetMix", m_WetMix);
    TransferField(transfer, "m_DryMix", m_DryMix);
}

void AudioEchoFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    // The indices are those of FMOD's echo unit. Index 2, its maximum channel count, has no field
    // here and keeps the unit's own value, so the mixes are at 3 and 4.
    SetParameter(0, float(m_Delay));
    SetParameter(1, m_DecayRatio);
    SetParameter(3, m_DryMix);
    SetParameter(4, m_WetMix);
}

// ---- AudioHighPassFilter ----
AudioHighPassFilter::AudioHighPassFilter(MemLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_DSPType = FMOD_DSP_TYPE_HIGHPASS;
    Reset();
}

void AudioHighPassFilter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AudioFilter::kClassID, &AudioFilter::RegisterClassRecord,
                          "AudioHighPassFilter", int32_t(sizeof(AudioHighPassFilter)),
                          &ProduceObjectOfClass<AudioHighPassFilter>, false);
}

void AudioHighPassFilter::Reset()
{
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

void AudioHighPassFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    // The upper limit matches the highest cutoff that the low-pass filter's CutoffAtDistance
    // returns.
    Clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    Clamp(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::TransferFields(Transfer& transfer)
{
    AudioFilter::TransferFields(transfer);
    TransferField(transfer, "m_CutoffFrequency", m_CutoffFrequency);
    TransferField(transfer, "m_HighpassResonanceQ", m_HighpassResonanceQ);
}

void AudioHighPassFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    // Index 0 is the cutoff and index 1 the resonance, the same layout as the low-pass unit.
    SetParameter(0, m_CutoffFrequency);
    SetParameter(1, m_HighpassResonanceQ);
}

// ---- AudioLowPassFilter ----
AudioLowPassFilter::AudioLowPassFilter(MemLabel label, ObjectCreationMode mode)
    : AudioFilter(label, mode), m_LowpassLevelCustomCurve(kMemAudio), m_LowpassResonanceQ(1.0f)
{
    // Reset is not called here, so the curve starts without keys; CheckConsistency adds the
    // default key later, and CutoffAtDistance copes with an empty curve until then.
    m_DSPType = FMOD_DSP_TYPE_LOWPASS;
    // Outside its keys the curve holds its end values, so a listener beyond the maximum distance
    // keeps the cutoff of the last key.
    m_LowpassLevelCustomCurve.SetPreInfinityInternal(AnimationCurve::kInternalClamp);
    m_LowpassLevelCustomCurve.SetPostInfinityInternal(AnimationCurve::kInternalClamp);
}

void AudioLowPassFilter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AudioFilter::kClassID, &AudioFilter::RegisterClassRecord, "AudioLowPassFilter",
                          int32_t(sizeof(AudioLowPassFilter)), &ProduceObjectOfClass<AudioLowPassFilter>, false);
}

void AudioLowPassFilter::Reset()
{
    m_LowpassResonanceQ = 1.0f;
    m_NeedToNormalizeCurve = false;
    // Emptying the curve makes CheckConsistency below put the default key back, so the default is
    // defined in one place.
    m_LowpassLevelCustomCurve.RemoveKeys(0, m_LowpassLevelCustomCurve.GetKeyCount());
    CheckConsistency();
}

void AudioLowPassFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    Clamp(m_LowpassResonanceQ, 1.0f, 10.0f);
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
    {
        // One flat key gives the same level at each distance. 17/22 is about 0.773, and 22000 -
        // 0.773 * 21990 comes to about 5008 Hz in CutoffAtDistance.
        m_LowpassLevelCustomCurve.AddKey(Keyframe{0.0f, kDefaultLowpassLevel, 0.0f, 0.0f});
        // Evaluate may rely on cached curve data, which must be dropped after the keys change.
        m_LowpassLevelCustomCurve.InvalidateCache();
    }
}

void AudioLowPassFilter::TransferFields(Transfer& transfer)
{
    AudioFilter::TransferFields(transfer);
    transfer.SetVersion(kCurrentVersion);
    TransferAnimationCurve(transfer, "lowpassLevelCustomCurve", m_LowpassLevelCustomCurve);
    TransferField(transfer, "m_LowpassResonanceQ", m_LowpassResonanceQ);
    // Curves stored with version 2 or lower have their times in distance units, not as fractions
    // of the maximum distance. Rescaling needs the AudioSource, so it is only noted here and done
    // in OnAfterLoad.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(2))
        m_NeedToNormalizeCurve = true;
}

void AudioLowPassFilter::OnAfterLoad(int mode)
{
    AudioFilter::OnAfterLoad(mode);
    if (!m_NeedToNormalizeCurve || GetGameObjectPtr() == nullptr)
        return;
    AudioSource* source = GetGameObject().QueryComponent<AudioSource>();
    // Without a source, or with a maximum distance that cannot be divided by, the flag stays set
    // and a later OnAfterLoad tries again.
    if (source == nullptr || source->m_MaxDistance <= 0.0f)
        return;
    // Turns distances into fractions of the maximum: with a maximum of 500, a key at 250 moves to
    // 0.5, which is the scale CutoffAtDistance evaluates on.
    m_LowpassLevelCustomCurve.ScaleTime(1.0f / source->m_MaxDistance);
    m_LowpassLevelCustomCurve.InvalidateCache();
    // Cleared once done, since scaling a second time would squeeze the curve towards 0.
    m_NeedToNormalizeCurve = false;
}

// Sends only the resonance. The cutoff depends on the distance to the listener, so it comes
// separately through SetCutoffFrequency.
void AudioLowPassFilter::Update()
{
    SetParameter(1, m_LowpassResonanceQ);
}

void AudioLowPassFilter::SetCutoffFrequency(float hz)
{
    SetParameter(0, hz);
}

// Maps a curve level to a frequency in reverse: level 0 gives 22000 Hz, 0.5 gives 11005 Hz and 1
// gives 10 Hz. Levels outside 0 to 1 are clamped first, so the result stays between 10 and 22000.
float AudioLowPassFilter::CutoffAtDistance(float distance, float maxDistance) const
{
    const AnimationCurve& curve = m_LowpassLevelCustomCurve;
    float level = kDefaultLowpassLevel;
    // The curve is evaluated only with two or more keys and a positive maximum distance, which
    // also avoids a division by zero. Otherwise the first key's value is used, or the default
    // level when there are no keys.
    if (maxDistance > 0.0f && curve.GetKeyCount() != 1 && curve.GetKeyCount() > 0)
        level = curve.Evaluate(distance / maxDistance);
    else if (curve.GetKeyCount() > 0)
        level = curve.GetKey(0).value;
    return 22000.0f - std::clamp(level, 0.0f, 1.0f) * 21990.0f;
}

// ---- AudioReverbFilter ----
AudioReverbFilter::AudioReverbFilter(MemLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_DSPType = FMOD_DSP_TYPE_SFXREVERB;
    Reset();
}

void AudioReverbFilter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AudioFilter::kClassID, &AudioFilter::RegisterClassRecord, "AudioReverbFilter",
                          int32_t(sizeof(AudioReverbFilter)), &ProduceObjectOfClass<AudioReverbFilter>, false);
}

void AudioReverbFilter::Reset()
{
    m_DryLevel = 0.0f;
    m_Room = 0.0f;
    m_RoomHF = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000.0f;
    m_ReflectionsDelay = 0.0f;
    m_ReverbLevel = 0.0f;
    m_ReverbDelay = 0.04f;
    m_Diffusion = 100.0f;
    m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0.0f;
    m_LFReference = 250.0f;
    // The user setting stands for hand-made values, as opposed to a preset that fills the fields.
    m_ReverbPreset = kReverbPresetUser;
}

void AudioReverbFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    for (float* level : {&m_DryLevel, &m_Room, &m_RoomHF, &m_RoomRolloff, &m_RoomLF})
        Clamp(*level, -10000.0f, 0.0f);
    Clamp(m_DecayTime, 0.1f, 20.0f);
    Clamp(m_DecayHFRatio, 0.1f, 2.0f);
    Clamp(m_ReflectionsLevel, -10000.0f, 1000.0f);
    Clamp(m_ReverbLevel, -10000.0f, 2000.0f);
    Clamp(m_ReverbDelay, 0.0f, 0.1f);
    Clamp(m_Diffusion, 0.0f, 100.0f);
    Clamp(m_Density, 0.0f, 100.0f);
    Clamp(m_HFReference, 20.0f, 20000.0f);
    Clamp(m_LFReference, 20.0f, 10000.0f);
}

void AudioReverbFilter::TransferFields(Transfer& transfer)
{
    AudioFilter::TransferFields(transfer);
    TransferField(transfer, "m_DryLevel", m_DryLevel);
    TransferField(transfer, "m_Room", m_Room);
    TransferField(transfer, "m_RoomHF", m_RoomHF);
    TransferField(transfer, "m_RoomRolloff", m_RoomRolloff);
    TransferField(transfer, "m_DecayTime", m_DecayTime);
    TransferField(transfer, "m_DecayHFRatio", m_DecayHFRatio);
    TransferField(transfer, "m_ReflectionsLevel", m_ReflectionsLevel);
    TransferField(transfer, "m_ReverbLevel", m_ReverbLevel);
    TransferField(transfer, "m_ReverbDelay", m_ReverbDelay);
    TransferField(transfer, "m_Diffusion", m_Diffusion);
    TransferField(transfer, "m_Density", m_Density);
    TransferField(transfer, "m_HFReference", m_HFReference);
    TransferField(transfer, "m_RoomLF", m_RoomLF);
    TransferField(transfer, "m_LFReference", m_LFReference);
    TransferField(transfer, "m_ReflectionsDelay", m_ReflectionsDelay);
    TransferField(transfer, "m_ReverbPreset", m_ReverbPreset);
}

// A preset without a row leaves the fields alone. The dry level is not taken from the row, so it
// stays as the user set it.
void AudioReverbFilter::ApplyPreset()
{
    const ReverbProperties* row = GetReverbPreset(m_ReverbPreset);
    if (row == nullptr)
        return;
    m_Room = float(row->Room);
    m_RoomHF = float(row->RoomHF);
    m_RoomLF = float(row->RoomLF);
    m_DecayTime = row->DecayTime;
    m_DecayHFRatio = row->DecayHFRatio;
    m_ReflectionsLevel = float(row->Reflections);
    m_ReverbLevel = float(row->Reverb);
    m_ReverbDelay = row->ReverbDelay;
    m_HFReference = row->HFReference;
    m_LFReference = row->LFReference;
    m_Diffusion = row->Diffusion;
    m_Density = row->Density;
}

void AudioReverbFilter::Update()
{
    // Runs before the test for a unit, so the fields show the preset even when audio is off. While
    // a preset with a row is selected, hand edits to the fields it covers are overwritten at each
    // Update.
    ApplyPreset();
    if (m_DSP == nullptr)
        return;
    // Listed by parameter index of FMOD's reverb unit, which is not the order in TransferFields: 3
    // is the decay time, 12 the low-frequency room level and 13 its reference. The array size and
    // the loop bound must change together.
    const float values[14] = {m_DryLevel,    m_Room,        m_RoomHF,      m_DecayTime,        m_DecayHFRatio,
                              m_ReflectionsLevel, m_ReflectionsDelay, m_ReverbLevel, m_ReverbDelay,
                              m_Diffusion,   m_Density,     m_HFReference, m_RoomLF,           m_LFReference};
    for (int i = 0; i < 14; ++i)
        SetParameter(i, values[i]);
}

// Hands the class registry the record function of the base and of each filter. A new filter class
// needs its own entry here as well as a RegisterClassRecord that names AudioFilter as its base.
void RegisterAudioFilterClasses()
{
    RegisterClassCallback(AudioFilter::kClassID, &AudioFilter::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(AudioChorusFilter::kClassID, &AudioChorusFilter::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(AudioDistortionFilter::kClassID, &AudioDistortionFilter::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    RegisterClassCallback(AudioEchoFilter::kClassID, &AudioEchoFilter::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(AudioHighPassFilter::kClassID, &AudioHighPassFilter::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    RegisterClassCallback(AudioLowPassFilter::kClassID, &AudioLowPassFilter::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(AudioReverbFilter::kClassID, &AudioReverbFilter::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
}
