// The graphics layer's start-up installer: gives the cameras' folder the higher folders' parts it
// calls through an interface (the occlusion module). The library links this file into every
// program that uses it, whether or not anything calls into it, and it installs while the static
// initialisers run: before the runtime statics are created and before anything renders. Without
// it a static program would leave out the higher folders' objects, and with them their own
// start-up registrations.
#include "engine/gfx/occlusion/OcclusionRuntimeModule.h"

namespace
{
void InstallCameraPipeline()
{
    RegisterOcclusionRuntimeModule();
}

[[maybe_unused]] const bool gCameraPipelineInstalled = (InstallCameraPipeline(), true);
} // namespace
