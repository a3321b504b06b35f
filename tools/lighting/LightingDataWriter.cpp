/*
 * Computes light-probe data and fills lightmap textures, lightmap settings and scene records.
 * BuildLightProbes does the heaviest work: it sets up inner cells, links those sharing a face,
 * turns unshared faces into the hull, averages hull normals into rays and appends an outer cell
 * per hull face. The order is fixed, since rays need the finished hull and sweep equations need
 * the rays. One probe index addresses positions, hull rays and coefficients alike. The grid
 * functions supply matching positions and tetrahedra, and a ProbeField supplies the lighting.
 */
#include "tools/lighting/LightingDataWriter.h"

#include "engine/core/Math/Color.h"
#include "engine/gfx/image/ImageLoading.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tools/images/PngFixtureWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Nuvra::Tools
{
namespace
{
float Det(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    return Dot(x, Cross(y, z));
}

// Rows of the inverse of the matrix whose columns are a, b, c.
bool Inverse3x3(const Vector3f& a, const Vector3f& b, const Vector3f& c, Vector3f rows[3])
{
    // Each row is perpendicular to two of the columns: rows[0] dotted with a gives 1, and with b
    // or c gives 0. Edges of length 2 along the axes give det 8 and rows[0] = (4, 0, 0) / 8 =
    // (0.5, 0, 0). A nearly flat cell returns false with rows unwritten.
    const float det = Det(a, b, c);
    if (std::fabs(det) < 1e-12f)
        return false;
    rows[0] = Cross(b, c) * (1.0f / det);
    rows[1] = Cross(c, a) * (1.0f / det);
    rows[2] = Cross(a, b) * (1.0f / det);
    return true;
}

Vector3f Normalized(const Vector3f& v)
{
    // A vector too short to have a direction becomes zero; probes that touch no hull face get
    // their zero hull ray this way.
    const float length = std::sqrt(Dot(v, v));
    return length > 1e-12f ? v * (1.0f / length) : Vector3f(0, 0, 0);
}

using FaceKey = std::array<int32_t, 3>;
using EdgeKey = std::array<int32_t, 2>;

// Both tetrahedra on a face reach the same map entry whatever their corner order: 5, 2, 9 and 9,
// 5, 2 both become 2, 5, 9.
FaceKey SortedFace(int32_t a, int32_t b, int32_t c)
{
    FaceKey key = {a, b, c};
    std::sort(key.begin(), key.end());
    return key;
}

EdgeKey SortedEdge(int32_t a, int32_t b)
{
    return a < b ? EdgeKey{a, b} : EdgeKey{b, a};
}

// The sweep equation of an outer cell: f(t) = det[V1(t) - V0(t), V2(t) - V0(t), P - V0(t)] with
// Vi(t) = Vi + t Ri, a cubic in t whose coefficients are affine in P. Stored monic (fourth index
// -1) or, when the cubic term vanishes, as the quadratic a t^2 + b t + c (fourth index -2).
void SetSweepEquation(Tetrahedron& cell, const Vector3f v[3], const Vector3f r[3])
{
    // With E = P - V0 the columns at t are A + tB, C + tD and E + tF; expanding the determinant by
    // powers of t gives k0 to k3. For corners (0,0,0), (1,0,0), (0,1,0) and all rays (0,0,-1), B
    // and D vanish and f(t) = t + z, so a point at z = -3 has its root at t = 3.
    const Vector3f A = v[1] - v[0], B = r[1] - r[0], C = v[2] - v[0], D = r[2] - r[0], F = -r[0];
    // det[X, Y, P - V0] = Cross(X, Y) . P - Cross(X, Y) . V0.
    struct Affine
    {
        Vector3f n;
        float m;
    };
    auto withE = [&](const Vector3f& x, const Vector3f& y) {
        const Vector3f n = Cross(x, y);
        return Affine{n, -Dot(n, v[0])};
    };
    auto sum = [](std::initializer_list<Affine> parts) {
        Affine out{Vector3f(0, 0, 0), 0.0f};
        for (const Affine& p : parts)
        {
            out.n += p.n;
            out.m += p.m;
        }
        return out;
    };
    auto constant = [](float value) { return Affine{Vector3f(0, 0, 0), value}; };
    const Affine k0 = withE(A, C);
    const Affine k1 = sum({withE(B, C), withE(A, D), constant(Det(A, C, F))});
    const Affine k2 = sum({withE(B, D), constant(Det(B, C, F)), constant(Det(A, D, F))});
    const float k3 = Det(B, D, F);
    // The cubic term is judged relative to the linear one, with a floor that keeps the scale
    // positive. Parallel rays make k3 zero and so take the quadratic form.
    const float scale = std::max({std::fabs(k1.m), Dot(k1.n, k1.n), 1e-12f});
    const bool cubic = std::fabs(k3) > 1e-5f * scale;
    const float divide = cubic ? 1.0f / k3 : 1.0f;
    // Rows run from t squared down to the constant. The leading 1 of a cubic is implied, which is
    // why the rows are divided by k3.
    const Affine rows[3] = {k2, k1, k0};
    for (int row = 0; row < 3; ++row)
    {
        cell.matrix.At(row, 0) = rows[row].n.x * divide;
        cell.matrix.At(row, 1) = rows[row].n.y * divide;
        cell.matrix.At(row, 2) = rows[row].n.z * divide;
        cell.matrix.At(row, 3) = rows[row].m * divide;
    }
    cell.indices[3] = cubic ? -1 : -2;
}
} // namespace

SphericalHarmonicsL2 AmbientCoefficients(float r, float g, float b)
{
    SphericalHarmonicsL2 sh;
    sh.Clear();
    sh.AddAmbientLight(ColorRGBAf(r, g, b, 1.0f));
    return sh;
}

// u is not clamped, so positions outside the range extrapolate, and minX must differ from maxX.
// Over 0 to 10 with intensity 2, x = 2.5 gives u = 0.25, red 1.5 and blue 0.5.
ProbeField RedToBlueField(float minX, float maxX, float intensity)
{
    return [=](const Vector3f& p) {
        const float u = (p.x - minX) / (maxX - minX);
        return AmbientCoefficients((1.0f - u) * intensity, 0.0f, u * intensity);
    };
}

ProbeField RedLeftBlueRightField(float intensity)
{
    return [=](const Vector3f&) {
        SphericalHarmonicsL2 sh;
        sh.Clear();
        // The direction is the one the light comes from.
        sh.AddDirectionalLight(Vector3f(-1, 0, 0), ColorRGBAf(intensity, 0, 0, 1));
        sh.AddDirectionalLight(Vector3f(1, 0, 0), ColorRGBAf(0, 0, intensity, 1));
        return sh;
    };
}

std::vector<Vector3f> GridPositions(const Vector3f& minCorner, const Vector3f& maxCorner, int nx, int ny, int nz)
{
    std::vector<Vector3f> positions;
    // A single position sits at the low end, which avoids a zero divisor; 5 positions over 0 to 10
    // put i = 3 at 7.5.
    auto step = [](float lo, float hi, int n, int i) { return n > 1 ? lo + (hi - lo) * float(i) / float(n - 1) : lo; };
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                positions.emplace_back(step(minCorner.x, maxCorner.x, nx, x), step(minCorner.y, maxCorner.y, ny, y),
                                       step(minCorner.z, maxCorner.z, nz, z));
    return positions;
}

std::vector<std::array<int32_t, 4>> GridTetrahedra(int nx, int ny, int nz)
{
    std::vector<std::array<int32_t, 4>> tetrahedra;
    auto index = [&](int x, int y, int z) { return int32_t(x + nx * (y + ny * z)); };
    // Each row is an order of stepping along the axes from a cell's low corner to its high one:
    // {1, 2, 0} visits (0,0,0), (0,1,0), (0,1,1), (1,1,1). All cells use the same diagonal
    // direction, so the triangles on a wall between two cells coincide, as BuildLightProbes needs
    // to link them. An axis with fewer than two positions yields no tetrahedra.
    static const int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int z = 0; z + 1 < nz; ++z)
        for (int y = 0; y + 1 < ny; ++y)
            for (int x = 0; x + 1 < nx; ++x)
                for (const auto& order : kPermutations)
                {
                    int c[3] = {0, 0, 0};
                    std::array<int32_t, 4> cell;
                    cell[0] = index(x, y, z);
                    for (int k = 0; k < 2; ++k)
                    {
                        c[order[k]] = 1;
                        cell[size_t(k + 1)] = index(x + c[0], y + c[1], z + c[2]);
                    }
                    cell[3] = index(x + 1, y + 1, z + 1);
                    tetrahedra.push_back(cell);
                }
    return tetrahedra;
}

