/*
 * Keeps the nested clip rectangles of a GUI pass and rewrites the event's mouse position and delta
 * into the innermost clip's coordinates. Begin saves the absolute mouse and pushes a root clip;
 * Push, Pop and SetMatrix change the state and then call Apply, which recomputes everything from
 * the saved mouse so that no error builds up. On repaint events Apply also loads the matching
 * matrices into the graphics device. End gives the event its absolute coordinates back.
 */
#include "engine/ui/imgui/GUIClipStack.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int kGUIClipTextureMatrixIndex = 13; // "_GUIClipTextureMatrix" of the built-in matrices

// The projective transform of (x, y, 0, 1) by m; (0, 0) when w is about 0.
Vector2f TransformGUIPoint(const Matrix4x4f& m, const Vector2f& p)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 3);
    // Written as a negated comparison so that a NaN also takes this exit.
    if (!(std::fabs(w) > 1e-7f))
        return Vector2f(0.0f, 0.0f);
    return Vector2f((m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3)) / w,
                    (m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3)) / w);
}

// Left and top edges are inside, right and bottom are not, so a point on a shared edge belongs to
// one rectangle and an empty rectangle contains nothing.
bool ClipRectContains(const Rectf& r, const Vector2f& p)
{
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// The scroll offset cancels the rectangle's origin, so root coordinates equal absolute ones: x =
// 50 becomes 50 - 10000 + 10000 = 50. The global offset starts at zero to keep that 10000 out of
// the sums made in Push.
GUIClipRecord MakeRootClip()
{
    GUIClipRecord root;
    root.physicalRect = Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f);
    root.screenRect = root.physicalRect;
    root.scrollOffset = Vector2f(10000.0f, 10000.0f);
    root.globalScrollOffset = Vector2f(0.0f, 0.0f);
    root.renderOffset = Vector2f(0.0f, 0.0f);
    return root;
}
} // namespace

