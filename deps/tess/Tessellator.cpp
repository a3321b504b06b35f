/*
 * Turns polygon contours into triangles or convex polygons with the GLU tessellator. AddContour
 * copies points into m_Input, and Tessellate feeds them to GLU, whose callbacks collect triangles
 * and new intersection vertices in a TessBuild. Emit then drops empty triangles, lets ConvexMerger
 * join the rest when polySize is above 3, and writes renumbered vertices and elements. Tessellate
 * uses up its input whether it succeeds or fails, and frees the previous output when it starts.
 * Buffers and containers go through the tessellator's TessAllocator, and exceptions thrown by the
 * containers are turned into a false result.
 */
#include "deps/tess/Tessellator.h"

#include <GL/glu.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// Vertex indices travel through the sweep as (index + 1) in its data pointers, and element
// buffers hold count * polySize ints: keep both far from overflow.
constexpr int kMaxVertices = INT_MAX / 4;

void* HeapAllocate(void*, size_t size)
{
    return malloc(size);
}

void HeapFree(void*, void* ptr)
{
    free(ptr);
}

// Lets standard containers draw on a TessAllocator. It stores only a pointer, so the TessAllocator
// has to outlive each container; here it is the tessellator's own m_Allocator.
template <class T>
struct TessStdAllocator
{
    using value_type = T;

    explicit TessStdAllocator(const TessAllocator* a) : allocator(a) {}
    template <class U>
    TessStdAllocator(const TessStdAllocator<U>& other) : allocator(other.allocator)
    {
    }

    T* allocate(size_t n)
    {
        // Without this test n * sizeof(T) could wrap and yield a block that is too small.
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        void* block = allocator->memalloc(allocator->userData, n * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, size_t) { allocator->memfree(allocator->userData, p); }

    template <class U>
    bool operator==(const TessStdAllocator<U>& other) const
    {
        return allocator == other.allocator;
    }

    const TessAllocator* allocator;
};

template <class T>
using TessVector = std::vector<T, TessStdAllocator<T>>;

// Shifts by one so that index 0 does not turn into a null pointer, which GLU uses for absent data:
// 0 travels as 1, 5 as 6.
void* IndexToData(int index)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(index) + 1);
}

// Undoes IndexToData. Null and values outside the vertex range give -1, which the callers test
// for.
int DataToIndex(const void* data)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(data);
    if (value == 0 || value > static_cast<uintptr_t>(kMaxVertices))
        return -1;
    return static_cast<int>(value - 1);
}

// Keeps the direction: 1 -> 2 and 2 -> 1 are different keys, which is how the polygons on either
// side of an edge are told apart. The casts to uint32_t stop a sign extension from spilling into
// the upper half.
uint64_t EdgeKey(int from, int to)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 32) | static_cast<uint32_t>(to);
}

struct EdgeKeyHash
{
    // The multiplication binds before the xor, so the upper bits, which hold the start vertex, are
    // mixed into the lower ones, which are all that remain where size_t has 32 bits.
    size_t operator()(uint64_t key) const { return static_cast<size_t>(key ^ (key >> 29) * 0x9E3779B97F4A7C15ull); }
};
} // namespace

// Everything one tessellation builds: the sweep's callbacks fill it, then the triangles are
// filtered, merged and written out.
struct TessBuild
{
    explicit TessBuild(Tessellator& owner)
        : tess(owner),
          extra(TessStdAllocator<double>(&owner.m_Allocator)),
          triangles(TessStdAllocator<int>(&owner.m_Allocator))
    {
    }

    const double* Position(int index) const
    {
        // One index space covers both kinds of vertex: with 10 input vertices, index 12 is the
        // third vertex in extra, at offset 6. A pointer into extra is valid only until the next
        // insertion, and m_Input must stay until Emit is done.
        if (index < tess.m_InputCount)
            return tess.m_Input + size_t(index) * 3;
        return extra.data() + size_t(index - tess.m_InputCount) * 3;
    }
    int VertexCount() const { return tess.m_InputCount + static_cast<int>(extra.size() / 3); }

    // Twice the signed area of triangle (a, b, c) in the projection plane.
    double Cross(int a, int b, int c) const
    {
        // u and v have to be set first, which Emit does. In that plane (0,0), (1,0), (0,1) gives 1
        // * 1 - 0 * 0 = 1, so counter-clockwise is positive.
        const double* pa = Position(a);
        const double* pb = Position(b);
        const double* pc = Position(c);
        return (pb[u] - pa[u]) * (pc[v] - pa[v]) - (pb[v] - pa[v]) * (pc[u] - pa[u]);
    }

