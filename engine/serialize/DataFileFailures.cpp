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

void ReportDataFileFailure(const std::string& given, const std::string& reason)
{
    // Named as a user finds it: absolute, whatever folder the engine reads from.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(given, error);
    const std::string path = error ? given : absolute.lexically_normal().string();
    {
        std::lock_guard<std::mutex> guard(gFailuresLock);
        for (const auto& failure : gFailures)
            if (failure.first == path)
                return;
        gFailures.emplace_back(path, reason);
    }
    NUVRA_ERROR_MSG(Format("Data file '%s' failed to load: %s", path.c_str(), reason.c_str()).c_str());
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
