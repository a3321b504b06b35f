/*
 * Turns the alpha channel of a pixel rectangle into closed outlines and, on request, into
 * triangles. `GenerateOutline` marks the corners of opaque pixels in a grid, traces and removes
 * one region after another, straightens each path, then reduces the paths by one detail value and
 * rounds them to whole pixels. `m_Reference` keeps the original corners and tells solid from hole,
 * while `m_Working` is consumed by the tracing. The query methods read the stored `m_Paths`, so
 * they have results after a `GenerateOutline` call; each new call discards the earlier paths.
 */
#include "engine/core/Geometry/SpriteOutlineGenerator.h"

#include "deps/tess/Tessellator.h"
#include "engine/core/Logging/LogAssert.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr float kAutoDetailFactor = 0.00040690103f;

// The eight neighbour steps in tracing order.
constexpr int32_t kStepX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t kStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

using VertexList = DynamicArray<OutlineVertex>;

OutlineVertex MakeVertex(float x, float y)
{
    OutlineVertex v = {};
    v.x = x;
    v.y = y;
    return v;
}

// Clamp to [0, 1]; NaN counts as 0.
float Clamp01(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

float ClampTo(float value, float high)
{
    return std::min(std::max(value, 0.0f), high);
}

template <class T>
int SignOf(T value)
{
    return (value > T(0)) - (value < T(0));
}

// Direction code of (a - b) by the signs of its components.
int EdgeDirectionCode(float ax, float ay, float bx, float by)
{
    // The result is the index in `kStepX` and `kStepY` just after the step that leads from b to a,
    // or -1 for equal points. For a - b = (-1, 0), which is step 0, it is 1; for (-1, 1), step 7,
    // it wraps to 0.
    static const int kCodes[3][3] = {{2, 1, 0}, {3, -1, 7}, {4, 5, 6}};
    return kCodes[SignOf(ax - bx) + 1][SignOf(ay - by) + 1];
}

int EdgeDirectionCode(const OutlineVertex& a, const OutlineVertex& b)
{
    return EdgeDirectionCode(a.x, a.y, b.x, b.y);
}

float Cross(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

// cross(c - a, b - a): the side of b relative to the line a -> c.
float CrossAt(const OutlineVertex& a, const OutlineVertex& c, const OutlineVertex& b)
{
    return Cross(c.x - a.x, c.y - a.y, b.x - a.x, b.y - a.y);
}

bool SamePosition(const OutlineVertex& a, const OutlineVertex& b)
{
    return a.x == b.x && a.y == b.y;
}

float PointSegmentDistance(const OutlineVertex& p, const OutlineVertex& a, const OutlineVertex& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSq = dx * dx + dy * dy;
    float t = 0.0f;
    if (lengthSq > 0.0f)
        t = std::min(std::max(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSq, 0.0f), 1.0f);
    const float ex = a.x + t * dx - p.x;
    const float ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Equality within `maxUlps` representable floats.
bool AlmostEqualUlps(float a, float b, int32_t maxUlps)
{
    int32_t ia, ib;
    memcpy(&ia, &a, sizeof(ia));
    memcpy(&ib, &b, sizeof(ib));
    // Maps the sign-and-magnitude bits of negative floats to descending integers, so that
    // neighbouring floats differ by 1 and -0 equals +0. The 64-bit type keeps the difference from
    // overflowing.
    const int64_t la = ia < 0 ? int64_t(INT32_MIN) - ia : ia;
    const int64_t lb = ib < 0 ? int64_t(INT32_MIN) - ib : ib;
    return std::llabs(la - lb) <= maxUlps;
}

template <class T>
void EraseAt(DynamicArray<T>& array, size_t index)
{
    T* data = array.data();
    memmove(static_cast<void*>(data + index), data + index + 1, (array.size() - index - 1) * sizeof(T));
    array.Resize(array.size() - 1);
}

int Wrap(int index, int count)
{
    index %= count;
    return index < 0 ? index + count : index;
}

void ComputeVertexNormal(VertexList& v, int i)
{
    const int n = int(v.size());
    if (n < 3)
        return;
    const OutlineVertex& prev = v[Wrap(i - 1, n)];
    const OutlineVertex& next = v[Wrap(i + 1, n)];
    OutlineVertex& cur = v[i];
    // The right-hand side of an edge points away from the covered area, because solid paths run
    // counter-clockwise and holes clockwise.
    auto rightNormal = [](const OutlineVertex& from, const OutlineVertex& to, float& nx, float& ny) {
        nx = to.y - from.y;
        ny = -(to.x - from.x);
        const float length = std::sqrt(nx * nx + ny * ny);
        if (length > 1e-5f)
        {
            nx /= length;
            ny /= length;
        }
        else
            nx = ny = 0.0f;
    };
    float ax, ay, bx, by;
    rightNormal(prev, cur, ax, ay);
    rightNormal(cur, next, bx, by);
    // Both edge normals are unit length or zero, so a long edge does not outweigh a short one. A
    // path that turns straight back gives a zero sum and a zero normal.
    float nx = ax + bx;
    float ny = ay + by;
    const float length = std::sqrt(nx * nx + ny * ny);
    if (length > 1e-5f)
    {
        cur.normalX = nx / length;
        cur.normalY = ny / length;
    }
    else
        cur.normalX = cur.normalY = 0.0f;
}

void ComputeVertexSign(VertexList& v, int i)
{
    const int n = int(v.size());
    if (n < 3)
        return;
    const OutlineVertex& prev = v[Wrap(i - 1, n)];
    const OutlineVertex& next = v[Wrap(i + 1, n)];
    OutlineVertex& cur = v[i];
    // A positive value means the vertex lies left of the line prev to next, in a notch of the
    // covered area, so dropping it adds area: prev (0, 0), next (4, 0), vertex (2, 1) gives 4,
    // hence +1. Dropping (2, -1) would uncover area, hence -1. A vertex exactly on the line has no
    // side, so the line's direction decides: upwards, or level and to the left, gives +1, the rest
    // -1.
    const float b = CrossAt(prev, next, cur);
    if (b > 0.0f)
        cur.sign = 1;
    else if (b < 0.0f)
        cur.sign = -1;
    else if ((prev.y == next.y && next.x < prev.x) || (prev.y != next.y && prev.y < next.y))
        cur.sign = 1;
    else
        cur.sign = -1;
}

void ComputeRemoveCost(VertexList& v, int i)
{
    const int n = int(v.size());
    if (n < 3)
        return;
    // This is twice the area of the triangle the removal adds, the same scale as the costs in
    // `ComputeMoveCost`, so the two kinds can be compared.
    const float h = CrossAt(v[Wrap(i - 1, n)], v[Wrap(i + 1, n)], v[i]);
    if (h >= 0.0f)
    {
        v[i].cost = h;
        v[i].moveOffset = 0.0f;
    }
    else
        v[i].cost = -1.0f;
}

// Prices the removal of a corner whose plain loss would uncover area. Both neighbours slide along
// their normals by one common distance K, chosen so that the new edge between them passes through
// the corner.
void ComputeMoveCost(VertexList& v, int i)
{
    const int n = int(v.size());
    if (n < 5)
        return;
    const OutlineVertex& P = v[Wrap(i - 1, n)];
    const OutlineVertex& N = v[Wrap(i + 1, n)];
    const OutlineVertex& P2 = v[Wrap(i - 2, n)];
    const OutlineVertex& N2 = v[Wrap(i + 2, n)];
    OutlineVertex& V = v[i];
    auto reject = [&V]() {
        V.cost = -1.0f;
        V.moveOffset = 0.0f;
    };

    const float w = P.normalX * N.normalX + P.normalY * N.normalY;
    // Neighbour normals a right angle or more apart, or practically parallel, rule the move out,
    // and the vertex stays.
    if (w < 0.0f || AlmostEqualUlps(w, 0.0f, 10) || AlmostEqualUlps(w, 1.0f, 10))
        return reject();

    // K solves G·K² - H·K + I = 0, which says that the two moved neighbours and the vertex lie on
    // one line.
    const float G = Cross(N.normalX, N.normalY, P.normalX, P.normalY);
    const float H = Cross(P.x - N.x, P.y - N.y, P.normalX, P.normalY) +
                    Cross(N.normalX - P.normalX, N.normalY - P.normalY, V.x - P.x, V.y - P.y);
    const float I = Cross(P.x - N.x, P.y - N.y, V.x - P.x, V.y - P.y);
    float K;
    if (std::fabs(G) < 1e-5f)
    {
        if (std::fabs(H) <= 1e-5f)
            return reject();
        // With G near zero the equation is linear, K = I / H. A NaN quotient fails the comparison,
        // becomes -1 and is rejected below.
        K = I / H > -1.0f ? I / H : -1.0f;
    }
    else
    {
        const float D = H * H - 4.0f * G * I;
        if (D < 0.0f)
            return reject();
        const float root = std::sqrt(D);
        const float r1 = (H + root) * 0.5f / G;
        const float r2 = (H - root) * 0.5f / G;
        // Of two positive roots the smaller moves the neighbours less. Otherwise the larger is
        // taken, and rejected below when negative: roots 3 and 5 give 3, roots -2 and 5 give 5.
        K = (r1 > 0.0f && r2 > 0.0f) ? std::min(r1, r2) : std::max(r1, r2);
    }
    if (!(K >= 0.0f))
        return reject();

    const float px = P.x + K * P.normalX, py = P.y + K * P.normalY;  // prev'
    const float nx = N.x + K * N.normalX, ny = N.y + K * N.normalY;  // next'
    // Sums twice the areas of four triangles: on each side, one between the vertex and its
    // neighbour's old and new place, and one between those two places and the vertex beyond.
    V.cost = (N.y - V.y) * (nx - V.x) - (V.x - N.x) * (V.y - ny) +
             (V.x - px) * (P.y - py) - (px - P.x) * (py - V.y) +
             (px - P2.x) * (P.y - P2.y) - (P2.x - P.x) * (P2.y - py) +
             (N.y - ny) * (N2.x - nx) - (nx - N.x) * (ny - N2.y);
    V.moveOffset = K;
}

bool SegmentIntersectsPath(const VertexList& v, const OutlineVertex& a, const OutlineVertex& b)
{
    const size_t n = v.size();
    for (size_t k = 1; k <= n; ++k)
    {
        const OutlineVertex& e = v[k - 1];
        const OutlineVertex& f = v[k % n];
        // Edges that share an end with the segment touch it there in any case and would count as
        // hits.
        if (SamePosition(e, a) || SamePosition(e, b) || SamePosition(f, a) || SamePosition(f, b))
            continue;
        const float g = Cross(b.x - a.x, b.y - a.y, f.x - e.x, f.y - e.y);
        if (std::fabs(g) < 1e-5f)
            continue;
        const float sNum = (a.y - e.y) * (f.x - e.x) - (a.x - e.x) * (f.y - e.y);
        const float tNum = (b.x - a.x) * (a.y - e.y) - (b.y - a.y) * (a.x - e.x);
        const double s = double(sNum) / double(g);
        const double t = double(tNum) / double(g);
        if (s >= 0.0 && s <= 1.0 && t >= 0.0 && t <= 1.0)
            return true;
    }
    return false;
}

bool CollapseCheapestVertex(OutlinePath& path)
{
    VertexList& v = path.vertices;
    const int n = int(v.size());
    if (n < 5)
        return false;
    // An attempt that fails sets one cost to -1, so after at most n failures no candidate is left
    // and the search returns false.
    for (int attempt = 0; attempt <= n; ++attempt)
    {
        int i = -1;
        float best = 0.0f;
        for (int k = 0; k < n; ++k)
        {
            if (!(v[k].cost >= 0.0f))
                continue;
            // The accumulated part makes a vertex dearer after a neighbour's removal, which
            // spreads the loss along the path.
            const float total = v[k].cost + v[k].accumulatedCost;
            if (i < 0 || total < best)
            {
                i = k;
                best = total;
            }
        }
        if (i < 0)
            return false;

        const int prev = Wrap(i - 1, n), next = Wrap(i + 1, n);
        const int prev2 = Wrap(i - 2, n), next2 = Wrap(i + 2, n);
        const float cost = v[i].cost;
        if (v[i].sign == -1)
        {
            const float K = v[i].moveOffset;
            OutlineVertex movedPrev = v[prev];
            movedPrev.x += K * v[prev].normalX;
            movedPrev.y += K * v[prev].normalY;
            OutlineVertex movedNext = v[next];
            movedNext.x += K * v[next].normalX;
            movedNext.y += K * v[next].normalY;
            if (SegmentIntersectsPath(v, v[prev2], movedPrev) || SegmentIntersectsPath(v, movedPrev, movedNext) ||
                SegmentIntersectsPath(v, movedNext, v[next2]))
            {
                v[i].cost = -1.0f;
                continue;
            }
            v[prev] = movedPrev;
            v[next] = movedNext;
            // Both neighbours move, so the edges of the vertices beyond them change too, and four
            // entries are needed instead of two.
            path.recompute.PushBack(prev2);
            path.recompute.PushBack(prev);
            path.recompute.PushBack(next);
            path.recompute.PushBack(next2);
        }
        else
        {
            if (SegmentIntersectsPath(v, v[prev], v[next]))
            {
                v[i].cost = -1.0f;
                continue;
            }
            path.recompute.PushBack(prev);
            path.recompute.PushBack(next);
        }
        v[prev].accumulatedCost += cost;
        v[next].accumulatedCost += cost;
        EraseAt(v, size_t(i));
        // The erase shifted the later vertices down. With 8 vertices and i = 3 the list 1, 2, 4, 5
        // becomes 1, 2, 3, 4.
        for (int32_t& index : path.recompute)
        {
            if (index > i)
                --index;
        }
        return true;
    }
    return false;
}

// Sutherland-Hodgman against the path's bounds, one side at a time.
void ClipPathToBounds(OutlinePath& path)
{
    VertexList output(kMemSprites);
    for (int side = 0; side < 4; ++side)
    {
        const VertexList& input = path.vertices;
        const size_t n = input.size();
        if (n == 0)
            return;
        auto inside = [&](const OutlineVertex& p) {
            switch (side)
            {
            case 0: return p.x >= path.minX;
            case 1: return p.x <= path.maxX;
            case 2: return p.y >= path.minY;
            default: return p.y <= path.maxY;
            }
        };
        auto crossing = [&](const OutlineVertex& p0, const OutlineVertex& p1) {
            // An edge that crosses the left or right bound has two different x values, so dx is
            // not zero there. A vertical edge can cross the y bounds, where its infinite slope is
            // replaced by the edge's own x.
            const float slope = (p1.y - p0.y) / (p1.x - p0.x);
            if (side < 2)
            {
                const float X = side == 0 ? path.minX : path.maxX;
                return MakeVertex(X, p0.y + (X - p0.x) * slope);
            }
            const float Y = side == 2 ? path.minY : path.maxY;
            if (std::isinf(slope) || std::isnan(slope))
                return MakeVertex(p0.x, Y);
            return MakeVertex(p0.x + (Y - p0.y) / slope, Y);
        };
        output.Clear();
        for (size_t i = 1; i <= n; ++i)
        {
            const OutlineVertex& prev = input[i - 1];
            const OutlineVertex& cur = input[i % n];
            const bool curIn = inside(cur);
            const bool prevIn = inside(prev);
            if (curIn)
            {
                if (!prevIn)
                    output.PushBack(crossing(prev, cur));
                output.PushBack(cur);
            }
            else if (prevIn)
                output.PushBack(crossing(prev, cur));
        }
        path.vertices = output;
    }
}

struct SubdivisionSegment
{
    int start;
    int end;
    int farthest;  // -1: every vertex walked lies on the segment
    int walked;
};

struct FewerVerticesWalked
{
    // Puts the stretch with the most vertices on top of the heap; the distance from the segment
    // decides where a stretch is split, not when.
    bool operator()(const SubdivisionSegment& a, const SubdivisionSegment& b) const { return a.walked < b.walked; }
};

SubdivisionSegment FindFarthestFromSegment(const VertexList& v, int start, int end)
{
    const int n = int(v.size());
    SubdivisionSegment segment = {start, end, -1, 0};
    float best = 0.0f;
    // The walk covers start but not end: with 8 vertices, 6 to 1 visits 6, 7 and 0, so walked is
    // 3. On equal distances the later vertex wins.
    for (int i = start; i != end && segment.walked < n; i = (i + 1) % n)
    {
        const float d = PointSegmentDistance(v[i], v[start], v[end]);
        if (d > 0.0f && d >= best)
        {
            best = d;
            segment.farthest = i;
        }
        ++segment.walked;
    }
    return segment;
}

void SubdividePath(OutlinePath& path, int target)
{
    const VertexList& v = path.straightened;
    const int n = int(v.size());
    auto farthestFrom = [&](int from) {
        int index = 0;
        float best = -1.0f;
        for (int i = 0; i < n; ++i)
        {
            const float dx = v[i].x - v[from].x;
            const float dy = v[i].y - v[from].y;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= best)
            {
                best = d;
                index = i;
            }
        }
        return index;
    };
    // Going to the farthest vertex twice gives two widely separated anchors, though not
    // necessarily the farthest pair. They coincide when the vertices share one position, and the
    // path then stays as it is.
    const int a = farthestFrom(0);
    const int b = farthestFrom(a);
    if (a == b)
        return;

    DynamicArray<uint8_t> retained(kMemSprites);
    // Flags not set below are still read, so this relies on `Resize` filling new elements with
    // zero.
    retained.Resize(size_t(n));
    retained[a] = 1;
    retained[b] = 1;
    std::vector<SubdivisionSegment> heap;
    auto push = [&heap](const SubdivisionSegment& segment) {
        if (segment.farthest < 0)
            return;
        heap.push_back(segment);
        std::push_heap(heap.begin(), heap.end(), FewerVerticesWalked());
    };
    push(FindFarthestFromSegment(v, a, b));
    push(FindFarthestFromSegment(v, b, a));
    // The two anchors are already kept: a target of 10 allows 8 splits, and a target below 5 still
    // allows 2, for up to 4 vertices.
    const int k = target < 5 ? 2 : target - 2;
    for (int step = 1; step <= k && !heap.empty(); ++step)
    {
        std::pop_heap(heap.begin(), heap.end(), FewerVerticesWalked());
        const SubdivisionSegment segment = heap.back();
        heap.pop_back();
        retained[segment.farthest] = 1;
        if (step == k)
            break;
        push(FindFarthestFromSegment(v, segment.start, segment.farthest));
        push(FindFarthestFromSegment(v, segment.farthest, segment.end));
    }
    path.vertices.Clear();
    for (int i = 0; i < n; ++i)
    {
        if (retained[i])
            path.vertices.PushBack(v[i]);
    }
}

void SimplifyPath(OutlinePath& path, int32_t mode, float detail)
{
    path.vertices = path.straightened;
    const int n = int(path.vertices.size());
    if (n <= 4)
        return;
    // A larger detail leaves fewer vertices: 40 with detail 0.75 aims at 10, with detail 0 at all
    // 40.
    int target = int(float(n) * (1.0f - Clamp01(detail)));
    if (mode != SpriteOutlineGenerator::kAreaPreserving)
    {
        SubdividePath(path, target);
        return;
    }

    target = std::max(target, 5);
    path.recompute.Clear();
    for (int i = 0; i < n; ++i)
        path.recompute.PushBack(i);
    int before;
    bool removed;
    do
    {
        // The count is taken before the collapse, so a pass that begins at the target still
        // removes a vertex: target 10 can end at 9, and the lowest target, 5, at 4.
        before = int(path.vertices.size());
        // The first pass covers every vertex, later ones those named by the last collapse. The
        // sign has to be renewed before the cost, as it picks the cost function.
        for (const int32_t index : path.recompute)
        {
            ComputeVertexNormal(path.vertices, index);
            ComputeVertexSign(path.vertices, index);
            if (path.vertices[index].sign >= 1)
                ComputeRemoveCost(path.vertices, index);
            else
                ComputeMoveCost(path.vertices, index);
        }
        path.recompute.Clear();
        removed = CollapseCheapestVertex(path);
    } while (before > target && removed);
    // Sliding vertices outwards can carry a solid path past its stored bounds; clipping brings it
    // back.
    if (path.sign == '+')
        ClipPathToBounds(path);
}

void RemoveCollinearPoints(VertexList& v)
{
    auto onSegment = [](const OutlineVertex& p, const OutlineVertex& a, const OutlineVertex& b) {
        return PointSegmentDistance(p, a, b) <= 1e-4f;
    };
    size_t i = 1;
    while (i + 1 < v.size())
    {
        // After an erase i stays, because the next vertex has moved into its place and has to be
        // tested against the same predecessor.
        if (onSegment(v[i], v[i - 1], v[i + 1]))
            EraseAt(v, i);
        else
            ++i;
    }
    if (v.size() >= 3 && onSegment(v[0], v[v.size() - 1], v[1]))
        EraseAt(v, 0);
    if (v.size() >= 3 && onSegment(v[v.size() - 1], v[v.size() - 2], v[0]))
        EraseAt(v, v.size() - 1);
}

// Retains the vertices that keep the polyline from `from` to `to` (indices unwrapped, from < to)
// within half a unit of a straight segment; `to` is always retained, last.
void SplitSegment(const VertexList& v, int from, int to, DynamicArray<int32_t>& retained)
{
    const int n = int(v.size());
    DynamicArray<int32_t> targets(kMemSprites);
    targets.PushBack(to);
    int current = from;
    // Splits as a recursion would, but with a stack of end points still to be reached, the nearest
    // on top. For 0 to 10 with a split at 4 it tests 0 to 4 first, keeps 4, then tests 4 to 10.
    while (!targets.empty())
    {
        const int target = targets.back();
        int split = -1;
        if (target - current > 1)
        {
            const OutlineVertex& p0 = v[current % n];
            const OutlineVertex& p1 = v[target % n];
            const float A = p0.y - p1.y;
            const float B = p1.x - p0.x;
            const float C = p0.x * p1.y - p1.x * p0.y;
            float best = -1.0f;
            for (int k = current + 1; k < target; ++k)
            {
                const float d = std::fabs(A * v[k % n].x + B * v[k % n].y + C);
                if (d > best)
                {
                    best = d;
                    split = k;
                }
            }
            // Dividing by the larger of |A| and |B| would turn the value into the offset along one
            // axis. From (0, 0) to (10, 2), the point (5, 2) gives |-10 + 20| = 10 against a limit
            // of 5, so its y offset of 1 forces a split.
            if (!(best > std::max(std::fabs(A), std::fabs(B)) * 0.5f))
                split = -1;
        }
        if (split >= 0)
        {
            targets.PushBack(split);
            continue;
        }
        retained.PushBack(target % n);
        current = target;
        targets.PopBack();
    }
}

// Cuts the traced path into runs of nearly constant direction, thins each run with `SplitSegment`,
// and pushes the remaining vertices along their normals by offset.
void StraightenPath(OutlinePath& path, float offset)
{
    VertexList& v = path.vertices;
    const int n = int(v.size());
    if (n < 3)
        return;

    DynamicArray<int32_t> corners(kMemSprites);
    corners.PushBack(0);
    bool seen[8] = {};
    int distinct = 0;
    int first = -1;
    for (int i = 0; i < n; ++i)
    {
        const int code = EdgeDirectionCode(v[i], v[(i + 1) % n]);
        if (first < 0)
        {
            first = code < 0 ? 8 : code;
            if (code >= 0)
            {
                seen[code] = true;
                distinct = 1;
            }
            continue;
        }
        if (code >= 0 && !seen[code])
        {
            seen[code] = true;
            ++distinct;
        }
        // A run may mix its first code with one neighbouring code, as a stepped slanted line does:
        // 5, 5, 6, 5 goes on, but a following 4 would be the third code, and a 7 is not next to 5.
        const bool adjacent = code >= 0 && first < 8 &&
                              (code == first || code == (first + 1) % 8 || code == (first + 7) % 8);
        if (!adjacent || distinct > 2)
        {
            corners.PushBack(i);
            std::fill(seen, seen + 8, false);
            distinct = 0;
            first = -1;
        }
    }

    DynamicArray<int32_t> retained(kMemSprites);
    const int cornerCount = int(corners.size());
    if (cornerCount == 1)
        retained.PushBack(corners[0]);
    for (int c = 0; cornerCount > 1 && c < cornerCount; ++c)
    {
        const int from = corners[c];
        // Adding n keeps from below to in the run that closes the path: with 50 vertices and a
        // last corner at 44 it goes from 44 to 50, which is vertex 0 again.
        const int to = c + 1 < cornerCount ? corners[c + 1] : corners[0] + n;
        SplitSegment(v, from, to, retained);
    }

    const VertexList traced = v;
    v.Clear();
    for (const int32_t index : retained)
        v.PushBack(traced[index]);

    const int m = int(v.size());
    // All normals come first, since each is taken from its neighbours' unmoved positions; moving
    // within the same loop would tilt the later ones.
    for (int i = 0; i < m; ++i)
        ComputeVertexNormal(v, i);
    for (int i = 0; i < m; ++i)
    {
        v[i].x += offset * v[i].normalX;
        v[i].y += offset * v[i].normalY;
    }
}

void ComputePathBounds(OutlinePath& path)
{
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const OutlineVertex& p : path.vertices)
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const float w = float(path.gridWidth);
    const float h = float(path.gridHeight);
    path.minX = ClampTo(minX, w);
    path.minY = ClampTo(minY, h);
    path.maxX = ClampTo(maxX, w);
    path.maxY = ClampTo(maxY, h);
}

float CalculateAutoDetail(const std::vector<OutlinePath>& paths, float factor, float total)
{
    int64_t n = 0;
    // A simple polygon with v vertices splits into v - 2 triangles, which is what a solid path
    // counts; a hole counts 2 whatever its size.
    for (const OutlinePath& path : paths)
        n += path.sign == '-' ? 2 : int64_t(path.vertices.size()) - 2;
    if (n <= 0)
        return 0.0f;
    return Clamp01(1.0f - factor * total / float(n));
}

void BuildPixelBitmap(BitGrid& bitmap, const uint8_t* pixels, int32_t width, int32_t height, size_t stride,
                      int32_t alphaTolerance)
{
    bitmap.Resize(width, height);
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* row = pixels + size_t(y) * stride;
        for (int32_t x = 0; x < width; ++x)
        {
            // Byte 3 of a four-byte pixel is its alpha. The comparison is strict, so tolerance 0
            // takes in every pixel with alpha 1 or more.
            if (int32_t(row[size_t(x) * 4 + 3]) > alphaTolerance)
                bitmap.Set(x, y);
        }
    }
}