GUIClipStack::GUIClipStack()
    : m_AbsoluteMousePosition(0.0f, 0.0f), m_AbsoluteLastMousePosition(0.0f, 0.0f)
{
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

// Absolute to local: the matrix is undone first, then the clip's origin and scroll are taken off.
// Clip does the reverse in the opposite order. With an empty stack this returns (0, 0), whereas
// Clip returns its input.
Vector2f GUIClipStack::Unclip(const Vector2f& absolute) const
{
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipRecord& top = m_Stack.back();
    const Vector2f p = TransformGUIPoint(m_InverseMatrix, absolute);
    return Vector2f(p.x - top.scrollOffset.x - top.physicalRect.x, p.y - top.scrollOffset.y - top.physicalRect.y);
}

Vector2f GUIClipStack::Clip(const Vector2f& local) const
{
    if (m_Stack.empty())
        return local;
    const GUIClipRecord& top = m_Stack.back();
    const Vector2f p(local.x + top.scrollOffset.x + top.physicalRect.x, local.y + top.scrollOffset.y + top.physicalRect.y);
    return TransformGUIPoint(m_Matrix, p);
}

// The rectangle as it was given to Push, in the parent's coordinates and not cut to the parent.
Rectf GUIClipStack::GetTopRect() const
{
    return m_Stack.empty() ? Rectf() : m_Stack.back().screenRect;
}

void GUIClipStack::Begin(GUIEventRecord& event)
{
    m_AbsoluteMousePosition = Vector2f(event.position[0], event.position[1]);
    m_AbsoluteLastMousePosition = Vector2f(event.position[0] - event.delta[0], event.position[1] - event.delta[1]);
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    // Drops whatever an earlier pass left behind, since End removes just one record.
    m_Stack.clear();
    m_Stack.push_back(MakeRootClip());
    Apply(event, m_Stack.back());
}

void GUIClipStack::End(GUIEventRecord& event)
{
    // Ignored and used events are exempt from the balance errors; GUIAutoLayout::CloseArea, for
    // one, returns early on a used event.
    if (event.type != kGUIIgnore && event.type != kGUIUsed)
    {
        if (m_Stack.size() > 1)
            NUVRA_ERROR_MSG("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
        if (m_Stack.empty())
        {
            NUVRA_ERROR_MSG("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            return;
        }
    }
    if (!m_Stack.empty())
        m_Stack.pop_back();
    event.position[0] = m_AbsoluteMousePosition.x;
    event.position[1] = m_AbsoluteMousePosition.y;
    event.delta[0] = m_AbsoluteMousePosition.x - m_AbsoluteLastMousePosition.x;
    event.delta[1] = m_AbsoluteMousePosition.y - m_AbsoluteLastMousePosition.y;
}

// Cuts the new clip to its parent and keeps the contents in place by moving the cut-off part into
// the scroll offset. Take a parent at x = 100, 200 wide, unscrolled, and a child at x = -20, 150
// wide: its left edge falls at 80 and is cut to 100, its right edge is 230, its width 130 and its
// scroll -20. The first visible pixel is then local x = 20.
void GUIClipStack::Push(GUIEventRecord& event, const Rectf& r, const Vector2f& scroll, const Vector2f& renderOffset,
                        bool resetOffset)
{
    if (m_Stack.empty())
    {
        NUVRA_ERROR_MSG("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipRecord parent = m_Stack.back();
    const Rectf& pp = parent.physicalRect;
    const float absoluteLeft = r.x + pp.x + parent.scrollOffset.x;
    const float absoluteTop = r.y + pp.y + parent.scrollOffset.y;

    GUIClipRecord record;
    record.physicalRect.x = std::max(absoluteLeft, pp.x);
    record.physicalRect.y = std::max(absoluteTop, pp.y);
    const float right = std::min(parent.scrollOffset.x + pp.x + r.x + r.width, pp.x + pp.width);
    const float bottom = std::min(parent.scrollOffset.y + pp.y + r.y + r.height, pp.y + pp.height);
    // Keeps the width from going negative: a child wholly outside its parent ends up with an empty
    // rectangle.
    record.physicalRect.width = std::max(right, record.physicalRect.x) - record.physicalRect.x;
    record.physicalRect.height = std::max(bottom, record.physicalRect.y) - record.physicalRect.y;
    record.scrollOffset = scroll;
    if (absoluteLeft < pp.x)
        record.scrollOffset.x += absoluteLeft - pp.x;
    if (absoluteTop < pp.y)
        record.scrollOffset.y += absoluteTop - pp.y;
    record.globalScrollOffset = Vector2f(record.scrollOffset.x + parent.globalScrollOffset.x,
                                         record.scrollOffset.y + parent.globalScrollOffset.y);
    // A reset derives the render offset from this clip alone; otherwise the parent's offset
    // carries on and the new one is added.
    if (resetOffset)
        record.renderOffset = Vector2f(record.scrollOffset.x + record.physicalRect.x + renderOffset.x,
                                       record.scrollOffset.y + record.physicalRect.y + renderOffset.y);
    else
        record.renderOffset = Vector2f(parent.renderOffset.x + renderOffset.x, parent.renderOffset.y + renderOffset.y);
    record.screenRect = r;
    m_Stack.push_back(record);
    Apply(event, m_Stack.back());
}

void GUIClipStack::Pop(GUIEventRecord& event)
{
    // The root clip has to stay until End, because Apply needs a record to return to.
    if (m_Stack.size() < 2)
    {
        NUVRA_ERROR_MSG("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event, m_Stack.back());
}

// A matrix without an inverse is refused and the old pair stays. Both are replaced together, as
// Clip and Unclip must remain opposites.
void GUIClipStack::SetMatrix(GUIEventRecord& event, const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    if (!InvertMatrix4x4Full(matrix, inverse))
    {
        NUVRA_ERROR_MSG("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
                        "scale by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event, m_Stack.back());
}

void GUIClipStack::Apply(GUIEventRecord& event, const GUIClipRecord& record)
{
    if (!m_Stack.empty())
    {
        const Vector2f local = Unclip(m_AbsoluteMousePosition);
        event.position[0] = local.x;
        event.position[1] = local.y;
        const Vector2f untransformed = TransformGUIPoint(m_InverseMatrix, m_AbsoluteMousePosition);
        // Physical rectangles lie in the space before the matrix, so the mouse is taken back there
        // for the test.
        m_MouseInsideClip = ClipRectContains(m_Stack.back().physicalRect, untransformed) ? -1 : 0;
        // On a wheel event the delta holds the scroll amount, not mouse movement, and must not be
        // overwritten.
        if (event.type != kGUIScrollWheel)
        {
            const Vector2f last = Unclip(m_AbsoluteLastMousePosition);
            event.delta[0] = local.x - last.x;
            event.delta[1] = local.y - last.y;
        }
    }
    // The visible part in local coordinates: a scroll of -20 makes it start at x = 20. It has to
    // be set before LoadDevice, which reads it.
    m_VisibleRect = Rectf(-record.scrollOffset.x, -record.scrollOffset.y, record.physicalRect.width,
                          record.physicalRect.height);
    if (event.type == kGUIRepaint)
        LoadDevice(record);
}

// Maps the visible rectangle to 0.0625 through 0.9375 on each axis. For x = 20 and width 130,
// local 20 gives 0.0625 and local 150 gives 0.9375.
Matrix4x4f GUIClipStack::MakeClipTextureMatrix(const Rectf& v)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float kx = v.width > 0.0f ? 0.875f / v.width : infinity;
    const float ky = v.height > 0.0f ? 0.875f / v.height : infinity;
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = kx;
    m.Get(0, 3) = 0.0625f - v.x * kx;
    m.Get(1, 1) = ky;
    m.Get(1, 3) = 0.0625f - v.y * ky;
    // z' = 1 and w' = 1 whatever the input.
    m.Get(2, 2) = 0.0f;
    m.Get(2, 3) = 1.0f;
    return m;
}

void GUIClipStack::LoadClipTextureMatrix(const Rectf& visible)
{
    if (!IsGfxDeviceCreated())
        return;
    const Matrix4x4f clip = MakeClipTextureMatrix(visible);
    std::copy(clip.GetPtr(), clip.GetPtr() + 16, GetGfxDevice().GetBuiltinValues().matrices[kGUIClipTextureMatrixIndex]);
}

void GUIClipStack::LoadDevice(const GUIClipRecord& record)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    float width = 0.0f;
    float height = 0.0f;
    if (const RenderSurfaceBase* surface = device.GetActiveRenderColorSurface(0))
    {
        width = static_cast<float>(surface->width);
        height = static_cast<float>(surface->height);
    }
    // The screen size serves when no colour surface is active or it has no area.
    if ((width <= 0.0f || height <= 0.0f) && GetScreenManagerPtr() != nullptr)
    {
        width = static_cast<float>(GetScreenManagerPtr()->GetWidth());
        height = static_cast<float>(GetScreenManagerPtr()->GetHeight());
    }
    if (width <= 0.0f || height <= 0.0f)
        return;
    device.SetViewport(RectInt{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)});

    const Rectf& p = record.physicalRect;
    const Vector2f s(std::max(p.width, 0.0f) / width, std::max(p.height, 0.0f) / height);
    const Vector2f o = TransformGUIPoint(m_Matrix, Vector2f(p.x - record.renderOffset.x, p.y - record.renderOffset.y));
    const Vector2f v = TransformGUIPoint(m_Matrix, Vector2f(-record.scrollOffset.x, -record.scrollOffset.y));
    Matrix4x4f t;
    t.SetScale(Vector3f(s.x, s.y, 1.0f));
    t.Get(0, 3) = s.x * o.x;
    t.Get(1, 3) = s.y * o.y;
    // One point is one pixel on this device; OpenGL ES has no half-texel offset.
    Matrix4x4f ortho;
    // The scale s is in both the bounds and t and cancels out. On a 1000 wide target with p.x =
    // 100, width 130, scroll -20 and no render offset, s is 0.13: local 20 becomes 15.6, the
    // bounds run from 2.6 to 132.6, and the point lands a tenth of the way across, at pixel 100.
    // Bottom is the larger y, so y grows downwards.
    ortho.SetOrtho(s.x * v.x, s.x * v.x + p.width, s.y * v.y + p.height, s.y * v.y, -1.0f, 100.0f);
    Matrix4x4f ot;
    MultiplyMatrices4x4(ortho, t, ot);
    Matrix4x4f projection;
    // The GUI matrix is rightmost and so acts on the local points first.
    MultiplyMatrices4x4(ot, m_Matrix, projection);
    device.SetProjectionMatrix(projection);
    Matrix4x4f view;
    view.SetIdentity();
    device.SetViewMatrix(view);
    LoadClipTextureMatrix(m_VisibleRect);
}
