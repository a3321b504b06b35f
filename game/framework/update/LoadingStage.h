// LoadingStage: the start-up stage of the main game component, one byte the loading window
// shows (3 while the content update queues downloads, 4 once the last transfer under way ended,
// 5 for the static tables). Written by the content downloader's worker threads as well as the
// main thread, so it is atomic.
#pragma once

#include <cstdint>

class LoadingStage
{
public:
    static uint8_t Get();
    static void Set(uint8_t stage);
};
