/*
 * Decides which objects and regions of a loaded scene a camera can see, and which boxes can cast a
 * shadow onto what it sees. A binary blob is parsed into boxes, and a query then draws the
 * occluders and the closed portals into a coarse depth grid and tests each box against the frustum
 * and that grid. A query can be split into jobs: each fills its own visibility, and merging joins
 * the results into the first one. The shadow test uses no grid; it sweeps a box away from the
 * light and looks for a receiver on the way, so its receivers must be filled in from a finished
 * camera query first.
 */
#include "platform/kits/occlusion/OcclusionRuntime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace Occlusion
{
namespace
{
// Index of the query job that is made to fail. The start value -1 matches no job, since negative
// job indices are rejected anyway.
std::atomic<int> gFailingJob{-1};

// Assembles the bytes in little-endian order, so the result depends neither on the host's byte
// order nor on the pointer's alignment. Each byte is widened to unsigned first, because shifting a
// promoted int by 24 could reach its sign bit.
uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

float ReadF32(const uint8_t* p)
{
    const uint32_t bits = ReadU32(p);
    float value;
    // Copying the bits avoids the aliasing violation of reading an integer through a float
    // pointer.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Reads three minimum floats followed by three maximum floats, 24 bytes in all. NaN, infinity or a
// minimum above its maximum fails; a box of zero thickness passes. On failure the box may be
// partly written.
bool ReadBox(const uint8_t* p, Box& box)
{
    for (int a = 0; a < 3; ++a)
    {
        box.min[a] = ReadF32(p + 4 * a);
        box.max[a] = ReadF32(p + 12 + 4 * a);
        if (!std::isfinite(box.min[a]) || !std::isfinite(box.max[a]) || box.min[a] > box.max[a])
            return false;
    }
    return true;
}

// Clip coordinates of a world point.
void ToClip(const float* m, const float p[3], float out[4])
{
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

// Inverse of a column-major 4x4 matrix; false when singular.
bool Invert(const float* m, float* inv)
{
    // Gauss-Jordan elimination on the matrix with the identity beside it, in double precision to
    // limit rounding. Once the left half has become the identity, the right half holds the
    // inverse.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c)
    {
        // The row with the largest entry in this column becomes the pivot, which keeps the
        // division below accurate and copes with a zero on the diagonal.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12)
            return false;
        for (int k = 0; k < 8; ++k)
            std::swap(a[c][k], a[pivot][k]);
        const double d = a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] /= d;
        for (int r = 0; r < 4; ++r)
        {
            if (r == c)
                continue;
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inv[c * 4 + r] = float(a[r][c + 4]);
    return true;
}

// Takes a point in normalized device coordinates back to world space through the inverse matrix.
void Unproject(const float* inverse, float x, float y, float z, float out[3])
{
    float clip[4];
    const float ndc[3] = {x, y, z};
    for (int r = 0; r < 4; ++r)
        clip[r] = inverse[r] * ndc[0] + inverse[4 + r] * ndc[1] + inverse[8 + r] * ndc[2] + inverse[12 + r];
    // A w this close to zero is replaced so that the division below never divides by zero.
    const float w = std::fabs(clip[3]) > 1e-20f ? clip[3] : 1e-20f;
    for (int a = 0; a < 3; ++a)
        out[a] = clip[a] / w;
}

// Entry parameter of the segment from -> to into the box, or -1 when it misses.
float EntryParameter(const float from[3], const float to[3], const Box& box)
{
    // The segment parameter runs from 0 at the start to 1 at the end, and each axis narrows the
    // part that lies inside the box. Going from x = 0 to x = 10 through a box spanning 4 to 6
    // leaves 0.4 to 0.6 on that axis. A start inside the box yields 0, which is a hit.
    float enter = 0.0f;
    float leave = 1.0f;
    for (int a = 0; a < 3; ++a)
    {
        const float d = to[a] - from[a];
        // A segment parallel to this pair of faces has no crossing to divide for: it misses if it
        // starts outside them, otherwise the axis sets no limit.
        if (std::fabs(d) < 1e-20f)
        {
            if (from[a] < box.min[a] || from[a] > box.max[a])
                return -1.0f;
            continue;
        }
        float t0 = (box.min[a] - from[a]) / d;
        float t1 = (box.max[a] - from[a]) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return -1.0f;
    }
    return enter;
}

// A row of cells has one more corner than cells, and neighbouring cells share their corners.
constexpr int kCorners = kGridSize + 1;

// The near and far points of the rays through the grid corners.
struct CornerRays
{
    float nearPoint[kCorners * kCorners][3];
    float farPoint[kCorners * kCorners][3];
};

// Corners run evenly from -1 to 1 in x and y, and each ray goes from depth -1 to depth 1. The rays
// depend on the camera alone, so one set serves all boxes of a query.
void ComputeCornerRays(const float* inverse, CornerRays& rays)
{
    for (int gy = 0; gy < kCorners; ++gy)
    {
        const float y = -1.0f + 2.0f * float(gy) / float(kGridSize);
        for (int gx = 0; gx < kCorners; ++gx)
        {
            const float x = -1.0f + 2.0f * float(gx) / float(kGridSize);
            Unproject(inverse, x, y, -1.0f, rays.nearPoint[gy * kCorners + gx]);
            Unproject(inverse, x, y, 1.0f, rays.farPoint[gy * kCorners + gx]);
        }
    }
}

// Draws one box into the depth grid by casting the corner rays at it. The cornerDepth array is
// scratch space with one entry per corner; every entry is overwritten, so calls can share it.
void Rasterize(Buffer& buffer, const CornerRays& rays, const Box& box, float* cornerDepth)
{
    bool any = false;
    for (int corner = 0; corner < kCorners * kCorners; ++corner)
    {
        const float* nearPoint = rays.nearPoint[corner];
        const float* farPoint = rays.farPoint[corner];
        const float t = EntryParameter(nearPoint, farPoint, box);
        float depth = kUncovered;
        if (t >= 0.0f)
        {
            float hit[3];
            for (int a = 0; a < 3; ++a)
                hit[a] = nearPoint[a] + (farPoint[a] - nearPoint[a]) * t;
            float clip[4];
            ToClip(buffer.worldToClip, hit, clip);
            depth = clip[3] > 1e-20f ? clip[2] / clip[3] : -1.0f;
            any = true;
        }
        cornerDepth[corner] = depth;
    }
    if (!any)
        return;
    for (int cy = 0; cy < kGridSize; ++cy)
        for (int cx = 0; cx < kGridSize; ++cx)
        {
            // A cell takes the farthest of its four corner depths. One missed corner makes that at
            // least kUncovered, which can't lower the cell, so only a cell with all four corners
            // hit counts as covered. An occluder that lies between corners therefore hides
            // nothing.
            const float d = std::max(std::max(cornerDepth[cy * kCorners + cx], cornerDepth[cy * kCorners + cx + 1]),
                                     std::max(cornerDepth[(cy + 1) * kCorners + cx],
                                              cornerDepth[(cy + 1) * kCorners + cx + 1]));
            float& cell = buffer.depth[cy * kGridSize + cx];
            if (d < cell)
                cell = d;
        }
}

// An index out of range counts as not present, so callers must check the range themselves before
// they write to the list.
bool IsRegionOrObjectIndexPresent(const std::vector<uint8_t>& seen, int32_t index)
{
    return index >= 0 && size_t(index) < seen.size() && seen[size_t(index)] != 0;
}

// Splits the items into adjoining half-open ranges without gaps or overlaps. Ten items over three
// jobs give 0 to 3, 3 to 6 and 6 to 10. The product is taken in 64 bits so that large counts don't
// overflow.
void Slice(int count, int jobIndex, int jobCount, int& first, int& end)
{
    first = int(int64_t(count) * jobIndex / jobCount);
    end = int(int64_t(count) * (jobIndex + 1) / jobCount);
}
} // namespace

// Returns a new Data that the caller releases with UnloadData, or null with the reason in the
// status. Sizes are checked before anything is allocated, so the record loops can read without
// bounds checks.
Data* LoadData(const void* bytes, size_t byteCount, LoadStatus& status)
{
    status = LoadStatus::kInvalid;
    if (bytes == nullptr || byteCount < 8)
        return nullptr;
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    if (ReadU32(p) != kBlobMagic)
        return nullptr;
    const uint32_t version = ReadU32(p + 4);
    // Tested before the full header size, so an old blob is reported as deprecated even if it is
    // shorter than the current header. Version 0 and versions above the current one stay invalid.
    if (version >= 1 && version < kBlobVersion)
    {
        status = LoadStatus::kDeprecated;
        return nullptr;
    }
    if (version != kBlobVersion || byteCount < kHeaderBytes)
        return nullptr;
    const uint64_t counts[4] = {ReadU32(p + 8), ReadU32(p + 12), ReadU32(p + 16), ReadU32(p + 20)};
    const uint64_t sizes[4] = {kObjectBytes, kOccluderBytes, kPortalBytes, kRegionBytes};
    uint64_t left = byteCount - kHeaderBytes;
    for (int i = 0; i < 4; ++i)
    {
        // Dividing instead of multiplying leaves no product to overflow. With 100 bytes left and
        // 32-byte records, 100 / 32 is 3, so a count of 4 fails.
        if (counts[i] > left / sizes[i])
            return nullptr;
        left -= counts[i] * sizes[i];
    }
    // The records must fill the blob exactly; trailing bytes make it invalid.
    if (left != 0)
        return nullptr;

    Data* data = new Data();
    const uint8_t* cursor = p + kHeaderBytes;
    bool ok = true;
    data->objects.resize(size_t(counts[0]));
    for (Object& object : data->objects)
    {
        object.userNumber = ReadU32(cursor);
        object.region = int32_t(ReadU32(cursor + 4));
        // The region is either -1 or a valid index into the region boxes. After a failure the
        // loops still advance the cursor but validate no further, and the data is deleted at the
        // end.
        ok = ok && ReadBox(cursor + 8, object.box) && object.region >= -1 && object.region < int64_t(counts[3]);
        cursor += kObjectBytes;
    }
    data->occluders.resize(size_t(counts[1]));
    for (Box& box : data->occluders)
    {
        ok = ok && ReadBox(cursor, box);
        cursor += kOccluderBytes;
    }
    data->portals.resize(size_t(counts[2]));
    for (Portal& portal : data->portals)
    {
        portal.userNumber = ReadU32(cursor);
        ok = ok && ReadBox(cursor + 4, portal.box);
        cursor += kPortalBytes;
    }
    data->regions.resize(size_t(counts[3]));
    for (Box& box : data->regions)
    {
        ok = ok && ReadBox(cursor, box);
        cursor += kRegionBytes;
    }
    if (!ok)
    {
        delete data;
        return nullptr;
    }
    // Keeps a copy of the blob, so the caller's memory isn't needed after loading.
    data->bytes.assign(p, p + byteCount);
    status = LoadStatus::kLoaded;
    return data;
}

void UnloadData(Data* data)
{
    delete data;
}

void ClearBuffer(Buffer& buffer)
{
    std::fill(std::begin(buffer.depth), std::end(buffer.depth), kUncovered);
    buffer.hasCamera = false;
    buffer.extraPlaneCount = 0;
    std::fill(std::begin(buffer.worldToClip), std::end(buffer.worldToClip), 0.0f);
}

// Uses the caller's array for the object indices when one is given. It must have room for every
// object in the data, because queries and merging write to it without a bounds check.
Visibility* CreateVisibility(const Data& data, int32_t* output)
{
    Visibility* visibility = new Visibility();
    if (output != nullptr)
    {
        visibility->objects = output;
    }
    else
    {
        visibility->objects = new int32_t[data.objects.size() + 1];
        visibility->ownsObjects = true;
    }
    visibility->regions.resize(data.regions.size());
    ClearBuffer(visibility->buffer);
    return visibility;
}

// With freeOutput a caller's array is released too, by delete[], so it must have come from new[].
// A null visibility is ignored.
void DestroyVisibility(Visibility* visibility, bool freeOutput)
{
    if (visibility == nullptr)
        return;
    if (freeOutput || visibility->ownsObjects)
        delete[] visibility->objects;
    delete visibility;
}

// One bit per portal, rounded up to whole words: 33 portals need two. All bits start at zero, so
// every portal starts closed.
PortalGates* CreatePortalGates(const Data& data)
{
    PortalGates* gates = new PortalGates();
    gates->portalCount = int(data.portals.size());
    gates->words.assign((data.portals.size() + 31) / 32, 0u);
    return gates;
}

void DestroyPortalGates(PortalGates* gates)
{
    delete gates;
}

// Portal 37 is bit 5 of word 1. An index out of range changes nothing and returns false.
bool SetPortalOpen(PortalGates& gates, int portalIndex, bool open)
{
    if (portalIndex < 0 || portalIndex >= gates.portalCount)
        return false;
    uint32_t& word = gates.words[size_t(portalIndex) / 32];
    const uint32_t bit = 1u << (portalIndex % 32);
    word = open ? (word | bit) : (word & ~bit);
    return true;
}

bool IsPortalOpen(const PortalGates& gates, int portalIndex)
{
    if (portalIndex < 0 || portalIndex >= gates.portalCount)
        return false;
    return (gates.words[size_t(portalIndex) / 32] >> (portalIndex % 32) & 1u) != 0;
}

// Errs towards visible: false is returned only when the box lies outside a plane or behind covered
// cells throughout. Before a query has set a camera, everything is visible.
bool IsBoxVisible(const Buffer& buffer, const Box& box)
{
    if (!buffer.hasCamera)
        return true;
    for (int i = 0; i < buffer.extraPlaneCount; ++i)
    {
        const float* plane = buffer.extraPlanes[i];
        // Evaluates the plane at the box corner farthest along its normal. If even that is
        // negative, the whole box is outside: plane (1, 0, 0, -5) and a box reaching x = 4 give
        // -1.
        float reach = plane[3];
        for (int a = 0; a < 3; ++a)
            reach += plane[a] * (plane[a] >= 0.0f ? box.max[a] : box.min[a]);
        if (reach < 0.0f)
            return false;
    }
    float clip[8][4];
    bool behind = false;
    for (int c = 0; c < 8; ++c)
    {
        const float corner[3] = {c & 1 ? box.max[0] : box.min[0], c & 2 ? box.max[1] : box.min[1],
                                 c & 4 ? box.max[2] : box.min[2]};
        ToClip(buffer.worldToClip, corner, clip[c]);
        behind |= clip[c][3] <= 1e-6f;
    }
    // Outside one clip plane with every corner: outside the frustum.
    for (int axis = 0; axis < 3; ++axis)
    {
        bool allAbove = true;
        bool allBelow = true;
        for (int c = 0; c < 8; ++c)
        {
            allAbove &= clip[c][axis] > clip[c][3];
            allBelow &= clip[c][axis] < -clip[c][3];
        }
        if (allAbove || allBelow)
            return false;
    }
    // A corner at or behind the eye has no usable projection, so the screen rectangle can't be
    // computed and the box counts as visible.
    if (behind)
        return true;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, minZ = 1e30f;
    for (int c = 0; c < 8; ++c)
    {
        const float x = clip[c][0] / clip[c][3];
        const float y = clip[c][1] / clip[c][3];
        const float z = clip[c][2] / clip[c][3];
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        minZ = std::min(minZ, z);
    }
    // Maps -1 to 1 onto cell indices. The value 1 would land one past the last cell, so the result
    // is clamped.
    const auto cellOf = [](float v) {
        const float cell = std::floor((std::clamp(v, -1.0f, 1.0f) + 1.0f) * 0.5f * float(kGridSize));
        return std::clamp(int(cell), 0, kGridSize - 1);
    };
    const int x0 = cellOf(minX), x1 = cellOf(maxX), y0 = cellOf(minY), y1 = cellOf(maxY);
    // One cell whose depth isn't nearer than the box's nearest corner is enough; equal depths
    // count as visible, and so do uncovered cells.
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx)
            if (!(buffer.depth[cy * kGridSize + cx] < minZ))
                return true;
    return false;
}

// Every job draws all occluders but tests only its own slice of objects and regions. Jobs that run
// at the same time need separate visibilities, since each resets and fills the one it gets.
int RunQuery(const Data& data, const PortalGates* gates, Visibility& visibility, const QueryCamera& camera,
             uint32_t /*flags*/, int jobIndex, int jobCount)
{
    if (jobCount < 1 || jobIndex < 0 || jobIndex >= jobCount || jobIndex == gFailingJob.load())
        return kQueryFailed;
    visibility.objectCount = 0;
    visibility.regionCount = 0;
    Buffer& buffer = visibility.buffer;
    ClearBuffer(buffer);
    std::memcpy(buffer.worldToClip, camera.worldToClip, sizeof(buffer.worldToClip));
    buffer.extraPlaneCount = std::clamp(camera.extraPlaneCount, 0, kMaxExtraPlanes);
    std::memcpy(buffer.extraPlanes, camera.extraPlanes, sizeof(buffer.extraPlanes));
    float inverse[16];
    // A matrix without an inverse fails the query with both lists empty and no camera set.
    if (!Invert(camera.worldToClip, inverse))
        return kQueryFailed;
    if (!data.occluders.empty() || !data.portals.empty())
    {
        std::vector<float> cornerDepth(size_t(kCorners * kCorners));
        std::unique_ptr<CornerRays> rays(new CornerRays());
        ComputeCornerRays(inverse, *rays);
        for (const Box& occluder : data.occluders)
            Rasterize(buffer, *rays, occluder, cornerDepth.data());
        // Closed portals hide what is behind them just as occluders do. Without gates every portal
        // counts as closed.
        for (size_t i = 0; i < data.portals.size(); ++i)
            if (gates == nullptr || !IsPortalOpen(*gates, int(i)))
                Rasterize(buffer, *rays, data.portals[i].box, cornerDepth.data());
    }
    // Must be set before the box tests below, which would otherwise report every box as visible.
    buffer.hasCamera = true;

    int first = 0;
    int end = 0;
    Slice(int(data.objects.size()), jobIndex, jobCount, first, end);
    for (int i = first; i < end; ++i)
        if (IsBoxVisible(buffer, data.objects[size_t(i)].box))
            visibility.objects[visibility.objectCount++] = i;
    Slice(int(data.regions.size()), jobIndex, jobCount, first, end);
    for (int i = first; i < end; ++i)
        if (IsBoxVisible(buffer, data.regions[size_t(i)]))
            visibility.regions[size_t(visibility.regionCount++)] = i;
    return kQueryOK;
}

// Keeps the nearer depth for each cell, so a cell covered in either buffer stays covered. The
// matrix and planes of the target are kept, so both buffers should come from the same camera.
void MergeBuffer(Buffer& into, const Buffer& from)
{
    if (!from.hasCamera)
        return;
    if (!into.hasCamera)
    {
        into = from;
        return;
    }
    for (int i = 0; i < kGridSize * kGridSize; ++i)
        into.depth[i] = std::min(into.depth[i], from.depth[i]);
}

// Adds the other lists to the first visibility, skipping indices already there. With fewer than
// two entries or a null first one nothing happens; later null entries are skipped.
void MergeVisibilities(const Data& data, Visibility* const* visibilities, int count)
{
    if (count < 2 || visibilities == nullptr || visibilities[0] == nullptr)
        return;
    Visibility& target = *visibilities[0];
    std::vector<uint8_t> objectSeen(data.objects.size(), 0);
    std::vector<uint8_t> regionSeen(data.regions.size(), 0);
    for (int i = 0; i < target.objectCount; ++i)
        if (target.objects[i] >= 0 && size_t(target.objects[i]) < objectSeen.size())
            objectSeen[size_t(target.objects[i])] = 1;
    for (int i = 0; i < target.regionCount; ++i)
        if (target.regions[size_t(i)] >= 0 && size_t(target.regions[size_t(i)]) < regionSeen.size())
            regionSeen[size_t(target.regions[size_t(i)])] = 1;
    for (int v = 1; v < count; ++v)
    {
        const Visibility* other = visibilities[v];
        if (other == nullptr)
            continue;
        for (int i = 0; i < other->objectCount; ++i)
        {
            const int32_t index = other->objects[i];
            if (index < 0 || IsRegionOrObjectIndexPresent(objectSeen, index) || size_t(index) >= objectSeen.size())
                continue;
            objectSeen[size_t(index)] = 1;
            target.objects[target.objectCount++] = index;
        }
        for (int i = 0; i < other->regionCount; ++i)
        {
            const int32_t index = other->regions[size_t(i)];
            if (index < 0 || IsRegionOrObjectIndexPresent(regionSeen, index) || size_t(index) >= regionSeen.size())
                continue;
            regionSeen[size_t(index)] = 1;
            target.regions[size_t(target.regionCount++)] = index;
        }
        MergeBuffer(target.buffer, other->buffer);
    }
}

// Replaces the receivers with the given boxes plus the box of each object in the camera's list.
// Data and camera may be null, which leaves just the given boxes.
void QueryShadowVisibility(const Data* data, const Visibility* camera, ShadowVisibility& shadow,
                           const float towardLight[3], const Box* receivers, int receiverCount)
{
    for (int a = 0; a < 3; ++a)
        shadow.towardLight[a] = towardLight[a];
    shadow.receivers.clear();
    for (int i = 0; i < receiverCount && receivers != nullptr; ++i)
        shadow.receivers.push_back(receivers[i]);
    if (data != nullptr && camera != nullptr)
        for (int i = 0; i < camera->objectCount; ++i)
        {
            const int32_t index = camera->objects[i];
            if (index >= 0 && size_t(index) < data->objects.size())
                shadow.receivers.push_back(data->objects[size_t(index)].box);
        }
    // Set even when there are no receivers; the shadow test then finds nothing visible, whereas an
    // unfilled one reports everything visible.
    shadow.filled = true;
}

bool IsBoxShadowVisible(const ShadowVisibility& shadow, const Box& box)
{
    if (!shadow.filled)
        return true;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Directions nearer an axis than this count as parallel to it (rotations leave such noise).
    constexpr float kParallel = 1e-6f;
    // The box moved by t * away (t >= 0) meets a receiver when the per-axis t intervals of
    // overlap share a point.
    for (const Box& receiver : shadow.receivers)
    {
        float enter = 0.0f;
        float exit = kInfinity;
        for (int a = 0; a < 3 && enter <= exit; ++a)
        {
            const float away = -shadow.towardLight[a];
            if (std::fabs(away) < kParallel)
            {
                if (box.max[a] < receiver.min[a] || box.min[a] > receiver.max[a])
                    exit = -1.0f;
                continue;
            }
            // With the light straight up, a box at height 5 to 6 over a receiver at 0 to 1
            // overlaps it for t from 4 to 6, so it can cast a shadow there. A box at -3 to -2
            // gives -4 to -2, which is behind the start and misses.
            float first = (receiver.min[a] - box.max[a]) / away;
            float last = (receiver.max[a] - box.min[a]) / away;
            if (first > last)
                std::swap(first, last);
            enter = std::max(enter, first);
            exit = std::min(exit, last);
        }
        if (enter <= exit)
            return true;
    }
    return false;
}

// The setting is shared by all queries and stays until it is changed; -1 turns it off.
void SetFailingQueryJobForTesting(int jobIndex)
{
    gFailingJob.store(jobIndex);
}
} // namespace Occlusion
