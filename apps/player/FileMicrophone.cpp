/*
 * Loads a WAV file into one static mono signal, then registers a record driver whose callback
 * resamples it to the rate and channel count each call asks for. The signal must be complete
 * before the driver is registered, because the callback reads it without a lock.
 */
#include "apps/player/FileMicrophone.h"

#include "game/lib/misc/audio/PcmWave.h"
#include "platform/kits/audio/AudioKitHost.h"

#include <cstdint>
#include <vector>

namespace
{
struct FileSignal
{
    // The file's frames, mixed to one channel.
    std::vector<float> mono;
    int32_t rate = 0;
};

// Made once before the kit's system starts; only read afterwards.
FileSignal& Signal()
{
    static FileSignal s_Signal;
    return s_Signal;
}

void GenerateFromFile(uint64_t firstFrame, uint32_t frames, int rate, int channels, float* out, void*)
{
    const FileSignal& signal = Signal();
    for (uint32_t i = 0; i < frames; ++i)
    {
        // Stays 0, which is silence, for a rate of zero or less and past the file's end.
        float value = 0.0f;
        if (rate > 0)
        {
            // Integer division picks the earlier source frame: a 22050 Hz file recorded at 44100
            // Hz gives output frames 6 and 7 both source frame 3.
            const uint64_t at = (firstFrame + i) * static_cast<uint64_t>(signal.rate) / static_cast<uint64_t>(rate);
            if (at < signal.mono.size())
                value = signal.mono[static_cast<size_t>(at)];
        }
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] = value;
    }
}
} // namespace

bool InstallFileMicrophone(const std::string& path, std::string& error)
{
    PcmWave wave;
    if (!ReadPcmWaveFile(path, wave, error))
        return false;
    const size_t frames = wave.FrameCount();
    if (frames == 0)
    {
        error = "'" + path + "' holds no samples";
        return false;
    }
    FileSignal& signal = Signal();
    signal.rate = wave.sampleRate;
    signal.mono.assign(frames, 0.0f);
    const size_t channels = static_cast<size_t>(wave.channels);
    for (size_t f = 0; f < frames; ++f)
    {
        float sum = 0.0f;
        for (size_t c = 0; c < channels; ++c)
            sum += wave.samples[f * channels + c];
        // Averaging instead of summing keeps the mix within the samples' own range: 0.5 and -0.1
        // give 0.2.
        signal.mono[f] = sum / static_cast<float>(channels);
    }
    AudioKitHost::RecordDriver driver;
    driver.name = "Microphone";
    driver.rate = wave.sampleRate;
    driver.generate = &GenerateFromFile;
    AudioKitHost::SetRecordDrivers({driver});
    return true;
}
