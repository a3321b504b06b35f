// `Marliq::ParserSubShader`: one parsed subshader: its passes in source order (owned, deleted
// through their virtual destructor), the tags and LOD of the subshader's level state. Owned by the
// `Marliq::ParserShader`. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace Marliq
{
class ParserBasePass;

struct ParserSubShader
{
    std::vector<ParserBasePass*> passes;
    std::map<int32_t, int32_t> tags;
    int32_t lod = 0;

    ParserSubShader() = default;
    ParserSubShader(const ParserSubShader&) = delete;
    ParserSubShader& operator=(const ParserSubShader&) = delete;
    ~ParserSubShader();
};

} // namespace Marliq
