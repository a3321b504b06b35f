// `TrailRenderer` (class 96 "TrailRenderer", base Renderer, renderer type 6): a fading ribbon
// behind a moving game object. Each update records the object's world position when it moved
// farther than `m_MinVertexDistance` from the newest point and forgets points older than
// `m_Time` seconds; the points are drawn (newest first) as a camera-facing strip whose width runs
// from `m_StartWidth` to `m_EndWidth`, coloured by a five-colour table. With `m_Autodestruct`
// the game object is destroyed once its trail has faded (while the world plays).
//
// Serialized form: the Renderer fields, "m_Time", "m_StartWidth", "m_EndWidth", "m_Colors"
// (five "m_Color[i]"), "m_MinVertexDistance", "m_Autodestruct". Main thread only.
#pragma once

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/gfx/renderers/LineRenderer.h"

#include <deque>

class TrailRenderer : public Renderer
{
public:
    static constexpr int32_t kClassID = 96;

    TrailRenderer(MemLabel label, ObjectCreationMode mode);
    ~TrailRenderer() override;

    // Colours 0-3 white, 4 white with alpha 0, time 5, minimum distance 0.1, moved, histories
    // emptied; widths and autodestruct are kept.
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    void UpdateTransformInfo() override;
    // The Renderer's update, then `UpdateTrail` at the time manager's frame time.
    void UpdateRenderer() override;
    // Expires points older than `m_Time`, records the position after a move, autodestructs once
    // faded (while the world plays); stays in the pending list.
    void UpdateTrail(float now);
    void Render(int subsetIndex, const ChannelMap& channels) override;

    // "OnTransformChanged".
    void OnTransformChanged();

    int GetPointCount() const { return int(m_Points.size()); }
    const std::deque<Vector3f>& GetPoints() const { return m_Points; }
    const std::deque<float>& GetTimes() const { return m_Times; }
    const MinMaxAABB& GetStoredBounds() const { return m_Bounds; }

    float m_Time;
    float m_StartWidth;
    float m_EndWidth;
    ColorRGBA32 m_Colors[5];
    float m_MinVertexDistance;
    bool m_Autodestruct;

    // The strip parameters; without a current camera `cameraMatrix` is the one drawn with.
    LineParameters& GetParameters() { return m_Parameters; }

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    bool m_Moved;
    bool m_HadPoints;
    // Newest first.
    std::deque<Vector3f> m_Points;
    std::deque<float> m_Times;
    MinMaxAABB m_Bounds;
    LineParameters m_Parameters;
};
