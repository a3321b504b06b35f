/*
 * Stores particles as parallel arrays and passes collision events on as messages. Changes of size
 * and moves of elements go through `ForEachArray`, which visits an optional array only once its
 * flag or count is set, so that index i means the same particle everywhere. Collision events are
 * added to one list while `Dispatch` reads the other. `Sort` works on the list being filled, so it
 * has to run before `Swap` hands that list to `Dispatch`.
 */
#include "engine/modules/particles/ParticleBuffer.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/Component.h"
#include "engine/modules/particles/ParticleSystem.h"

#include <algorithm>
#include <utility>

void CollisionEventBuffer::Swap()
{
    m_Current ^= 1;
    // Swapping with an empty temporary releases the memory, which `clear` would not do. The events
    // gathered so far are now in the other list.
    std::vector<ParticleCollisionEvent>().swap(m_Lists[m_Current]);
}

void CollisionEventBuffer::Sort()
{
    std::vector<ParticleCollisionEvent>& list = m_Lists[m_Current];
    std::sort(list.begin(), list.end(), [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) {
        return a.otherInstanceID < b.otherInstanceID;
    });
}

void CollisionEventBuffer::Free()
{
    std::vector<ParticleCollisionEvent>().swap(m_Lists[0]);
    std::vector<ParticleCollisionEvent>().swap(m_Lists[1]);
}

// Only neighbouring events are compared, so the sorted order is what limits each object to one
// exchange: IDs 5, 5, 9 give two exchanges, but 5, 9, 5 would give three. Each side receives the
// other's game object.
void CollisionEventBuffer::Dispatch(ParticleSystem& system)
{
    Nuvra::GameObject* own = system.GetGameObjectPtr();
    if (own == nullptr)
        return;
    int32_t last = -1;
    // The list is copied: a message handler may destroy or change the system.
    const std::vector<ParticleCollisionEvent> events = m_Lists[m_Current ^ 1];
    for (const ParticleCollisionEvent& event : events)
    {
        if (event.otherInstanceID == last)
            continue;
        // An ID that no longer resolves and an object that is not a component both end up null
        // here and are skipped.
        auto* hit = dynamic_cast<Nuvra::Component*>(Nuvra::Object::IDToPointer(event.otherInstanceID));
        if (hit == nullptr || hit->GetGameObjectPtr() == nullptr)
            continue;
        last = event.otherInstanceID;
        Nuvra::GameObject* other = hit->GetGameObjectPtr();
        MessageData toOwn = MessageData::FromPointer(1, other);
        own->SendMessage(kOnParticleCollision, toOwn);
        if (Nuvra::Object::IDToPointer(event.otherInstanceID) == nullptr || system.GetGameObjectPtr() == nullptr)
            continue;
        MessageData toOther = MessageData::FromPointer(1, system.GetGameObjectPtr());
        other->SendMessage(kOnParticleCollision, toOther);
    }
}

namespace
{
// A new attribute array must be added here, or it falls out of step with `position`, whose size is
// the particle count. `Append` lists the arrays itself and needs the same addition.
template <class T>
void ForEachArray(ParticleBuffer& b, bool axis, bool angular, int accumulators, T&& f)
{
    f(b.position);
    f(b.velocity);
    f(b.animatedVelocity);
    if (axis)
        f(b.axisOfRotation);
    f(b.rotation);
    if (angular)
        f(b.angularVelocity);
    f(b.size);
    f(b.color);
    f(b.randomSeed);
    f(b.age);
    f(b.invStartLifetime);
    for (int i = 0; i < accumulators; ++i)
        f(b.emitAccumulator[i]);
}
} // namespace

void ParticleBuffer::SetCount(size_t n)
{
    ForEachArray(*this, m_HasAxisOfRotation, m_HasAngularVelocity, m_EmitAccumulatorCount,
                 [n](auto& array) { array.resize(n); });
}

void ParticleBuffer::Reserve(size_t n)
{
    // Optional arrays added later do not get this capacity.
    ForEachArray(*this, m_HasAxisOfRotation, m_HasAngularVelocity, m_EmitAccumulatorCount,
                 [n](auto& array) { array.reserve(n); });
}

void ParticleBuffer::Swap(size_t a, size_t b)
{
    ForEachArray(*this, m_HasAxisOfRotation, m_HasAngularVelocity, m_EmitAccumulatorCount,
                 [a, b](auto& array) { std::swap(array[a], array[b]); });
}

