// `PrintCommandBufferRecord`: a command buffer's recorded calls as text, one call a line:
// "<encoder class>#<n> <selector> <values...> [<object class>#<n> ...]", with the encoders
// numbered in the order they first appear (calls on the buffer itself have no encoder part).
// A render encoder's line also lists its pass's attachments: "color<i>=<load>/<store>
// slice=<s>", "depth=<load>/<store>", "stencil=<load>/<store>" (load: dontcare, load, clear;
// store: dontcare, store, resolve).
#pragma once

#include <string>

class MTLCommandBuffer;

std::string PrintCommandBufferRecord(const MTLCommandBuffer& buffer);
