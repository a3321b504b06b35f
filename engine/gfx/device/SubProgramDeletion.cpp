/*
 * Forwards each sub-program to one installed function pointer, so this code never needs the
 * sub-program's full type.
 */
#include "engine/gfx/device/SubProgramDeletion.h"

#include "engine/core/Logging/LogAssert.h"

namespace
{
// Null is a constant initialiser, so it cannot overwrite a deleter installed during static
// initialisation.
SubProgramDeleter g_SubProgramDeleter = nullptr;
} // namespace

void SetSubProgramDeleter(SubProgramDeleter deleter)
{
    g_SubProgramDeleter = deleter;
}

void DeleteSubProgram(Marliq::SubProgram* subProgram)
{
    if (subProgram == nullptr)
        return;
    if (g_SubProgramDeleter == nullptr)
    {
        NUVRA_ERROR_MSG("No sub-program deleter is installed: the sub-program is not freed");
        return;
    }
    g_SubProgramDeleter(subProgram);
}