    void AddVertex(int index)
    {
        // Also catches the -1 from DataToIndex. The flag makes Tessellate reject the whole result.
        if (index < 0 || index >= VertexCount())
        {
            failed = true;
            return;
        }
        switch (primitive)
        {
        case GL_TRIANGLES:
            pending[pendingCount++] = index;
            if (pendingCount == 3)
            {
                EmitTriangle(pending[0], pending[1], pending[2]);
                pendingCount = 0;
            }
            break;
        case GL_TRIANGLE_FAN:
            if (pendingCount < 2)
                pending[pendingCount++] = index;
            else
            {
                // pending[0] stays the hub: vertices 0, 1, 2, 3 give (0,1,2) and (0,2,3).
                EmitTriangle(pending[0], pending[1], index);
                pending[1] = index;
            }
            break;
        case GL_TRIANGLE_STRIP:
            if (pendingCount < 2)
                pending[pendingCount++] = index;
            else
            {
                // Every second triangle of a strip runs the other way, so its first two vertices
                // are swapped to keep one winding: 0, 1, 2, 3 give (0,1,2) and (2,1,3).
                if (stripParity == 0)
                    EmitTriangle(pending[0], pending[1], index);
                else
                    EmitTriangle(pending[1], pending[0], index);
                stripParity ^= 1;
                pending[0] = pending[1];
                pending[1] = index;
            }
            break;
        default:
            break;
        }
    }

    void EmitTriangle(int a, int b, int c)
    {
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
    }

    Tessellator& tess;
    TessVector<double> extra;   // vertices the sweep made at intersections: x, y, z
    TessVector<int> triangles;  // three vertex indices each
    GLenum primitive = GL_TRIANGLES;
    int pending[3] = {};
    int pendingCount = 0;
    int stripParity = 0;
    bool failed = false;
    int u = 0;  // projection axes
    int v = 1;
};

namespace
{
// One polygon can arrive as several primitives, so the assembly state starts afresh for each while
// triangles keeps accumulating.
void GLAPIENTRY OnBegin(GLenum type, void* polygonData)
{
    TessBuild& build = *static_cast<TessBuild*>(polygonData);
    build.primitive = type;
    build.pendingCount = 0;
    build.stripParity = 0;
}

void GLAPIENTRY OnVertex(void* vertexData, void* polygonData)
{
    TessBuild& build = *static_cast<TessBuild*>(polygonData);
    // GLU is C code, and an exception must not unwind through it, so failure is passed on in the
    // flag.
    try
    {
        build.AddVertex(DataToIndex(vertexData));
    }
    catch (...)
    {
        build.failed = true;
    }
}

void GLAPIENTRY OnEnd(void* polygonData)
{
    static_cast<TessBuild*>(polygonData)->pendingCount = 0;
}

void GLAPIENTRY OnEdgeFlag(GLboolean, void*)
{
    // Registered only so that the sweep emits plain triangles.
}

void GLAPIENTRY OnError(GLenum, void* polygonData)
{
    static_cast<TessBuild*>(polygonData)->failed = true;
}

// Called by GLU where edges cross or vertices coincide. It has to leave a usable vertex in
// outData, so data[0] goes in first and remains there on the failure paths.
void GLAPIENTRY OnCombine(GLdouble coords[3], void* data[4], GLfloat*, void** outData, void* polygonData)
{
    TessBuild& build = *static_cast<TessBuild*>(polygonData);
    *outData = data[0];
    // Coincident vertices are merged into one of them rather than duplicated.
    for (int i = 0; i < 4; ++i)
    {
        const int index = DataToIndex(data[i]);
        if (index < 0 || index >= build.VertexCount())
            continue;
        const double* p = build.Position(index);
        if (p[0] == coords[0] && p[1] == coords[1] && p[2] == coords[2])
        {
            *outData = data[i];
            return;
        }
    }
    // New vertices continue the numbering: 10 input vertices and 2 in extra make this one 12. The
    // count is read before the insertion raises it.
    const int index = build.VertexCount();
    if (index >= kMaxVertices)
    {
        build.failed = true;
        return;
    }
    try
    {
        build.extra.insert(build.extra.end(), coords, coords + 3);
        *outData = IndexToData(index);
    }
    catch (...)
    {
        build.failed = true;
    }
}

// gluTessCallback takes one generic pointer type, so past this cast the compiler cannot check that
// a function's parameters and GLAPIENTRY match the callback kind it is registered for.
template <class F>
_GLUfuncptr AsGluCallback(F* function)
{
    return reinterpret_cast<_GLUfuncptr>(function);
}

GLenum GluWindingRule(int rule)
{
    switch (rule)
    {
    case kTessWindingOdd: return GLU_TESS_WINDING_ODD;
    case kTessWindingNonZero: return GLU_TESS_WINDING_NONZERO;
    case kTessWindingPositive: return GLU_TESS_WINDING_POSITIVE;
    case kTessWindingNegative: return GLU_TESS_WINDING_NEGATIVE;
    case kTessWindingAbsGeqTwo: return GLU_TESS_WINDING_ABS_GEQ_TWO;
    // None of the GLU rules has the value 0, so it can stand for an unknown rule, which Tessellate
    // refuses.
    default: return 0;
    }
}

// Convex polygons of at most `polySize` vertices, built by merging adjacent triangles across
// their shared edges while the result stays convex (straight angles allowed) and simple.
class ConvexMerger
{
public:
    ConvexMerger(const TessBuild& build, int polySize, double orientation, const TessAllocator* allocator)
        : m_Build(build),
          m_PolySize(polySize),
          m_Orientation(orientation),
          m_Vertices(TessStdAllocator<int>(allocator)),
          m_Counts(TessStdAllocator<int>(allocator)),
          m_Stamp(TessStdAllocator<int>(allocator)),
          m_Scratch(TessStdAllocator<int>(allocator)),
          m_EdgeOwner(16, EdgeKeyHash(), std::equal_to<uint64_t>(),
                      TessStdAllocator<std::pair<const uint64_t, int>>(allocator))
    {
    }

