// The internal calls of NuvraEngine.Font and NuvraEngine.TextGenerator over the text module: font
// facts and glyph queries, and the native text generator behind each script generator. Registered
// once at start-up (main thread).
#pragma once

void RegisterTextInternalCalls();
