// The audio internal calls of the scripting API ("NuvraEngine.AudioClip::...",
// "NuvraEngine.AudioSource::...", "NuvraEngine.Microphone::..."), and the engine's script entries
// they come with: the script clips' PCM callbacks and the configuration-changed notification.
// Main thread, at start-up.
#pragma once

void RegisterAudioInternalCalls();
