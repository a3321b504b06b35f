#include "engine/serialize/DataFileFailures.h"

#include "engine/core/Logging/LogAssert.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace
{
std::mutex gFailuresLock;
std::vector<std::pair<std::string, std::string>> gFailures;
} // namespace

namespace
{
// Keeps the failure; false when the path was reported before. `path` comes back absolute.
bool Record(const std::string& given, const std::string& reason, std::string& path)
{
    // Named as a user finds it: absolute, whatever folder the engine reads from.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(given, error);
    path = error ? given : absolute.lexically_normal().string();
    std::lock_guard<std::mutex> guard(gFailuresLock);
    for (const auto& failure : gFailures)
        if (failure.first == path)
            return false;
    gFailures.emplace_back(path, reason);
    return true;
}
} // namespace

void ReportDataFileFailure(const std::string& given, const std::string& reason)
{
    std::string path;
    if (Record(given, reason, path))
        NUVRA_ERROR_MSG(Format("Data file '%s' failed to load: %s", path.c_str(), reason.c_str()).c_str());
}

void KeepDataFileFailure(const std::string& given, const std::string& reason)
{
    std::string path;
    Record(given, reason, path);
}

std::vector<std::pair<std::string, std::string>> GetDataFileFailures()
{
    std::lock_guard<std::mutex> guard(gFailuresLock);
    return gFailures;
}

void ClearDataFileFailures()
{
    std::lock_guard<std::mutex> guard(gFailuresLock);
    gFailures.clear();
}
