/*
 * Finds the kind's entry in a constant table and lets the runtime's formatter join its name with
 * the value.
 */
#include "game/lib/misc/ui/AssetNames.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
struct AssetKind
{
    const char* name;
    const char* format;
};

// A kind is its entry's position here, so moving or inserting entries would rename assets of
// existing kinds.
constexpr AssetKind kAssetKinds[] = {
    {"ui", "{0}_{1}"},          {"feature", "{0}_{1}"},    {"item", "{0}_icon_{1}"},
    {"unit", "{0}_head_{1}"},   {"skill", "{0}_{1:D3}"},   {"mark", "{0}{1}"},
};
constexpr int32_t kAssetKindCount = static_cast<int32_t>(sizeof(kAssetKinds) / sizeof(kAssetKinds[0]));
} // namespace

System::String* ComposeAssetName(int32_t kind, int32_t value)
{
    if (kind < 0 || kind >= kAssetKindCount)
        return System::String::GetEmpty();
    const AssetKind& entry = kAssetKinds[kind];
    // The formatter takes objects, hence the boxing. D3 pads but never cuts: 7 gives 007, 1234
    // stays 1234.
    return System::StringFormatter::Format(entry.format,
                                           {System::String::NewUtf8(entry.name), Runtime::Box<int32_t>(value)});
}
