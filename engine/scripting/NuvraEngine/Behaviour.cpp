/*
 * The registration callback is empty and adds nothing to the builder.
 */
#include "engine/scripting/NuvraEngine/Behaviour.h"

void NuvraEngine::Behaviour::RegisterClass(Runtime::ClassBuilder<Behaviour>&)
{
}
