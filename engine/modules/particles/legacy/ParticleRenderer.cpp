/*
 * Draws the particles held by the emitter of the same game object as textured quads, four vertices
 * each. The emitter is looked up anew in each update, bounds and draw step, so no particle data is
 * kept here. UpdateRenderer turns drawing on or off with the particle count and marks the bounds
 * stale; UpdateLocalAABB then derives the box from the emitter's update data. Render reads the
 * device's view matrix through MakeView, lets WriteQuads build the corners in camera space, and
 * draws them under an identity view matrix. The table of texture frames that WriteQuads reads is
 * built from the tile counts after loading and must be rebuilt when they change.
 */
#include "engine/modules/particles/legacy/ParticleRenderer.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr uint32_t kLegacyQuadChannels = 0x0F;

// Smallest first; equal depths keep their order.
void SortByDepth(ParticleArray& particles, const Matrix4x4f& view)
{
    const size_t n = particles.size();
    std::vector<std::pair<float, size_t>> keys(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = {view.MultiplyPoint3(particles[i].position).z, i};
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ParticleArray sorted;
    sorted.reserve(particles.capacity());
    for (const auto& key : keys)
        sorted.push_back(particles[key.second]);
    std::copy(sorted.begin(), sorted.end(), particles.begin());
}

// Advances `out` by one vertex. The constant normal points at the viewer, because the positions
// are already in camera space.
void Corner(LegacyParticleVertex*& out, const Vector3f& p, uint32_t color, float u, float v)
{
    *out++ = LegacyParticleVertex{p, Vector3f(0, 0, 1), color, u, v};
}
} // namespace

ParticleRenderer::ParticleRenderer(MemLabel label, ObjectCreationMode mode) : Renderer(kRendererParticle, label, mode)
{
    // Nothing is drawable until UpdateRenderer finds an emitter with particles.
    m_Renderable = false;
}

ParticleRenderer::~ParticleRenderer()
{
    // A count of zero frees the table and allocates no new one.
    AllocateUVFrames(0);
}

void ParticleRenderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Renderer::kClassID, &Renderer::RegisterClassRecord, "ParticleRenderer",
                          int32_t(sizeof(ParticleRenderer)), &ProduceObjectOfClass<ParticleRenderer>, false);
}

void ParticleRenderer::TransferFields(Transfer& transfer)
{
    Renderer::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferField(transfer, "m_CameraVelocityScale", m_CameraVelocityScale);
    TransferField(transfer, "m_StretchParticles", m_StretchParticles, 2048);
    TransferField(transfer, "m_LengthScale", m_LengthScale, 2048);
    TransferField(transfer, "m_VelocityScale", m_VelocityScale);
    TransferField(transfer, "m_MaxParticleSize", m_MaxParticleSize);
    // A version 1 record has just one frame count, which becomes a single row of tiles; yTile and
    // cycles keep the values they had. Writing takes the other branch and stores the group.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
        TransferField(transfer, "m_AnimatedTextureCount", xTile);
    else if (transfer.BeginField("UV Animation", "UVAnimation", 0))
    {
        TransferField(transfer, "x Tile", xTile, 2048);
        TransferField(transfer, "y Tile", yTile, 2048);
        TransferField(transfer, "cycles", cycles, 2048);
        transfer.EndField();
    }
}

void ParticleRenderer::CheckConsistency()
{
    Renderer::CheckConsistency();
    // The negated test also catches NaN, which a plain `<= 0` would let through.
    if (!(m_MaxParticleSize > 0.0f))
        m_MaxParticleSize = 0.0f;
    xTile = xTile < 2 ? 1 : xTile;
    yTile = yTile < 2 ? 1 : yTile;
    if (!(cycles > 0.0f))
        cycles = 0.0f;
}

void ParticleRenderer::Reset()
{
    Renderer::Reset();
    m_CameraVelocityScale = 0.0f;
    m_StretchParticles = Billboard;
    m_LengthScale = 2.0f;
    m_VelocityScale = 0.0f;
    m_MaxParticleSize = 0.25f;
    xTile = yTile = 1;
    cycles = 1.0f;
}

