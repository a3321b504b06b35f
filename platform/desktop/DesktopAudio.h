// The mixer's output on the desktop's sound device (SDL audio): the mixer's thread hands every
// block it mixes to `QueueDesktopAudioBlock`, which opens the device at the block's rate and
// channels on the first one (32-bit float samples) and queues it; SDL's audio thread takes the
// queued frames in order. A device that asks for more than is queued gets silence for the rest,
// and those frames are counted. The queue keeps at most `kMaxDesktopAudioQueueSeconds` of sound:
// older frames beyond it are dropped and counted. Without a device (no sound server, SDL's
// "dummy" driver) the player runs silent, which is said once on stderr. Any thread.
#pragma once

#include <cstdint>

constexpr double kMaxDesktopAudioQueueSeconds = 0.5;

struct DesktopAudioCounts
{
    bool deviceOpen = false;
    bool silent = false; // no device could be opened
    int rate = 0;
    int channels = 0;
    uint64_t framesQueued = 0;
    uint64_t framesPlayed = 0;    // taken by the device from the queue
    uint64_t underrunFrames = 0;  // silence the device got for want of queued frames
    uint64_t droppedFrames = 0;   // beyond the queue's bound
};

// The mixer's block sink (AudioKitHost::OutputSettings::blockSink).
void QueueDesktopAudioBlock(const float* samples, unsigned frames, int channels, int rate, void* user);
DesktopAudioCounts GetDesktopAudioCounts();
// Waits (at most `seconds`) until the device has taken every queued frame, then closes it.
void CloseDesktopAudio(double seconds);
