/*
 * Sets up and extends the record of one grammar level. SetShaderDefaults overwrites the whole
 * record, so it belongs before anything is parsed into it, while AddTags only fills gaps.
 */
#include "engine/gfx/shaders/parser/ParserState.h"

#include "engine/core/Utilities/ShaderPropertyName.h"

namespace Marliq
{
void ParserState::SetShaderDefaults()
{
    name.clear();
    tags.clear();
    lod = 0;
    ParserRenderState& rs = renderState;
    // Resetting everything first gives each setting not assigned below its member default and
    // drops what was there before.
    rs = ParserRenderState();
    rs.depthTest = ParserValue::Literal(4);
    rs.depthWrite = ParserValue::Literal(1);
    rs.alphaTestFunction = 0;
    rs.cull = ParserValue::Literal(2);
    rs.blendSrcRGB = ParserValue::Literal(1);
    rs.blendSrcAlpha = ParserValue::Literal(1);
    rs.blendDstRGB = ParserValue::Literal(0);
    rs.blendDstAlpha = ParserValue::Literal(0);
    rs.blendOpRGB = ParserValue::Literal(0);
    rs.blendOpAlpha = ParserValue::Literal(0);
    rs.colorMask = ParserValue::Literal(15);
    rs.constantColor.components[3] = ParserValue::Literal(1.1f);
    rs.diffuse.components[3] = ParserValue::Literal(1);
    rs.ambient.components[3] = ParserValue::Literal(1);
    rs.specular.components[3] = ParserValue::Literal(1);
    rs.emission.components[3] = ParserValue::Literal(1);
    rs.lighting = false;
    rs.separateSpecular = false;
    // The comparison is set for all three rows; the pass, fail and depth-fail operations keep 0
    // from the reset.
    for (auto& face : rs.stencil)
        face[ParserRenderState::kStencilComp] = ParserValue::Literal(8);
    rs.stencilReadMask = ParserValue::Literal(255);
    rs.stencilWriteMask = ParserValue::Literal(255);
    rs.stencilRef = ParserValue::Literal(0);
    // A property id other than -1 makes the value a reference, so the 0 beside it is a filler.
    rs.fogStart = ParserValue{0, ShaderPropertyName::NameToID("nuvra_FogStart")};
    rs.fogEnd = ParserValue{0, ShaderPropertyName::NameToID("nuvra_FogEnd")};
    rs.fogDensity = ParserValue{0, ShaderPropertyName::NameToID("nuvra_FogDensity")};
    rs.fogColor = ParserColorSlot();
    rs.fogColor.property = ShaderPropertyName::NameToID("nuvra_FogColor");
    rs.fogMode = -1;
    rs.gpuProgramID = -1;
    rs.colorMaterialMode = 0;
    ParserChannelBindings::Clear(rs.channels);
}

void ParserState::AddTags(const std::map<int32_t, int32_t>& more)
{
    // map::insert ignores a key that is present: {5: 1} extended with {5: 2, 6: 3} gives {5: 1, 6:
    // 3}.
    for (const auto& tag : more)
        tags.insert(tag);
}
} // namespace Marliq