void ParticleBuffer::Move(size_t to, size_t from)
{
    ForEachArray(*this, m_HasAxisOfRotation, m_HasAngularVelocity, m_EmitAccumulatorCount,
                 [to, from](auto& array) { array[to] = array[from]; });
}

// Needs i below the count, so the buffer must not be empty. With five particles, `Kill(1)` puts
// particle 4 at index 1 and leaves four; a loop going forwards must therefore look at index i
// again.
void ParticleBuffer::Kill(size_t i)
{
    const size_t last = GetCount() - 1;
    if (i != last)
        Move(i, last);
    SetCount(last);
}

// The destination must already hold at + n particles, because the fills below do not check it:
// appending 3 particles at 10 needs a count of 13 and writes 10 to 12. Optional arrays that only
// `other` has are dropped.
void ParticleBuffer::Append(const ParticleBuffer& other, size_t at, bool withAxis, bool withAccumulators)
{
    const size_t n = other.GetCount();
    auto copy = [&](auto& to, const auto& from) {
        // Skips an array that is too short on either side.
        if (from.size() >= n && to.size() >= at + n)
            std::copy(from.begin(), from.begin() + ptrdiff_t(n), to.begin() + ptrdiff_t(at));
    };
    copy(position, other.position);
    copy(velocity, other.velocity);
    copy(animatedVelocity, other.animatedVelocity);
    copy(rotation, other.rotation);
    if (m_HasAngularVelocity)
    {
        if (other.m_HasAngularVelocity)
            copy(angularVelocity, other.angularVelocity);
        else
            std::fill(angularVelocity.begin() + ptrdiff_t(at), angularVelocity.begin() + ptrdiff_t(at + n), 0.0f);
    }
    copy(size, other.size);
    copy(color, other.color);
    copy(randomSeed, other.randomSeed);
    copy(age, other.age);
    copy(invStartLifetime, other.invStartLifetime);
    if (withAxis && m_HasAxisOfRotation)
    {
        if (other.m_HasAxisOfRotation)
            copy(axisOfRotation, other.axisOfRotation);
        else
            std::fill(axisOfRotation.begin() + ptrdiff_t(at), axisOfRotation.begin() + ptrdiff_t(at + n),
                      Vector3f(0, 1, 0));
    }
    // Without `withAccumulators` the new particles start from zero, so no old value is left in the
    // range.
    for (int k = 0; k < m_EmitAccumulatorCount; ++k)
    {
        if (withAccumulators && k < other.m_EmitAccumulatorCount)
            copy(emitAccumulator[k], other.emitAccumulator[k]);
        else
            std::fill(emitAccumulator[k].begin() + ptrdiff_t(at), emitAccumulator[k].begin() + ptrdiff_t(at + n),
                      0.0f);
    }
}

void ParticleBuffer::AddAxisOfRotation()
{
    // A repeated call must not reset the axes already stored.
    if (m_HasAxisOfRotation)
        return;
    m_HasAxisOfRotation = true;
    // Existing particles get the default axis, and the array takes the current count to stay
    // parallel with the others.
    axisOfRotation.assign(GetCount(), Vector3f(0, 1, 0));
}

void ParticleBuffer::AddAngularVelocity()
{
    if (m_HasAngularVelocity)
        return;
    m_HasAngularVelocity = true;
    angularVelocity.assign(GetCount(), 0.0f);
}

void ParticleBuffer::SetUsesCollisionEvents(bool on)
{
    // Turning events off drops both lists, including events not yet dispatched.
    if (m_UsesCollisionEvents && !on)
        m_CollisionEvents.Free();
    m_UsesCollisionEvents = on;
}

void ParticleBuffer::SetEmitAccumulatorCount(int n)
{
    n = std::min<int>(n, kMaxEmitAccumulators);
    // Starts after the existing arrays so their values survive: going from 1 to 2 creates only
    // index 1. A request for 5 is cut to 2, and a smaller one changes nothing.
    for (int k = m_EmitAccumulatorCount; k < n; ++k)
        emitAccumulator[k].assign(GetCount(), 0.0f);
    if (n > m_EmitAccumulatorCount)
        m_EmitAccumulatorCount = n;
}

// Also resets the flags, the accumulator count and the collision events, so optional arrays must
// be added again before use.
void ParticleBuffer::Clear()
{
    *this = ParticleBuffer();
}
