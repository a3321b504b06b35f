// The host's installed-font lookup (fontconfig through `FindSystemFont`, `ListSystemFonts` and
// `GetFallbackFontNames`) handed to the text module's faces. Main thread, at start-up.
#pragma once

void InstallFontHostServices();
