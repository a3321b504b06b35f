/*
 * Turns a world position into lighting: it walks from a cached cell through neighbouring cells to
 * the one holding the position, weighs that cell's probes and sums their coefficients, converting
 * the sum once when rendering in gamma. OnAfterLoad empties the loaded data when ValidateData
 * refuses it, and the weight code relies on this because it indexes positions and hull rays
 * without checks of its own. Realtime records attached by SetRealtimeProbeData are added to the
 * baked values probe by probe. Probe sets are looked up by hash with binary searches, which need
 * sorted input.
 */
#include "engine/gfx/lighting/LightProbes.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/gfx/lighting/LightmapSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
void TransferVector3fElements(Transfer& transfer, const char* name, std::vector<Vector3f>& values)
{
    TransferSequence(
        transfer, name, "vector", "Vector3f", values,
        [](Transfer& t, Vector3f& v) {
            TransferField(t, "x", v.x);
            TransferField(t, "y", v.y);
            TransferField(t, "z", v.z);
        },
        0, 0x200000);
}

void TransferTetrahedron(Transfer& transfer, Tetrahedron& cell)
{
    static const char* const kIndices[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
    static const char* const kNeighbors[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
    for (int i = 0; i < 4; ++i)
        TransferField(transfer, kIndices[i], cell.indices[i]);
    for (int i = 0; i < 4; ++i)
        TransferField(transfer, kNeighbors[i], cell.neighbors[i]);
    if (!transfer.BeginField("matrix", "Matrix3x4f", 0))
        return;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
        {
            // The field name comes from row and column while At picks the storage slot: row 1,
            // column 2 is named "e12" and lives in m[7] (2 * 3 + 1).
            char field[4] = {'e', char('0' + row), char('0' + column), 0};
            TransferField(transfer, field, cell.matrix.At(row, column));
        }
    transfer.EndField();
}

void TransferCoefficients(Transfer& transfer, SphericalHarmonicsL2& sh)
{
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
    {
        // The index is padded to two characters, so entry 3 is "sh[ 3]" and entry 12 is "sh[12]".
        // The padding is part of the field name, and six characters plus the terminator fit the
        // buffer.
        char field[8];
        std::snprintf(field, sizeof(field), "sh[%2d]", i);
        TransferField(transfer, field, sh[i]);
    }
}

// Barycentric coordinates of p in the triangle (a, b, c), on the two axes left when the axis of
// the normal's largest component is dropped.
void TriangleBarycentric(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c, float out[3])
{
    // Dropping the axis of the largest normal component projects the triangle where its area is
    // largest, which keeps det as far from zero as possible. For a normal of (0, 0, 2) z is
    // dropped and u, v are x and y.
    const Vector3f n = Cross(b - a, c - a);
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    int u = 1, v = 2;
    if (ay >= ax && ay >= az)
        u = 0, v = 2;
    else if (az >= ax && az >= ay)
        u = 0, v = 1;
    auto at = [](const Vector3f& w, int axis) { return axis == 0 ? w.x : axis == 1 ? w.y : w.z; };
    const float pu = at(p, u) - at(c, u), pv = at(p, v) - at(c, v);
    const float au = at(a, u) - at(c, u), av = at(a, v) - at(c, v);
    const float bu = at(b, u) - at(c, u), bv = at(b, v) - at(c, v);
    const float det = au * bv - bu * av;
    // A triangle collapsed to a line or a point has no usable coordinates; equal thirds avoid the
    // division and still sum to 1.
    if (std::fabs(det) < 1e-20f)
    {
        out[0] = out[1] = out[2] = 1.0f / 3.0f;
        return;
    }
    out[0] = (pu * bv - bu * pv) / det;
    out[1] = (au * pv - pu * av) / det;
    out[2] = 1.0f - out[0] - out[1];
}

// Works on t^3 + a t^2 + b t + c = 0. Substituting t = x - A removes the square term and leaves
// x^3 + 3Bx + 2D = 0, and the sign of delta then tells one real root from three. Doubles limit the
// loss of digits in these differences.
float SolveCubic(float a, float b, float c)
{
    const double A = double(a) / 3.0;
    const double B = double(b) / 3.0 - A * A;
    const double D = A * A * A - A * double(b) / 2.0 + double(c) / 2.0;
    const double delta = B * B * B + D * D;
    if (delta >= 0.0)
    {
        const double r = std::sqrt(delta) - D;
        // std::pow gives NaN for a negative base with a fractional exponent, so the cube root is
        // taken of the magnitude and the sign put back.
        const double u = r > 0.0 ? std::pow(r, 1.0 / 3.0) : -std::pow(-r, 1.0 / 3.0);
        if (u == 0.0)
            return float(-A);
        return float(u - A - B / u);
    }
    // Three real roots: delta below zero forces B below zero, so C is real and v - B / v equals 2
    // * sqrt(-B). The largest root is returned: (-6, 11, -6) has roots 1, 2 and 3; A = -2, B =
    // -1/3 and D = 0 make theta / 3 30 degrees, and the result is 1 + 2 = 3.
    const double C = std::sqrt(-B * B * B);
    // Rounding can push the ratio just past 1 in magnitude, where acos would give NaN, hence the
    // clamp.
    const double theta = std::acos(std::max(-1.0, std::min(1.0, -D / C)));
    const double v = std::pow(C, 1.0 / 3.0);
    return float((v - B / v) * std::cos(theta / 3.0) - A);
}

// Takes the root with the positive square root: (1, -3, 2) gives q = 1 and 0.5 * (1 + 3) = 2. A
// near-zero a leaves the line b t + c, and when no real root exists, or b is near zero as well,
// the answer is 0.
float SolveQuadratic(float a, float b, float c)
{
    if (std::fabs(a) < 0.00001f)
        return std::fabs(b) > 0.00001f ? -c / b : 0.0f;
    const float q = b * b - 4.0f * a * c;
    if (q < 0.0f)
        return 0.0f;
    return (0.5f / a) * (std::sqrt(q) - b);
}
} // namespace

LightProbes::LightProbes(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_HasRealtimeProbeData(false)
{
}

LightProbes::~LightProbes() = default;

void LightProbes::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    if (transfer.BeginField("m_Data", "LightProbeData", 0))
    {
        if (transfer.BeginField("m_Tetrahedralization", "ProbeSetTetrahedralization", 0))
        {
            TransferSequence(transfer, "m_Tetrahedra", "vector", "Tetrahedron", m_Data.m_Tetrahedralization.m_Tetrahedra,
                             [](Transfer& t, Tetrahedron& cell) { TransferTetrahedron(t, cell); });
            TransferVector3fElements(transfer, "m_HullRays", m_Data.m_Tetrahedralization.m_HullRays);
            transfer.EndField();
        }
        TransferSequence(transfer, "m_ProbeSets", "vector", "ProbeSetIndex", m_Data.m_ProbeSets,
                         [](Transfer& t, ProbeSetIndex& set) {
                             TransferHash128(t, "m_Hash", set.m_Hash);
                             TransferField(t, "m_Offset", set.m_Offset);
                             TransferField(t, "m_Size", set.m_Size);
                         });
        TransferVector3fElements(transfer, "m_Positions", m_Data.m_Positions);
        TransferSequence(transfer, "m_NonTetrahedralizedProbeSetIndexMap", "map", "pair",
                         m_Data.m_NonTetrahedralizedProbeSetIndexMap,
                         [](Transfer& t, std::pair<Hash128, int32_t>& entry) {
                             TransferHash128(t, "first", entry.first);
                             TransferField(t, "second", entry.second);
                         });
        transfer.EndField();
    }
    TransferSequence(transfer, "m_BakedCoefficients", "vector", "SphericalHarmonicsL2", m_BakedCoefficients,
                     [](Transfer& t, SphericalHarmonicsL2& sh) { TransferCoefficients(t, sh); });
}

// Returns at the first bad entry, so a refused asset is reported once. Counts are 64-bit so that
// an offset plus a size near the int32 limit cannot overflow before the comparison.
bool LightProbes::ValidateData() const
{
    const int64_t probes = int64_t(m_Data.m_Positions.size());
    const int64_t cells = int64_t(m_Data.m_Tetrahedralization.m_Tetrahedra.size());
    const int64_t rays = int64_t(m_Data.m_Tetrahedralization.m_HullRays.size());
    for (int64_t t = 0; t < cells; ++t)
    {
        const Tetrahedron& cell = m_Data.m_Tetrahedralization.m_Tetrahedra[size_t(t)];
        const bool outer = cell.indices[3] < 0;
        for (int i = 0; i < 4; ++i)
        {
            const int32_t index = cell.indices[i];
            if (i == 3 && outer)
                continue;
            // An outer cell uses the same index for positions and for hull rays, so it must fit
            // both. With 8 probes and 5 rays, index 6 is accepted in an inner cell and refused in
            // an outer one.
            if (index < 0 || index >= probes || (outer && index >= rays))
            {
                ReportRefusedObject(Format("Light probes refused: tetrahedron %lld refers to probe %d of %lld (%lld "
                                           "hull rays); the scene has no light probes.",
                                           (long long)t, index, (long long)probes, (long long)rays),
                                    *this);
                return false;
            }
        }
        for (int i = 0; i < 4; ++i)
        {
            const int32_t neighbor = cell.neighbors[i];
            // -1 is legal and marks a face with no cell behind it, where FindTetrahedron gives up.
            if (neighbor < -1 || neighbor >= cells)
            {
                ReportRefusedObject(Format("Light probes refused: tetrahedron %lld names neighbour %d of %lld; the "
                                           "scene has no light probes.",
                                           (long long)t, neighbor, (long long)cells),
                                    *this);
                return false;
            }
        }
    }
    for (const ProbeSetIndex& set : m_Data.m_ProbeSets)
        if (set.m_Offset < 0 || set.m_Size < 0 || int64_t(set.m_Offset) + set.m_Size > probes)
        {
            ReportRefusedObject(Format("Light probes refused: a probe set of %d probes from %d lies outside the "
                                       "%lld probes; the scene has no light probes.",
                                       set.m_Size, set.m_Offset, (long long)probes),
                                *this);
            return false;
        }
    for (const auto& entry : m_Data.m_NonTetrahedralizedProbeSetIndexMap)
        if (entry.second < 0 || size_t(entry.second) >= m_Data.m_ProbeSets.size())
        {
            ReportRefusedObject(Format("Light probes refused: the probe set map names set %d of %zu; the scene has "
                                       "no light probes.",
                                       entry.second, m_Data.m_ProbeSets.size()),
                                *this);
            return false;
        }
    return true;
}

void LightProbes::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    if (ValidateData())
        return;
    // With both arrays of m_Data empty, GetInterpolatedLightProbe takes its early exit and yields
    // zero coefficients.
    m_Data = LightProbeData();
    m_BakedCoefficients.clear();
    m_ProbeSetIndex.clear();
}

