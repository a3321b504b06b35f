/*
 * Plays the engine's mixed float samples through SDL. `QueueDesktopAudioBlock` opens the device on
 * its first accepted block and appends to a bounded queue, which SDL's audio thread empties
 * through `FillDevice`. Both sides share one `AudioState` under its mutex, and that mutex must not
 * be held while the device is opened or closed. `CloseDesktopAudio` lets the queue drain for a
 * limited time, after which further blocks are ignored.
 */
#include "platform/desktop/DesktopAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace
{
// The queue's blocks come from the C heap, not the engine's memory manager: SDL's audio thread
// frees them as it plays, and it runs until the device is closed, after the engine (and its
// allocators) may already have shut down.
template <class T>
struct SystemHeapAllocator
{
    using value_type = T;
    SystemHeapAllocator() = default;
    // Containers rebind their allocator to internal types, as the deque does for its block table,
    // and need this conversion. There is no state to copy.
    template <class U>
    SystemHeapAllocator(const SystemHeapAllocator<U>&)
    {
    }
    T* allocate(size_t count)
    {
        if (void* block = std::malloc(count * sizeof(T)))
            return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, size_t) { std::free(block); }
    template <class U>
    bool operator==(const SystemHeapAllocator<U>&) const
    {
        // Always equal: a block from one instance may be freed by another, since all use the same
        // heap.
        return true;
    }
    template <class U>
    bool operator!=(const SystemHeapAllocator<U>&) const
    {
        return false;
    }
};

// The queue holds interleaved samples, not frames. A `device` of 0 means none: not yet opened,
// failed to open, or closed.
struct AudioState
{
    std::mutex mutex;
    std::once_flag opened;
    SDL_AudioDeviceID device = 0;
    std::deque<float, SystemHeapAllocator<float>> queue;
    DesktopAudioCounts counts;
};

AudioState& AudioDeviceState()
{
    // Never deleted, so the audio thread can still use it while static objects are being
    // destroyed.
    static auto* state = new AudioState();
    return *state;
}

// SDL's audio thread: the queued frames in order, silence for what is missing.
void FillDevice(void*, Uint8* stream, int length)
{
    AudioState& state = AudioDeviceState();
    float* out = reinterpret_cast<float*>(stream);
    const size_t wanted = static_cast<size_t>(length) / sizeof(float);
    std::lock_guard<std::mutex> lock(state.mutex);
    // The channel count is held to at least 1 because it is a divisor below.
    const size_t channels = static_cast<size_t>(std::max(state.counts.channels, 1));
    // Rounded down to whole frames so the channels can't shift. In stereo, 8192 bytes want 2048
    // samples; with 1500 queued, 750 frames play and 548 zeros follow, counted as 274 underrun
    // frames.
    const size_t taken = std::min(wanted, state.queue.size()) / channels * channels;
    std::copy(state.queue.begin(), state.queue.begin() + static_cast<std::ptrdiff_t>(taken), out);
    state.queue.erase(state.queue.begin(), state.queue.begin() + static_cast<std::ptrdiff_t>(taken));
    std::fill(out + taken, out + wanted, 0.0f);
    state.counts.framesPlayed += taken / channels;
    state.counts.underrunFrames += (wanted - taken) / channels;
}

// Once, without the state's lock (SDL's audio thread takes it in its callback).
void OpenDevice(AudioState& state, int channels, int rate)
{
    std::string reason;
    SDL_AudioDeviceID device = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        reason = SDL_GetError();
    else if (const char* driver = SDL_GetCurrentAudioDriver(); driver == nullptr || std::strcmp(driver, "dummy") == 0)
        reason = "only SDL's dummy driver";
    else
    {
        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = static_cast<Uint8>(channels);
        wanted.samples = 1024;
        wanted.callback = &FillDevice;
        SDL_AudioSpec got{};
        // Opened paused: no callback comes before the device is started below.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
        if (device == 0)
            reason = SDL_GetError();
    }
    {
        // Published before the device is started, because the callback divides by the channel
        // count.
        std::lock_guard<std::mutex> lock(state.mutex);
        state.device = device;
        state.counts.silent = device == 0;
        state.counts.deviceOpen = device != 0;
        state.counts.rate = rate;
        state.counts.channels = channels;
    }
    if (device == 0)
    {
        std::fprintf(stderr, "desktop: no sound device (%s); the player runs silent\n", reason.c_str());
        return;
    }
    SDL_PauseAudioDevice(device, 0);
}
} // namespace

void QueueDesktopAudioBlock(const float* samples, unsigned frames, int channels, int rate, void*)
{
    AudioState& state = AudioDeviceState();
    if (samples == nullptr || channels < 1 || channels > 8 || rate < 8000 || rate > 192000)
        return;
    // The first accepted block fixes the device's format. A failed open also uses up the flag, so
    // it isn't tried again and later blocks return at the device check.
    std::call_once(state.opened, [&] { OpenDevice(state, channels, rate); });
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.device == 0 || channels != state.counts.channels)
        return;
    state.queue.insert(state.queue.end(), samples, samples + static_cast<size_t>(frames) * channels);
    state.counts.framesQueued += frames;
    const size_t bound = static_cast<size_t>(kMaxDesktopAudioQueueSeconds * rate) * channels;
    if (state.queue.size() > bound)
    {
        // Drops the oldest frames so that delay stays bounded and the newest sound is kept. With a
        // bound of 96000 stereo samples and 97000 queued, 1000 samples go, counted as 500 frames.
        const size_t drop = (state.queue.size() - bound) / channels * channels;
        state.queue.erase(state.queue.begin(), state.queue.begin() + static_cast<std::ptrdiff_t>(drop));
        state.counts.droppedFrames += drop / channels;
    }
}

DesktopAudioCounts GetDesktopAudioCounts()
{
    AudioState& state = AudioDeviceState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.counts;
}

void CloseDesktopAudio(double seconds)
{
    AudioState& state = AudioDeviceState();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;)
    {
        {
            // The lock is released before each sleep so the audio thread can keep taking samples.
            // With 0 seconds the first check already ends the wait.
            std::lock_guard<std::mutex> lock(state.mutex);
            if (state.device == 0 || state.queue.empty() || std::chrono::steady_clock::now() >= until)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    SDL_AudioDeviceID device = 0;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        device = state.device;
        // Taking the handle under the lock makes a second call find 0 and close nothing, and stops
        // further queueing.
        state.device = 0;
    }
    if (device != 0)
    {
        // Called without the lock: SDL waits here for its audio thread, whose callback may itself
        // be waiting for the mutex.
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}
