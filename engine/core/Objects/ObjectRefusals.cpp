/*
 * Logs an error for an object that was refused, names the data file it came from and counts the
 * refusals that involve a file. The file is taken from the persistent manager's hook if it knows
 * the ID, otherwise from the RefusalFileScope active on the current thread. The count is atomic
 * and shared by all threads, while the scope's path is separate for each thread.
 */
#include "engine/core/Objects/ObjectRefusals.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectHooks.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <cstdint>

namespace
{
std::atomic<long long> gRefusedObjects{0};
thread_local std::string tFileBeingWoken;

// Named as a user finds it: absolute, whatever folder the engine reads from.
std::string AsFound(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}
} // namespace

// Scopes can nest: each keeps the path it replaces and its destructor puts it back, so they must
// end in reverse order. An empty path hides the outer file for the duration.
RefusalFileScope::RefusalFileScope(const std::string& path) : m_Previous(tFileBeingWoken)
{
    tFileBeingWoken = path.empty() ? path : AsFound(path);
}

RefusalFileScope::~RefusalFileScope()
{
    tFileBeingWoken = m_Previous;
}

void ReportRefusedObject(const std::string& message, const Nuvra::Object& object)
{
    const int32_t instanceID = object.GetInstanceID();
    const char* className = GetClassName(object.GetClassID());
    const char* name = object.GetName() != nullptr ? object.GetName() : "";
    std::string path;
    int64_t pathID = 0;
    const auto lookup = GetPersistentManagerHooks().dataFileOfInstanceID;
    std::string named = message;
    // The hook's answer wins over the scope because it also supplies the path ID. Only the last
    // branch, for an object tied to no file, leaves the count unchanged.
    if (lookup != nullptr && lookup(instanceID, path, pathID))
    {
        named += Format(" (%s '%s', path id %lld, data file '%s')", className != nullptr ? className : "", name,
                        static_cast<long long>(pathID), AsFound(path).c_str());
        ++gRefusedObjects;
    }
    else if (!tFileBeingWoken.empty())
    {
        named += Format(" (%s '%s', data file '%s')", className != nullptr ? className : "", name,
                        tFileBeingWoken.c_str());
        ++gRefusedObjects;
    }
    else if (object.IsPersistent())
    {
        // Of a file the loading thread holds too long to look at: named and counted all the same.
        named += Format(" (%s '%s', of a data file being loaded)", className != nullptr ? className : "", name);
        ++gRefusedObjects;
    }
    else
        named += Format(" (%s '%s', not from a data file)", className != nullptr ? className : "", name);
    ReportEngineMessage(named.c_str(), 0, "", __LINE__, kLogError, instanceID);
}

long long GetRefusedObjectCount()
{
    return gRefusedObjects.load();
}

void ClearRefusedObjects()
{
    gRefusedObjects = 0;
}
