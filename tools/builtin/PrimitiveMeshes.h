// Primitive meshes made by our own code for demo scenes and test frames: a unit cube (24 vertices,
// one face normal and texture square per face, clockwise front faces seen from outside) and a
// square plane in the x-z plane facing +y. Both fill a live `Mesh` (positions, normals, texture
// coordinates 0, one triangle submesh, bounds). Main thread only.
#pragma once

class Mesh;

// Corners at +-0.5.
void BuildCubeMesh(Mesh& mesh);
// `cells` x `cells` quads over `size` x `size` units, centred on the origin.
void BuildPlaneMesh(Mesh& mesh, float size, int cells);
