// The lighting-data writer of tests, fuzz seeds and demo data: light-probe assets over probe
// positions (a tetrahedralisation computed here: the grid split six tetrahedra a cell, the
// barycentric matrices, the neighbours, the hull's outer cells with their hull rays and sweep
// equations), coefficients of known fields, lightmap settings, probe groups, reflection probes
// and occlusion components, and the scene records of all of them through the serialized-file
// builder.
#pragma once

#include "engine/core/Math/SphericalHarmonicsL2.h"
#include "engine/core/Math/Vector3f.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class LightProbes;
class LightmapSettings;
class SerializedFileBuilder;

namespace Nuvra
{
class Object;
class Texture2D;
} // namespace Nuvra

namespace Nuvra::Tools
{
// A field of probe lighting: the coefficients at a position.
using ProbeField = std::function<SphericalHarmonicsL2(const Vector3f&)>;

// Constant (ambient) coefficients of a colour.
SphericalHarmonicsL2 AmbientCoefficients(float r, float g, float b);
// Red at x = minX turning into blue at x = maxX, linearly (its coefficients are linear in x, so
// interpolation inside the hull reproduces it exactly).
ProbeField RedToBlueField(float minX, float maxX, float intensity = 1.0f);
// Red light arriving from -x and blue light from +x, both of the given intensity everywhere: an
// object lit by it is reddish on its left side and bluish on its right.
ProbeField RedLeftBlueRightField(float intensity = 1.0f);

// Probe positions of an nx x ny x nz grid over the box, x fastest (index x + nx (y + ny z)).
std::vector<Vector3f> GridPositions(const Vector3f& minCorner, const Vector3f& maxCorner, int nx, int ny, int nz);
// Six tetrahedra per grid cell (each around the cell's main diagonal), as probe index quadruples.
std::vector<std::array<int32_t, 4>> GridTetrahedra(int nx, int ny, int nz);

// Fills the asset: positions, the inner tetrahedra with their matrices and neighbours, one outer
// cell per hull face behind them (hull rays the normalised mean of the probe's hull-face
// normals), and one coefficient set per probe from the field.
void BuildLightProbes(LightProbes& probes, const std::vector<Vector3f>& positions,
                      const std::vector<std::array<int32_t, 4>>& tetrahedra, const ProbeField& field);
// A grid of probes over the box with the field.
void BuildGridLightProbes(LightProbes& probes, const Vector3f& minCorner, const Vector3f& maxCorner, int nx, int ny,
                          int nz, const ProbeField& field);

// A lightmap of one colour: a size x size RGB picture from the PNG fixture writer decoded into the
// texture, which is given the lightmap format; false when the picture does not load.
bool FillLightmapTexture(Nuvra::Texture2D& texture, int size, uint8_t r, uint8_t g, uint8_t b, int lightmapFormat = 0);
// The settings' lightmaps, one entry a texture (the indirect lightmap the second texture of the
// pair when given), then their texture table.
void SetLightmaps(LightmapSettings& settings, const std::vector<Nuvra::Texture2D*>& lightmaps,
                  const std::vector<Nuvra::Texture2D*>& indirect = {});

// The records of one lighting scene, in path-ID order from `firstPathID`: each object given (not
// null) through the builder's streamed write; returns the next free path ID.
int64_t AddLightingRecords(SerializedFileBuilder& builder, int64_t firstPathID,
                           const std::vector<Nuvra::Object*>& objects);
} // namespace Nuvra::Tools
