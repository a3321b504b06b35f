// The player's scenario files over arbitrary bytes: a parse either fails with a line-numbered
// error and no events, or yields events in tick order, each tick at least 1, each "openURL" with
// its URL, every payload nested no deeper than the reader's bound, and every input line inside
// its bounds (touch ids, phases, controller numbers, finite numbers, texts of at most 1024 bytes).
#include "platform/ios/NSJSONSerialization.h"
#include "platform/ios/UIApplication.h"

#include <algorithm>
#include <cmath>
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
bool InputInBounds(const UIScriptedEvent& event)
{
    for (double value : event.values)
    {
        if (!std::isfinite(value) || std::fabs(value) > 100000)
            return false;
    }
    switch (event.kind)
    {
    case UIScriptedEvent::kTouch:
        return event.touchId >= 0 && event.touchId <= 127 && event.phase >= 0 && event.phase <= 4 &&
               event.tapCount >= 0 && event.tapCount <= 100;
    case UIScriptedEvent::kType: return !event.argument.empty() && event.argument.size() <= 1024;
    case UIScriptedEvent::kKeyboard: return event.argument == "done" || event.argument == "cancel";
    case UIScriptedEvent::kControllerButton:
    case UIScriptedEvent::kControllerAxis: return event.controller >= 1 && event.controller <= 8;
    default: return true;
    }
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
        if (!InputInBounds(event))
            std::abort();
        previous = event.tick;
    }
    return 0;
}
