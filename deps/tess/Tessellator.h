// Polygon tessellator over GLU's sweep-line tessellator: closed contours in, triangles or convex
// polygons out. The engine triangulates sprite outlines with it (non-zero rule, triangles) and
// cuts 2D polygon colliders into convex pieces (odd rule, polygons of up to 8 vertices).
//
// Use: `Create`, any number of `AddContour`, one `Tessellate`, read the output, then either add
// new contours for another `Tessellate` or `Destroy`. `Tessellate` consumes the contours added
// before it. The caller owns the tessellator; the output arrays belong to it and stay valid until
// the next `Tessellate` or `Destroy`. One thread at a time per tessellator; separate
// tessellators may be used on separate threads.
//
// Guarantees: invalid input (a non-finite coordinate, a stride shorter than a vertex, a null
// vertex array, an unknown vertex size) makes the next `Tessellate` fail with an empty output
// instead of reaching the sweep; degenerate input (no contour, fewer than three vertices,
// collinear points) gives no elements; zero-area triangles are never output. Element slots past
// a polygon's own vertex count hold `kTessUndef`. Elements keep the orientation the sweep gives
// its triangles (one orientation for a whole output). The allocator, when given, serves every
// block of this object; the sweep's own working memory comes from the C heap.
#pragma once

#include <cstddef>

// Allocation functions for a tessellator. `memalloc` returns blocks aligned for any object, or
// null on failure.
struct TessAllocator
{
    void* (*memalloc)(void* userData, size_t size);
    void (*memfree)(void* userData, void* ptr);
    void* userData;
};

// Winding rules: which regions count as inside, by their winding number.
enum TessWindingRule : int
{
    kTessWindingOdd = 0,
    kTessWindingNonZero = 1,
    kTessWindingPositive = 2,
    kTessWindingNegative = 3,
    kTessWindingAbsGeqTwo = 4,
};

// Element types. Only convex polygons are produced.
enum TessElementType : int
{
    kTessPolygons = 0,
};

// The index held by unused element slots.
constexpr int kTessUndef = -1;

struct TessBuild;

class Tessellator
{
public:
    // Null `allocator` takes the C heap. Returns null when the tessellator cannot be made.
    static Tessellator* Create(const TessAllocator* allocator);
    // Frees the tessellator, its contours and its output. Null is ignored.
    static void Destroy(Tessellator* tess);

    // Adds one closed contour of `count` vertices (each joined to the next, the last to the first)
    // of `coordinatesPerVertex` floats (2: x, y with z = 0; 3: x, y, z), `strideBytes` apart.
    // A count of 0 or less adds nothing.
    void AddContour(int coordinatesPerVertex, const void* vertices, int strideBytes, int count);

    // Tessellates the contours added since the last call. `polySize` (3 or more) is the number of
    // index slots per element: 3 gives triangles, more merges triangles into convex polygons of at
    // most that many vertices. `vertexSize` (2 or 3) is the number of coordinates per output
    // vertex. `normal` (three floats, may be null) is the plane's normal; null or zero computes it
    // from the contours, oriented so that the input's total signed area is positive.
    // Returns false, with an empty output, on an unknown winding rule or element type, a polygon
    // size below 3, a vertex size other than 2 or 3, invalid input, no contour, or a failure of the
    // sweep (out of memory).
    bool Tessellate(int windingRule, int elementType, int polySize, int vertexSize, const float* normal);

    const float* GetVertices() const { return m_OutVertices; }
    int GetVertexCount() const { return m_OutVertexCount; }
    // `GetElementCount()` elements of `polySize` vertex indices each.
    const int* GetElements() const { return m_OutElements; }
    int GetElementCount() const { return m_OutElementCount; }

    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

private:
    Tessellator() = default;
    ~Tessellator() = default;

    void* Allocate(size_t size) const;
    void Free(void* ptr) const;
    bool GrowInput(int extraVertices);
    void ClearInput();
    void ClearOutput();
    bool Emit(TessBuild& build, int polySize, int vertexSize, const double* normal);
    friend struct TessBuild;

    TessAllocator m_Allocator = {};
    void* m_Glu = nullptr;

    // Input: x, y, z per vertex; contour k spans [m_ContourStarts[k], m_ContourStarts[k + 1]).
    double* m_Input = nullptr;
    int m_InputCount = 0;
    int m_InputCapacity = 0;
    int* m_ContourStarts = nullptr;
    int m_ContourCount = 0;
    int m_ContourCapacity = 0;
    bool m_InputInvalid = false;

    float* m_OutVertices = nullptr;
    int m_OutVertexCount = 0;
    int* m_OutElements = nullptr;
    int m_OutElementCount = 0;
};
