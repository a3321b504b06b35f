// The internal calls of the scripting API's `ParticleSystem` over this module: the start delay
// and start lifetime, looping and playback speed, Play (prewarm allowed), Stop and Clear (with
// finish). Every call waits for the frame's particle jobs first; a null or destroyed receiver
// raises the null-reference exception before anything changes. Registered once at start-up; main
// thread.
#pragma once

void RegisterParticleSystemInternalCalls();
