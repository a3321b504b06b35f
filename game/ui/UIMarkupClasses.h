// Registration of the UI framework's text classes (link markup and rich link text, colour
// markup, typewriter, inline-image text, text colour box) in the game's assembly, after the UI
// system's classes, the UI framework's own and the second block's. Later calls do nothing. Main
// thread, at start.
#pragma once

void RegisterGameUIMarkupClasses();