// City-block distance transform in two passes, then every pixel within `radius` is set.
void DilateBitmap(BitGrid& bitmap, int32_t radius)
{
    const int32_t w = bitmap.GetWidth();
    const int32_t h = bitmap.GetHeight();
    DynamicArray<int32_t> distance(kMemSprites);
    distance.Resize(size_t(w) * size_t(h));
    auto at = [&](int32_t x, int32_t y) -> int32_t& { return distance[size_t(x) + size_t(y) * size_t(w)]; };
    for (int32_t y = 0; y < h; ++y)
    {
        for (int32_t x = 0; x < w; ++x)
        {
            // w + h exceeds the largest distance between two pixels, (w - 1) + (h - 1), and so
            // serves as the mark for not reached yet.
            int32_t d = bitmap.Get(x, y) ? 0 : w + h;
            if (y > 0)
                d = std::min(d, at(x, y - 1) + 1);
            if (x > 0)
                d = std::min(d, at(x - 1, y) + 1);
            at(x, y) = d;
        }
    }
    for (int32_t y = h - 1; y >= 0; --y)
    {
        for (int32_t x = w - 1; x >= 0; --x)
        {
            int32_t d = at(x, y);
            if (y < h - 1)
                d = std::min(d, at(x, y + 1) + 1);
            if (x < w - 1)
                d = std::min(d, at(x + 1, y) + 1);
            at(x, y) = d;
            // The distance is final here and the bitmap is no longer read, so it can be changed in
            // the same pass. From one set pixel at (3, 3), radius 2 sets (5, 3) and (4, 4) but not
            // (5, 4).
            if (d <= radius)
                bitmap.Set(x, y);
        }
    }
}

