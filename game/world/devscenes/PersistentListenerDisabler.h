// PersistentListenerDisabler: on start, switches off the persistent listeners that call
// kMethodName on every button and toggle in its object and children (their click and value
// events); other persistent listeners and the runtime listeners stay as they are. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

namespace NuvraEngine::Events
{
class EngineEventBase;
}

class PersistentListenerDisabler final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr const char* kMethodName = "PlayClickSound";

    PersistentListenerDisabler() {}

    void Start();
    // Switches off the event's persistent listeners calling kMethodName; a null event is skipped.
    static void DisableIn(NuvraEngine::Events::EngineEventBase* event);

    static void RegisterClass(Runtime::ClassBuilder<PersistentListenerDisabler>& builder);
};
