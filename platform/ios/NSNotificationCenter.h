// The default notification center: observers by name, posts delivered at once in the order the
// observers were added. The object is whatever the poster names (compared by address).
#pragma once

#include "platform/ios/Foundation.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct NSNotification
{
    std::string name;
    const void* object = nullptr;
    id userInfo;
};

class NSNotificationCenter
{
public:
    using Observer = std::function<void(const NSNotification&)>;

    static NSNotificationCenter& defaultCenter();

    // Observes `name` (every poster when `object` is null). Returns the handle for removal.
    uint64_t addObserverForName(const std::string& name, const void* object, Observer observer);
    void removeObserver(uint64_t handle);
    void postNotificationName(const std::string& name, const void* object, id userInfo = nullptr);
    // Observers registered under `name`.
    size_t observerCount(const std::string& name) const;

private:
    struct Entry
    {
        std::string name;
        const void* object = nullptr;
        Observer observer;
    };
    std::map<uint64_t, Entry> m_Observers;
    uint64_t m_Next = 1;
};