void BuildCornerGrid(BitGrid& corners, const uint8_t* pixels, int32_t width, int32_t height, size_t stride,
                     int32_t alphaTolerance, int32_t dilationRadius)
{
    BitGrid bitmap(kMemSprites);
    BuildPixelBitmap(bitmap, pixels, width, height, stride, alphaTolerance);
    if (dilationRadius > 0)
        DilateBitmap(bitmap, dilationRadius);
    corners.Resize(width + 1, height + 1);
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            if (!bitmap.Get(x, y))
                continue;
            // A pixel marks all four of its corners, so a solid outline through corners encloses
            // whole pixels: pixel (2, 3) marks (2, 3), (3, 3), (2, 4) and (3, 4). This is why the
            // grid is one larger each way.
            corners.Set(x, y);
            corners.Set(x + 1, y + 1);
            corners.Set(x, y + 1);
            corners.Set(x + 1, y);
        }
    }
}

// Cells of 1/64 pixel: two positions within 1e-5 of each other lie in the same or adjacent cells.
int64_t ShareCell(float value)
{
    double cell = std::floor(double(value) * 64.0);
    // Limits the value before the cast, which is undefined outside the int64 range; NaN fails the
    // comparison and takes the lower limit.
    if (!(cell > -4.0e18))
        cell = -4.0e18;
    if (!(cell < 4.0e18))
        cell = 4.0e18;
    return int64_t(cell);
}

