// The meta-pass drawing behind the GI albedo and emission: each renderer of a system drawn with
// its materials' "META" passes into a temporary target laid out by its realtime lightmap
// coordinates (orthographic 0..1), twice (filled, then as wireframe to cover thin charts), and
// read back as R, G, B, A bytes. Main thread, with a created graphics device.
#pragma once

#include "engine/gfx/lighting/gi/GIAlbedoRendering.h"

#include <cstdint>
#include <vector>

// A created device that is not the null device.
bool CanRenderGIMetaPasses();
// The index of the last "META" pass of the material's active subshader, -1 for none.
int FindGIMetaPass(const class Nuvra::Material* material);
// With `draws`, the pass draws made are added to it.
bool RenderMetaPassToImage(bool albedo, int width, int height, const std::vector<GIRendererRecord>& records,
                           uint32_t metaFlags, std::vector<uint8_t>& image, int* draws = nullptr);
