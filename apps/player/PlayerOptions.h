// The player's own options on its command line (engine style, one leading "-", ASCII letters
// compared without case as the engine's command line compares them):
//   -bundle <folder>     the application folder (default: the current folder)
//   -frames <count>      request quit so that exactly <count> frames run
//   -prefsFile <path>    the player-preference file (default: the platform's preference folder)
//   -device <file>       the device described by a property list (default: an iPhone8,1 on
//                        system 9.1 with one 320x480 screen at scale 1)
//   -scenario <file>     system events by display-link tick ("<tick> resignActive" ...)
//   -realtime            the display link ticks 60 times a second (default: as fast as frames
//                        finish)
//   -writeFrames <folder>  every presented frame as "frame-000001.png", "frame-000002.png" ...
//   -writeLastFrame <file> the last presented frame as a PNG file
//   -contentHost <host:port> runs the game's content update at start against that content
//                        server (the persistent folder is the documents folder) and quits
//                        with one line: fail state, groups and bytes downloaded
//   -audioOut <file.wav> the mixed audio as a 32-bit float WAV file, 800 frames of 48 kHz output
//                        for every player frame, and one summary line "audio: N frames mixed,
//                        peak P" (default: no sound)
//   -gameHost <host:port> the game server the session logs in to, in place of the host of the
//                        server list's selected row (the list itself still comes from the tables)
// The engine's own options on the same command line are passed over with their values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern const char* const kPlayerUsage;

struct PlayerOptions
{
    std::string bundle = ".";
    int64_t frameLimit = -1; // -1: no limit
    std::string prefsPath;   // empty: the platform's default
    std::string devicePath;  // empty: the default device
    std::string scenarioPath; // empty: no scripted events
    bool realTime = false;
    std::string writeFramesFolder;  // empty: frames are not written
    std::string writeLastFramePath; // empty: the last frame is not written
    std::string contentHost;        // empty: no content update
    std::string audioOutPath;       // empty: the no-sound output
    std::string gameHost;           // empty: no game session
};

// Reads the arguments after the program path. False with the error text when a player option is
// given twice, lacks its value or has a bad one (the value of "-frames" is the next argument
// even when it starts with "-"). Options that neither the player nor the engine knows, and
// arguments that belong to no option, are named in `warnings` and otherwise ignored.
bool ReadPlayerOptions(int argc, const char* const* argv, PlayerOptions& options, std::string& error,
                       std::vector<std::string>& warnings);