void LightProbes::CalculateOuterCellWeights(const Vector3f& p, const Tetrahedron& cell, float weights[4],
                                            float& outerParameter) const
{
    const std::vector<Vector3f>& positions = m_Data.m_Positions;
    const std::vector<Vector3f>& rays = m_Data.m_Tetrahedralization.m_HullRays;
    const Vector3f& v0 = positions[size_t(cell.indices[0])];
    const Vector3f& v1 = positions[size_t(cell.indices[1])];
    const Vector3f& v2 = positions[size_t(cell.indices[2])];
    // The sign tells the side of the hull face. Negative means p lies back on the inner side, and
    // a fourth weight of -1 makes FindTetrahedron leave through neighbors[3]. outerParameter keeps
    // the caller's value in that case.
    const float s = Dot(p - v0, Cross(v2 - v0, v1 - v0));
    if (s < 0.0f)
    {
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        return;
    }
    const Matrix3x4f& e = cell.matrix;
    const float a = e.At(0, 3) + e.At(0, 0) * p.x + e.At(0, 1) * p.y + e.At(0, 2) * p.z;
    const float b = e.At(1, 3) + e.At(1, 0) * p.x + e.At(1, 1) * p.y + e.At(1, 2) * p.z;
    const float c = e.At(2, 3) + e.At(2, 0) * p.x + e.At(2, 1) * p.y + e.At(2, 2) * p.z;
    // t is how far the face has to slide along its rays to reach p. The barycentric coordinates of
    // p in the moved triangle then serve as the weights of the three hull probes.
    const float t = cell.indices[3] == -1 ? SolveCubic(a, b, c) : SolveQuadratic(a, b, c);
    outerParameter = t;
    const Vector3f m0 = v0 + rays[size_t(cell.indices[0])] * t;
    const Vector3f m1 = v1 + rays[size_t(cell.indices[1])] * t;
    const Vector3f m2 = v2 + rays[size_t(cell.indices[2])] * t;
    TriangleBarycentric(p, m0, m1, m2, weights);
    // There is no fourth probe to weigh. Zero still passes the walk's test, so from here on only a
    // negative weight among the first three leads out of the cell.
    weights[3] = 0.0f;
}

