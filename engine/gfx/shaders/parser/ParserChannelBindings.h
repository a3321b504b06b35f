// `Marliq::ParserChannelBindings`: parsed vertex channel bindings: for each of the 28 channel
// targets (0 vertex, 1 colour, 2 normal, 3 to 11 texture coordinates, 12 to 27 generic
// attributes) the source channel (0 vertex, 1 normal, 2 colour, 3 to 6 texture coordinates 0 to
// 3, 7 tangent; -1 unbound), the mask of bound targets and the mask of used sources. Plain value.
#pragma once

#include <cstdint>

namespace Marliq
{
class DiagnosticList;

struct ParserChannelBindings
{
    static constexpr int kTargetCount = 28;

    int32_t sources[kTargetCount];
    int32_t targetMask;
    int32_t sourceMask;

    ParserChannelBindings() { Clear(*this); }
    bool operator==(const ParserChannelBindings& other) const = default;

    // Every target unbound, both masks 0.
    static void Clear(ParserChannelBindings& bindings);
    // Binds target to source (target -1 only marks the source used). With validate set an invalid
    // pair is reported to diagnostics (when given) and changes nothing.
    static void Bind(ParserChannelBindings& bindings, int32_t source, int32_t target, bool validate,
                     DiagnosticList* diagnostics);
    // Every target bound in from overwrites into's binding; the masks are OR-ed.
    static void Merge(ParserChannelBindings& into, const ParserChannelBindings& from);
};

// True for the pairs a vertex layout can feed; any other pair adds "Invalid channel binding (%d to
// %d)" at line 0 as an error to diagnostics (when given).
bool IsValidChannelBinding(int32_t source, int32_t target, DiagnosticList* diagnostics);
} // namespace Marliq
