#include "tools/windows/ServerRecordFrames.h"

#include "game/features/tasks/TaskMgr.h"
#include "tools/frames/FrameWriter.h"

std::vector<uint8_t> NoTasksTodayFrame()
{
    return FrameWriter::Frame(TaskMgr::kGroup, TaskMgr::kTaskDataSubtype, {0});
}
