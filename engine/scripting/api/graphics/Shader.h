// NuvraEngine.Shader: the script face of shader assets: a shader found by name through the
// project's shader name map (`Find`, null when none has the name) and the property-name ids that
// the material and property calls take (`PropertyToID`, -1 for null). Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineGraphicsClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class Shader : public Object
{
public:
    static Shader* Find(System::String* name);
    static int32_t PropertyToID(System::String* name);
};
} // namespace NuvraEngine
