// DownloadMgr: the content file downloader, a plain singleton. Built so far: Restart, which the
// login reply calls to let the downloader resume its steps; until the transfer steps exist it
// only counts the calls (GetRestartCount), so nothing is downloaded. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class DownloadMgr final : public Singleton<DownloadMgr>
{
public:
    DownloadMgr() {}

    void Restart() { ++restartCount; }
    int32_t GetRestartCount() const { return restartCount; }

    static void RegisterClass(Runtime::ClassBuilder<DownloadMgr>& builder);

private:
    int32_t restartCount = 0;
};
