// FindStageWindow: windows 45 and 42 as their class from the UI manager, only while shown when
// visibleOnly; null without a UI manager or such a window. Main thread.
#pragma once

#include "game/ui/UIMgr.h"

#include <cstdint>

template <class T>
T* FindStageWindow(int32_t id, bool visibleOnly)
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    T* window = nullptr;
    if (ui == nullptr || !ui->TryGetWindow<T>(id, window) || (visibleOnly && !ui->IsWindowVisible(id)))
        return nullptr;
    return window;
}
