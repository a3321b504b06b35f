// The demo's UI, made by script code once the scene is loaded: an event system with the touch
// input module, an overlay canvas with a graphic raycaster, a text line ("Tap the button") and a
// button graphic near the bottom of the screen (centred at (160, 440) window points on a
// 320 x 480 screen) whose `Demo::TapLogger` logs every pointer event it receives through the
// engine's log, one line each: "Demo button: pointer enter", "... down", "... up", "... click"
// and "... exit".
//
// Near the top of the screen, a scroll view of 200 x 60 (window points x 60..260, y 40..100): a
// viewport clipped by a rect mask and a content strip of 400 x 60 that scrolls sideways, holding a
// button centred at (140, 70) window points whose click listener logs "Demo scroll view: button
// click". A drag that starts on that button scrolls the strip instead of clicking; the scroll
// view's `Demo::ScrollLogger` logs the content's anchored position when a drag begins and ends
// ("Demo scroll view: drag begin, content at (0.0, 0.0)", "... drag end, content at (...)").
//
// `RegisterDemoUIScripts` registers the loggers in the demo assembly; call it with the other demo
// scripts (after the UI system's classes). `StartDemoEventSystem` makes the event system (the
// game session's windows take their taps through it too) and `StartDemoUI` the rest; call each
// once on the main thread after the scene loaded, before a frame, the event system first. Main
// thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"

#include <string>

extern const char* const kDemoTapLoggerClassName;
extern const char* const kDemoScrollLoggerClassName;

namespace Demo
{
class TapLogger : public NuvraEngine::MonoBehaviour,
                  public NuvraEngine::UI::IPointerEnterHandler,
                  public NuvraEngine::UI::IPointerExitHandler,
                  public NuvraEngine::UI::IPointerDownHandler,
                  public NuvraEngine::UI::IPointerUpHandler,
                  public NuvraEngine::UI::IPointerClickHandler
{
public:
    using PointerEventData = NuvraEngine::UI::PointerEventData;
    void OnPointerEnter(PointerEventData*) override { Log("enter"); }
    void OnPointerExit(PointerEventData*) override { Log("exit"); }
    void OnPointerDown(PointerEventData*) override { Log("down"); }
    void OnPointerUp(PointerEventData*) override { Log("up"); }
    void OnPointerClick(PointerEventData*) override { Log("click"); }
    static void RegisterClass(Runtime::ClassBuilder<TapLogger>& builder);

private:
    void Log(const char* event);
};

// On the demo's scroll view, after its `ScrollRect`: logs where the content is as a drag begins
// and ends.
class ScrollLogger : public NuvraEngine::MonoBehaviour,
                     public NuvraEngine::UI::IBeginDragHandler,
                     public NuvraEngine::UI::IEndDragHandler
{
public:
    using PointerEventData = NuvraEngine::UI::PointerEventData;
    void OnBeginDrag(PointerEventData*) override { Log("begin"); }
    void OnEndDrag(PointerEventData*) override { Log("end"); }
    static void RegisterClass(Runtime::ClassBuilder<ScrollLogger>& builder);

private:
    void Log(const char* event);
};
} // namespace Demo

void RegisterDemoUIScripts();
// False (with the reason in `error`) when a part of the UI could not be made.
bool StartDemoEventSystem(std::string& error);
bool StartDemoUI(std::string& error);
