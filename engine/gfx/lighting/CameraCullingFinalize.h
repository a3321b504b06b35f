// The end of a camera cull, after the camera prepared the parameters and node lists of its
// `CullResults`; the camera calls it through the camera render pipeline.
#pragma once

class CullResults;
namespace Nuvra
{
class Camera;
}

// Runs the node culling jobs and the job that builds the visible nodes, culls the lights
// meanwhile, tells the renderer scene what is visible, sends "OnWillRenderObject" with the
// scene's add/remove prevented, copies every visible renderer's fresh transform information into
// its node and starts the per-object light jobs (into `perObjectLightsFence`, synced by
// `SyncJobs`).
void FinalizeCameraCulling(Nuvra::Camera& camera, CullResults& results);
