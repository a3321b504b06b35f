// `LightProbes` (class 258 "LightProbes", base NamedObject): a scene's baked light probes: probe
// positions, one set of order-2 spherical-harmonics coefficients per probe and a
// tetrahedralisation of the positions with precomputed matrices. For a world position it finds
// the tetrahedron, or the outer cell beyond the hull, that holds it by walking from the caller's
// cached tetrahedron index, and sums the cell's probes by their barycentric weights.
//
// Cells: an inner tetrahedron has four probe indices; its matrix turns (position - fourth probe)
// into the first three weights. An outer cell has a negative fourth index: its first three
// indices are a hull face, and the cell is the region the face sweeps when each vertex moves
// along its hull ray; its matrix holds three affine functions a(P), b(P), c(P) of the cubic
// (fourth index -1) or quadratic (other negative values) equation of the face's parameter.
//
// Loaded data is checked before use: a probe or neighbour index outside the counts, or an outer
// cell whose probes have no hull ray, refuses the asset with one error and leaves it empty (the
// scene is then lit by the ambient alone). The walk never reads outside the arrays and takes at
// most as many steps as there are cells; when that bound is reached on data whose faces disagree
// it ends on the last cell it tested, with the weights clamped to [0, 1].
//
// Interpolation reads the asset only and allocates nothing. Main thread only.
#pragma once

#include "engine/core/Math/SphericalHarmonicsL2.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Utilities/Hash128.h"

#include <cstdint>
#include <utility>
#include <vector>

class Transfer;

// Twelve floats kept column by column (e00, e10, e20, e01, ... e23); files hold them row by row.
struct Matrix3x4f
{
    float m[12] = {};

    float& At(int row, int column) { return m[column * 3 + row]; }
    float At(int row, int column) const { return m[column * 3 + row]; }
};

struct Tetrahedron
{
    int32_t indices[4] = {0, 0, 0, 0};
    int32_t neighbors[4] = {-1, -1, -1, -1};
    Matrix3x4f matrix;
};

struct ProbeSetIndex
{
    Hash128 m_Hash;
    int32_t m_Offset = 0;
    int32_t m_Size = 0;
};

struct ProbeSetTetrahedralization
{
    std::vector<Tetrahedron> m_Tetrahedra;
    std::vector<Vector3f> m_HullRays;
};

struct LightProbeData
{
    ProbeSetTetrahedralization m_Tetrahedralization;
    std::vector<ProbeSetIndex> m_ProbeSets;
    std::vector<Vector3f> m_Positions;
    // Sorted by hash: index into m_ProbeSets.
    std::vector<std::pair<Hash128, int32_t>> m_NonTetrahedralizedProbeSetIndexMap;
};

// The realtime GI output attached to the asset (not owned): per probe twelve floats, for red,
// green and blue in turn the constant and the x, y and z first-order terms.
struct LightProbeRealtimeData
{
    const float* records = nullptr;
    int32_t probeCount = 0;
};

class LightProbes : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 258;

    LightProbes(MemLabel label, ObjectCreationMode mode);
    ~LightProbes() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    // Checks the loaded cells against the counts (see the header comment).
    void OnAfterLoad(int mode) override;

    // Fills `out` for position `p`, walking from `tetrahedron` (in and out; -1 or an index past
    // the end starts at 0). `weights` and `outerParameter` receive the cell's weights and, for an
    // outer cell, the face parameter. `scale` multiplies the realtime part.
    void GetInterpolatedLightProbe(const Vector3f& p, int32_t& tetrahedron, float weights[4], float& outerParameter,
                                   SphericalHarmonicsL2& out, float scale) const;
    // Baked coefficients (zero past the baked count) plus the realtime record times `scale`.
    bool GetProbeCoefficients(int32_t probe, SphericalHarmonicsL2& out, float scale) const;
    // The same, converted for gamma space when the project renders in gamma.
    bool GetProbeCoefficientsForColorSpace(int32_t probe, SphericalHarmonicsL2& out, float scale) const;

    int32_t GetProbeCount() const { return int32_t(m_Data.m_Positions.size()); }
    int32_t GetTetrahedraCount() const { return int32_t(m_Data.m_Tetrahedralization.m_Tetrahedra.size()); }

    void RebuildProbeSetIndex();
    const std::vector<std::pair<Hash128, ProbeSetIndex>>& GetProbeSetIndex() const { return m_ProbeSetIndex; }
    static int32_t FindProbeSetOffset(const std::vector<std::pair<Hash128, ProbeSetIndex>>& index,
                                      const Hash128& hash);
    // Low 32 bits the offset, high 32 bits the size; -1 and 0 when the hash is not listed.
    int64_t FindNonTetrahedralizedProbeSet(const Hash128& hash) const;
    // The (first probe, probe count) baked for the trees of the terrain whose scene-mapping key
    // is `key`; (-1, 0) when the key is zero or not listed.
    std::pair<int32_t, int32_t> GetTreeProbeRange(const Hash128& key) const;
    // Null detaches; other data is attached only when its probe count matches.
    void SetRealtimeProbeData(const LightProbeRealtimeData* data);

    // The checks of a load; false (and one error) when a cell refers outside the arrays.
    bool ValidateData() const;

    // The tetrahedron walk alone: t (in and out), the weights and the outer-cell parameter.
    void FindTetrahedron(const Vector3f& p, int32_t& t, float weights[4], float& outerParameter) const;
    // The weights of cell t at p (t must be in range).
    void CalculateWeights(const Vector3f& p, int32_t t, float weights[4], float& outerParameter) const;

    LightProbeData m_Data;
    std::vector<SphericalHarmonicsL2> m_BakedCoefficients;

    static void RegisterClassRecord();

private:
    void InterpolateTetrahedron(int32_t t, const float weights[4], SphericalHarmonicsL2& out, float scale) const;
    void CalculateOuterCellWeights(const Vector3f& p, const Tetrahedron& cell, float weights[4],
                                   float& outerParameter) const;

    std::vector<std::pair<Hash128, ProbeSetIndex>> m_ProbeSetIndex;
    LightProbeRealtimeData m_RealtimeProbeData;
    bool m_HasRealtimeProbeData;
};

// The current asset: that of the lightmap settings in manager-context slot 23, or null.
LightProbes* GetLightProbes();
