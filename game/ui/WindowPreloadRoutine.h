// WindowPreloadRoutine: UIMgr::PreloadWindows. Its first step fills the window layer table,
// sets the loaded-window count to 0 and starts the loads of start-up windows 0 to 4; a frame
// later 5 to 9; a frame later 10 to 12; from then on it waits frame by frame until 13 prefabs
// were loaded (by these loads or any other), and ends. The loads run on their own: a start-up
// prefab that is missing keeps the routine waiting. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class UIMgr;

class WindowPreloadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    WindowPreloadRoutine() {}
    explicit WindowPreloadRoutine(UIMgr* manager) : owner(manager) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<WindowPreloadRoutine>& builder);

private:
    void StartLoads(int32_t first, int32_t end);

    UIMgr* owner = nullptr;
    int32_t step = 0;
};
