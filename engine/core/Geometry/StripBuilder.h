// `StripBuilder`: turns an indexed triangle list into one triangle strip. It links the triangles
// across their shared edges, grows strips greedily from the least-connected triangles keeping
// every triangle's winding, and joins all strips into one with degenerate triangles. An edge
// shared by three or more triangles cannot be linked: `Init` then fails.
//
// `StripifyTriangleList`: the one strip of a list of 32-bit indices, or false.
//
// Plain objects; one builder per thread.
#pragma once

#include <cstdint>
#include <vector>

struct StripBuilderInput
{
    uint32_t faceCount = 0;
    // Three indices per face; the 16-bit array is used when both are given.
    const uint32_t* indices32 = nullptr;
    const uint16_t* indices16 = nullptr;
};

// The builder's output, valid until the builder is destroyed or computes again.
struct StripBuilderResult
{
    uint32_t stripCount = 0;
    const uint32_t* stripLengths = nullptr;
    const uint32_t* stripIndices = nullptr;
};

// One face and its neighbours: link[e] is the neighbour across edge e (0 = {i0, i1},
// 1 = {i0, i2}, 2 = {i1, i2}) in the low 30 bits with the neighbour's own number for that edge in
// the top 2 bits, or kNoNeighbour.
struct TriangleAdjacencyFace
{
    static constexpr uint32_t kNoNeighbour = 0xFFFFFFFFu;

    uint32_t i0, i1, i2;
    uint32_t link[3];

    uint32_t OppositeVertex(uint32_t a, uint32_t b) const;
    uint8_t FindEdge(uint32_t a, uint32_t b) const;
    bool HasDirectedEdge(uint32_t a, uint32_t b, bool reversed) const;
};

class StripBuilder
{
public:
    bool Init(const StripBuilderInput& input);
    bool Compute(StripBuilderResult& result);

    const std::vector<TriangleAdjacencyFace>& GetFaces() const { return m_Faces; }

private:
    uint32_t ComputeBestStrip(uint32_t face);
    uint32_t TrackStrip(uint32_t face, uint32_t oldest, uint32_t middle, uint32_t* strip, uint32_t* faces,
                        bool parity, std::vector<uint8_t>& tags) const;
    void ConnectAllStrips();

    bool m_Ready = false;
    std::vector<TriangleAdjacencyFace> m_Faces;
    std::vector<uint8_t> m_Tags;
    std::vector<uint32_t> m_StripLengths;
    std::vector<uint32_t> m_StripIndices;
    std::vector<uint32_t> m_Joined;
    uint32_t m_JoinedLength = 0;
};

// Clears `out`; false for no indices and when the list needs more than one strip (or has an
// edge of three faces); else `out` holds the strip (indexCount / 3 faces are used).
bool StripifyTriangleList(const uint32_t* indices, uint32_t indexCount, std::vector<uint32_t>& out);
