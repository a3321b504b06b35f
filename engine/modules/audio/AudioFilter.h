// The filter components: `AudioFilter` (class 181, abstract, base Behaviour) owns one unit of one
// of the kit's built-in types, created when the filter is enabled or when the source or listener
// on its game object first asks for it (`GetOrCreateDSP`), bypassed exactly while the filter is
// disabled and released before the object goes. The six subclasses add their serialized settings,
// clamp them in `CheckConsistency` and push them to the unit's parameters in `Update`, which runs
// after load and on every enable (filters are in no per-frame list). The source and the listener
// insert the units in component order (the first component's unit processes first).
// Main thread only; the units run on the kit's mixer thread.
#pragma once

#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

namespace FMOD
{
class DSP;
}

class AudioFilter : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 181;
    // The DSP type of a filter without a built-in unit.
    static constexpr int32_t kNoDSPType = 0x10000;

    AudioFilter(MemLabel label, ObjectCreationMode mode);
    ~AudioFilter() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    FMOD::DSP* GetOrCreateDSP();
    FMOD::DSP* GetDSP() const { return m_DSP; }
    void CreateDSP();
    void ReleaseDSP();
    int32_t GetDSPType() const { return m_DSPType; }

    static void RegisterClassRecord();

protected:
    // Sets parameter `index` of the unit when there is one.
    void SetParameter(int index, float value);

    int32_t m_DSPType = kNoDSPType;
    FMOD::DSP* m_DSP = nullptr;
};

class AudioChorusFilter : public AudioFilter
{
public:
    static constexpr int32_t kClassID = 166;
    AudioChorusFilter(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Update() override;
    static void RegisterClassRecord();

    float m_DryMix, m_WetMix1, m_WetMix2, m_WetMix3, m_Delay, m_Rate, m_Depth;
};

class AudioDistortionFilter : public AudioFilter
{
public:
    static constexpr int32_t kClassID = 170;
    AudioDistortionFilter(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Update() override;
    static void RegisterClassRecord();

    float m_DistortionLevel;
};

class AudioEchoFilter : public AudioFilter
{
public:
    static constexpr int32_t kClassID = 168;
    AudioEchoFilter(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Update() override;
    static void RegisterClassRecord();

    uint32_t m_Delay;
    float m_DecayRatio, m_DryMix, m_WetMix;
};

class AudioHighPassFilter : public AudioFilter
{
public:
    static constexpr int32_t kClassID = 165;
    AudioHighPassFilter(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Update() override;
    static void RegisterClassRecord();

    float m_CutoffFrequency, m_HighpassResonanceQ;
};

class AudioLowPassFilter : public AudioFilter
{
public:
    static constexpr int32_t kClassID = 169;
    static constexpr int32_t kCurrentVersion = 3;
    AudioLowPassFilter(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Update() override;
    static void RegisterClassRecord();

    AnimationCurve& GetCustomCurve() { return m_LowpassLevelCustomCurve; }
    // Parameter 0 of the unit (nothing without one).
    void SetCutoffFrequency(float hz);
    // The cutoff the curve gives at `distance` for a source of maximum distance `maxDistance`.
    float CutoffAtDistance(float distance, float maxDistance) const;

    AnimationCurve m_LowpassLevelCustomCurve;
    float m_LowpassResonanceQ;
    bool m_NeedToNormalizeCurve = false;
};

class AudioReverbFilter : public AudioFilter
{
public:
    static constexpr int32_t kClassID = 164;
    AudioReverbFilter(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Update() override;
    static void RegisterClassRecord();
    // Overwrites the fields with the preset's row when the preset is 0 to 26.
    void ApplyPreset();

    float m_DryLevel, m_Room, m_RoomHF, m_RoomRolloff, m_DecayTime, m_DecayHFRatio, m_ReflectionsLevel,
        m_ReflectionsDelay, m_ReverbLevel, m_ReverbDelay, m_Diffusion, m_Density, m_HFReference, m_RoomLF,
        m_LFReference;
    int32_t m_ReverbPreset;
};

void RegisterAudioFilterClasses();
