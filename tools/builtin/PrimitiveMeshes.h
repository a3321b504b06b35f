// Primitive meshes made by our own code for demo scenes and test frames: a unit cube (24 vertices,
// one face normal and texture square per face, clockwise front faces seen from outside), a capsule
// and a square plane in the x-z plane facing +y. Both fill a live `Mesh` (positions, normals, texture
// coordinates 0, one triangle submesh, bounds). Main thread only.
#pragma once

class Mesh;

// Light volumes (positions and outward normals only): an icosahedron and a twice-subdivided
// icosphere whose faces lie at least 1 from the centre, and a pyramid with its apex at the origin
// and its square base at z = 1 (x, y at +-1), each enclosing the unit sphere or the spot cone of
// half-angle 45 degrees.
void BuildIcosahedronMesh(Mesh& mesh);
void BuildIcosphereMesh(Mesh& mesh);
void BuildPyramidMesh(Mesh& mesh);
// Corners at +-0.5.
void BuildCubeMesh(Mesh& mesh);
// A capsule standing on the origin along +y: `height` from foot to crown (at least 2 x `radius`),
// `segments` around (at least 3) and `rings` per hemisphere (at least 1). The hemispheres' rings
// and the seam are their own vertices: 2 x (rings + 1) x (segments + 1) of them.
void BuildCapsuleMesh(Mesh& mesh, float radius, float height, int segments, int rings);
// `cells` x `cells` quads over `size` x `size` units, centred on the origin.
void BuildPlaneMesh(Mesh& mesh, float size, int cells);