void LightProbes::CalculateWeights(const Vector3f& p, int32_t t, float weights[4], float& outerParameter) const
{
    const Tetrahedron& cell = m_Data.m_Tetrahedralization.m_Tetrahedra[size_t(t)];
    if (cell.indices[3] < 0)
    {
        CalculateOuterCellWeights(p, cell, weights, outerParameter);
        return;
    }
    // The matrix maps the offset from the fourth probe to three weights and the fourth is the
    // remainder, so at the fourth probe itself d is zero and the weights are (0, 0, 0, 1).
    // outerParameter is not written for inner cells.
    const Vector3f d = p - m_Data.m_Positions[size_t(cell.indices[3])];
    const Matrix3x4f& e = cell.matrix;
    weights[0] = e.At(0, 0) * d.x + e.At(0, 1) * d.y + e.At(0, 2) * d.z;
    weights[1] = e.At(1, 0) * d.x + e.At(1, 1) * d.y + e.At(1, 2) * d.z;
    weights[2] = e.At(2, 0) * d.x + e.At(2, 1) * d.y + e.At(2, 2) * d.z;
    weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
}

// Needs at least one cell, which GetInterpolatedLightProbe checks first. A start index close to
// the answer, such as the last result for a slowly moving object, keeps the walk short.
void LightProbes::FindTetrahedron(const Vector3f& p, int32_t& t, float weights[4], float& outerParameter) const
{
    const int32_t n = GetTetrahedraCount();
    if (t < 0 || t >= n)
        t = 0;
    int32_t previous = -1;
    int32_t beforePrevious = -1;
    for (int32_t steps = 0; steps < n; ++steps)
    {
        CalculateWeights(p, t, weights, outerParameter);
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            return;
        // Being back in the cell of two steps ago means two neighbours each send p to the other,
        // as rounding near their shared face can do. The cell is accepted with its weights
        // unclamped, instead of bouncing until the step bound.
        if (t == beforePrevious)
            return;
        // A weight is zero on the face opposite its vertex and negative beyond it, so the smallest
        // weight names the face to cross. Weights (0.6, -0.3, 0.5, 0.2) give k = 1; on a tie the
        // later index wins.
        int k = 3;
        if (weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3])
            k = 0;
        else if (weights[1] < weights[2] && weights[1] < weights[3])
            k = 1;
        else if (weights[2] < weights[3])
            k = 2;
        const int32_t next = m_Data.m_Tetrahedralization.m_Tetrahedra[size_t(t)].neighbors[k];
        if (next < 0 || next >= n)
        {
            // No cell across that face: nothing to interpolate.
            t = -1;
            return;
        }
        beforePrevious = previous;
        previous = t;
        t = next;
    }
    // The bound was reached: a stated answer on the last cell tested.
    t = previous;
    // The weights still belong to the cell t was just set back to, since t had already advanced to
    // an untested one. Clamping can leave their sum different from 1.
    for (int i = 0; i < 4; ++i)
        weights[i] = std::min(std::max(weights[i], 0.0f), 1.0f);
}

