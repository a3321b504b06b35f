/*
 * The registration callback is empty and adds nothing to the builder.
 */
#include "engine/scripting/NuvraEngine/Component.h"

void NuvraEngine::Component::RegisterClass(Runtime::ClassBuilder<Component>&)
{
}
