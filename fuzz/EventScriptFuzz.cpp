// The player's scenario files over arbitrary bytes: a parse either fails with a line-numbered
// error and no events, or yields events in tick order, each tick at least 1, each "openURL" with
// its URL, every payload nested no deeper than the reader's bound.
#include "platform/ios/NSJSONSerialization.h"
#include "platform/ios/UIApplication.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
int PayloadDepth(const id& value)
{
    int deepest = 0;
    if (const NSDictionary* object = AsDictionary(value))
    {
        for (const auto& entry : object->entries)
            deepest = std::max(deepest, PayloadDepth(entry.second));
        return deepest + 1;
    }
    if (const auto* array = dynamic_cast<const NSArray*>(value.get()))
    {
        for (const id& item : array->items)
            deepest = std::max(deepest, PayloadDepth(item));
        return deepest + 1;
    }
    return 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<UIScriptedEvent> events;
    std::string error;
    if (!ParseEventScript(text, events, error))
    {
        if (error.compare(0, 5, "line ") != 0)
            std::abort();
        return 0;
    }
    int64_t previous = 1;
    for (const UIScriptedEvent& event : events)
    {
        if (event.tick < previous || (event.kind == UIScriptedEvent::kOpenURL && event.argument.empty()))
            std::abort();
        if (!event.hasPayload && event.payload != nullptr)
            std::abort();
        if (PayloadDepth(event.payload) > NSJSONSerialization::kMaxDepth)
            std::abort();
        previous = event.tick;
    }
    return 0;
}