// Adds into out, so the caller must have cleared it.
void LightProbes::InterpolateTetrahedron(int32_t t, const float weights[4], SphericalHarmonicsL2& out,
                                         float scale) const
{
    const Tetrahedron& cell = m_Data.m_Tetrahedralization.m_Tetrahedra[size_t(t)];
    // The negative fourth index of an outer cell is a marker and must not be read as a probe.
    const int count = cell.indices[3] < 0 ? 3 : 4;
    SphericalHarmonicsL2 probe;
    for (int i = 0; i < count; ++i)
    {
        GetProbeCoefficients(cell.indices[i], probe, scale);
        out.AddWeighted(probe, weights[i]);
    }
    // The conversion is applied once, to the finished sum. That is why the loop uses
    // GetProbeCoefficients and not the colour-space variant, which would convert each probe as
    // well.
    if (GetActiveColorSpace() == kGammaColorSpace)
        ConvertSHToGammaSpace(out);
}

void LightProbes::GetInterpolatedLightProbe(const Vector3f& p, int32_t& tetrahedron, float weights[4],
                                            float& outerParameter, SphericalHarmonicsL2& out, float scale) const
{
    out.Clear();
    outerParameter = 0.0f;
    if (m_Data.m_Tetrahedralization.m_Tetrahedra.empty() || m_Data.m_Positions.empty())
    {
        tetrahedron = -1;
        weights[0] = weights[1] = weights[2] = weights[3] = 0.0f;
        return;
    }
    FindTetrahedron(p, tetrahedron, weights, outerParameter);
    // When the walk ended at -1, out stays zero, and passing that -1 in again restarts the next
    // walk at cell 0.
    if (tetrahedron >= 0 && tetrahedron < GetTetrahedraCount())
        InterpolateTetrahedron(tetrahedron, weights, out, scale);
}