    // Starts with one polygon per triangle and lets each in turn absorb neighbours until none
    // fits. Relies on the triangles sharing one orientation, which Emit sees to.
    void Run(const TessVector<int>& triangles)
    {
        const int count = static_cast<int>(triangles.size() / 3);
        m_Vertices.assign(size_t(count) * m_PolySize, kTessUndef);
        m_Counts.assign(count, 3);
        m_Stamp.assign(m_Build.VertexCount(), -1);
        for (int t = 0; t < count; ++t)
        {
            int* poly = MutablePolygon(t);
            for (int k = 0; k < 3; ++k)
                poly[k] = triangles[size_t(t) * 3 + k];
            for (int k = 0; k < 3; ++k)
                m_EdgeOwner[EdgeKey(poly[k], poly[(k + 1) % 3])] = t;
        }
        for (int p = 0; p < count; ++p)
        {
            while (m_Counts[p] != 0 && MergeOneNeighbour(p))
            {
            }
        }
    }

    int PolygonCount() const { return static_cast<int>(m_Counts.size()); }
    int VertexCountOf(int p) const { return m_Counts[p]; }
    const int* Polygon(int p) const { return m_Vertices.data() + size_t(p) * m_PolySize; }

private:
    int* MutablePolygon(int p) { return m_Vertices.data() + size_t(p) * m_PolySize; }

    bool MergeOneNeighbour(int p)
    {
        const int pCount = m_Counts[p];
        for (int e = 0; e < pCount; ++e)
        {
            const int a = Polygon(p)[e];
            const int b = Polygon(p)[(e + 1) % pCount];
            // With a common orientation, a neighbour runs along the shared edge the other way, so
            // the reversed key finds it.
            const auto found = m_EdgeOwner.find(EdgeKey(b, a));
            if (found == m_EdgeOwner.end())
                continue;
            const int q = found->second;
            // Joining removes two duplicate corners: 3 + 3 - 2 = 4 fits a polySize of 4, and
            // adding another triangle would need 5.
            if (q == p || m_Counts[q] == 0 || pCount + m_Counts[q] - 2 > m_PolySize)
                continue;
            if (TryMerge(p, e, q))
                return true;
        }
        return false;
    }

