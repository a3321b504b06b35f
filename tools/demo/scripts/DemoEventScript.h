// The event-script demo: event script 9001 of the demo, stored when the scene starts, which
// opens window 20 (action 272) and shows the demo's tip text (action 205, style 7). A tap on the
// demo's button (the UI demo's "Button", which gets a `Demo::ScriptStartButton`) starts it. The
// run's progress is logged through the engine's log, one line each: "Event script 9001: step 0"
// when its first action runs, "Event script 9001: tip <text>" for the tip it shows (which also
// replaces the caption's text, so a written frame shows it) and "Event script 9001: finished"
// once the run is over.
//
// `RegisterDemoEventScripts` registers the classes (call it with the other demo scripts);
// `StartDemoEventScripts` is a scene-start hook, after the UI demo's. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>
#include <string>

namespace Demo
{
// Starts the demo's event script on a click.
class ScriptStartButton : public NuvraEngine::MonoBehaviour, public NuvraEngine::UI::IPointerClickHandler
{
public:
    void OnPointerClick(NuvraEngine::UI::PointerEventData*) override;
    static void RegisterClass(Runtime::ClassBuilder<ScriptStartButton>& builder);
};
} // namespace Demo

constexpr int32_t kDemoEventScriptId = 9001;
constexpr uint32_t kDemoTipTextId = 9001001;

void RegisterDemoEventScripts();
bool StartDemoEventScripts(std::string& error);
