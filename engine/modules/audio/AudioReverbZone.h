// `AudioReverbZone` (class 167, base Behaviour): a region of the scene with its own reverb. While
// enabled it owns one kit 3D reverb placed at the game object's position with the zone's minimum
// and maximum distances, and is in the audio manager's zone list, which moves the reverb every
// frame. Its reverb is one of the 27 presets, or its own values for any other preset number
// (27, user). Properties reach the kit on load and on enable. Main thread.
#pragma once

#include "engine/modules/audio/ReverbPresets.h"
#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

namespace FMOD
{
class Reverb;
}

class AudioReverbZone : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 167;

    AudioReverbZone(MemLabel label, ObjectCreationMode mode);
    ~AudioReverbZone() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void CreateReverb();
    void ReleaseReverb();
    // The preset's row for 0 to 26, else a user record of the zone's own values.
    ReverbProperties GetProperties(int preset) const;
    // Copies the properties of the preset back into the fields; the rolloff factor becomes 0.
    void ApplyPreset();
    // Places the reverb and hands it the properties (nothing without a reverb).
    void PushToKit();
    FMOD::Reverb* GetReverb() const { return m_KitReverb; }

    static void RegisterClassRecord();

    float m_MinDistance = 10.0f;
    float m_MaxDistance = 15.0f;
    int32_t m_ReverbPreset = 1;
    int32_t m_Room = 0, m_RoomHF = 0, m_RoomLF = 0;
    float m_DecayTime = 0, m_DecayHFRatio = 0;
    int32_t m_Reflections = 0;
    float m_ReflectionsDelay = 0;
    int32_t m_Reverb = 0;
    float m_ReverbDelay = 0;
    float m_HFReference = 0, m_LFReference = 0;
    float m_RoomRolloffFactor = 0;
    float m_Diffusion = 0, m_Density = 0;

private:
    FMOD::Reverb* m_KitReverb = nullptr;
    bool m_Listed = false;
};