    // Merges q into p across p's edge e (a -> b), whose twin b -> a is an edge of q.
    bool TryMerge(int p, int e, int q)
    {
        const int pCount = m_Counts[p];
        const int qCount = m_Counts[q];
        const int* pv = Polygon(p);
        const int* qv = Polygon(q);
        const int a = pv[e];
        const int b = pv[(e + 1) % pCount];
        int j = 0;
        // Confirms that q really holds b -> a, since the map names only the last polygon
        // registered for an edge.
        while (j < qCount && qv[j] != b)
            ++j;
        if (j == qCount || qv[(j + 1) % qCount] != a)
            return false;

        // Merged cycle: p from b round to a, then q after a round to before b.
        m_Scratch.clear();
        // For p = (0,1,2), e = 0 and q = (1,0,3), a is 0, b is 1 and j is 0; the cycle becomes 1,
        // 2, 0, 3. b is then at index 0 and a at pCount - 1.
        for (int k = 0; k < pCount; ++k)
            m_Scratch.push_back(pv[(e + 1 + k) % pCount]);
        for (int k = 2; k < qCount; ++k)
            m_Scratch.push_back(qv[(j + k) % qCount]);
        const int n = static_cast<int>(m_Scratch.size());

        // Only the angles at the two ends of the removed edge change.
        const int atA = pCount - 1;
        if (Turn(m_Scratch[atA - 1], a, m_Scratch[(atA + 1) % n]) < 0)
            return false;
        if (Turn(m_Scratch[n - 1], b, m_Scratch[1]) < 0)
            return false;

        // A vertex of q other than a and b that p also has would make the cycle touch itself.
        const int stamp = p;
        // Marks p's vertices so that the test is one lookup per vertex of q. The marks are taken
        // back on both ways out, leaving m_Stamp at -1 for the next call.
        for (int k = 0; k < pCount; ++k)
            m_Stamp[pv[k]] = stamp;
        for (int k = 2; k < qCount; ++k)
        {
            if (m_Stamp[qv[(j + k) % qCount]] == stamp)
            {
                for (int i = 0; i < pCount; ++i)
                    m_Stamp[pv[i]] = -1;
                return false;
            }
        }
        for (int k = 0; k < pCount; ++k)
            m_Stamp[pv[k]] = -1;

        m_EdgeOwner.erase(EdgeKey(a, b));
        m_EdgeOwner.erase(EdgeKey(b, a));
        // k = 0 would be the removed edge b -> a; the others now belong to p, so that later
        // searches find p instead of the emptied q.
        for (int k = 1; k < qCount; ++k)
            m_EdgeOwner[EdgeKey(qv[(j + k) % qCount], qv[(j + k + 1) % qCount])] = p;
        // pv points at these same slots, which is why the cycle was built in m_Scratch first.
        int* out = MutablePolygon(p);
        for (int k = 0; k < n; ++k)
            out[k] = m_Scratch[k];
        m_Counts[p] = n;
        m_Counts[q] = 0;
        return true;
    }

    double Turn(int a, int b, int c) const { return m_Build.Cross(a, b, c) * m_Orientation; }

    const TessBuild& m_Build;
    const int m_PolySize;
    const double m_Orientation;
    TessVector<int> m_Vertices;  // m_PolySize slots per polygon
    TessVector<int> m_Counts;    // 0 for a polygon merged into another
    TessVector<int> m_Stamp;
    TessVector<int> m_Scratch;
    std::unordered_map<uint64_t, int, EdgeKeyHash, std::equal_to<uint64_t>,
                       TessStdAllocator<std::pair<const uint64_t, int>>>
        m_EdgeOwner;
};
} // namespace

Tessellator* Tessellator::Create(const TessAllocator* allocator)
{
    // Falls back to malloc and free unless both functions are given. The struct is copied, so the
    // caller need not keep it, but its functions and userData stay in use until Destroy.
    TessAllocator chosen = {&HeapAllocate, &HeapFree, nullptr};
    if (allocator != nullptr && allocator->memalloc != nullptr && allocator->memfree != nullptr)
        chosen = *allocator;
    void* block = chosen.memalloc(chosen.userData, sizeof(Tessellator));
    if (block == nullptr)
        return nullptr;
    Tessellator* tess = new (block) Tessellator();
    tess->m_Allocator = chosen;
    GLUtesselator* glu = gluNewTess();
    if (glu == nullptr)
    {
        Destroy(tess);
        return nullptr;
    }
    tess->m_Glu = glu;
    // The _DATA kinds also hand over the pointer given to gluTessBeginPolygon, which is how the
    // callbacks reach their TessBuild.
    gluTessCallback(glu, GLU_TESS_BEGIN_DATA, AsGluCallback(&OnBegin));
    gluTessCallback(glu, GLU_TESS_VERTEX_DATA, AsGluCallback(&OnVertex));
    gluTessCallback(glu, GLU_TESS_END_DATA, AsGluCallback(&OnEnd));
    gluTessCallback(glu, GLU_TESS_EDGE_FLAG_DATA, AsGluCallback(&OnEdgeFlag));
    gluTessCallback(glu, GLU_TESS_ERROR_DATA, AsGluCallback(&OnError));
    gluTessCallback(glu, GLU_TESS_COMBINE_DATA, AsGluCallback(&OnCombine));
    return tess;
}

