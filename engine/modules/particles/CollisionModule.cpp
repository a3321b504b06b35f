/*
 * Finds, for each particle, a plane it may have hit during the last step, then bounces, ages,
 * reports or kills the particle. Update works in two passes: detection fills one record per
 * particle from the prepared planes, from ray queries or from the cache, and resolution turns
 * records into responses. PreparePlanes has to run before Update for type 0, because Update reads
 * the planes from the system state. With quality above 0 only a window of particles casts rays in
 * each call, and the others look up planes stored by earlier queries.
 */
#include "engine/modules/particles/CollisionModule.h"

#include "engine/core/Interfaces/IRaycast.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// The largest finite float marks a record without a plane; resolution skips any record at or above
// it.
constexpr float kNoCollision = 3.4028235e38f;

struct CollisionRecord
{
    Vector3f normal;
    float distance;
    // Bit 0: exact hit from a ray of this pass; bits 1 and up: the collider's instance ID.
    uint32_t flags;
    int32_t otherID;
};

// The arithmetic shift drops the exact bit and restores the sign: ID -6 is stored as -12, or -11
// with the bit set, and both shift back to -6.
int32_t ColliderOf(const CollisionRecord& record)
{
    return int32_t(record.flags) >> 1;
}
} // namespace

CollisionModule::CollisionModule()
    : ParticleSystemModule(false), type(0), planes{0, 0, 0, 0, 0, 0}, dampen(0.0f), bounce(1.0f),
      energyLossOnCollision(0.0f), minKillSpeed(0.0f), particleRadius(0.01f), collidesWith(0xFFFFFFFFu), quality(0),
      voxelSize(0.5f), collisionMessages(false)
{
}

void CollisionModule::PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemState& state) const
{
    state.collisionPlanes.clear();
    for (int32_t id : planes)
    {
        // Slots that are empty or hold something other than a transform are skipped, so the
        // prepared list can be shorter than six.
        auto* transform = dynamic_cast<Nuvra::Transform*>(PPtr<Nuvra::Object>(id).Get());
        if (transform == nullptr)
            continue;
        Vector3f normal = transform->TransformDirection(Vector3f(0, 1, 0));
        Vector3f point = transform->GetPosition();
        if (settings.moveWithTransform)
        {
            normal = state.worldToLocal.MultiplyVector3(normal);
            point = state.worldToLocal.MultiplyPoint3(point);
        }
        CollisionPlane plane;
        // The conversion to local space can scale the normal, so it is brought back to unit
        // length.
        const float length = Magnitude(normal);
        if (length > 0.0f)
        {
            plane.normal = normal / length;
            // Chosen so that Dot(normal, p) + distance is the signed height of p above the plane.
            // An upward plane at y = 2 gets distance -2, and a particle at y = 2.005 then has
            // height 0.005.
            plane.distance = -Dot(point, normal) / length;
        }
        else
        {
            plane.normal = Vector3f(0, 1, 0);
            plane.distance = 0.0f;
        }
        state.collisionPlanes.push_back(plane);
    }
}

void CollisionModule::ReleasePlanes(ParticleSystemState& state) const
{
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<CollisionPlane>().swap(state.collisionPlanes);
}

void CollisionModule::Validate()
{
    dampen = std::clamp(dampen, 0.0f, 1.0f);
    bounce = std::clamp(bounce, 0.0f, 2.0f);
    energyLossOnCollision = std::clamp(energyLossOnCollision, 0.0f, 1.0f);
    particleRadius = std::max(particleRadius, 0.01f);
}

