#include "game/framework/update/DownloadMgr.h"

#include "platform/runtime/ClassBuilder.h"

void DownloadMgr::RegisterClass(Runtime::ClassBuilder<DownloadMgr>& builder)
{
    builder.Field("restartCount", &DownloadMgr::restartCount);
}
