// `LineRenderer` (class 120 "LineRenderer", base Renderer, renderer type 7): a polyline of
// serialized points drawn as a flat strip facing the camera, its width and colour running
// linearly from the first point to the last. The strip is rebuilt on the CPU for every camera
// that draws it, into the device's dynamic vertex buffer. This file also holds the strip
// generation (`LineParameters`, `BuildLineStrip`) that trails use.
//
// Serialized form: the Renderer fields, "m_Positions" (vector of Vector3f), "m_Parameters"
// ("startWidth", "endWidth", "m_StartColor", "m_EndColor"), "m_UseWorldSpace". Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/renderers/Renderer.h"

#include <cstdint>
#include <vector>

struct MinMaxAABB;

// A strip vertex (24 bytes): camera-space position, colour, u, v.
struct LineStripVertex
{
    float position[3];
    uint32_t color;
    float u;
    float v;
};
static_assert(sizeof(LineStripVertex) == 24);

struct LineParameters
{
    LineParameters() { cameraMatrix.SetIdentity(); }

    LineStripVertex* output = nullptr;
    // Grown by every input point.
    MinMaxAABB* bounds = nullptr;
    // Five colours along the strip (used instead of the start and end colours when set).
    const ColorRGBA32* colorTable = nullptr;
    ColorRGBA32 startColor = ColorRGBA32(255, 255, 255, 255);
    ColorRGBA32 endColor = ColorRGBA32(255, 255, 255, 255);
    // World to camera of the camera being drawn.
    Matrix4x4f cameraMatrix;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
};

// Writes 2n vertices (n at least 2) of a camera-facing triangle strip through the points.
void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int n);
// The colour at `position` (0 … 262143) along a five-entry table, blended on packed channels.
uint32_t LerpPackedColor(const ColorRGBA32* table, uint32_t position);
// A "ColorRGBA" (version 2) of one "unsigned int" "rgba", red in the lowest byte; a byte-swapped
// read swaps the word as a number.
void TransferLineColor(Transfer& transfer, const char* name, ColorRGBA32& color);
// Reserves 2n strip vertices in the device's dynamic buffer, builds the strip there (bounds into
// `bounds`), sets the camera-to-world matrix and draws it with the renderer's property block.
// False when the buffer gives no room.
bool DrawLineStrip(LineParameters& parameters, const Vector3f* points, int n, MinMaxAABB& bounds,
                   const PropertyBlock* properties, const ChannelMap& channels);

class LineRenderer : public Renderer
{
public:
    static constexpr int32_t kClassID = 120;

    LineRenderer(MemLabel label, ObjectCreationMode mode);
    ~LineRenderer() override;

    // Renderer post-load; renderable with at least 2 points; unless bit 0 of `mode`, bounds dirty.
    void OnAfterLoad(int mode) override;
    // World space, points (0, 0, 0) and (0, 0, 1), both colours white; widths are kept.
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    void UpdateTransformInfo() override;
    // The Renderer's, then the scene bounds refresh while the bounds are dirty.
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelMap& channels) override;

    void SetPositions(const Vector3f* points, int count);
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    void SetWidths(float start, float end);
    void SetColors(const ColorRGBA32& start, const ColorRGBA32& end);
    void SetUseWorldSpace(bool world);
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    // The strip parameters; without a current camera `cameraMatrix` is the one drawn with.
    LineParameters& GetParameters() { return m_Parameters; }

    static void RegisterClassRecord();
    // Registers the former names of stored fields.
    static void InitializeClass();

private:
    std::vector<Vector3f> m_Positions;
    LineParameters m_Parameters;
    bool m_UseWorldSpace;
};
