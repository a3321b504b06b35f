#include "engine/serialize/DataFileFailures.h"

#include "engine/core/Logging/LogAssert.h"

#include <mutex>

namespace
{
std::mutex gFailuresLock;
std::vector<std::pair<std::string, std::string>> gFailures;
} // namespace

void ReportDataFileFailure(const std::string& path, const std::string& reason)
{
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
