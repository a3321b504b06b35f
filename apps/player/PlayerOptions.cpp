/*
 * Turns the player's command line into a PlayerOptions. One table serves twice: its option rows
 * feed the command-line reader, and its member pointers tell ReadPlayerOptions which field takes
 * each plain text or flag. Values that need parsing or a range check (the frame count, the tick
 * length, the window) are handled one by one after that loop, and the checks between options come
 * last, when the fields are filled. The first problem ends the read with a message, so after an
 * error the options may be partly filled.
 */
#include "apps/player/PlayerOptions.h"

#include "engine/core/Utilities/ProgramOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
// One row an option: its name, value placeholder and help line, and the field it fills (a text,
// or a flag). "-frames" is read as a number below.
struct PlayerOptionField
{
    // At most one of the two pointers is set in a row. With both null the copying loop stores
    // nothing: the option is either parsed by hand in ReadPlayerOptions or left for other code to
    // read.
    ProgramOption option;
    std::string PlayerOptions::*text;
    bool PlayerOptions::*flag;
};

// A new text or flag option needs only a row here to be stored, but kPlayerUsage below is a
// separate string and has to be extended by hand. The names are also repeated as literals in
// ReadPlayerOptions, so renaming a row means changing them there too.
const PlayerOptionField kPlayerOptionFields[] = {
    {{"bundle", "folder", "the application folder holding Data/mainData (default: the current folder)",
      ProgramValueKind::kInputFolder},
     &PlayerOptions::bundle, nullptr},
    {{"frames", "count", "quit after that many frames, once the start-up tables are loaded (default: run until a quit signal)"}, nullptr, nullptr},
    {{"prefsFile", "path", "the player preferences file (default: $XDG_CONFIG_HOME/nuvra-player/PlayerPrefs.txt)",
      ProgramValueKind::kOutputFile},
     &PlayerOptions::prefsPath, nullptr},
    {{"device", "file",
      "the device as a property list (default: an iPhone8,1, one 320x480 screen; with -gameHost one 1136x640 screen)",
      ProgramValueKind::kInputFile},
     &PlayerOptions::devicePath, nullptr},
    {{"scenario", "file", "system and input events by display-link tick",
      ProgramValueKind::kInputFile}, &PlayerOptions::scenarioPath, nullptr},
    {{"realtime", nullptr, "tick 60 times a second (default: as fast as frames finish)"}, nullptr,
     &PlayerOptions::realTime},
    {{"desktop", nullptr, "play in a desktop window (SDL2 on X11 or Wayland): the mouse and touch screen as touches, "
                          "the keyboard as the on-screen one, sound, game controllers (default: headless)"},
     nullptr, &PlayerOptions::desktop},
    {{"writeFrames", "folder", "every frame as frame-000001.png ... into the folder"},
     &PlayerOptions::writeFramesFolder, nullptr},
    {{"writeLastFrame", "file", "the last frame as a PNG file",
      ProgramValueKind::kOutputFile}, &PlayerOptions::writeLastFramePath, nullptr},
    {{"photoAlbum", "folder", "the photo album's folder (default: the library folder's PhotoAlbum)"},
     &PlayerOptions::photoAlbumFolder, nullptr},
    {{"writeFramesAlpha", nullptr, "written frames keep the drawable's alpha (default: opaque)"}, nullptr,
     &PlayerOptions::writeFramesAlpha},
    {{"threadedGfx", nullptr, "render through the threaded device, the OpenGL ES device on a render thread"},
     nullptr, &PlayerOptions::threadedGfx},
    {{"gfxRecordMetal", nullptr, "render on the Metal device over the recording Metal layer (10 frames unless -frames)"},
     nullptr, &PlayerOptions::gfxRecordMetal},
    {{"frameTime", "seconds", "every tick advances the game's real-time clock by that much (default: the wall clock)"},
     nullptr, nullptr},
    {{"contentHost", "host:port", "run the content update against that content server, then quit",
      ProgramValueKind::kHostPort},
     &PlayerOptions::contentHost, nullptr},
    {{"audioOut", "file.wav", "the mixed audio as a 32-bit float WAV file",
      ProgramValueKind::kOutputFile}, &PlayerOptions::audioOutPath, nullptr},
    {{"gameHost", "host:port", "log the game session in to that game server",
      ProgramValueKind::kHostPort}, &PlayerOptions::gameHost, nullptr},
    // Read by the demo's network scene code from the same command line.
    {{"netServer", "port", "host a legacy network game on that UDP port (the demo syncs a cube)",
      ProgramValueKind::kPort}, nullptr, nullptr},
    {{"netConnect", "host:port", "join the legacy network game hosted there",
      ProgramValueKind::kHostPort}, nullptr, nullptr},
    {{"verbose", nullptr, "the engine's log also gets the graphics driver's extension list and the start-up's steps"},
     nullptr, &PlayerOptions::verbose},
    {{"window", "id[:args]", "open the game window of that id, with the arguments given (comma-separated)"}, nullptr,
     nullptr},
    {{"promptsDemo", nullptr, "the demo shows the game's dialog, a tip, the reward prompt and a drop-down"}, nullptr,
     nullptr},
    {{"logFile", "path", "the engine's log into that file (default: stderr)",
      ProgramValueKind::kOutputFile}, &PlayerOptions::logFilePath,
     nullptr},
    {{"webcamFrames", "folder", "the camera shows the folder's PNG files in name order, one a frame",
      ProgramValueKind::kInputFolder},
     &PlayerOptions::webcamFramesFolder, nullptr},
    {{"microphone", "file.wav", "the microphone records that PCM WAV file's samples (default: no microphone)",
      ProgramValueKind::kInputFile},
     &PlayerOptions::microphonePath, nullptr},
    // The engine's own options, read by the engine from the same command line.
    {{"batchmode", nullptr, nullptr}, nullptr, nullptr},
    {{"automated", nullptr, nullptr}, nullptr, nullptr},
    {{"runUnitTests", nullptr, nullptr}, nullptr, nullptr},
    {{"no-extensions", nullptr, nullptr}, nullptr, nullptr},
    {{"force-clamped", nullptr, nullptr}, nullptr, nullptr},
    {{"force-desktop-glcontext", nullptr, nullptr}, nullptr, nullptr},
    {{"stackTraceLogType", "kind", nullptr}, nullptr, nullptr},
    {{"fmoddebuglevel", "level", nullptr}, nullptr, nullptr},
};
// A tick's seconds for -frameTime: the whole text a finite number in (0, 1].
bool ParseFrameTime(const std::string& text, double& seconds)
{
    // strtod skips leading white space by itself, so " 0.5" has to be turned away before the call.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    // strtod sets errno on a range error but does not clear it on success; a stale value would
    // reject good input.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer catches trailing text such as "0.5s". "nan" and "inf" are valid to strtod,
    // hence the finite test. Exactly 1 passes and 0 does not. `seconds` is left untouched on
    // failure.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || !(value > 0.0) || value > 1.0)
        return false;
    seconds = value;
    return true;
}

