// The avatar's part of the scene warm-up: before the first frame, the draws that an assembled
// avatar makes at its first frames are made once, so that the driver builds their programs and its
// code for their states, vertex layouts, textures and targets ahead of the frame. The avatar does
// not exist yet then (its maker assembles it at the scene's start): what it will draw is what its
// maker declares with `SetAvatarWarmUpLook`, and the draws are made over temporary objects of the
// avatar code's own kinds, destroyed after them, with the warm-up's zero matrices (nothing is
// written to any target the frame reads).
// - `WarmUpAvatarAtlasMerge`: the atlas merge's quad (positions and texture coordinates, as the
//   merge's quad pool draws it) with a blit material (AtlasRenderer::CreateBlitMaterial) whose
//   channel texture is a part texture's kind (an 8 x 8 texture, point filtering), drawn into a
//   temporary target of the declared atlas format without a depth buffer; the previous target is
//   given back. Nothing without the blit shader.
// - `WarmUpAvatarSkin`: the combined mesh of a stand-in recipe (AvatarMeshCombiner::Combine: its
//   layout is every combined avatar's) drawn by a skinned mesh renderer with a material of the
//   declared shader whose main texture is an atlas of the declared format as the merge leaves it
//   (bilinear, clamped): the forward passes the frame draws it with. Nothing without the shader.
// - `WarmUpAvatarGPUSkin`: one GPU skinning request of that renderer's kind (its bones per vertex,
//   the combined mesh's channels, the declared bone count's class). Nothing without bones.
// `AddAvatarShaderWarmUp` adds them to the scene warm-up where the frame's order puts them: the
// skinned draw with the opaque renderers, the atlas merge (the frame's first draw: its coroutine
// renders before the cameras) with what the frame draws before its cameras, and the skinning with
// what the frame draws over its cameras' images (the frame skins after its draws). Each answers
// the draws made. Main thread.
#pragma once

#include <cstdint>

struct AvatarWarmUpLook
{
    // The name of the avatar material's shader (null: no skinned draw is warmed).
    const char* skinShader = nullptr;
    // The render-texture format of the atlas the merge draws into and the avatar's material shows.
    int32_t atlasFormat = 0;
    // The bones of the combined skeleton (0: no GPU skinning is warmed).
    int32_t boneCount = 0;
};

void SetAvatarWarmUpLook(const AvatarWarmUpLook& look);

int WarmUpAvatarAtlasMerge();
int WarmUpAvatarSkin();
int WarmUpAvatarGPUSkin();
// Adds the three to the scene warm-up (once).
void AddAvatarShaderWarmUp();
