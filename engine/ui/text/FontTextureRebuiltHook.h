// Tells scripts that a font's glyph texture was rebuilt: after a rebuild the font code calls the
// installed hook, which calls the managed "InvokeTextureRebuilt_Internal" of the script class
// "Font" (resolved by the script manager at start) with the font's wrapper; a font without a
// wrapper has no script listeners and is skipped. Install once at start-up (main thread).
#pragma once

void InstallFontTextureRebuiltHook();
