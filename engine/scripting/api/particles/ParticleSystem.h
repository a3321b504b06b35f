// NuvraEngine.ParticleSystem as scripts see it: the start delay and start lifetime, looping and
// playback speed, and Play, Stop and Clear of the system alone or together with the particle
// systems below it (depth first; a child without a particle system ends the descent). Each engine
// operation is one internal call that the particles module registers. `ParticleRecord` is the
// particle value type nested in the class: plain fields, nothing reads it. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace NuvraEngine
{
class ParticleSystem : public Component
{
public:
    // Position, velocity, five floats (size, rotation, angular velocity, lifetime, start
    // lifetime) and a colour, in record order.
    struct ParticleRecord
    {
        Vector3 m_Position;
        Vector3 m_Velocity;
        float m_Size;
        float m_Rotation;
        float m_AngularVelocity;
        float m_Lifetime;
        float m_StartLifetime;
        Color m_Color;

        Vector3 get_position() const { return m_Position; }
        void set_position(Vector3 value) { m_Position = value; }
        Vector3 get_velocity() const { return m_Velocity; }
        void set_velocity(Vector3 value) { m_Velocity = value; }
        float get_lifetime() const { return m_Lifetime; }
        void set_lifetime(float value) { m_Lifetime = value; }
        float get_startLifetime() const { return m_StartLifetime; }
        void set_startLifetime(float value) { m_StartLifetime = value; }
        float get_size() const { return m_Size; }
        void set_size(float value) { m_Size = value; }
        float get_rotation() const { return m_Rotation; }
        void set_rotation(float value) { m_Rotation = value; }
        float get_angularVelocity() const { return m_AngularVelocity; }
        void set_angularVelocity(float value) { m_AngularVelocity = value; }
        Color get_color() const { return m_Color; }
        void set_color(Color value) { m_Color = value; }
    };

    float get_startDelay();
    float get_startLifetime();
    void set_loop(bool value);
    void set_playbackSpeed(float value);
    // Without an argument: with children.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);

    static void RegisterClass(Runtime::ClassBuilder<ParticleSystem>&) {}
};
} // namespace NuvraEngine