void BuildLightProbes(LightProbes& probes, const std::vector<Vector3f>& positions,
                      const std::vector<std::array<int32_t, 4>>& tetrahedra, const ProbeField& field)
{
    LightProbeData& data = probes.m_Data;
    // Clears the asset before positions is read, so that argument must not refer to this asset's
    // own list.
    data = LightProbeData();
    data.m_Positions = positions;
    std::vector<Tetrahedron>& cells = data.m_Tetrahedralization.m_Tetrahedra;

    // Inner tetrahedra and the faces they share.
    std::map<FaceKey, std::vector<std::pair<int32_t, int>>> faces;
    for (const auto& quad : tetrahedra)
    {
        Tetrahedron cell;
        for (int i = 0; i < 4; ++i)
            cell.indices[i] = quad[size_t(i)];
        // The matrix is relative to the fourth corner: row i dotted with P - v3 is the weight of
        // corner i, and the fourth weight is one minus the other three.
        const Vector3f& v3 = positions[size_t(quad[3])];
        Vector3f rows[3];
        if (Inverse3x3(positions[size_t(quad[0])] - v3, positions[size_t(quad[1])] - v3,
                       positions[size_t(quad[2])] - v3, rows))
            for (int row = 0; row < 3; ++row)
            {
                cell.matrix.At(row, 0) = rows[row].x;
                cell.matrix.At(row, 1) = rows[row].y;
                cell.matrix.At(row, 2) = rows[row].z;
            }
        const int32_t t = int32_t(cells.size());
        cells.push_back(cell);
        for (int i = 0; i < 4; ++i)
        {
            int32_t other[3];
            for (int k = 0, j = 0; k < 4; ++k)
                if (k != i)
                    other[j++] = quad[size_t(k)];
            // Stores the number i of the corner opposite the face; neighbor slot i then refers to
            // the cell across that face.
            faces[SortedFace(other[0], other[1], other[2])].emplace_back(t, i);
        }
    }

    // Hull faces, oriented so that (V2 - V0) x (V1 - V0) points out of the hull.
    struct HullFace
    {
        int32_t v[3];
        int32_t inner;
        int opposite;
    };
    std::vector<HullFace> hull;
    std::vector<Vector3f> normalSums(positions.size(), Vector3f(0, 0, 0));
    for (const auto& [key, users] : faces)
    {
        // Two users make an inner face, linked both ways. Otherwise the face joins the hull with
        // its first user, so no face may belong to more than two tetrahedra. A 2 x 2 x 2 probe
        // grid has 6 tetrahedra, 6 shared faces and 12 hull faces.
        if (users.size() == 2)
        {
            cells[size_t(users[0].first)].neighbors[users[0].second] = users[1].first;
            cells[size_t(users[1].first)].neighbors[users[1].second] = users[0].first;
            continue;
        }
        const auto [t, i] = users[0];
        const Tetrahedron& inner = cells[size_t(t)];
        HullFace face{{key[0], key[1], key[2]}, t, i};
        const Vector3f& a = positions[size_t(face.v[0])];
        Vector3f outward = Cross(positions[size_t(face.v[2])] - a, positions[size_t(face.v[1])] - a);
        // A normal on the side of the inner cell's remaining corner points inwards. Swapping two
        // corners reverses the winding, and the normal is negated to match.
        if (Dot(outward, positions[size_t(inner.indices[i])] - a) > 0.0f)
        {
            std::swap(face.v[1], face.v[2]);
            outward = -outward;
        }
        // Unit length makes each hull face count equally at a probe, whatever its area.
        const Vector3f n = Normalized(outward);
        for (int32_t vertex : face.v)
            normalSums[size_t(vertex)] += n;
        hull.push_back(face);
    }
    data.m_Tetrahedralization.m_HullRays.assign(positions.size(), Vector3f(0, 0, 0));
    for (size_t p = 0; p < positions.size(); ++p)
        data.m_Tetrahedralization.m_HullRays[p] = Normalized(normalSums[p]);

    // One outer cell per hull face, behind the inner tetrahedra.
    std::map<EdgeKey, std::vector<std::pair<int32_t, int>>> edges;
    // Taken before any outer cell is appended: hull face h becomes cell firstOuter + h, so links
    // can name it before it is pushed.
    const int32_t firstOuter = int32_t(cells.size());
    for (size_t h = 0; h < hull.size(); ++h)
    {
        const HullFace& face = hull[h];
        Tetrahedron cell;
        Vector3f v[3], r[3];
        for (int i = 0; i < 3; ++i)
        {
            cell.indices[i] = face.v[i];
            v[i] = positions[size_t(face.v[i])];
            r[i] = data.m_Tetrahedralization.m_HullRays[size_t(face.v[i])];
            // Corner i is opposite the edge of the other two, so slot i of an outer cell leads
            // across that edge, while slot 3 leads back inside.
            edges[SortedEdge(face.v[(i + 1) % 3], face.v[(i + 2) % 3])].emplace_back(firstOuter + int32_t(h), i);
        }
        SetSweepEquation(cell, v, r);
        cell.neighbors[3] = face.inner;
        cells[size_t(face.inner)].neighbors[face.opposite] = firstOuter + int32_t(h);
        cells.push_back(cell);
    }
    // Linking waits until all outer cells have been appended, because an edge may name a cell
    // later in the hull order.
    for (const auto& [key, users] : edges)
        if (users.size() == 2)
        {
            cells[size_t(users[0].first)].neighbors[users[0].second] = users[1].first;
            cells[size_t(users[1].first)].neighbors[users[1].second] = users[0].first;
        }

    probes.m_BakedCoefficients.clear();
    for (const Vector3f& p : positions)
        probes.m_BakedCoefficients.push_back(field(p));
}