bool LightProbes::GetProbeCoefficients(int32_t probe, SphericalHarmonicsL2& out, float scale) const
{
    out.Clear();
    if (probe >= 0 && size_t(probe) < m_BakedCoefficients.size())
        out = m_BakedCoefficients[size_t(probe)];
    // The record count is tested on its own because it is independent of the number of baked
    // coefficients; a probe missing from one source still gets the other.
    if (m_HasRealtimeProbeData && probe >= 0 && probe < m_RealtimeProbeData.probeCount &&
        m_RealtimeProbeData.records != nullptr)
    {
        // Records are packed without gaps, so probe 2 starts at float 24.
        const float* r = m_RealtimeProbeData.records + size_t(probe) * 12;
        const Vector4f terms[3] = {Vector4f(r[0], r[1], r[2], r[3]), Vector4f(r[4], r[5], r[6], r[7]),
                                   Vector4f(r[8], r[9], r[10], r[11])};
        out.AddFirstOrder(terms, scale);
    }
    return true;
}

bool LightProbes::GetProbeCoefficientsForColorSpace(int32_t probe, SphericalHarmonicsL2& out, float scale) const
{
    GetProbeCoefficients(probe, out, scale);
    if (GetActiveColorSpace() == kGammaColorSpace)
        ConvertSHToGammaSpace(out);
    return true;
}

void LightProbes::RebuildProbeSetIndex()
{
    m_ProbeSetIndex.clear();
    for (const ProbeSetIndex& set : m_Data.m_ProbeSets)
        m_ProbeSetIndex.emplace_back(set.m_Hash, set);
    // FindProbeSetOffset searches this list by bisection, so it must be ordered by hash. The
    // entries are copies: rebuild after m_ProbeSets changes or the offsets go stale.
    std::sort(m_ProbeSetIndex.begin(), m_ProbeSetIndex.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

int32_t LightProbes::FindProbeSetOffset(const std::vector<std::pair<Hash128, ProbeSetIndex>>& index,
                                        const Hash128& hash)
{
    // lower_bound stops at the first entry not below the key, which may be a different hash or the
    // end; both count as not listed.
    auto it = std::lower_bound(index.begin(), index.end(), hash,
                               [](const auto& entry, const Hash128& key) { return entry.first < key; });
    return it != index.end() && it->first == hash ? it->second.m_Offset : -1;
}

int64_t LightProbes::FindNonTetrahedralizedProbeSet(const Hash128& hash) const
{
    const auto& map = m_Data.m_NonTetrahedralizedProbeSetIndexMap;
    auto it = std::lower_bound(map.begin(), map.end(), hash,
                               [](const auto& entry, const Hash128& key) { return entry.first < key; });
    // Widening through uint32_t gives 0x00000000FFFFFFFF, which reads as offset -1 and size 0. A
    // plain -1 would set the size half to -1 too.
    if (it == map.end() || it->first != hash || it->second < 0 || size_t(it->second) >= m_Data.m_ProbeSets.size())
        return int64_t(uint32_t(-1));
    const ProbeSetIndex& set = m_Data.m_ProbeSets[size_t(it->second)];
    // Offset 5 with size 3 packs to 0x0000000300000005. The casts to uint32_t stop a sign
    // extension of the offset from spilling into the size half.
    return int64_t(uint64_t(uint32_t(set.m_Offset)) | uint64_t(uint32_t(set.m_Size)) << 32);
}

std::pair<int32_t, int32_t> LightProbes::GetTreeProbeRange(const Hash128& key) const
{
    if (key == Hash128())
        return {-1, 0};
    const int64_t range = FindNonTetrahedralizedProbeSet(key);
    const int32_t first = int32_t(uint32_t(uint64_t(range)));
    const int32_t count = int32_t(uint32_t(uint64_t(range) >> 32));
    // Collapses a missing set and an empty one into the same (-1, 0), so callers need a single
    // test.
    return first < 0 || count <= 0 ? std::pair<int32_t, int32_t>(-1, 0) : std::pair<int32_t, int32_t>(first, count);
}

void LightProbes::SetRealtimeProbeData(const LightProbeRealtimeData* data)
{
    if (data == nullptr)
    {
        m_HasRealtimeProbeData = false;
        m_RealtimeProbeData = LightProbeRealtimeData();
        return;
    }
    // On a mismatch whatever was attached before stays attached. On a match only the pointer and
    // count are copied, so the caller must keep the records alive until it detaches them.
    if (data->probeCount != GetProbeCount())
        return;
    m_RealtimeProbeData = *data;
    m_HasRealtimeProbeData = true;
}

void LightProbes::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::NamedObject::kClassID, &Nuvra::NamedObject::RegisterClassRecord,
                          "LightProbes", int32_t(sizeof(LightProbes)), &ProduceObjectOfClass<LightProbes>, false);
}

LightProbes* GetLightProbes()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}
