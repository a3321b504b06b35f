// `Marliq::ParserRenderState`: the render state of one nesting level of a parsed shader (shader,
// Category, SubShader, Pass), and the copy a parsed pass keeps. Every setting that can refer to a
// shader property is a `Marliq::ParserValue`; numbers are those of the lexer (blend factors,
// operations, compare functions, stencil operations). Stencil groups are indexed by
// `kStencilBoth`, `kStencilFront`, `kStencilBack` and hold pass, fail, depth-fail and compare.
// Plain value; the starting values are set by `Marliq::ParserState::SetShaderDefaults`.
#pragma once

#include "engine/gfx/shaders/parser/ParserChannelBindings.h"
#include "engine/gfx/shaders/parser/ParserValue.h"

#include <cstdint>

namespace Marliq
{
struct ParserRenderState
{
    enum StencilFace
    {
        kStencilBoth = 0,
        kStencilFront = 1,
        kStencilBack = 2,
    };
    enum StencilOp
    {
        kStencilPass = 0,
        kStencilFail = 1,
        kStencilZFail = 2,
        kStencilComp = 3,
    };

    ParserValue depthTest;
    ParserValue depthWrite;
    int32_t alphaTestFunction = 0;
    ParserValue alphaTestReference;
    ParserValue shininess;
    ParserValue cull;
    ParserValue offsetFactor;
    ParserValue offsetUnits;
    bool lighting = false;
    ParserValue alphaToMask;
    ParserValue blendSrcRGB;
    ParserValue blendDstRGB;
    ParserValue blendSrcAlpha;
    ParserValue blendDstAlpha;
    ParserValue blendOpRGB;
    ParserValue blendOpAlpha;
    ParserValue colorMask;
    ParserColorSlot constantColor;
    ParserColorSlot diffuse;
    ParserColorSlot ambient;
    ParserColorSlot specular;
    ParserColorSlot emission;
    bool separateSpecular = false;
    ParserValue stencil[3][4];
    ParserValue stencilReadMask;
    ParserValue stencilWriteMask;
    ParserValue stencilRef;
    ParserValue fogStart;
    ParserValue fogEnd;
    ParserValue fogDensity;
    ParserColorSlot fogColor;
    int32_t fogMode = 0;
    int32_t gpuProgramID = 0;
    int32_t colorMaterialMode = 0;
    ParserChannelBindings channels;

    bool operator==(const ParserRenderState& other) const = default;
};
} // namespace Marliq
