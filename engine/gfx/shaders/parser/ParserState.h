// `Marliq::ParserState`: what one open nesting level of the shader grammar has set: its name
// (upper case), render state, tags (tag id to value id; insertion never replaces a present tag)
// and LOD. The records live on the parser state stack (see ParserStateStack.h), which does not own
// them. Main thread, one parse at a time.
#pragma once

#include "engine/gfx/shaders/parser/ParserRenderState.h"

#include <cstdint>
#include <map>
#include <string>

namespace Marliq
{
struct ParserState
{
    std::string name;
    ParserRenderState renderState;
    std::map<int32_t, int32_t> tags;
    int32_t lod = 0;

    // The starting values of the shader-level state: depth test 4, depth write 1, cull back,
    // blend one/zero/add, colour mask 15, constant colour (0, 0, 0, 1.1), material colours
    // (0, 0, 0, 1), stencil compare always with masks 255, fog values referring to the built-in
    // fog properties with fog mode -1 (global), GPU program id -1; every other value (0, -1).
    void SetShaderDefaults();
    // Adds the tags not present yet; present tags keep their values.
    void AddTags(const std::map<int32_t, int32_t>& more);
};
} // namespace Marliq