void ParticleRenderer::OnAfterLoad(int mode)
{
    Renderer::OnAfterLoad(mode);
    // The frame table is not stored, so it is derived here from the tile counts just read.
    GenerateUVFrames();
}

// Replaces the table with `count` uninitialised entries that the caller must fill. On false the
// table is null and its count 0, which WriteQuads takes as "use the whole texture".
bool ParticleRenderer::AllocateUVFrames(uint64_t count)
{
    // The old table goes first and both fields are cleared, so that each early return below leaves
    // pointer and count in agreement.
    FreeMemory(m_UVFrames, kMemParticles);
    m_UVFrames = nullptr;
    m_UVFrameCount = 0;
    // The table's byte size must fit a 32-bit count, and a grid read from a record is bounded: more
    // than 2^20 cells (finer than 4 x 4 texels on a 4096 texture) keeps no table rather than
    // taking gigabytes.
    if (count == 0 || count > uint64_t(std::numeric_limits<int32_t>::max()) / sizeof(LegacyUVFrame) ||
        count > kMaxUVFrames)
        return false;
    m_UVFrames = static_cast<LegacyUVFrame*>(
        AllocateMemory(size_t(count) * sizeof(LegacyUVFrame), alignof(LegacyUVFrame), kMemParticles));
    if (m_UVFrames == nullptr)
        return false;
    m_UVFrameCount = int(count);
    return true;
}

void ParticleRenderer::GenerateUVFrames()
{
    xTile = std::max(xTile, 1);
    yTile = std::max(yTile, 1);
    // The product is formed in 64 bits: 65536 x 65536 tiles would wrap to 0 in 32 bits and slip
    // past the size limit.
    uint64_t n = uint64_t(xTile) * uint64_t(yTile);
    // A single tile is the whole texture and needs no table.
    if (n == 1)
        n = 0;
    if (!AllocateUVFrames(n))
        return;
    const float x = float(xTile), y = float(yTile);
    for (int i = 0; i < m_UVFrameCount; ++i)
    {
        // Frames run along a row, then to the next row, starting at the high end of v. With 4 x 2
        // tiles, frame 0 has u 0 and v 0.5; frame 5 is column 1, row 1, with u 0.25 and v 1 - 0.5
        // - 0.5 = 0. Each is 0.25 wide and 0.5 high.
        const int c = i % xTile, r = i / xTile;
        m_UVFrames[i] = LegacyUVFrame{float(c) / x, 1.0f - 1.0f / y - float(r) / y, 1.0f / x, 1.0f / y};
    }
}

void ParticleRenderer::UpdateRenderer()
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    const ParticleEmitter* emitter = go != nullptr ? go->QueryComponent<ParticleEmitter>() : nullptr;
    if (emitter != nullptr)
    {
        const bool any = !emitter->GetParticles().empty();
        if (m_Renderable != any)
            SetRenderable(any);
        // Particles move without the transform changing, so the box is marked stale on every
        // update that has any.
        if (any)
            SetBoundsDirty();
    }
    else
        SetPendingUpdate(false);
    Renderer::UpdateRenderer();
}

void ParticleRenderer::ComputeParticleBounds(const ParticleEmitter& emitter, Vector3f& min, Vector3f& max) const
{
    // This is a copy: the tails added below widen the box for this renderer and leave the
    // emitter's own bounds alone.
    ParticleUpdateData data = const_cast<ParticleEmitter&>(emitter).GetUpdateData();
    if (m_StretchParticles == Stretched)
        for (const LegacyParticle& p : emitter.GetParticles())
        {
            const float speed2 = SqrMagnitude(p.velocity);
            if (speed2 > 0.00001f)
                data.Encapsulate(p.position -
                                 p.velocity * (m_VelocityScale + m_LengthScale * p.size / std::sqrt(speed2)));
        }
    // Half the diagonal of a square of side 1 is 0.7071, so the padding holds a quad of the
    // largest size at any rotation.
    const float pad = data.maxGrownSize * 0.70710677f;
    min = data.boundsMin - Vector3f(pad, pad, pad);
    max = data.boundsMax + Vector3f(pad, pad, pad);
}