void Tessellator::Destroy(Tessellator* tess)
{
    if (tess == nullptr)
        return;
    tess->ClearInput();
    tess->ClearOutput();
    if (tess->m_Glu != nullptr)
        gluDeleteTess(static_cast<GLUtesselator*>(tess->m_Glu));
    // Copied out because the original goes away with the object whose memory it must free.
    const TessAllocator allocator = tess->m_Allocator;
    tess->~Tessellator();
    allocator.memfree(allocator.userData, tess);
}

void* Tessellator::Allocate(size_t size) const
{
    return m_Allocator.memalloc(m_Allocator.userData, size);
}

void Tessellator::Free(void* ptr) const
{
    if (ptr != nullptr)
        m_Allocator.memfree(m_Allocator.userData, ptr);
}

bool Tessellator::GrowInput(int extraVertices)
{
    if (extraVertices > kMaxVertices - m_InputCount)
        return false;
    const int needed = m_InputCount + extraVertices;
    if (needed > m_InputCapacity)
    {
        int capacity = m_InputCapacity < 64 ? 64 : m_InputCapacity;
        while (capacity < needed)
            capacity = capacity > kMaxVertices / 2 ? kMaxVertices : capacity * 2;
        double* input = static_cast<double*>(Allocate(size_t(capacity) * 3 * sizeof(double)));
        if (input == nullptr)
            return false;
        if (m_InputCount != 0)
            memcpy(input, m_Input, size_t(m_InputCount) * 3 * sizeof(double));
        // Released only now, so a failed allocation above leaves the earlier contours intact.
        Free(m_Input);
        m_Input = input;
        m_InputCapacity = capacity;
    }
    // One more contour start plus the end sentinel.
    if (m_ContourCount + 2 > m_ContourCapacity)
    {
        if (m_ContourCapacity > kMaxVertices / 2)
            return false;
        const int capacity = m_ContourCapacity < 16 ? 16 : m_ContourCapacity * 2;
        int* starts = static_cast<int*>(Allocate(size_t(capacity) * sizeof(int)));
        if (starts == nullptr)
            return false;
        if (m_ContourCount != 0)
            memcpy(starts, m_ContourStarts, size_t(m_ContourCount + 1) * sizeof(int));
        Free(m_ContourStarts);
        m_ContourStarts = starts;
        m_ContourCapacity = capacity;
    }
    return true;
}

void Tessellator::AddContour(int coordinatesPerVertex, const void* vertices, int strideBytes, int count)
{
    if (count <= 0)
        return;
    // GrowInput comes last so that it runs only for arguments that passed. A bad contour is not
    // reported here; it makes the next Tessellate return false.
    if ((coordinatesPerVertex != 2 && coordinatesPerVertex != 3) || vertices == nullptr ||
        strideBytes < coordinatesPerVertex * static_cast<int>(sizeof(float)) || !GrowInput(count))
    {
        m_InputInvalid = true;
        return;
    }
    const unsigned char* source = static_cast<const unsigned char*>(vertices);
    double* target = m_Input + size_t(m_InputCount) * 3;
    for (int i = 0; i < count; ++i, source += strideBytes, target += 3)
    {
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        memcpy(xyz, source, size_t(coordinatesPerVertex) * sizeof(float));
        if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
        {
            // m_InputCount has not moved yet, so points already written are not counted.
            m_InputInvalid = true;
            return;
        }
        target[0] = xyz[0];
        target[1] = xyz[1];
        target[2] = xyz[2];
    }
    // Contour c spans m_ContourStarts[c] up to m_ContourStarts[c + 1]: contours of 4 and 3 points
    // give 0, 4, 7.
    if (m_ContourCount == 0)
        m_ContourStarts[0] = m_InputCount;
    m_InputCount += count;
    ++m_ContourCount;
    m_ContourStarts[m_ContourCount] = m_InputCount;
}

