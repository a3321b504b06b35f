/*
 * Holds the process-wide host service table that the bindings read; until a table is set, and
 * after a null one, it is default-constructed.
 */
#include "engine/scripting/bindings/ScriptHostServices.h"

namespace Scripting::Bindings
{
namespace
{
ScriptHostServices s_InstalledHostServices;
} // namespace

void SetScriptHostServices(const ScriptHostServices* services)
{
    s_InstalledHostServices = services != nullptr ? *services : ScriptHostServices();
}

const ScriptHostServices& GetScriptHostServices()
{
    return s_InstalledHostServices;
}
} // namespace Scripting::Bindings
