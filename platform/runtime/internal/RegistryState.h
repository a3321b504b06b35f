// Shared state of the metadata registry: images, every class created (placeholders, array
// classes and generic instances included), interned names and the registry lock. Internal to
// platform/runtime.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace System
{
class Object;
}

namespace Runtime
{
class Class;
class Image;

namespace internal
{
struct RegistryState
{
    // Guards every change after start-up (placeholders, generic instances, array classes,
    // reflection objects); recursive because a generic instance's registration names others.
    std::recursive_mutex lock;
    std::vector<Image*> images;
    std::vector<Class*> classes;
    std::map<std::vector<const Class*>, Class*> genericInstances;
    // Slots whose generic instance is being registered (published when complete).
    std::unordered_map<const void*, Class*> pendingSlots;
    std::deque<std::string> names;
    std::atomic<bool> frozen{false};
    std::atomic<int32_t> errorCount{0};
    Image* coreLibrary = nullptr;
};

RegistryState& GetRegistry();
// A copy of the text that lives as long as the process.
const char* InternName(const char* text);
// Reports a registration error and counts it.
void ReportRegistrationError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Keeps an object alive for the life of the process.
void KeepAliveForever(System::Object* object);
} // namespace internal
} // namespace Runtime
