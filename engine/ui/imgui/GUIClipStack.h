// `GUIClipStack`: the nested clip rectangles of immediate-mode GUI code, the GUI matrix, and the
// event's mouse position in absolute and clip-local form. Every push and pop rewrites the
// current event's mouse position and delta into the new top clip's local coordinates and decides
// whether the mouse lies inside its visible area (left and top edges inside, right and bottom
// outside); on a repaint it also loads the device's projection and the GUI clip-texture matrix,
// so the GUI shaders fade out what is drawn outside the visible area.
//
// Rebuilt from the root for every OnGUI and window pass; nothing of a clip survives its pass.
// Misuse (unbalanced pushes and pops, a singular matrix) is reported as an engine error and
// changes nothing. A member of the GUI state; main thread only.
#pragma once

#include "engine/ui/imgui/GUIEventRecord.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector2f.h"

#include <vector>

struct GUIClipRecord
{
    // The visible area in absolute coordinates, cut to the parent.
    Rectf physicalRect;
    // The rectangle as pushed, in the parent's local coordinates.
    Rectf screenRect;
    // The content's offset inside the clip, corrected for what the parent cut away left and top.
    Vector2f scrollOffset;
    Vector2f globalScrollOffset;
    Vector2f renderOffset;
};

class GUIClipStack
{
public:
    GUIClipStack();

    // Start of every OnGUI and window pass: identity matrix, only the root clip.
    void Begin(GUIEventRecord& event);
    // End of every pass: checks the balance (not for Ignore or Used events), pops the root and
    // restores the event's absolute mouse position and delta.
    void End(GUIEventRecord& event);
    void Push(GUIEventRecord& event, const Rectf& screenRect, const Vector2f& scrollOffset,
              const Vector2f& renderOffset, bool resetOffset);
    void Pop(GUIEventRecord& event);
    // An invertible matrix becomes the GUI matrix; another is reported and ignored.
    void SetMatrix(GUIEventRecord& event, const Matrix4x4f& matrix);
    // The absolute point in the top clip's local coordinates; (0, 0) with no clip.
    Vector2f Unclip(const Vector2f& absolute) const;
    // The local point of the top clip in absolute coordinates; unchanged with no clip.
    Vector2f Clip(const Vector2f& local) const;
    // Makes `record` current: the event's position and delta, the inside flag, the visible
    // rectangle, and on a repaint the device.
    void Apply(GUIEventRecord& event, const GUIClipRecord& record);
    // Empties the stack without checks (after a script exception).
    void Reset() { m_Stack.clear(); }

    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }
    bool IsMouseInsideClip() const { return m_MouseInsideClip != 0; }
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    size_t GetCount() const { return m_Stack.size(); }
    // The top record; there must be one.
    const GUIClipRecord& GetTop() const { return m_Stack.back(); }
    // The top clip's rectangle as pushed, or the root's.
    Rectf GetTopRect() const;

    // The clip-texture matrix that maps `visible` onto the inner texels of the clip texture.
    static Matrix4x4f MakeClipTextureMatrix(const Rectf& visible);
    // Makes that matrix the device's "_GUIClipTextureMatrix" (nothing without a device).
    static void LoadClipTextureMatrix(const Rectf& visible);

private:
    void LoadDevice(const GUIClipRecord& record);

    std::vector<GUIClipRecord> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsoluteLastMousePosition;
    Rectf m_VisibleRect;
    // -1 inside, 0 outside.
    int32_t m_MouseInsideClip = 0;
};
