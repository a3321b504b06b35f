// NuvraEngine.Sprite: the script view of a sprite asset (a texture region that UI images and
// sprite renderers draw). Only its identity and name (NuvraEngine.Object's) are built yet.
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"

namespace NuvraEngine
{
class Sprite final : public Object
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Sprite>&) {}
};
} // namespace NuvraEngine
