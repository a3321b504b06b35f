// How a device frees a sub-program it is handed (the shaders' object; the device only holds
// it): the shaders install the deleter while static initialisers run, in the file that makes
// sub-programs, so that wherever one exists the deleter is installed. Unset, a sub-program to
// free is an error and is left alone. Main thread only.
#pragma once

namespace Marliq
{
class SubProgram;
}

using SubProgramDeleter = void (*)(Marliq::SubProgram* subProgram);

void SetSubProgramDeleter(SubProgramDeleter deleter);
// Frees with the installed deleter; null does nothing.
void DeleteSubProgram(Marliq::SubProgram* subProgram);