uint64_t ShareCellKey(int64_t cx, int64_t cy)
{
    return uint64_t(cx) * 0x9E3779B97F4A7C15ull ^ uint64_t(cy);
}
} // namespace

SpriteOutlineGenerator::SpriteOutlineGenerator()
    : m_Reference(kMemSprites), m_Working(kMemSprites), m_SearchFrom(0), m_Width(0), m_Height(0)
{
}

bool SpriteOutlineGenerator::GenerateOutline(const uint8_t* pixels, int32_t width, int32_t height,
                                             int32_t alphaTolerance, int32_t holeFlags, int32_t dilationRadius,
                                             int32_t simplificationMode, float detail, float outwardOffset,
                                             int32_t rowStrideBytes)
{
    // Clearing comes before the checks, so a refused call leaves no paths from an earlier one.
    m_Paths.clear();
    m_Reference.Resize(0, 0);
    m_Working.Resize(0, 0);
    m_Width = m_Height = 0;
    if (width < 0 || height < 0 || width >= INT32_MAX || height >= INT32_MAX ||
        int64_t(width + 1) * int64_t(height + 1) > INT32_MAX)
    {
        NUVRA_ERROR_MSG(Format("Sprite outline: invalid rectangle size %d x %d.", width, height).c_str());
        return false;
    }
    if (width == 0 || height == 0)
        return true;
    if (rowStrideBytes == 0)
        rowStrideBytes = width > INT32_MAX / 4 ? -1 : width * 4;
    if (rowStrideBytes < 0 || int64_t(rowStrideBytes) < int64_t(width) * 4)
    {
        NUVRA_ERROR_MSG(Format("Sprite outline: row stride %d is shorter than a row of %d pixels.", rowStrideBytes,
                               width)
                            .c_str());
        return false;
    }
    if (pixels == nullptr)
    {
        NUVRA_ERROR_MSG("Sprite outline: no pixel data.");
        return false;
    }

    m_Width = width;
    m_Height = height;
    BuildCornerGrid(m_Reference, pixels, width, height, size_t(rowStrideBytes), alphaTolerance, dilationRadius);
    m_Working = m_Reference;
    m_SearchFrom = 0;

    const float quarter = float(width) * float(height) * 0.25f;
    float signedTotal = 0.0f;
    DynamicArray<OutlineVertex> points(kMemSprites);
    int32_t sign;
    float area;
    while (TraceNextPath(points, sign, area))
    {
        // A skipped path has already been taken out of `m_Working`, so the search moves on and
        // still finds solid regions inside a dropped hole.
        if (sign == '-' && (holeFlags & kKeepHoles) == 0)
            continue;
        // Negative detail selects the automatic value; holes under a quarter of the rectangle are
        // then dropped, for 100 x 80 those below 2000.
        if (detail < 0.0f && sign == '-' && area < quarter)
            continue;
        signedTotal += sign == '+' ? area : -area;
        OutlinePath& path = m_Paths.emplace_back();
        path.vertices = points;
        path.gridWidth = width;
        path.gridHeight = height;
        path.sign = sign;
        path.area = area;
        StraightenPath(path, outwardOffset);
        ComputePathBounds(path);
        path.straightened = path.vertices;
    }

    const float d = detail < 0.0f ? CalculateAutoDetail(m_Paths, kAutoDetailFactor, signedTotal) : detail;
    for (OutlinePath& path : m_Paths)
        SimplifyPath(path, simplificationMode, d);
    for (OutlinePath& path : m_Paths)
    {
        for (OutlineVertex& v : path.vertices)
        {
            // Halves round up: 2.5 becomes 3 and -0.5 becomes 0. The stored bounds and
            // straightened lists stay unrounded.
            v.x = std::floor(v.x + 0.5f);
            v.y = std::floor(v.y + 0.5f);
        }
    }
    return true;
}

