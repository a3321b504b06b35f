/*
 * Keeps a history of world positions for a moving object and draws it as a strip. A transform
 * message raises a flag; the next update expires old points, samples the position if the flag is
 * up, and asks to be updated again. Positions and time stamps sit in two parallel deques that must
 * be pushed, popped and cleared together. The stored box grows when a position is sampled, and a
 * successful draw replaces it with the padded box of the strip, which is how it shrinks again.
 */
#include "engine/gfx/renderers/TrailRenderer.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// The casts are unchecked: they rely on `InitializeClass` registering this handler under the
// trail's own class ID.
void HandleTrailTransformChanged(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<TrailRenderer*>(static_cast<Nuvra::Component*>(receiver))->OnTransformChanged();
}

// The stored box all zero.
MinMaxAABB ZeroBox()
{
    return MinMaxAABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}
} // namespace

// `m_Moved` starts out true so that the first `UpdateTrail` samples the starting position without
// waiting for a transform message.
TrailRenderer::TrailRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererTrail, label, mode),
      m_Time(0.0f),
      m_StartWidth(1.0f),
      m_EndWidth(1.0f),
      m_Colors{},
      m_MinVertexDistance(0.0f),
      m_Autodestruct(false),
      m_Moved(true),
      m_HadPoints(false),
      m_Bounds(ZeroBox())
{
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Renderer::kClassID, &Renderer::RegisterClassRecord, "TrailRenderer",
                          int32_t(sizeof(TrailRenderer)), &ProduceObjectOfClass<TrailRenderer>, false);
}

void TrailRenderer::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &HandleTrailTransformChanged, kMessageArgumentInt);
}

void TrailRenderer::Reset()
{
    Renderer::Reset();
    for (int i = 0; i < 4; ++i)
        m_Colors[i] = ColorRGBA32(255, 255, 255, 255);
    m_Colors[4] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    m_Moved = true;
    m_Points.clear();
    m_Times.clear();
}

void TrailRenderer::TransferFields(Transfer& transfer)
{
    Renderer::TransferFields(transfer);
    TransferField(transfer, "m_Time", m_Time, 0x800);
    TransferField(transfer, "m_StartWidth", m_StartWidth, 0x800);
    TransferField(transfer, "m_EndWidth", m_EndWidth, 0x800);
    if (transfer.BeginField("m_Colors", "Gradient", 0x800))
    {
        static const char* const kNames[5] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]", "m_Color[4]"};
        for (int i = 0; i < 5; ++i)
            TransferLineColor(transfer, kNames[i], m_Colors[i]);
        transfer.EndField();
    }
    TransferField(transfer, "m_MinVertexDistance", m_MinVertexDistance);
    TransferField(transfer, "m_Autodestruct", m_Autodestruct);
    // With autodestruct off, the memory of an earlier trail is dropped: if it is switched on
    // later, the trail must hold two points again before the object can be destroyed.
    if (transfer.IsReading() && !m_Autodestruct)
        m_HadPoints = false;
}

// The position is not read here, so many moves between two updates add at most one point.
void TrailRenderer::OnTransformChanged()
{
    m_Moved = true;
    TransformChanged();
}

void TrailRenderer::UpdateRenderer()
{
    Renderer::UpdateRenderer();
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    UpdateTrail(time != nullptr ? float(time->GetCurTime()) : 0.0f);
}

