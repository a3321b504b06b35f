// Transfer functions of the colour gradient and of its 32-bit colour keys.
//
// `ColorRGBA32`: type "ColorRGBA", version 2, one field "rgba" ("unsigned int", the word
// r | g << 8 | b << 16 | a << 24). Byte-swapped reads keep the four bytes in their stored order
// (r, g, b, a): the swapped word is reversed back.
//
// `GradientNEW`: type "GradientNEW", every field with meta flag 1: "key0" ... "key7" (ColorRGBA),
// "ctime0" ... "ctime7" and "atime0" ... "atime7" ("UInt16"), "m_NumColorKeys" and
// "m_NumAlphaKeys" ("UInt8"), then alignment to 4. Every read ends with
// `GradientNEW::RepairAfterRead`, so a read gradient has 2 to 8 keys of each kind whatever the
// stored counts were.
//
// Any thread may run them on values it owns.
#pragma once

#include <cstdint>

class Transfer;
class GradientNEW;
struct ColorRGBA32;

constexpr int32_t kColorRGBA32TransferVersion = 2;

void TransferColorRGBA32(Transfer& transfer, const char* name, ColorRGBA32& color, uint32_t metaFlags = 0);
void TransferGradient(Transfer& transfer, const char* name, GradientNEW& gradient, uint32_t metaFlags = 0);
