// `WarmUpTerrainShaders`: the terrain module's part of the scene warm-up before a first frame
// (added to it while the terrain manager exists). Each listed terrain first brings its splat and
// base-map materials up to date as a camera's cull does (the base map on its material). For
// each listed terrain that draws its trees, each legacy tree prototype's materials draw their
// passes through the prototype's mesh (the trees' full meshes), and its imposter materials every
// pass, as the imposter draws its picture, into a temporary target of the imposter texture's
// kind. For each listed terrain that draws its heightmap, the patches each active camera on the
// terrain's layer would queue are chosen on a
// patch renderer of the warm-up's own (its level of detail from that camera, as the cull chooses
// it), and each material among them (the splat pass materials near the camera, the base-map
// material beyond) draws its forward passes once through one queued patch, as the scene warm-up
// draws a mesh renderer's: the patch's vertex layout and index buffer are the frame's. A terrain
// drawing its details (grass and detail meshes) then queues them for the camera from a detail
// renderer of the warm-up's own, and each detail shader draws through one queued patch mesh;
// those renderers, their materials and meshes are destroyed again. The terrain's own renderer
// sets, patches and buffers are not touched. Answers the pass draws made.
// Main thread only, inside the scene warm-up.
#pragma once

namespace Nuvra
{
int WarmUpTerrainShaders();
} // namespace Nuvra
