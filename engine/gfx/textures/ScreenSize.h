// The screen's size as the render textures and the cameras read it (the back buffer's pixels):
// the screen manager installs the source while one is set (the screen sits above them); without
// one there is no size. Main thread only.
#pragma once

using ScreenSizeSource = bool (*)(int& width, int& height);

void SetScreenSizeSource(ScreenSizeSource source);
// False (and the figures unchanged) while there is no screen manager.
bool GetScreenSize(int& width, int& height);