// Taken from the table itself, so the copy made for the command line grows with it.
constexpr size_t kPlayerOptionCount = sizeof(kPlayerOptionFields) / sizeof(kPlayerOptionFields[0]);

const char* const kPlayerUsage =
    "usage: nuvra-player [-bundle <folder>] [-frames <count>] [-prefsFile <path>]\n"
    "                    [-device <file>] [-scenario <file>] [-realtime] [-desktop]\n"
    "                    [-writeFrames <folder>] [-writeLastFrame <file>] [-writeFramesAlpha]\n"
    "                    [-photoAlbum <folder>]\n"
    "                    [-threadedGfx] [-gfxRecordMetal] [-frameTime <seconds>]\n"
    "                    [-contentHost <host:port>] [-audioOut <file.wav>] [-logFile <path>]\n"
    "                    [-gameHost <host:port>] [-netServer <port>] [-netConnect <host:port>]\n"
    "                    [-webcamFrames <folder>] [-microphone <file.wav>] [-window <id>[:<args>]]\n"
    "                    [-promptsDemo] [-verbose]";

// A whole number of the text (an optional "-", then digits) within [low, high].
bool ParseWindowNumber(const std::string& text, int64_t low, int64_t high, int32_t& value)
{
    // The sign is taken off here and the digits are parsed as a magnitude starting from 0.
    const bool negative = !text.empty() && text[0] == '-';
    int64_t number = 0;
    // The upper bound is the larger magnitude of the two limits. For the int32 range that is
    // 2147483648, which the negative end needs; the 64-bit arithmetic lets -low hold it without
    // overflow.
    if (!ParseProgramNumber(negative ? text.substr(1) : text, 0, std::max(-low, high), number))
        return false;
    number = negative ? -number : number;
    // The magnitude bound alone is too wide on one side: 2147483648 passes it but is refused here,
    // while -2147483648 is kept. Likewise "-5" as a window id gets this far and fails against the
    // low limit of 1.
    if (number < low || number > high)
        return false;
    // The cast loses nothing as long as callers pass limits inside the int32 range, as both calls
    // below do.
    value = static_cast<int32_t>(number);
    return true;
}

