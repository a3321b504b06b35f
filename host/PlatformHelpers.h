// Small platform services that engine code calls: text conversion between engine strings and
// platform strings, the screen-sleep switch, system-font lookup over fontconfig, the backup flags
// of files and the engine-side start of a full-screen movie. Main thread only (the font queries
// included).
#pragma once

#include "engine/core/Strings/EngineString.h"
#include "platform/ios/Foundation.h"

#include <string>
#include <vector>

// An NSString's UTF-8; nil, another object or text that is not valid UTF-8 give "".
EngineString NSStringToEngineString(const id& text);
// A string object of the UTF-8 text; null text or invalid UTF-8 give the empty string (not nil).
id EngineStringToNSString(const char* utf8);
bool IsValidUtf8(const char* bytes, size_t length);

bool IsScreenSleepAllowed();
void SetScreenSleepAllowed(bool allowed);

struct FontDescription
{
    EngineString name;
    EngineString family;
    EngineString style;
    EngineString path;
    bool bold = false;
    bool italic = false;
};
// The installed font of that family and style; a family that is not installed (the match's family
// differs from the asked one) gives empty texts and both flags false.
FontDescription FindSystemFont(const std::string& familyName, bool bold, bool italic);
// Every installed font.
std::vector<FontDescription> ListSystemFonts();

// Bits 0 and 3 of the file flags both mean "exclude from backup": with neither in `mask`, true;
// else the attribute is set when `values` has either bit, removed otherwise.
bool SetFileBackupFlags(const char* path, unsigned mask, unsigned values);
// Starts a full-screen movie (colour bytes become floats over 255); an empty path does nothing.
// True.
bool PlayFullScreenMovieImpl(const char* path, const unsigned char color[4], int controlMode, int scalingMode);
