// Transfer function of the float colour: type "ColorRGBA", fields "r", "g", "b", "a" ("float"),
// in that order, under the meta flags given for the colour. Any thread may run it on values it
// owns.
#pragma once

#include <cstdint>

class Transfer;
struct ColorRGBAf;

void TransferColorRGBAf(Transfer& transfer, const char* name, ColorRGBAf& color, uint32_t metaFlags = 0);