ProgramCommandLine MakePlayerCommandLine()
{
    // The command line takes a plain array of ProgramOption, while the table mixes them with
    // member pointers, so the options are copied out. The array is static so that a pointer to it
    // stays valid after the return.
    static ProgramOption options[kPlayerOptionCount];
    for (size_t k = 0; k < kPlayerOptionCount; ++k)
        options[k] = kPlayerOptionFields[k].option;
    ProgramCommandLine line{"nuvra-player", kPlayerUsage,
                            "Runs the application folder's player data headless, as the device does.\n"
                            "Its own lines go to stdout, the engine's log to stderr or the -logFile.",
                            options, kPlayerOptionCount};
    line.ignoreCase = true; // as the engine compares its options
    return line;
}
} // namespace

// Reads "id[:args]": "12:3,-4" gives id 12, hasArgs true and args {3, -4}, while "12" gives
// hasArgs false and empty args. A bad id leaves hasArgs and args as they were; a bad argument
// leaves the id and the arguments before it already stored. The reason lacks the option's name,
// which the caller puts in front.
bool ParseWindowOption(const std::string& text, int32_t& id, bool& hasArgs, std::vector<int32_t>& args,
                       std::string& reason)
{
    const size_t colon = text.find(':');
    // Without a colon the position is npos, and substr then takes the whole text as the id.
    const std::string idText = text.substr(0, colon);
    if (!ParseWindowNumber(idText, 1, 999, id))
    {
        reason = "needs a window id from 1 to 999, not \"" + idText + "\"";
        return false;
    }
    hasArgs = colon != std::string::npos;
    // Cleared before the early return, so arguments from an earlier call do not survive a text
    // that has none.
    args.clear();
    if (!hasArgs)
        return true;
    const std::string list = text.substr(colon + 1);
    size_t start = 0;
    while (true)
    {
        const size_t comma = list.find(',', start);
        // The second parameter of substr is a length, not an end position; the last item has no
        // comma and runs to the end of the list.
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int32_t value = 0;
        if (!ParseWindowNumber(item, INT32_MIN, INT32_MAX, value))
        {
            // Quotes the whole list, not just the item that failed.
            reason = "needs its arguments as whole numbers separated by commas, not \"" + list + "\"";
            return false;
        }
        args.push_back(value);
        if (comma == std::string::npos)
            return true;
        // After a trailing comma this equals the list's size, which substr still accepts: the next
        // round gets an empty item instead of an exception.
        start = comma + 1;
    }
}

const ProgramCommandLine& PlayerCommandLine()
{
    // Built on the first call and kept until the process ends, so callers may hold on to the
    // reference.
    static const ProgramCommandLine line = MakePlayerCommandLine();
    return line;
}