void ParticleRenderer::UpdateLocalAABB()
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    const ParticleEmitter* emitter = go != nullptr ? go->QueryComponent<ParticleEmitter>() : nullptr;
    if (emitter == nullptr || emitter->GetParticles().empty())
    {
        m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    Vector3f min, max;
    ComputeParticleBounds(*emitter, min, max);
    // The box is stored as centre and half-extents: min 0 and max 4 give centre 2 and extent 2.
    const AABB box((min + max) * 0.5f, (max - min) * 0.5f);
    const Nuvra::Transform* transform = GetTransformPtr();
    // World-space particles are brought into the space of the transform by position and rotation
    // alone, without scale. Local particles are there already, and MakeView places them with the
    // same two parts.
    if (emitter->worldSpace && transform != nullptr)
    {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        m_TransformInfo.localAABB = InverseTransformAABB(box, position, rotation);
    }
    else
        m_TransformInfo.localAABB = box;
}

// Collects what WriteQuads needs for the current camera. It must run while the device still holds
// the camera's view matrix, before Render swaps in the identity. Without a camera, the size limit,
// camera velocity and axes keep their initial values.
LegacyParticleView ParticleRenderer::MakeView(const ParticleEmitter& emitter) const
{
    LegacyParticleView view;
    view.view = GetGfxDevice().GetViewMatrix();
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    const Nuvra::Transform* transform = GetTransformPtr();
    const bool local = !emitter.worldSpace && transform != nullptr;
    // For local particles the emitter's placement is folded into the view matrix, so one
    // multiplication takes a particle straight to camera space.
    if (local)
    {
        transform->GetPositionAndRotation(position, rotation);
        Matrix4x4f tr, v;
        tr.SetTR(position, rotation);
        MultiplyMatrices4x4(view.view, tr, v);
        view.view = v;
    }
    Nuvra::RenderManager* manager = Nuvra::GetRenderManagerPtr();
    const Nuvra::Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return view;
    // The size limit is a fraction of the view width. In perspective that width grows with
    // distance, hence a slope over z: with far 1000, far width 2000 and m_MaxParticleSize 0.25, M
    // is 500 and the slope -0.5, so at z = -10 the limit is 5, a quarter of the 20 units visible
    // there. An orthographic view has the same width at each depth, so the limit is constant.
    const float M = camera->GetFarPlaneWorldWidth() * m_MaxParticleSize;
    if (camera->GetOrthographic())
        view.limitOffset = M;
    else
    {
        view.limitOffset = 0.0f;
        view.limitSlope = -M / camera->GetFar();
    }
    view.cameraVelocity = camera->GetVelocity();
    // Velocities of local particles are in emitter space, so the camera's velocity is turned into
    // it before the two are subtracted.
    if (local)
        view.cameraVelocity = RotateVectorByQuat(Conjugate(rotation), view.cameraVelocity);
    if (m_StretchParticles == VerticalBillboard)
    {
        const Nuvra::Transform* cameraTransform = camera->GetTransformPtr();
        const Vector3f f = cameraTransform != nullptr ? RotateVectorByQuat(cameraTransform->GetRotation(), Vector3f(0, 0, 1))
                                                      : Vector3f(0, 0, 1);
        // axis1 is the camera's forward direction flattened to the ground and turned a quarter:
        // forward (0, 0, 1) gives (1, 0, 0). Looking straight up or down leaves no horizontal
        // part; axis1 is then zero and the quads collapse to lines.
        const float length = std::sqrt(f.x * f.x + f.z * f.z);
        view.axis1 = length > 0.00001f ? Vector3f(f.z, 0, -f.x) / length : Vector3f(0, 0, 0);
        view.axis2 = Vector3f(0, 1, 0);
    }
    return view;
}

