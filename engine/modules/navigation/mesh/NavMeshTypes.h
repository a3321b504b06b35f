// The navigation mesh's shared records: polygon references, status words, mesh parameters, the
// stored tile layout (header, polygons, detail ranges, bounding-volume nodes; all little-endian
// at run time), the run-time tile, link and off-mesh records, and the allocation hooks every
// navigation allocation passes through. Plain data; no operation here allocates or locks.
#pragma once

#include <cstddef>
#include <cstdint>

// 64-bit polygon or off-mesh connection reference: polygon index (bits 0-15), kind (16-19:
// 0 ground polygon, 1 off-mesh connection), tile index (20-47), salt (48-63). 0 is null.
typedef uint64_t dtPolyHandle;

// Status word: bit 31 failure, bit 30 success, bit 29 in progress, detail bits below.
typedef uint32_t dtResult;

enum : dtResult
{
    kNavFailure = 1u << 31,
    kNavSuccess = 1u << 30,
    kNavInProgress = 1u << 29,
    kNavWrongMagic = 1,
    kNavWrongVersion = 2,
    kNavOutOfMemory = 4,
    kNavInvalidParam = 8,
    kNavBufferTooSmall = 16,
    kNavOutOfNodes = 32,
    kNavPartialResult = 64,
    kNavDetailMask = 0x0FFFFFFF,
};

inline bool dtFailed(dtResult r) { return static_cast<int32_t>(r) < 0; }
inline bool dtSucceeded(dtResult r) { return (r & kNavSuccess) != 0; }
inline bool dtInProgress(dtResult r) { return (r & kNavInProgress) != 0; }
inline dtResult dtDetail(dtResult r) { return r & kNavDetailMask; }

constexpr uint32_t kNavTileMagic = 0x444E4156; // "VAND" in memory order
constexpr int32_t kNavTileVersion = 16;
constexpr int kNavMaxPolyVerts = 6;
constexpr uint16_t kNavBorderEdge = 0x8000;
constexpr uint8_t kNavInternalSide = 255;
constexpr int kNavAreaCount = 32;

// Mesh-wide parameters, in the stored order.
struct NavMeshParams
{
    float tileSize;
    float walkableHeight;
    float walkableRadius;
    float walkableClimb;
    float cellSize;
};

// Stored tile header (72 bytes).
struct dtTileHeader
{
    uint32_t magic;
    int32_t version;
    int32_t x;
    int32_t y;
    int32_t userWord; // carried and byte-swapped, never read
    int32_t polyCount;
    int32_t vertCount;
    int32_t detailRangeCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t bvNodeCount;
    float bmin[3];
    float bmax[3];
    float bvQuantFactor;
};
static_assert(sizeof(dtTileHeader) == 72, "stored tile header layout");

// Stored polygon (32 bytes). Neighbour words: 0 solid, 1..0x7FFF internal (index + 1),
// 0x8000 | side a border edge facing the neighbouring cell on that side.
struct dtTilePoly
{
    uint16_t verts[kNavMaxPolyVerts];
    uint16_t neis[kNavMaxPolyVerts];
    uint32_t flags;
    uint8_t vertCount;
    uint8_t area;
    uint8_t pad[2];
};
static_assert(sizeof(dtTilePoly) == 32, "stored polygon layout");

struct dtDetailRange
{
    uint32_t vertBase;
    uint32_t triBase;
    uint16_t vertCount;
    uint16_t triCount;
};
static_assert(sizeof(dtDetailRange) == 12, "stored detail range layout");

// Leaf (i >= 0: polygon index) or internal node (i < 0: -i nodes in its subtree).
struct dtTileBVNode
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int32_t i;
};
static_assert(sizeof(dtTileBVNode) == 16, "stored bounding-volume node layout");

// The byte size a header's counts require, or -1 when a count is negative or the sum overflows.
int64_t dtTileDataSize(const dtTileHeader& header);

// One slot of the mesh's tile pool. Section pointers point into `data`; `header` is null while
// the slot is free.
struct dtMeshTile
{
    int32_t surfaceHandle;
    uint32_t salt;
    const dtTileHeader* header;
    int32_t* firstLink;
    dtTilePoly* polys;
    float* verts;
    dtDetailRange* detailRanges;
    float* detailVerts;
    uint16_t* detailTris;
    dtTileBVNode* bvTree;
    uint8_t* data;
    int32_t dataSize;
    uint32_t flags; // bit 0: the mesh owns and frees the data
    int32_t next;
};

constexpr uint32_t kNavTileOwnsData = 1;

struct dtPolyLink
{
    dtPolyHandle target;
    int32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t portalMin;
    uint8_t portalMax;
};

struct dtOffMeshParams
{
    float startPos[3];
    float endPos[3];
    float radius;
    float costOverride; // -1: the filter's area cost
    uint8_t direction; // bit 0: bidirectional
    uint32_t flags;
    uint8_t area;
    uint16_t linkType;
    int32_t userId;
};

struct dtOffMeshEnd
{
    float pos[3];
    float snapped[3];
    int32_t cellX;
    int32_t cellY;
    uint8_t attached;
};

struct dtOffMeshRecord
{
    dtOffMeshEnd ends[2];
    float radius;
    float costOverride;
    uint8_t direction;
    uint32_t flags;
    uint8_t area;
    uint16_t linkType;
    int32_t userId;
    int32_t firstLink;
    int32_t salt;
    int32_t next;
};

// Reference helpers.
inline uint32_t dtRefPolyIndex(dtPolyHandle ref) { return static_cast<uint32_t>(ref & 0xFFFF); }
inline uint32_t dtRefKind(dtPolyHandle ref) { return static_cast<uint32_t>((ref >> 16) & 0xF); }
inline uint32_t dtRefTileIndex(dtPolyHandle ref) { return static_cast<uint32_t>((ref >> 20) & 0xFFFFFFF); }
inline uint32_t dtRefSalt(dtPolyHandle ref) { return static_cast<uint32_t>(ref >> 48); }
inline bool dtRefIsOffMesh(dtPolyHandle ref) { return dtRefKind(ref) == 1; }
inline dtPolyHandle dtMakeTileBase(uint32_t salt, uint32_t tileIndex)
{
    return (static_cast<dtPolyHandle>(salt) << 48) | (static_cast<dtPolyHandle>(tileIndex) << 20);
}
inline dtPolyHandle dtMakeOffMeshRef(uint32_t salt, uint32_t index)
{
    return (static_cast<dtPolyHandle>(salt) << 48) | 0x10000u | index;
}

// Allocation hooks: allocate, free, temporary allocate, temporary free, reallocate.
struct NavAllocHooks
{
    void* (*allocate)(size_t size);
    void (*free)(void* p);
    void* (*allocateTemp)(size_t size);
    void (*freeTemp)(void* p);
    void* (*reallocate)(void* p, size_t size);
};

void SetNavAllocHooks(const NavAllocHooks* hooks); // null clears all five
// The navigation manager's hooks: the engine's allocator under the navigation label (16-byte
// alignment), the temporary pair under the temporary label.
void InstallEngineNavAllocHooks();
void* NavAlloc(size_t size);
void NavFree(void* p);
void* NavAllocTemp(size_t size);
void NavFreeTemp(void* p);
void* NavRealloc(void* p, size_t size);