bool SpriteOutlineGenerator::TraceStep(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t& nx, int32_t& ny) const
{
    const int start = EdgeDirectionCode(float(px), float(py), float(cx), float(cy));
    if (start < 0)
        return false;
    for (int i = 0; i < 8; ++i)
    {
        // The sweep begins just after the step back to the previous cell and turns
        // counter-clockwise, so that cell is tried last, which lets the trace leave a dead end.
        // Coming from (4, 5) to (5, 5), it tries (4, 4) first and (4, 5) last.
        const int k = (start + i) % 8;
        if (m_Working.Get(cx + kStepX[k], cy + kStepY[k]))
        {
            nx = cx + kStepX[k];
            ny = cy + kStepY[k];
            return true;
        }
    }
    return false;
}

bool SpriteOutlineGenerator::TraceNextPath(DynamicArray<OutlineVertex>& points, int32_t& sign, float& area)
{
    const size_t gridWidth = size_t(m_Working.GetWidth());
    // A trace that has not come back after visiting every (cell, incoming step) state never will.
    const size_t maxPoints = 8 * gridWidth * size_t(m_Working.GetHeight()) + 1;
    for (;;)
    {
        int32_t sx, sy;
        if (!m_Working.FindFirstSet(sx, sy, m_SearchFrom))
            return false;
        // Removing a region never sets a cell before its start, which it clears.
        m_SearchFrom = size_t(sx) + size_t(sy) * gridWidth;
        // `m_Working` shows holes as set once the region around them has been removed; the
        // untouched reference tells them apart.
        sign = m_Reference.Get(sx, sy) ? '+' : '-';

        points.Clear();
        double twiceArea = 0.0;
        int32_t px = sx - 1, py = sy, cx = sx, cy = sy;
        bool runaway = false;
        for (;;)
        {
            if (points.size() == maxPoints)
            {
                runaway = true;
                break;
            }
            points.PushBack(MakeVertex(float(cx), float(cy)));
            int32_t nx, ny;
            if (!TraceStep(px, py, cx, cy, nx, ny))
                break;
            twiceArea += double(cx) * double(ny) - double(cy) * double(nx);
            if (nx == sx && ny == sy)
                break;
            px = cx;
            py = cy;
            cx = nx;
            cy = ny;
        }
        // Has to run before the reversal below, because it depends on the direction of travel, and
        // for rejected paths too, as the same region would otherwise be found again.
        RemovePathRegion(points);
        const double signedArea = twiceArea * 0.5;
        // The outline of a single pixel has area 1 and is dropped; that of a 2 x 2 block has area
        // 4 and is kept.
        if (runaway || std::fabs(signedArea) < 4.0)
            continue;
        if ((sign == '+' && signedArea < 0.0) || (sign == '-' && signedArea > 0.0))
            std::reverse(points.begin(), points.end());
        area = float(std::fabs(signedArea));
        return true;
    }
}

