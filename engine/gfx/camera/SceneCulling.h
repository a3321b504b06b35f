// The per-node tests of renderer-scene culling, over flat node and box arrays. Every filter that
// takes an `IndexList` keeps the order of the indices it keeps and writes them back from the
// front; the ones that take a range write the passing indices of [first, end) into `out`, which
// must have room for end - first entries. Pure functions: the culling jobs call them on their
// own slices from any thread.
#pragma once

#include <cstdint>

struct AABB;
struct IndexList;
struct SceneCullingParameters;
struct SceneNode;
struct Sphere;

// The node's layer is in the culling mask, it has a renderer and is not being removed, and it is
// in no LOD group (mask 0) or one of its LOD levels is selected.
bool IsNodeVisibleByLayerAndLOD(const SceneNode& node, const SceneCullingParameters& parameters);
void CullNodesByLayerAndLOD(const SceneCullingParameters& parameters, const SceneNode* nodes, int first, int end,
                            IndexList& out);

// The box is outside when its most positive corner lies behind some plane.
void CullNodesByFrustum(const SceneCullingParameters& parameters, const AABB* bounds, IndexList& list);
void CullRangeByFrustum(IndexList& out, const SceneCullingParameters& parameters, const AABB* bounds, int first,
                        int end);

// Spherical mode: a distance of 0 is no limit, else the box centre must lie within it of the LOD
// position. Planar mode: the box must be on the kept side of (plane normal, distance). Any other
// mode keeps everything.
bool IsWithinLayerCullDistance(const SceneCullingParameters& parameters, int32_t layer, const AABB& box);
void CullNodesByLayerDistance(const SceneCullingParameters& parameters, const SceneNode* nodes, const AABB* bounds,
                              IndexList& list);
// Layer, LOD and distance in one pass.
void CullNodesByLayerLODAndDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                    const AABB* bounds, IndexList& list);

// For each sphere in [first, end): visible when no culling plane has it wholly on its outer side;
// a visible sphere gets `bit` or-ed into its state byte, an invisible one has it cleared when
// `clearInvisible` is set and is left alone otherwise.
void CullSpheresByFrustum(const SceneCullingParameters& parameters, const Sphere* spheres, int first, int end,
                          uint8_t* states, uint8_t bit, bool clearInvisible);
