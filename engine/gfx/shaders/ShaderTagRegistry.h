// `ShaderTagRegistry`: the process-wide map from tag words to small ids. Tag names and tag values
// share the one registry and the one id space; words compare without regard to ASCII letter case
// and keep the spelling of their first registration. Ids are dense from 0 in order of first
// registration and live until `Cleanup`. `Init` registers the twelve built-in words first, so
// "LIGHTMODE" is 0, "true" 6, "QUEUE" 7 and "SHADOWSUPPORT" 11.
//
// Main thread only: the registry has no lock. Used before `Init` (or after `Cleanup`) it creates
// itself with the built-in words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ShaderTagRegistry
{
// Tag ids of the built-in words.
enum BuiltinTag : int32_t
{
    kLightMode = 0,
    kShadowCaster = 1,
    kShadowCollector = 2,
    kVertex = 3,
    kVertexLM = 4,
    kVertexLMRGBM = 5,
    kTrue = 6,
    kQueue = 7,
    kRequireOptions = 8,
    kForceNoShadowCasting = 9,
    kIgnoreProjector = 10,
    kShadowSupport = 11,
};

void Init();
void Cleanup();
// The id of the word, registering it with the next id when it is new.
int32_t NameToID(std::string_view word);
// The word registered under the id, or "<unknown tag>".
std::string IDToName(int32_t id);
// The number of registered words.
int32_t Count();
} // namespace ShaderTagRegistry
