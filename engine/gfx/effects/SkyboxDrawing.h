// Drawing a sky material around a camera: the sky transforms (centred on the camera, far plane at
// infinity), the sun-light constants, and the two built-in sky meshes, a cube of six two-triangle
// faces (+z, -z, +x, -x, +y, -y) for six-pass skies and a horizon-refined sphere for all others.
// The meshes' device buffers are made on first use and kept until `ReleaseSkyboxBuffers`. Main
// thread only (the device's thread).
#pragma once

#include <cstdint>
#include <vector>

class GfxDevice;
class Matrix4x4f;

namespace Nuvra
{
class Camera;
class Material;

// Cube vertex: position, colour (white), texture coordinate 0 (u, v); 24 bytes.
struct SkyboxCubeVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};
// Sphere vertex: position, colour (white), texture coordinate 0 equal to the position; 28 bytes.
struct SkyboxSphereVertex
{
    float x, y, z;
    uint32_t color;
    float u, v, w;
};

enum
{
    kSkyboxCubeVertexCount = 36,
    kSkyboxCubeFacePasses = 6,
};

// The 36 cube vertices, face by face.
const SkyboxCubeVertex* GetSkyboxCubeVertices();
// The sphere's triangles as a vertex list: the subdivided octahedron with two horizon refinements.
std::vector<SkyboxSphereVertex> BuildSkyboxSphereVertices();

// The sky's world matrix and projection for the camera (non-stereo: scale far x 10; orthographic
// and perspective projections with the far plane at infinity).
void CalculateSkyboxMatrices(const Camera& camera, Matrix4x4f& world, Matrix4x4f& projection);

// Draws `material` as the sky of `camera`; null draws nothing. A six-pass material draws the cube,
// face i with pass i; any other draws the sphere once per pass of kind 0, 1 or 4. The device's
// matrices are restored afterwards. Answers the number of draws issued.
int DrawSkybox(Material* material, const Camera& camera);
// The main-light constants of the sky: towards the render settings' sun (else the light
// manager's main directional light) with its colour, or (0, 0, -1) and black without one.
void SetupSkyboxSunLight();
// The sky with the device's current matrices and shader values (no camera, no sun set up): one
// cube face with its pass (six-pass materials only; the cube's face order above), or the whole
// sky as `DrawSkybox` draws it. Answer the number of draws issued.
int DrawSkyboxFace(Material* material, int face);
int DrawSkyboxAround(Material* material);
// Deletes both sky vertex buffers when a device exists.
void ReleaseSkyboxBuffers();
} // namespace Nuvra