void TrailRenderer::UpdateTrail(float now)
{
    // New stamps enter at the front, so the back is the oldest and the loop stops at the first
    // survivor. The test is strict: with `m_Time` 5, a point stamped 10 survives at 15 and goes
    // just after.
    while (!m_Times.empty() && now > m_Times.back() + m_Time)
    {
        m_Points.pop_back();
        m_Times.pop_back();
    }
    if (m_Moved)
    {
        if (const Nuvra::Transform* transform = GetTransformPtr())
        {
            const Vector3f p = transform->GetPosition();
            // Squared lengths spare a square root: a distance of 0.1 is compared as 0.01. The test
            // is strict, so even with distance 0 an object still on its newest point adds nothing.
            if (m_Points.empty() || SqrMagnitude(p - m_Points.front()) > m_MinVertexDistance * m_MinVertexDistance)
            {
                m_Points.push_front(p);
                m_Times.push_front(now);
            }
            if (!m_Points.empty())
            {
                // The wider end pads the box on all sides: widths 1 and 0.5 give 0.5.
                // `Encapsulate` cannot shrink the box; `Render` does that.
                const float h = std::max(m_StartWidth, m_EndWidth) * 0.5f;
                const Vector3f& newest = m_Points.front();
                m_Bounds.Encapsulate(newest - Vector3f(h, h, h));
                m_Bounds.Encapsulate(newest + Vector3f(h, h, h));
                BoundsChanged();
            }
        }
    }
    // `Render` needs two points, so a single one does not count as a trail. An object that has not
    // moved since it appeared is therefore not destroyed.
    if (m_Points.size() > 1)
        m_HadPoints = true;
    else if (m_Autodestruct && m_HadPoints && IsWorldPlaying())
    {
        if (Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr())
            calls->DestroyObjectDelayed(GetGameObjectPtr(), -100.0f);
    }
    // Points age without any move, so another update is needed even when nothing has changed.
    SetPendingUpdate(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    Nuvra::Transform* transform = GetTransformPtr();
    if (transform != nullptr)
        m_TransformInfo.transformType = transform->GetLocalToWorldMatrixCached(m_TransformInfo.worldMatrix);
    else
    {
        m_TransformInfo.worldMatrix.SetIdentity();
        m_TransformInfo.transformType = 0;
    }
    // The points are world positions, so the world box is the source here and the local one is
    // derived back from it, using position and rotation without scale.
    m_TransformInfo.worldAABB = AABB(m_Bounds.GetCenter(), m_Bounds.GetExtent());
    if (transform != nullptr)
    {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        m_TransformInfo.localAABB = InverseTransformAABB(m_TransformInfo.worldAABB, position, rotation);
    }
    else
        m_TransformInfo.localAABB = m_TransformInfo.worldAABB;
}

void TrailRenderer::Render(int, const ChannelMap& channels)
{
    const int n = int(m_Points.size());
    if (n <= 1)
        return;
    // A deque is not contiguous, so the points are copied into an array: on the stack up to 165,
    // in `heapPoints` beyond that.
    constexpr int kStackPoints = 165;
    Vector3f stackPoints[kStackPoints];
    std::vector<Vector3f> heapPoints;
    Vector3f* points = stackPoints;
    if (n > kStackPoints)
    {
        heapPoints.resize(size_t(n));
        points = heapPoints.data();
    }
    // Working on a copy lets the first point be moved without altering the history; the newest
    // recorded point can lag behind the object by up to `m_MinVertexDistance`.
    std::copy(m_Points.begin(), m_Points.end(), points);
    // The trail starts exactly at the object.
    if (const Nuvra::Transform* transform = GetTransformPtr())
        points[0] = transform->GetPosition();
    m_Parameters.colorTable = m_Colors;
    m_Parameters.startWidth = m_StartWidth;
    m_Parameters.endWidth = m_EndWidth;
    MinMaxAABB scratch;
    if (!DrawLineStrip(m_Parameters, points, n, scratch, m_CustomProperties, channels))
        return;
    const float h = std::max(m_StartWidth, m_EndWidth) * 0.5f;
    const MinMaxAABB grown(scratch.m_Min - Vector3f(h, h, h), scratch.m_Max + Vector3f(h, h, h));
    // An unchanged trail gives the same box, and the notification is skipped.
    if (grown != m_Bounds)
    {
        m_Bounds = grown;
        BoundsChanged();
    }
}
