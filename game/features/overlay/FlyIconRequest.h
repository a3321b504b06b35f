// FlyIconRequest: what the next flight of window 139 shows, a plain singleton the caller fills
// before showing the window: the icon sprite (picked by name from the UI asset cache when the
// request is made), the icon's start anchored position, the flight's duration in seconds, a
// callback for the flight's end (may be none; cleared once called) and keepTarget (0: fly to the
// window's default target; else to the target of the window's previous flight). The request stays
// filled after a flight. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine
{
class Sprite;
namespace Events
{
class EngineAction;
}
} // namespace NuvraEngine

class FlyIconRequest final : public Singleton<FlyIconRequest>
{
public:
    FlyIconRequest() {}

    NuvraEngine::Sprite* sprite = nullptr;
    float startX = 0.0f;
    float startY = 0.0f;
    NuvraEngine::Events::EngineAction* onFinished = nullptr;
    float duration = 0.0f;
    int32_t keepTarget = 0;

    static void RegisterClass(Runtime::ClassBuilder<FlyIconRequest>& builder);
};
