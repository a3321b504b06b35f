// `AudioListener` (class 81, base AudioBehaviour): the ear of the scene. While active and enabled
// it is in the audio manager's listener list and each update hands the kit its world position,
// velocity and orientation as listener 0; the most recently added listener is the active one,
// whose last position sources measure their distance to. Serializes only Behaviour's fields.
// Main thread only.
#pragma once

#include "engine/modules/audio/AudioSource.h"
#include "engine/core/Math/Matrix4x4f.h"

class AudioListener : public AudioBehaviour
{
public:
    static constexpr int32_t kClassID = 81;

    AudioListener(MemLabel label, ObjectCreationMode mode);
    ~AudioListener() override;

    int32_t GetClassID() const override { return kClassID; }
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void DoUpdate();
    // Places the game object's filter units at the head of the audio manager's "FX_IgnoreVol"
    // group, in component order (the first component's unit processes first).
    void ApplyFilters();
    // Releases the game object's filter units (the kit is going down).
    void ReleaseFilterDSPs();

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    const Matrix4x4f& GetWorldMatrix() const { return m_WorldMatrix; }
    int32_t GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    // The velocity handed to the kit at the last update.
    const Vector3f& GetLastVelocity() const { return m_LastVelocity; }

    static void RegisterClassRecord();

private:
    Vector3f m_LastPosition{0.0f, 0.0f, 0.0f};
    int32_t m_VelocityUpdateMode = 0;
    Matrix4x4f m_WorldMatrix;
    Vector3f m_LastVelocity{0.0f, 0.0f, 0.0f};
};
