// `SubModule`: up to six other particle systems that emit from this system's particles: two at
// birth (during a window of each particle's life), two on collision and two on death. It holds
// the references, lists the valid ones by kind (main thread: references resolve through the
// object table) and runs the birth pass over the frame's sub-emitter records.
#pragma once

#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
class ParticleSystem;

class SubModule : public ParticleSystemModule
{
public:
    enum Kind
    {
        kBirth = 0,
        kCollision = 1,
        kDeath = 2,
    };

    SubModule() : ParticleSystemModule(false), subEmitters{0, 0, 0, 0, 0, 0} {}

    // The valid systems in the order birth, birth1, collision, collision1, death, death1, packed.
    int GetSubEmitters(ParticleSystem* out[6]) const;
    // The valid systems of one kind, packed, at most two.
    int GetEmitters(int kind, ParticleSystem* out[2]) const;
    int GetBirthEmitters(ParticleSystem* out[2]) const { return GetEmitters(kBirth, out); }
    int GetCollisionEmitters(ParticleSystem* out[2]) const { return GetEmitters(kCollision, out); }
    int GetDeathEmitters(ParticleSystem* out[2]) const { return GetEmitters(kDeath, out); }
    int GetSubEmitterCount(int kind) const;
    void UpdateBirth(ParticleSystem& system, ParticleBuffer& buffer, size_t first, size_t end, float dt) const;
    void TransferFields(Transfer& transfer);

    // subEmitterBirth, subEmitterBirth1, subEmitterCollision, subEmitterCollision1,
    // subEmitterDeath, subEmitterDeath1 (instance IDs).
    int32_t subEmitters[6];
};
