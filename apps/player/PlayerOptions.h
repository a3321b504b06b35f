// The player's own options on its command line (engine style, one leading "-", ASCII letters
// compared without case as the engine's command line compares them):
//   -bundle <folder>     the application folder (default: the current folder)
//   -frames <count>      quit after <count> frames; while the start-up tables still load the run
//                        goes on (its further frames neither counted nor written) until their
//                        count is final
//   -prefsFile <path>    the player-preference file (default: the platform's preference folder);
//                        its folder also keeps "ShaderPrograms.cache", the shader programs the
//                        driver linked, restored at the next start in place of compiling them
//   -device <file>       the device described by a property list (default: an iPhone8,1 on
//                        system 9.1 with one 320x480 screen at scale 1)
//   -scenario <file>     system events by display-link tick ("<tick> resignActive" ...)
//   -realtime            the display link ticks 60 times a second (default: as fast as frames
//                        finish)
//   -desktop             plays in a desktop window of the device's screen size in points (its
//                        main screen), with the mouse and touch screen as touches, the physical
//                        keyboard as the on-screen one, the mix on the desktop's sound device and
//                        game controllers as the controllers' framework (platform/desktop);
//                        status 2, before anything starts, when there is no display to open
//                        (default: headless)
//   -writeFrames <folder>  every presented frame as "frame-000001.png", "frame-000002.png" ...
//   -writeLastFrame <file> the last presented frame as a PNG file
//   -photoAlbum <folder> where pictures saved to the photo album go, numbered "photo-0001.png"
//                        ... (default: the PhotoAlbum folder beside the documents folder's
//                        Library)
//   -contentHost <host:port> runs the game's content update at start against that content
//                        server (the persistent folder is the documents folder) and quits
//                        with one line: fail state, groups and bytes downloaded
//   -audioOut <file.wav> the mixed audio as a 32-bit float WAV file, 800 frames of 48 kHz output
//                        for every player frame, and one summary line "audio: N frames mixed,
//                        peak P" (default: no sound)
//   -gameHost <host:port> the game server the session logs in to, in place of the host of the
//                        server list's selected row (the list itself still comes from the tables)
//   -logFile <path>      the engine's console log into that file, written line by line as it
//                        runs and put in place of an older file at quit (default: stderr)
//   -writeFramesAlpha    written frames keep the drawable's alpha (default: opaque)
//   -threadedGfx         renders through the threaded device: a command client in front of the
//                        OpenGL ES device, which runs on its own render thread (default: the
//                        OpenGL ES device directly)
//   -frameTime <seconds> every display-link tick advances the game's real-time clock by exactly
//                        that much (more than 0, at most 1), so the frames' times, and what moves
//                        by them, are the same on every run (default: the wall clock)
//   -webcamFrames <folder> the device's one camera shows the PNG files of the folder, in name
//                        order, one a frame and from the first again after the last (default:
//                        no camera)
//   -microphone <file.wav> the device's one microphone records the samples of that PCM WAV file
//                        (8 or 16 bits), from its start at every recording and silence after its
//                        end (default: no microphone)
//   -gfxRecordMetal      renders on the Metal device over the recording Metal layer (nothing is
//                        drawn, frames are not written); 10 frames unless -frames says, and one
//                        line at the end: the command buffers committed and the pipeline states
//                        made (default: the OpenGL ES device)
//   -window <id>[:<args>] opens the game window of that id (1 to 999) once the UI manager built
//                        its root and the start-up tables are in, with the arguments given
//                        (whole numbers separated by commas; none: the window is shown without
//                        arguments), and prints every window report of the game-event hub
//                        ("Window: <id> shown" / "hidden"); a window the UI manager has not
//                        registered is loaded from its prefab, served from the application
//                        folder's "Data/Raw/windows.assetbundle" while it loads when the folder
//                        ships one; the run (as one whose scenario has "window" lines) is on the
//                        game's 1136 x 640 landscape screen unless -device names another, with
//                        the game's scenes only, as the game session's
//   -promptsDemo         the demo (read by the demo's scripts) shows the game's dialog window with
//                        three buttons, a tip, the reward prompt and a drop-down
//   -verbose             the engine's log also gets the graphics driver's extension list, whole,
//                        and, once the first frame is drawn, the start-up's steps from the
//                        process's start (process load, EGL display, context, engine start, the
//                        shader programs compiled or restored from the program cache, first frame)
// The files, folders and addresses the options name are checked before anything starts (the
// shared reader's typed values): -bundle and -webcamFrames name folders that exist; -device,
// -scenario and -microphone files that can be read; -prefsFile, -writeLastFrame, -audioOut and
// -logFile files that can be written (an existing file is not cut by the check); -contentHost,
// -gameHost and -netConnect <host>:<port> with a port from 1 to 65535, and -netServer such a port.
// The engine's own options on the same command line ("-batchmode", "-stackTraceLogType <kind>"
// ...) are accepted and left to the engine. The command line is read with the programs' shared
// reader (engine/core/Utilities/ProgramOptions.h): -h/-help/--help, --version, and status 2 for
// a usage error (an unknown option, one given twice or without its value, a bad value, an
// argument that belongs to no option).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ProgramCommandLine;

struct PlayerOptions
{
    std::string bundle = ".";
    int64_t frameLimit = -1; // -1: no limit
    std::string prefsPath;   // empty: the platform's default
    std::string devicePath;  // empty: the default device
    std::string scenarioPath; // empty: no scripted events
    bool realTime = false;
    bool desktop = false;           // a desktop window in place of the headless screen
    std::string writeFramesFolder;  // empty: frames are not written
    std::string writeLastFramePath; // empty: the last frame is not written
    std::string photoAlbumFolder;   // empty: the library folder's PhotoAlbum
    std::string contentHost;        // empty: no content update
    std::string audioOutPath;       // empty: the no-sound output
    std::string gameHost;           // empty: no game session
    std::string logFilePath;        // empty: the engine's log goes to stderr
    std::string webcamFramesFolder; // empty: no camera
    std::string microphonePath;     // empty: no microphone
    bool writeFramesAlpha = false;  // frames keep the drawable's alpha (default: opaque)
    bool threadedGfx = false;       // the threaded device in front of the OpenGL ES device
    double frameTime = 0.0;         // seconds a tick; 0: the real-time clock is the wall clock
    bool gfxRecordMetal = false;    // the Metal device on the recording Metal layer
    bool verbose = false;           // the engine's log gets the driver's details too
    int32_t windowId = 0;           // 0: no window is opened
    bool windowHasArgs = false;     // the window is shown with windowArgs
    std::vector<int32_t> windowArgs;
};

// The value of -window: "<id>" or "<id>:<a>,<b>,..." with an id from 1 to 999 and whole numbers
// of 32 bits as arguments; false with the reason (a sentence after the option's name) when not.
bool ParseWindowOption(const std::string& text, int32_t& id, bool& hasArgs, std::vector<int32_t>& args,
                       std::string& reason);

// The player's command line (its usage, options and help) for the shared reader.
const ProgramCommandLine& PlayerCommandLine();

enum class PlayerOptionsRead
{
    kRun,
    kHelp,
    kVersion,
    kError,
};

// Reads the arguments after the program path. kError with the sentence in `error`; kHelp and
// kVersion when those were asked (the options are not checked further).
PlayerOptionsRead ReadPlayerOptions(int argc, const char* const* argv, PlayerOptions& options, std::string& error);