void Tessellator::ClearInput()
{
    Free(m_Input);
    Free(m_ContourStarts);
    m_Input = nullptr;
    m_ContourStarts = nullptr;
    m_InputCount = m_InputCapacity = 0;
    m_ContourCount = m_ContourCapacity = 0;
    m_InputInvalid = false;
}

void Tessellator::ClearOutput()
{
    Free(m_OutVertices);
    Free(m_OutElements);
    m_OutVertices = nullptr;
    m_OutElements = nullptr;
    m_OutVertexCount = 0;
    m_OutElementCount = 0;
}

bool Tessellator::Tessellate(int windingRule, int elementType, int polySize, int vertexSize, const float* normal)
{
    ClearOutput();
    const GLenum rule = GluWindingRule(windingRule);
    if (rule == 0 || elementType != kTessPolygons || polySize < 3 || (vertexSize != 2 && vertexSize != 3) ||
        m_InputInvalid || m_ContourCount == 0)
    {
        // Input is dropped on refusal as well, so contours have to be added again before another
        // attempt.
        ClearInput();
        return false;
    }

    // A zero normal makes GLU work one out itself and Emit apply Newell's method; a non-finite one
    // is treated as not given.
    double n[3] = {0.0, 0.0, 0.0};
    if (normal != nullptr && std::isfinite(normal[0]) && std::isfinite(normal[1]) && std::isfinite(normal[2]))
    {
        n[0] = normal[0];
        n[1] = normal[1];
        n[2] = normal[2];
    }

    bool ok = false;
    try
    {
        TessBuild build(*this);
        GLUtesselator* glu = static_cast<GLUtesselator*>(m_Glu);
        gluTessProperty(glu, GLU_TESS_WINDING_RULE, rule);
        gluTessProperty(glu, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
        gluTessNormal(glu, n[0], n[1], n[2]);
        gluTessBeginPolygon(glu, &build);
        for (int c = 0; c < m_ContourCount; ++c)
        {
            gluTessBeginContour(glu);
            for (int i = m_ContourStarts[c]; i < m_ContourStarts[c + 1]; ++i)
                gluTessVertex(glu, m_Input + size_t(i) * 3, IndexToData(i));
            gluTessEndContour(glu);
        }
        gluTessEndPolygon(glu);
        ok = !build.failed && Emit(build, polySize, vertexSize, n);
    }
    catch (...)
    {
        ok = false;
    }
    if (!ok)
        ClearOutput();
    ClearInput();
    return ok;
}

bool Tessellator::Emit(TessBuild& build, int polySize, int vertexSize, const double* normal)
{
    // Projection plane: drop the normal's dominant axis (Newell's normal when none is given).
    double nx = normal[0], ny = normal[1], nz = normal[2];
    if (nx == 0.0 && ny == 0.0 && nz == 0.0)
    {
        for (int c = 0; c < m_ContourCount; ++c)
        {
            const int first = m_ContourStarts[c];
            const int last = m_ContourStarts[c + 1];
            for (int i = first; i < last; ++i)
            {
                const double* p = m_Input + size_t(i) * 3;
                const double* q = m_Input + size_t(i + 1 < last ? i + 1 : first) * 3;
                // For the unit square (0,0), (1,0), (1,1), (0,1) only the top edge contributes, (1
                // - 0) * (1 + 1) = 2, so nz is twice the area and its sign gives the direction.
                nx += (p[1] - q[1]) * (p[2] + q[2]);
                ny += (p[2] - q[2]) * (p[0] + q[0]);
                nz += (p[0] - q[0]) * (p[1] + q[1]);
            }
        }
    }
    const double ax = std::fabs(nx), ay = std::fabs(ny), az = std::fabs(nz);
    // The kept axes follow in cyclic order, so a positive dominant component makes
    // counter-clockwise positive. A normal of (0,-3,1) selects u = 2 and v = 0; when neither x nor
    // y wins, the defaults 0 and 1 stay.
    if (ax > ay && ax > az)
    {
        build.u = 1;
        build.v = 2;
    }
    else if (ay > az)
    {
        build.u = 2;
        build.v = 0;
    }

    // Zero-area triangles cover nothing: drop them. The rest share the sweep's orientation.
    TessVector<int>& triangles = build.triangles;
    // Compacts in place; kept never passes t, so no unread triangle is overwritten.
    size_t kept = 0;
    double total = 0.0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const double area = build.Cross(triangles[t], triangles[t + 1], triangles[t + 2]);
        if (area == 0.0 || !std::isfinite(area))
            continue;
        total += area;
        for (int k = 0; k < 3; ++k)
            triangles[kept + k] = triangles[t + k];
        kept += 3;
    }
    triangles.resize(kept);
    // The sum of signed areas decides, so a few flipped slivers do not change the sign.
    const double orientation = total < 0.0 ? -1.0 : 1.0;
    // A triangle against the common orientation is never merged.
    TessVector<int> opposed{TessStdAllocator<int>(&m_Allocator)};
    if (polySize > 3)
    {
        size_t w = 0;
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            if (build.Cross(triangles[t], triangles[t + 1], triangles[t + 2]) * orientation < 0.0)
            {
                opposed.insert(opposed.end(), triangles.begin() + t, triangles.begin() + t + 3);
                continue;
            }
            for (int k = 0; k < 3; ++k)
                triangles[w + k] = triangles[t + k];
            w += 3;
        }
        triangles.resize(w);
    }

    ConvexMerger merger(build, polySize, orientation, &m_Allocator);
    if (polySize > 3)
        merger.Run(triangles);

    int elementCount = 0;
    if (polySize > 3)
    {
        for (int p = 0; p < merger.PolygonCount(); ++p)
            elementCount += merger.VertexCountOf(p) != 0 ? 1 : 0;
        elementCount += static_cast<int>(opposed.size() / 3);
    }
    else
        elementCount = static_cast<int>(triangles.size() / 3);
    // Nothing to cover is a success with no arrays and zero counts.
    if (elementCount == 0)
        return true;
    if (size_t(elementCount) > size_t(INT_MAX) / size_t(polySize))
        return false;

    m_OutElements = static_cast<int*>(Allocate(size_t(elementCount) * polySize * sizeof(int)));
    if (m_OutElements == nullptr)
        return false;
    // Old index to output index, with -1 for vertices not used yet; order is the reverse. The
    // output thus holds only referenced vertices, in order of first use.
    TessVector<int> remap(build.VertexCount(), -1, TessStdAllocator<int>(&m_Allocator));
    TessVector<int> order{TessStdAllocator<int>(&m_Allocator)};
    int* out = m_OutElements;
    // With polySize 4 a first triangle (7,2,9) writes 0, 1, 2, kTessUndef and leaves order as 7,
    // 2, 9.
    auto emit = [&](const int* vertices, int count) {
        for (int k = 0; k < polySize; ++k)
        {
            if (k >= count)
            {
                out[k] = kTessUndef;
                continue;
            }
            int& mapped = remap[vertices[k]];
            if (mapped < 0)
            {
                mapped = static_cast<int>(order.size());
                order.push_back(vertices[k]);
            }
            out[k] = mapped;
        }
        out += polySize;
    };
    // Must select the same polygons as the count above, as that sized the buffer.
    if (polySize > 3)
    {
        for (int p = 0; p < merger.PolygonCount(); ++p)
        {
            if (merger.VertexCountOf(p) != 0)
                emit(merger.Polygon(p), merger.VertexCountOf(p));
        }
        for (size_t t = 0; t < opposed.size(); t += 3)
            emit(opposed.data() + t, 3);
    }
    else
    {
        for (size_t t = 0; t < triangles.size(); t += 3)
            emit(triangles.data() + t, 3);
    }
    m_OutElementCount = elementCount;

    m_OutVertices = static_cast<float*>(Allocate(order.size() * size_t(vertexSize) * sizeof(float)));
    if (m_OutVertices == nullptr)
        return false;
    for (size_t i = 0; i < order.size(); ++i)
    {
        const double* p = build.Position(order[i]);
        // A vertexSize of 2 simply leaves z out; the projection axes play no part here.
        for (int k = 0; k < vertexSize; ++k)
            m_OutVertices[i * vertexSize + k] = static_cast<float>(p[k]);
    }
    m_OutVertexCount = static_cast<int>(order.size());
    return true;
}