// Writes exactly four vertices per particle, so `out` must have room for 4 * particles.size(). In
// sorted mode it also reorders `particles`.
void ParticleRenderer::WriteQuads(const LegacyParticleView& view, ParticleArray& particles,
                                  LegacyParticleVertex* out) const
{
    const Matrix4x4f& V = view.view;
    if (m_StretchParticles == SortedBillboard)
        SortByDepth(particles, V);
    const int frames = m_UVFrameCount;
    // Frames shown over a whole life, cut to an integer. With 8 frames and 2 cycles this is 16; a
    // particle with a quarter of its energy left is at int(0.75 * 16) = 12, and 12 % 8 gives frame
    // 4.
    const int total = frames > 0 ? int(float(frames) * cycles) : 0;
    // The full size is held to the limit at depth z, then halved, as the corners are offset from
    // the centre line.
    auto half = [&](float size, float z) { return 0.5f * std::min(size, view.limitOffset + view.limitSlope * z); };

    for (const LegacyParticle& p : particles)
    {
        // Texture corners.
        float u0 = 0, v0 = 0, w = 1, h = 1;
        if (frames > 0)
        {
            float life = p.startEnergy > 0.0f ? p.energy / p.startEnergy : 1.0f;
            // New particles get slightly more energy than startEnergy, so the ratio can exceed 1;
            // the clamp keeps the frame index from going negative.
            life = std::clamp(life, 0.0f, 1.0f);
            int frame = int((1.0f - life) * float(total)) % frames;
            frame = frame < 0 ? 0 : frame;
            const LegacyUVFrame& r = m_UVFrames[frame];
            u0 = r.u;
            v0 = r.v;
            w = r.width;
            h = r.height;
        }
        const float cu[4] = {u0, u0 + w, u0 + w, u0};
        const float cv[4] = {v0 + h, v0 + h, v0, v0};
        const Vector3f S = V.MultiplyPoint3(p.position);
        Vector3f c[4];
        switch (m_StretchParticles)
        {
        case StretchedForward:
        case Stretched:
        {
            const Vector3f vel = p.velocity - view.cameraVelocity * m_CameraVelocityScale;
            const float speed2 = SqrMagnitude(vel);
            // k multiplies the velocity, so the streak is speed * m_VelocityScale + m_LengthScale
            // * size long. Size 0.5, length scale 2, velocity scale 0 and speed 4 give k = 0.25
            // and a length of 1. Nearly still particles get k = 0, which avoids dividing by zero.
            const float k = speed2 > 0.00001f ? m_VelocityScale + m_LengthScale * p.size / std::sqrt(speed2) : 0.0f;
            if (m_StretchParticles == StretchedForward)
            {
                const Vector3f E = V.MultiplyPoint3(p.position + vel * k);
                float dx = E.x - S.x, dy = E.y - S.y;
                // A streak seen end-on has almost no direction on screen; the x axis stands in so
                // that the division below stays finite.
                if (dx * dx + dy * dy < 0.00001f)
                    dx = 1, dy = 0;
                const float n = half(p.size, E.z) / std::sqrt(dx * dx + dy * dy);
                c[0] = Vector3f(S.x - dy * n, S.y + dx * n, S.z);
                c[1] = Vector3f(E.x - dy * n, E.y + dx * n, E.z);
                c[2] = Vector3f(E.x + dy * n, E.y - dx * n, E.z);
                c[3] = Vector3f(S.x + dy * n, S.y - dx * n, S.z);
            }
            else
            {
                const Vector3f T = V.MultiplyPoint3(p.position - vel * k);
                // The eye is the origin of camera space, so S is the line of sight. These are x
                // and y of the cross product of S and S - T, a direction across both the sight
                // line and the streak, which turns the flat side to the viewer.
                float sx = S.y * (S.z - T.z) - S.z * (S.y - T.y);
                float sy = S.z * (S.x - T.x) - S.x * (S.z - T.z);
                const float len = std::sqrt(sx * sx + sy * sy);
                const float hh = half(p.size, T.z);
                // The length is zero when the streak lies along the sight line or k is 0. The
                // offset then stays zero and the quad has no area, though its four vertices are
                // still written.
                if (len > 0.0f)
                    sx = sx / len * hh, sy = sy / len * hh;
                else
                    sx *= hh, sy *= hh;
                c[0] = Vector3f(S.x + sx, S.y + sy, S.z);
                c[1] = Vector3f(T.x + sx, T.y + sy, T.z);
                c[2] = Vector3f(T.x - sx, T.y - sy, T.z);
                c[3] = Vector3f(S.x - sx, S.y - sy, S.z);
            }
            break;
        }
        case HorizontalBillboard:
        case VerticalBillboard:
        {
            // The limit is taken half a diagonal behind the centre, the greatest depth a corner of
            // the tilted quad can reach.
            const float hh = half(p.size, S.z - 0.70710677f * p.size);
            Vector3f a1 = view.axis1, a2 = view.axis2;
            if (p.rotation != 0.0f)
            {
                const float co = std::cos(p.rotation), si = std::sin(p.rotation);
                const Vector3f b1 = a1 * co + a2 * si, b2 = a2 * co - a1 * si;
                a1 = b1;
                a2 = b2;
            }
            // These corners are offset in the particles' space and then transformed, so the quad
            // keeps its own orientation instead of facing the camera.
            c[0] = V.MultiplyPoint3(p.position + (a2 - a1) * hh);
            c[1] = V.MultiplyPoint3(p.position + (a1 + a2) * hh);
            c[2] = V.MultiplyPoint3(p.position + (a1 - a2) * hh);
            c[3] = V.MultiplyPoint3(p.position - (a1 + a2) * hh);
            break;
        }
        default: // billboards, sorted or not
        {
            // Offsets are added after the transform to camera space, which makes the quad face the
            // viewer with no axes needed.
            const float hh = half(p.size, S.z);
            const float ox[4] = {-hh, hh, hh, -hh}, oy[4] = {hh, hh, -hh, -hh};
            if (p.rotation == 0.0f)
            {
                for (int i = 0; i < 4; ++i)
                    c[i] = Vector3f(S.x + ox[i], S.y + oy[i], S.z);
                break;
            }
            const float co = std::cos(p.rotation), si = std::sin(p.rotation);
            // A positive rotation turns the quad clockwise on screen: at a quarter turn the corner
            // (-hh, hh) moves to (hh, hh).
            for (int i = 0; i < 4; ++i)
                c[i] = Vector3f(S.x + ox[i] * co + oy[i] * si, S.y - ox[i] * si + oy[i] * co, S.z);
            break;
        }
        }
        for (int i = 0; i < 4; ++i)
            Corner(out, c[i], p.color, cu[i], cv[i]);
    }
}

