// The player's scenario files over arbitrary bytes: a parse either fails with a line-numbered
// error and no events, or yields events in tick order, each tick at least 1, each "openURL" with
// its argument.
#include "platform/ios/UIApplication.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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
        previous = event.tick;
    }
    return 0;
}
