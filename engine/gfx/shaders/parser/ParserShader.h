// `Marliq::ParserShader`: the parse tree of one shader text: its properties, its subshaders in
// source order (those inside categories included, flattened), names, fallback and dependencies.
// `Marliq::ParserSubShader` owns its passes. The tree is made by `Marliq::ParseShaderText` and
// owned by its caller, which deletes it; deletion frees every part. Main thread.
#pragma once

#include "engine/gfx/shaders/parser/ParserProperty.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Marliq
{
struct ParserSubShader;

struct ParserShader
{
    ParserPropertyList properties;
    std::vector<ParserSubShader*> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallbackName;
    // (dependency name, shader name) in source order.
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;

    ParserShader() = default;
    ParserShader(const ParserShader&) = delete;
    ParserShader& operator=(const ParserShader&) = delete;
    ~ParserShader();
};
} // namespace Marliq
