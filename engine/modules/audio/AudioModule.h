// The audio module: `AudioModule` (the engine's `IAudio`), the registration of the audio classes
// with the class registry, and the module's start and stop hooks (create and install the module
// object and the player loop's audio steps; remove and delete them). Main thread.
#pragma once

#include "engine/core/Interfaces/IAudio.h"

class AudioModule final : public IAudio
{
public:
    void SetListenerPause(bool pause) override;
    void SetPause(bool pause) override;
    void FixedUpdate() override;
    void Update() override;
    void StopVideoTextures() override;
    void UpdateVideoTextures() override;
    void PauseVideoTextures() override;
    void VideoTexturesOperation1() override {}
    void VideoTexturesOperation2() override {}
    void* CreateAudioClipFromStream(void* download, bool stream, bool compressed, int audioType) override;
    bool IsAudioTypeSupported(const char* name) override;
    void* GetOrCreateCustomFilterDSP(void* filter) override;
    void* CreateCustomFilter(void* behaviour) override;
    void DeleteCustomFilter(void* filter) override;
    void* GetCustomFilterDSP(void* filter) override;
    void SetDSPBypass(void* dsp, bool bypass) override;
    void ApplyAudioManagerSettings(int mode) override;
};

// The audio classes' registration callbacks, in the module's order.
void RegisterAudioClassCallbacks();
// Adds the module's start and stop hooks to the global callbacks (once).
void RegisterAudioModule();

namespace AudioModuleHooks
{
void Start();
void Stop();
} // namespace AudioModuleHooks