void SpriteOutlineGenerator::RemovePathRegion(const DynamicArray<OutlineVertex>& points)
{
    const size_t n = points.size();
    if (n == 0)
        return;
    const int32_t x0 = int32_t(points[0].x);
    int32_t c = int32_t(points[n - 1].y);
    size_t j = 0;
    while (j < n)
    {
        const int32_t y = int32_t(points[j].y);
        int32_t a = int32_t(points[j].x);
        size_t k = j + 1;
        // Points on one row form a run. A path going up takes the run's rightmost x, one going
        // down the leftmost.
        for (; k < n && int32_t(points[k].y) == y; ++k)
        {
            const int32_t x = int32_t(points[k].x);
            if ((c < y && x > a) || (c > y && x < a))
                a = x;
        }
        const int32_t low = std::min(a, x0);
        const int32_t high = std::max(a, x0);
        // A run that returns to the row it came from crosses nothing: its span would be toggled
        // twice.
        const bool returns = k < n && c != y && low != high && int32_t(points[k].y) == c;
        // Spans are measured from the common column x0, so parts toggled twice cancel. With x0 = 4
        // and the path's two sides at 5 and 9, the stretch between the sides remains flipped:
        // solid cells disappear and holes among them become set, ready to be traced.
        if (!returns)
            m_Working.ToggleSpan(low, high, y);
        c = y;
        j = k;
    }
    for (const OutlineVertex& p : points)
        m_Working.Clear(int32_t(p.x), int32_t(p.y));
}

