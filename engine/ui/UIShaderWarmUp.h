// `WarmUpUIShaders`: the scene warm-up's part for what the frame draws over its cameras' images,
// drawn before the first frame while no canvas or GUI skin exists yet (scripts make them during
// that frame). What is known then is drawn once, with the zero matrices of the warm-up (nothing
// is written), into the bound target, as the frame draws it:
// - the immediate-mode GUI (while its module is up), as its repaint draws a style: the texture-clip
//   material's pass in immediate-mode triangles over a temporary texture of the skin images' kind
//   (a built-in RGBA32 texture of linear colour, no mipmaps), then the text-clip material's pass
//   through a text mesh's layout (position, colour, first texture coordinates) over the built-in
//   font's texture, sRGB writes off; the materials keep their own textures;
// - the canvases (while the canvas manager exists): the default UI material's pass through the
//   canvas's vertex layout (`UIVertex`) over the built-in white texture (an image without a sprite)
//   and over the built-in font's texture (a text), first with the overlay canvases' depth test
//   (always), then with the camera canvases' (less or equal).
// A custom material and a mask's stencil reference depend on what scripts make later: not drawn.
// The GUI depth-test value and the sRGB write mode are put back. Answers the number of draws
// made. Main thread only; added to the scene warm-up by `AddUIShaderWarmUp`.
#pragma once

int WarmUpUIShaders();
// Adds `WarmUpUIShaders` to the scene warm-up as the draws the frame makes over its cameras' images
// (once; the canvas module and the GUI module both call it at their start).
void AddUIShaderWarmUp();
