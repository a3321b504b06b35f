// NuvraEngine.UI.UIBehaviour: the base of every UI component (a script behaviour of the UI
// assembly). Registered in "NuvraEngine.UI.dll" by RegisterNuvraEngineUIClasses (UIClasses.h).
// Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

namespace NuvraEngine::UI
{
class UIBehaviour : public MonoBehaviour
{
public:
    static void RegisterClass(Runtime::ClassBuilder<UIBehaviour>&) {}
};
} // namespace NuvraEngine::UI
