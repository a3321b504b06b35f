// The avatar shaders the game ships, as shader texts: the atlas blit shader (named
// AtlasRenderer::kBlitShaderName) draws a quad with its channel texture sampled through the
// scale-offset, times the tint, plus the additive colour; no depth, no culling, no blending.
#pragma once

const char* AtlasBlitShaderText();