void BuildGridLightProbes(LightProbes& probes, const Vector3f& minCorner, const Vector3f& maxCorner, int nx, int ny,
                          int nz, const ProbeField& field)
{
    BuildLightProbes(probes, GridPositions(minCorner, maxCorner, nx, ny, nz), GridTetrahedra(nx, ny, nz), field);
}

bool FillLightmapTexture(Nuvra::Texture2D& texture, int size, uint8_t r, uint8_t g, uint8_t b, int lightmapFormat)
{
    PngFixture picture;
    picture.width = size;
    picture.height = size;
    picture.colorType = 2;
    for (int i = 0; i < size * size; ++i)
        picture.samples.insert(picture.samples.end(), {r, g, b});
    const std::vector<uint8_t> png = WritePngFixture(picture);
    if (!LoadImageIntoTexture(texture, png.data(), png.size(), false, false))
        return false;
    texture.SetLightmapFormat(lightmapFormat);
    return true;
}

void SetLightmaps(LightmapSettings& settings, const std::vector<Nuvra::Texture2D*>& lightmaps,
                  const std::vector<Nuvra::Texture2D*>& indirect)
{
    settings.m_Lightmaps.clear();
    // A null lightmap keeps its entry with ID 0, so later entries hold their indices. A missing or
    // null indirect texture also gives 0, and surplus indirect textures are ignored.
    for (size_t i = 0; i < lightmaps.size(); ++i)
    {
        LightmapData data;
        data.m_Lightmap = lightmaps[i] != nullptr ? lightmaps[i]->GetInstanceID() : 0;
        data.m_IndirectLightmap = i < indirect.size() && indirect[i] != nullptr ? indirect[i]->GetInstanceID() : 0;
        settings.m_Lightmaps.push_back(data);
    }
    settings.RebuildLightmapTextureIDs();
}

// IDs advance only for objects written: a, null, b from 10 gives a 10 and b 11 and returns 12,
// ready for a following call.
int64_t AddLightingRecords(SerializedFileBuilder& builder, int64_t firstPathID,
                           const std::vector<Nuvra::Object*>& objects)
{
    int64_t pathID = firstPathID;
    for (Nuvra::Object* object : objects)
        if (object != nullptr)
            builder.AddObject(pathID++, *object);
    return pathID;
}
} // namespace Nuvra::Tools