// Writes only the fields whose options were given, so the caller passes in a PlayerOptions that
// already holds the defaults. Help and version return before any field is touched.
PlayerOptionsRead ReadPlayerOptions(int argc, const char* const* argv, PlayerOptions& options, std::string& error)
{
    ProgramArguments arguments;
    switch (arguments.Read(PlayerCommandLine(), argc, argv))
    {
    case ProgramArgumentsRead::kRun:
        break;
    case ProgramArgumentsRead::kHelp:
        return PlayerOptionsRead::kHelp;
    case ProgramArgumentsRead::kVersion:
        return PlayerOptionsRead::kVersion;
    case ProgramArgumentsRead::kError:
        error = arguments.Error();
        return PlayerOptionsRead::kError;
    }
    // The player takes no positional arguments; only the first one found is named in the message.
    if (!arguments.Positionals().empty())
    {
        error = "unexpected argument \"" + arguments.Positionals()[0] + "\" (the player's options start with \"-\")";
        return PlayerOptionsRead::kError;
    }
    for (const PlayerOptionField& field : kPlayerOptionFields)
    {
        const std::string* value = arguments.Value(field.option.name);
        // Null means the option was not given, and the field keeps its default.
        if (value == nullptr)
            continue;
        if (field.text != nullptr)
        {
            // An explicit empty text, as in -logFile "", is an error rather than a quiet return to
            // the default.
            if (value->empty())
            {
                error = arguments.Spelling(field.option.name) + " needs a value, not an empty text";
                return PlayerOptionsRead::kError;
            }
            options.*field.text = *value;
        }
        // A flag's presence is enough; its value is not looked at, and nothing on the command line
        // can set the field back to false.
        if (field.flag != nullptr)
            options.*field.flag = true;
    }
    if (const std::string* frames = arguments.Value("frames"))
    {
        // The limit of eighteen nines fits in a signed 64-bit integer, whose maximum is about
        // 9.2e18.
        if (!ParseProgramNumber(*frames, 1, 999999999999999999, options.frameLimit))
        {
            error = arguments.Spelling("frames") + " needs a whole number from 1 to 999999999999999999, not \"" +
                    *frames + "\"";
            return PlayerOptionsRead::kError;
        }
    }
    if (const std::string* frameTime = arguments.Value("frameTime"))
    {
        if (!ParseFrameTime(*frameTime, options.frameTime))
        {
            error = arguments.Spelling("frameTime") + " needs seconds more than 0 and at most 1, not \"" + *frameTime +
                    "\"";
            return PlayerOptionsRead::kError;
        }
    }
    if (const std::string* window = arguments.Value("window"))
    {
        std::string reason;
        if (!ParseWindowOption(*window, options.windowId, options.windowHasArgs, options.windowArgs, reason))
        {
            error = arguments.Spelling("window") + " " + reason;
            return PlayerOptionsRead::kError;
        }
    }
    // Runs after the table loop, which is what sets this flag.
    if (options.gfxRecordMetal)
    {
        // The recording layer draws nothing, and the threaded device serves OpenGL ES only.
        for (const char* other : {"writeFrames", "writeLastFrame", "threadedGfx"})
        {
            // Asks the arguments and not the fields, so one test covers both the text options and
            // the flag. With several conflicts the first in the list's order is reported.
            if (arguments.Value(other) != nullptr)
            {
                error = arguments.Spelling(other) + " needs the OpenGL ES device, not " +
                        arguments.Spelling("gfxRecordMetal");
                return PlayerOptionsRead::kError;
            }
        }
        // A negative limit stands for "-frames not given". Since -frames accepts nothing below 1,
        // a count the user chose is kept: -frames 3 stays 3, and only a missing one becomes 10.
        if (options.frameLimit < 0)
            options.frameLimit = 10;
    }
    return PlayerOptionsRead::kRun;
}