void ParticleRenderer::Render(int, const ChannelMap& channels)
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    ParticleEmitter* emitter = go != nullptr ? go->QueryComponent<ParticleEmitter>() : nullptr;
    if (emitter == nullptr || emitter->GetParticles().empty())
        return;
    const LegacyParticleView view = MakeView(*emitter);
    ParticleArray& particles = emitter->GetParticles();
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const uint32_t vertices = uint32_t(4 * particles.size());
    DynamicVBOWriteHandle chunk;
    // When no buffer space can be had, the particles are skipped for this draw, before any device
    // state is changed.
    if (!vbo.Reserve(sizeof(LegacyParticleVertex), vertices, 0, kPrimitiveQuads, chunk))
        return;
    WriteQuads(view, particles, reinterpret_cast<LegacyParticleVertex*>(chunk.vertices));
    vbo.Commit(chunk, vertices, 0);
    // The vertices are already in camera space, so the view must be identity or it would be
    // applied twice. The saved matrix is put back after the draw for whatever is rendered next.
    const Matrix4x4f saved = device.GetViewMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    ApplyPropertyBlock(device, m_CustomProperties);
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(kLegacyQuadChannels);
    VertexDeclaration* declaration =
        format != nullptr ? format->GetVertexDeclaration(channels.channelMask, nullptr) : nullptr;
    vbo.Draw(chunk, channels, declaration);
    device.SetViewMatrix(saved);
}