OutlinePath SpriteOutlineGenerator::GetOutlineCopy(size_t index) const
{
    if (index >= m_Paths.size())
    {
        NUVRA_ERROR_MSG(Format("Sprite outline: no outline %zu (there are %zu).", index, m_Paths.size()).c_str());
        return OutlinePath();
    }
    OutlinePath copy = m_Paths[index];
    RemoveCollinearPoints(copy.vertices);
    return copy;
}

void SpriteOutlineGenerator::TessellateOutlines(DynamicArray<Vector2f>& vertices, DynamicArray<int32_t>& indices) const
{
    if (m_Paths.empty())
        return;
    vertices.Clear();
    indices.Clear();
    Tessellator* tess = Tessellator::Create(nullptr);
    if (tess == nullptr)
        return;
    VertexList contour(kMemSprites);
    for (const OutlinePath& path : m_Paths)
    {
        contour = path.vertices;
        RemoveCollinearPoints(contour);
        if (!contour.empty())
            tess->AddContour(2, &contour[0].x, int(sizeof(OutlineVertex)), int(contour.size()));
    }
    // Solid paths and holes run in opposite directions, so the winding number inside a hole is 1 -
    // 1 = 0 and non-zero filling leaves it empty.
    tess->Tessellate(kTessWindingNonZero, kTessPolygons, 3, 2, nullptr);

    const float* positions = tess->GetVertices();
    const int* elements = tess->GetElements();
    const int elementCount = tess->GetElementCount();
    // Output vertices by cell: each list in output order, so the first match is the lowest index.
    std::unordered_map<uint64_t, std::vector<int32_t>> byCell;
    for (int e = 0; e < elementCount * 3; ++e)
    {
        const float x = positions[elements[e] * 2];
        const float y = positions[elements[e] * 2 + 1];
        const int64_t cx = ShareCell(x);
        const int64_t cy = ShareCell(y);
        int32_t shared = -1;
        // A match can lie across a cell border, so the eight cells around are searched as well.
        for (int64_t dy = -1; dy <= 1; ++dy)
        {
            for (int64_t dx = -1; dx <= 1; ++dx)
            {
                const auto found = byCell.find(ShareCellKey(cx + dx, cy + dy));
                if (found == byCell.end())
                    continue;
                for (const int32_t candidate : found->second)
                {
                    if (shared >= 0 && candidate >= shared)
                        break;
                    if (std::fabs(vertices[candidate].x - x) <= 1e-5f && std::fabs(vertices[candidate].y - y) <= 1e-5f)
                    {
                        shared = candidate;
                        break;
                    }
                }
            }
        }
        if (shared < 0)
        {
            shared = int32_t(vertices.size());
            vertices.PushBack(Vector2f(x, y));
            byCell[ShareCellKey(cx, cy)].push_back(shared);
        }
        indices.PushBack(shared);
    }
    // Rounding waits until the merging is done, because matches are judged on unrounded positions.
    // Vertices the tessellator adds where contours cross need not lie on whole pixels.
    for (Vector2f& v : vertices)
    {
        v.x = std::floor(v.x + 0.5f);
        v.y = std::floor(v.y + 0.5f);
    }
    Tessellator::Destroy(tess);
}

bool SpriteOutlineGenerator::GetOutlinesBounds(Rect& bounds) const
{
    if (m_Paths.empty())
        return false;
    // Joins the bounds taken after straightening, not those of the simplified and rounded
    // vertices.
    float minX = m_Paths[0].minX, minY = m_Paths[0].minY, maxX = m_Paths[0].maxX, maxY = m_Paths[0].maxY;
    for (const OutlinePath& path : m_Paths)
    {
        minX = std::min(minX, path.minX);
        minY = std::min(minY, path.minY);
        maxX = std::max(maxX, path.maxX);
        maxY = std::max(maxY, path.maxY);
    }
    bounds.x = minX;
    bounds.y = minY;
    bounds.width = maxX - minX;
    bounds.height = maxY - minY;
    return true;
}
