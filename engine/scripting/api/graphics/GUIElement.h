// NuvraEngine.GUIElement: the script face of a legacy screen-space GUI element (the abstract base
// of the texture and text elements that a camera's GUI layer draws and hit-tests). It adds
// nothing to Behaviour. Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCameraClasses`.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"

namespace NuvraEngine
{
class GUIElement : public Behaviour
{
};
} // namespace NuvraEngine
