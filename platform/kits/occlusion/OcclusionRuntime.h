// The occlusion runtime's stand-in: baked occlusion data of our own format, a coarse CPU depth
// grid of the occluders as the occlusion buffer, box and sphere tests against it, portal gates,
// the camera query (split into jobs), the merge of partial results and shadow visibility from
// receiver boxes along a directional light.
//
// Blob layout (little-endian, 4-byte aligned fields, nothing after the last region):
//   offset  0  uint32 magic "NOCC" (bytes 'N' 'O' 'C' 'C', the value 0x43434F4E)
//           4  uint32 version: 2 is current; 1 is the retired format (loads as deprecated)
//           8  uint32 object count
//          12  uint32 occluder count
//          16  uint32 portal count
//          20  uint32 region count
//          24  objects, 32 bytes each: uint32 user number, int32 region index (-1 none, else
//              below the region count), float min x, y, z, float max x, y, z
//              occluders, 24 bytes each: float min x, y, z, float max x, y, z (solid boxes)
//              portals, 28 bytes each: uint32 user number, float min x, y, z, max x, y, z
//              (a closed portal occludes like an occluder; an open one lets sight through)
//              regions, 24 bytes each: float min x, y, z, float max x, y, z
// Every count is checked against the bytes left before anything is allocated; a box must have
// finite corners with min <= max on every axis. Data that breaks any rule does not load.
//
// The occlusion buffer is a grid of kGridSize x kGridSize cells over normalised device
// coordinates. A cell holds the nearest depth (NDC z) behind which an occluder is known to cover
// the whole cell, or kUncovered: a cell is covered by a box when the rays through its four
// corners all hit the box, and its depth is the farthest of the four entry depths (the front of
// a convex box is convex in device space, so no point of the cell lies nearer behind it). A box
// may be visible when it is inside the frustum and some cell of its screen rectangle is not
// covered nearer than the box's nearest corner; a box reaching behind the camera plane counts
// as visible.
//
// Loaded data, gates and buffers are only read by queries and tests, which may run on any thread
// (each query on its own visibility). Creation, merge and destruction are the caller's to order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Occlusion
{
constexpr uint32_t kBlobMagic = 0x43434F4Eu;
constexpr uint32_t kBlobVersion = 2;
constexpr uint32_t kRetiredBlobVersion = 1;
constexpr size_t kHeaderBytes = 24;
constexpr size_t kObjectBytes = 32;
constexpr size_t kOccluderBytes = 24;
constexpr size_t kPortalBytes = 28;
constexpr size_t kRegionBytes = 24;
constexpr int kGridSize = 64;
constexpr float kUncovered = 2.0f;
// The status a failed query reports.
constexpr int kQueryOK = 0;
constexpr int kQueryFailed = 5;
constexpr int kMaxExtraPlanes = 10;

struct Box
{
    float min[3];
    float max[3];
};

struct Object
{
    uint32_t userNumber;
    int32_t region;
    Box box;
};

struct Portal
{
    uint32_t userNumber;
    Box box;
};

enum class LoadStatus
{
    kLoaded,
    kDeprecated,
    kInvalid,
};

struct Data
{
    std::vector<uint8_t> bytes;
    std::vector<Object> objects;
    std::vector<Box> occluders;
    std::vector<Portal> portals;
    std::vector<Box> regions;
};

// One bit per portal, 1 = open.
struct PortalGates
{
    std::vector<uint32_t> words;
    int portalCount = 0;
};

// The camera of a query: column-major world-to-clip matrix (OpenGL clip space, z in [-w, w]),
// its position, and planes (normal x, y, z, distance; kept side n.p + d >= 0) clipping further.
struct QueryCamera
{
    float worldToClip[16];
    float position[3];
    float extraPlanes[kMaxExtraPlanes][4];
    int extraPlaneCount = 0;
};

struct Buffer
{
    float worldToClip[16];
    float extraPlanes[kMaxExtraPlanes][4];
    int extraPlaneCount = 0;
    // False until a query set the camera: such a buffer hides nothing.
    bool hasCamera = false;
    float depth[kGridSize * kGridSize];
};

struct Visibility
{
    // Visible object indices; `objects` has room for every object of the data.
    int32_t* objects = nullptr;
    int objectCount = 0;
    bool ownsObjects = false;
    std::vector<int32_t> regions;
    int regionCount = 0;
    Buffer buffer;
};

struct ShadowVisibility
{
    float towardLight[3] = {0.0f, 1.0f, 0.0f};
    std::vector<Box> receivers;
    bool filled = false;
};

// Null for data that does not parse (kInvalid) or is of the retired version (kDeprecated).
Data* LoadData(const void* bytes, size_t byteCount, LoadStatus& status);
void UnloadData(Data* data);

// `output` null: the visibility allocates room for every object itself.
Visibility* CreateVisibility(const Data& data, int32_t* output);
void DestroyVisibility(Visibility* visibility, bool freeOutput);
void ClearBuffer(Buffer& buffer);

PortalGates* CreatePortalGates(const Data& data);
void DestroyPortalGates(PortalGates* gates);
// False (nothing changes) for an index at or above the gate state's portal count.
bool SetPortalOpen(PortalGates& gates, int portalIndex, bool open);
bool IsPortalOpen(const PortalGates& gates, int portalIndex);

// Part `jobIndex` of `jobCount`: rasterises every occluder and every closed portal into the
// visibility's buffer, then appends the visible objects and regions of its share (contiguous
// index slices) to the visibility's lists. kQueryOK or kQueryFailed.
int RunQuery(const Data& data, const PortalGates* gates, Visibility& visibility, const QueryCamera& camera,
             uint32_t flags, int jobIndex, int jobCount);
// Appends to visibilities[0] every object and region of the others not yet present (in order of
// first appearance) and merges their buffers into its buffer (per cell the nearer covered depth).
void MergeVisibilities(const Data& data, Visibility* const* visibilities, int count);
// Every cell of `from` covered nearer than in `into` lowers `into`.
void MergeBuffer(Buffer& into, const Buffer& from);

bool IsBoxVisible(const Buffer& buffer, const Box& box);

// Receivers: the given boxes and the objects the camera's visibility holds; a box passes when
// its sweep away from the light (along -towardLight) can reach a receiver.
void QueryShadowVisibility(const Data* data, const Visibility* camera, ShadowVisibility& shadow,
                           const float towardLight[3], const Box* receivers, int receiverCount);
bool IsBoxShadowVisible(const ShadowVisibility& shadow, const Box& box);

// A test hook: the query of this job index (any query, until reset with -1) reports failure.
void SetFailingQueryJobForTesting(int jobIndex);
} // namespace Occlusion
