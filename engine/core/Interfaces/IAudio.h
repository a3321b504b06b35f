// `IAudio`: how the player loop and the engine's other modules reach the audio module without
// linking to it: pause, the fixed-step and frame updates, the video textures' list operations,
// clips from downloads, script filters and unit bypass, and re-applying the audio settings. The
// audio module installs its one implementation at start-up (`SetIAudio`) and clears it at
// shutdown; null means no audio module. Main thread.
#pragma once

class IAudio
{
public:
    virtual void SetListenerPause(bool pause) = 0;
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    virtual void PauseVideoTextures() = 0;
    virtual void VideoTexturesOperation1() = 0;
    virtual void VideoTexturesOperation2() = 0;
    // A clip fed by a download; null when refused.
    virtual void* CreateAudioClipFromStream(void* download, bool stream, bool compressed, int audioType) = 0;
    virtual bool IsAudioTypeSupported(const char* name) = 0;
    virtual void* GetOrCreateCustomFilterDSP(void* filter) = 0;
    virtual void* CreateCustomFilter(void* behaviour) = 0;
    virtual void DeleteCustomFilter(void* filter) = 0;
    virtual void* GetCustomFilterDSP(void* filter) = 0;
    virtual void SetDSPBypass(void* dsp, bool bypass) = 0;
    virtual void ApplyAudioManagerSettings(int mode) = 0;

protected:
    ~IAudio() = default;
};

IAudio* GetIAudio();
void SetIAudio(IAudio* audio);
