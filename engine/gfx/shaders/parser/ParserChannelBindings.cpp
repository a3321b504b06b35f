/*
 * Records which source channel feeds each vertex target, as a table with two bit masks that sum it
 * up. Bind adds one pair, checked by IsValidChannelBinding on request, and Merge lays one set over
 * another. Both only ever add mask bits; Clear is what resets them.
 */
#include "engine/gfx/shaders/parser/ParserChannelBindings.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/shaders/DiagnosticList.h"

namespace Marliq
{
void ParserChannelBindings::Clear(ParserChannelBindings& bindings)
{
    // -1 marks an unbound target because 0 is a real source, the vertex position.
    for (int32_t& source : bindings.sources)
        source = -1;
    bindings.targetMask = 0;
    bindings.sourceMask = 0;
}

bool IsValidChannelBinding(int32_t source, int32_t target, DiagnosticList* diagnostics)
{
    // Normal and colour are numbered the other way round in sources and targets, hence 1 to 2 and
    // 2 to 1. Target -1 and targets 12 to 27 take any source.
    const bool valid = (source == 0 && target == 0) || target == -1 || (target >= 12 && target <= 27) ||
                       (source == 1 && target == 2) || (source == 2 && target == 1) ||
                       (source >= 3 && source <= 7 && target >= 3 && target <= 11);
    if (!valid && diagnostics != nullptr)
        DiagnosticList::AddDiagnostic(*diagnostics, Format("Invalid channel binding (%d to %d)", source, target), 0,
                                      false, false);
    return valid;
}

void ParserChannelBindings::Bind(ParserChannelBindings& bindings, int32_t source, int32_t target, bool validate,
                                 DiagnosticList* diagnostics)
{
    if (validate && !IsValidChannelBinding(source, target, diagnostics))
        return;
    // Unvalidated pairs are recorded as written; only targets and sources inside the tables
    // can have a bit.
    if (target >= 0 && target < kTargetCount)
    {
        // Source 3 on target 4 stores 3 in sources[4] and sets 0x10 in targetMask and 0x8 in
        // sourceMask.
        bindings.sources[target] = source;
        bindings.targetMask |= int32_t(1u << target);
    }
    if (source >= 0 && source < 32)
        bindings.sourceMask |= int32_t(1u << source);
}

void ParserChannelBindings::Merge(ParserChannelBindings& into, const ParserChannelBindings& from)
{
    for (int target = 0; target < kTargetCount; ++target)
    {
        // A target unbound in from keeps the binding it has in into.
        if ((from.targetMask & int32_t(1u << target)) == 0)
            continue;
        const int32_t source = from.sources[target];
        into.sources[target] = source;
        into.targetMask |= int32_t(1u << target);
        if (source >= 0 && source < 32)
            into.sourceMask |= int32_t(1u << source);
    }
}
} // namespace Marliq