void CollisionModule::Update(ParticleSystem& system, ParticleBuffer& buffer, size_t first, float dt)
{
    size_t count = buffer.GetCount();
    if (first >= count)
        return;
    ParticleSystemState& state = system.GetState();
    const ParticleSystemSettings& settings = system.GetSettings();
    buffer.SetUsesCollisionEvents(collisionMessages);
    // Share of the mirrored normal component taken away again: bounce 1 removes nothing, bounce 0
    // removes it all, and bounce 2 gives -1, which doubles it.
    const float keep = 1.0f - bounce;
    const float loss = energyLossOnCollision;
    const float killSpeed2 = minKillSpeed * minKillSpeed;
    const float radius = particleRadius;
    const float damp = 1.0f - dampen;
    const bool useCache = quality > 0;
    IRaycast* raycast = GetIRaycast();
    const uint64_t budget = state.collisionBudget;
    size_t start = first;
    if (state.collisionStart < count)
        start = std::max<size_t>(size_t(state.collisionStart), first);
    // The next call continues after this window. With 250 particles, first at 0 and a budget of
    // 100 in each call, the windows start at 0, 100 and 200; the stored 300 is then past the
    // count, so the cycle restarts at first.
    state.collisionStart = budget + start;

    // Indexed like the particle buffer, so a kill during resolution has to keep both in step.
    std::vector<CollisionRecord> records(count);
    for (CollisionRecord& r : records)
        r = CollisionRecord{Vector3f(0, 1, 0), kNoCollision, 0xFFFFFFFFu, -1};
    bool found = false;
    const bool local = settings.moveWithTransform;

    if (type == 0)
    {
        for (size_t i = first; i < count; ++i)
        {
            for (const CollisionPlane& plane : state.collisionPlanes)
                if (Dot(plane.normal, buffer.position[i]) + plane.distance <= radius)
                {
                    // The first plane in list order within the radius wins, not the nearest. Zero
                    // flags mean collider ID 0, which keeps plane bounces out of the collision
                    // events.
                    records[i] = CollisionRecord{plane.normal, plane.distance, 0u, 0};
                    found = true;
                    break;
                }
        }
    }
    else if (raycast != nullptr)
    {
        // The budget limits the window only in cached mode; otherwise every particle from first on
        // gets a ray.
        const size_t windowEnd = useCache ? std::min<size_t>(count, size_t(std::min<uint64_t>(start + budget, count)))
                                          : count;
        const size_t windowStart = useCache ? std::min(start, windowEnd) : first;
        std::vector<BatchSegment> segments;
        segments.reserve(windowEnd - windowStart);
        for (size_t i = windowStart; i < windowEnd; ++i)
        {
            // Positions have already been advanced, so the start of the step is found by going
            // back along the total velocity.
            const Vector3f previous = buffer.position[i] - (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
            Vector3f end = buffer.position[i];
            if (useCache && voxelSize > 0.0f)
            {
                const Vector3f d = end - previous;
                const float length = Magnitude(d);
                // Stretches the query to four voxels so that its hit can serve later steps too:
                // with voxelSize 0.5 a move of 0.1 is tested over 2 units. The hit may thus lie
                // beyond this step, which is why such records are not marked exact.
                if (length > 0.0f)
                    end = previous + d * (4.0f * voxelSize / length);
            }
            records[i] = CollisionRecord{Vector3f(0, 1, 0), kNoCollision, 0xFFFFFFFEu | (useCache ? 0u : 1u), -1};
            BatchSegment segment;
            segment.tag = int32_t(i);
            segment.start = local ? state.localToWorld.MultiplyPoint3(previous) : previous;
            segment.end = local ? state.localToWorld.MultiplyPoint3(end) : end;
            segments.push_back(segment);
        }
        if (!segments.empty())
        {
            found = true;
            std::vector<BatchHit> hits(segments.size());
            const int n = raycast->BatchIntersect(segments, hits.data(), int32_t(collidesWith), useCache, 0);
            for (int h = 0; h < n && h < int(hits.size()); ++h)
            {
                const BatchHit& hit = hits[size_t(h)];
                const size_t s = size_t(hit.index);
                // A negative index turns into a huge size_t and is rejected here as well.
                if (s >= segments.size())
                    continue;
                // The tag leads from the segment back to its particle, since hits are matched by
                // index and not by position in the result.
                const size_t i = size_t(segments[s].tag);
                Vector3f point = hit.point, normal = hit.normal;
                if (local)
                {
                    point = state.worldToLocal.MultiplyPoint3(point);
                    normal = state.worldToLocal.MultiplyVector3(normal);
                }
                CollisionRecord& record = records[i];
                record.normal = normal;
                record.distance = -Dot(point, normal);
                // Keeps the exact bit set before the query and replaces only the ID bits.
                record.flags = (record.flags & 1u) | (uint32_t(hit.colliderInstanceID) << 1);
                record.otherID = hit.ownerInstanceID;
                if (useCache)
                {
                    float stored[4] = {record.normal.x, record.normal.y, record.normal.z, record.distance};
                    const Vector3f direction = segments[s].end - segments[s].start;
                    // The key is built from the world-space start and direction, as in the lookup
                    // below.
                    m_Cache.Store(segments[s].start, direction, stored, hit.colliderInstanceID, hit.ownerInstanceID,
                                  voxelSize);
                }
            }
        }
        // Stops at 0, because the unsigned subtraction would wrap around.
        state.collisionBudget = budget > segments.size() ? budget - segments.size() : 0;
        if (useCache)
        {
            for (size_t i = first; i < count; ++i)
            {
                // Particles in the window have just been queried, so their record stands even when
                // nothing was hit.
                if (i >= windowStart && i < windowEnd)
                    continue;
                Vector3f previous = buffer.position[i] - (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
                Vector3f movement = (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
                if (local)
                {
                    previous = state.localToWorld.MultiplyPoint3(previous);
                    movement = state.localToWorld.MultiplyVector3(movement);
                }
                float stored[4];
                int32_t a, b;
                if (m_Cache.Lookup(previous, movement, stored, a, b, voxelSize))
                {
                    // The shift leaves bit 0 clear, so a cached plane has to pass the crossing
                    // test during resolution.
                    records[i] = CollisionRecord{Vector3f(stored[0], stored[1], stored[2]), stored[3],
                                                 uint32_t(a) << 1, b};
                    found = true;
                }
            }
        }
    }
    if (!found)
        return;

    // Resolution.
    size_t i = first;
    // The count is read again on each pass because kills shrink the buffer.
    while (i < buffer.GetCount())
    {
        CollisionRecord& record = records[i];
        if (record.distance >= kNoCollision)
        {
            ++i;
            continue;
        }
        const Vector3f n = record.normal;
        const float d = record.distance;
        const Vector3f v = buffer.velocity[i] + buffer.animatedVelocity[i];
        const bool exact = (record.flags & 1u) != 0;
        bool collided = false;
        Vector3f c;
        if (type == 1)
        {
            const Vector3f s = v * dt;
            const float e = Dot(n, s);
            // An inexact plane counts only when the particle moves against its normal; an exact
            // hit may face either way. A zero e is refused in both cases, as it would divide by
            // zero.
            if (!(e >= 0.0f && !exact) && e != 0.0f)
            {
                // Fraction of the step at which the path meets the plane. Starting at height 1 and
                // moving -2 along the normal gives 0.5. Exact hits skip the range test because
                // their ray covered just this step.
                const float f = -(d + Dot(n, buffer.position[i] - s)) / e;
                if (exact || (f >= 0.0f && f <= 1.0f))
                {
                    // The small push along the normal lifts the contact point off the surface.
                    c = (buffer.position[i] - s) + s * f + n * 1e-5f;
                    collided = true;
                }
            }
        }
        else
        {
            const float h = d + Dot(n, buffer.position[i]);
            const float nv = Dot(n, v);
            if (!(h > radius) && nv != 0.0f)
            {
                // Time offset to the moment the centre was one radius above the plane. With radius
                // 0.01, height -0.04 and normal speed -1 it is -0.05, so the contact lies 0.05 s
                // back.
                const float f = -(h - radius) / nv;
                c = buffer.position[i] + v * f;
                collided = true;
            }
        }
        if (!collided)
        {
            // Moving away from or along the recorded plane: neither a response nor a kill.
            ++i;
            continue;
        }
        // The part of the path beyond the contact is mirrored, damped and scaled by bounce just
        // like the velocity, so the particle ends the step on its reflected path.
        const Vector3f o = buffer.position[i] - c;
        const Vector3f o2 = (o - n * (2.0f * Dot(n, o))) * damp;
        buffer.position[i] = c + o2 - n * (keep * Dot(n, o2));
        const Vector3f w = (v - n * (2.0f * Dot(n, v))) * damp;
        // For v = (3, -4, 0), an upward normal, no dampening and bounce 0.5, w is (3, 4, 0) and
        // the total velocity becomes (3, 2, 0). The animated part is subtracted because it is
        // stored separately.
        buffer.velocity[i] = w - n * (keep * Dot(n, w)) - buffer.animatedVelocity[i];
        // Triggered before the kill test, while index i still refers to the particle that
        // collided.
        for (size_t k = 0; k < state.collisionSubEmitters.size(); ++k)
            system.TriggerSubEmitter(1, int(k), buffer, i, 1e-4f, 1e-4f, 1.0f, nullptr);
        // Age runs from 0 to 100 over the lifetime, so a loss of 0.25 adds 25.
        buffer.age[i] += loss * 100.0f;
        const int32_t collider = ColliderOf(record);
        if (buffer.UsesCollisionEvents() && collider != 0 && record.flags != 0xFFFFFFFFu)
        {
            ParticleCollisionEvent event;
            event.intersection = c;
            event.normal = n;
            event.velocity = v;
            // Events are recorded in world space, whichever space the simulation uses.
            if (local)
            {
                event.intersection = state.localToWorld.MultiplyPoint3(c);
                event.normal = state.localToWorld.MultiplyVector3(n);
                event.velocity = state.localToWorld.MultiplyVector3(v);
            }
            event.colliderInstanceID = collider;
            event.otherInstanceID = record.otherID;
            buffer.GetCollisionEvents().Add(event);
        }
        const Vector3f after = buffer.velocity[i] + buffer.animatedVelocity[i];
        if (buffer.age[i] > 100.0f || SqrMagnitude(after) < killSpeed2)
        {
            const size_t last = buffer.GetCount() - 1;
            // Mirrors a kill that moves the last particle into slot i. The index is not advanced,
            // so the particle moved there is resolved next with its own record; the last index has
            // to be read before the kill lowers the count.
            records[i] = records[last];
            system.KillParticle(buffer, i);
            continue;
        }
        ++i;
    }
    buffer.GetCollisionEvents().Sort();
}

void CollisionModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "CollisionModule"))
        return;
    TransferField(transfer, "type", type);
    static const char* const kPlanes[6] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    for (int p = 0; p < 6; ++p)
        TransferPPtr(transfer, kPlanes[p], "PPtr<Transform>", planes[p]);
    TransferField(transfer, "dampen", dampen);
    TransferField(transfer, "bounce", bounce);
    TransferField(transfer, "energyLossOnCollision", energyLossOnCollision);
    TransferField(transfer, "minKillSpeed", minKillSpeed);
    TransferField(transfer, "particleRadius", particleRadius);
    transfer.Align();
    // The mask is written as a nested field with its own version, not as a plain integer.
    if (transfer.BeginField("collidesWith", "BitField", 0))
    {
        transfer.SetVersion(2);
        TransferField(transfer, "m_Bits", collidesWith);
        transfer.EndField();
    }
    TransferField(transfer, "quality", quality);
    transfer.Align();
    TransferField(transfer, "voxelSize", voxelSize);
    TransferField(transfer, "collisionMessages", collisionMessages);
    transfer.Align();
    EndModule(transfer);
}
