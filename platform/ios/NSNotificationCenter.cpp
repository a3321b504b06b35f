/*
 * Keeps the observers in a map under an ever-growing handle, so that map order is the order of
 * adding, and posts by calling the matching ones directly on the poster's thread.
 */
#include "platform/ios/NSNotificationCenter.h"

#include <vector>

NSNotificationCenter& NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter center;
    return center;
}

uint64_t NSNotificationCenter::addObserverForName(const std::string& name, const void* object, Observer observer)
{
    const uint64_t handle = m_Next++;
    m_Observers.emplace(handle, Entry{name, object, std::move(observer)});
    return handle;
}

void NSNotificationCenter::removeObserver(uint64_t handle)
{
    m_Observers.erase(handle);
}

void NSNotificationCenter::postNotificationName(const std::string& name, const void* object, id userInfo)
{
    const NSNotification notification{name, object, std::move(userInfo)};
    // The receivers are copied out first, so that one of them may add or remove observers without
    // disturbing the walk. An observer removed during the post still gets this notification; one
    // added first hears the next.
    std::vector<Observer> receivers;
    for (const auto& entry : m_Observers)
    {
        if (entry.second.name == name && (entry.second.object == nullptr || entry.second.object == object))
            receivers.push_back(entry.second.observer);
    }
    for (const Observer& receiver : receivers)
        receiver(notification);
}

size_t NSNotificationCenter::observerCount(const std::string& name) const
{
    size_t count = 0;
    for (const auto& entry : m_Observers)
        count += entry.second.name == name ? 1 : 0;
    return count;
}
