/*
 * Keeps one process-wide state: a handler list for each event, the badge number and the
 * notification requests. The public functions reach it through Get, and the handler functions go
 * through HandlersOf, which turns an event into its list, or null when the value is out of range.
 * Nothing here takes a lock.
 */
#include "platform/kits/nativedialogs/NativeDialogs.h"

#include <algorithm>
#include <vector>

namespace NativeDialogs
{
namespace
{
struct State
{
    std::vector<Handler> handlers[static_cast<int32_t>(Event::kCount)];
    int32_t badge = 0;
    int32_t mask = 0;
    int32_t requests = 0;
};

State& Get()
{
    static State s_State;
    return s_State;
}

std::vector<Handler>* HandlersOf(Event event)
{
    const int32_t index = static_cast<int32_t>(event);
    // Refuses kCount itself as well as stray values cast to Event, so the index stays inside the
    // array.
    if (index < 0 || index >= static_cast<int32_t>(Event::kCount))
        return nullptr;
    return &Get().handlers[index];
}
} // namespace

void AddHandler(Event event, Handler handler)
{
    if (std::vector<Handler>* list = HandlersOf(event); list != nullptr && handler != nullptr)
        list->push_back(handler);
}

void RemoveHandler(Event event, Handler handler)
{
    std::vector<Handler>* list = HandlersOf(event);
    if (list == nullptr)
        return;
    // Searches from the back, so the newest of equal entries goes: removing A from {A, B, A}
    // leaves {A, B}.
    const auto found = std::find(list->rbegin(), list->rend(), handler);
    // A reverse iterator's base lies one element after the one it refers to, hence the step before
    // base().
    if (found != list->rend())
        list->erase(std::next(found).base());
}

int32_t GetHandlerCount(Event event)
{
    const std::vector<Handler>* list = HandlersOf(event);
    return list == nullptr ? 0 : static_cast<int32_t>(list->size());
}

void Raise(Event event, const char* text)
{
    const std::vector<Handler>* list = HandlersOf(event);
    if (list == nullptr)
        return;
    // A handler may add or remove handlers: run over a copy.
    const std::vector<Handler> handlers = *list;
    // A handler removed during this pass still runs in it, and one added waits for the next Raise.
    for (Handler handler : handlers)
        handler(text);
}

void SetApplicationBadgeNumber(int32_t number)
{
    Get().badge = number;
}

int32_t GetApplicationBadgeNumber()
{
    return Get().badge;
}

void RegisterForRemoteNotifications(int32_t typeMask)
{
    Get().mask = typeMask;
    ++Get().requests;
}

int32_t GetRegisteredTypeMask()
{
    return Get().mask;
}

int32_t GetRegistrationRequestCount()
{
    return Get().requests;
}

void Reset()
{
    Get() = State();
}
} // namespace NativeDialogs
