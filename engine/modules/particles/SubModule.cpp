/*
 * Resolves the six stored IDs to live particle systems and triggers the birth emitters. Lookups by
 * kind rely on the slots being ordered in pairs, while the birth pass works from the records in
 * the system's state and not from the IDs.
 */
#include "engine/modules/particles/SubModule.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleSystem.h"

namespace
{
ParticleSystem* ResolveSubEmitter(int32_t id)
{
    if (id == 0)
        return nullptr;
    // An object of another type gives null, just like an ID that resolves to nothing.
    return dynamic_cast<ParticleSystem*>(PPtr<Nuvra::Object>(id).Get());
}
} // namespace

int SubModule::GetSubEmitters(ParticleSystem* out[6]) const
{
    int n = 0;
    for (int i = 0; i < 6; ++i)
        out[i] = nullptr;
    for (int32_t id : subEmitters)
        if (ParticleSystem* system = ResolveSubEmitter(id))
            out[n++] = system;
    return n;
}

int SubModule::GetEmitters(int kind, ParticleSystem* out[2]) const
{
    out[0] = out[1] = nullptr;
    if (kind < 0 || kind > 2)
        return 0;
    int n = 0;
    // Kind 1 reads slots 2 and 3. If slot 2 is empty, the system in slot 3 lands in out[0], so a
    // position in `out` doesn't identify the slot.
    for (int i = 0; i < 2; ++i)
        if (ParticleSystem* system = ResolveSubEmitter(subEmitters[kind * 2 + i]))
            out[n++] = system;
    return n;
}

int SubModule::GetSubEmitterCount(int kind) const
{
    ParticleSystem* systems[2];
    return GetEmitters(kind, systems);
}

void SubModule::UpdateBirth(ParticleSystem& system, ParticleBuffer& buffer, size_t first, size_t end, float dt) const
{
    const ParticleSystemState& state = system.GetState();
    for (size_t k = 0; k < state.birthSubEmitters.size(); ++k)
    {
        const SubEmitterRecord& record = state.birthSubEmitters[k];
        for (size_t j = first; j < end && j < buffer.GetCount(); ++j)
        {
            // Percent of life times lifetime gives seconds: age 50 with an inverse lifetime of
            // 0.25 is 0.5 / 0.25 = 2.
            const float lived = (buffer.age[j] / 100.0f) / buffer.invStartLifetime[j];
            const float c = lived - record.startDelay;
            // The window includes its start and excludes its end; written as a negation, it also
            // skips NaN.
            if (!(c >= 0.0f && c < record.duration))
                continue;
            // Fraction carried between frames per record and particle; null when the buffer has no
            // accumulator for this record.
            float* carry = k < size_t(buffer.GetEmitAccumulatorCount()) ? &buffer.emitAccumulator[k][j] : nullptr;
            system.TriggerSubEmitter(kBirth, int(k), buffer, j, c, dt, record.duration, carry);
        }
    }
}

void SubModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "SubModule"))
        return;
    // The order must match the slot order `GetEmitters` computes with.
    static const char* const kNames[6] = {"subEmitterBirth",     "subEmitterBirth1", "subEmitterCollision",
                                          "subEmitterCollision1", "subEmitterDeath",  "subEmitterDeath1"};
    for (int i = 0; i < 6; ++i)
        TransferPPtr(transfer, kNames[i], "PPtr<ParticleSystem>", subEmitters[i]);
    EndModule(transfer);
}
