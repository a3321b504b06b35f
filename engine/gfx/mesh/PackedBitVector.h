// `PackedBitVector`: items of a fixed bit size stored one after another, least significant bit
// first from bit 0 of byte 0, in ⌈items × bits / 8⌉ bytes. Three forms share it: quantized
// floats (a start and a range), plain integers, and rotations (32 bits each: the index and sign
// of the dropped largest component and the other three in 9 or 10 bits).
//
// Readers never go past the stored bytes: `IsConsistent` tells whether the bytes hold
// `numItems` items of `bitSize` bits; a vector that fails it decodes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Transfer;
struct Quaternionf;

struct PackedBitVector
{
    uint32_t numItems = 0;
    float range = 0.0f;
    float start = 0.0f;
    std::vector<uint8_t> data;
    uint8_t bitSize = 0;

    // Whether the bytes hold the items (bit size at most 32).
    bool IsConsistent() const;
    void Clear();

    // Float form from `chunkCount` chunks of `itemsPerChunk` consecutive floats, `chunkStride`
    // bytes apart. With `adjust` and a range above 0 the bit size grows by ⌈log2(range)⌉; it stays
    // within 1 to 32 (0 for a constant stream).
    void QuantizeFloats(const float* source, int itemsPerChunk, int chunkStride, int chunkCount, int bits,
                        bool adjust);
    // Decodes `chunkCount` chunks (-1: every item) starting at item `firstItem`. False (nothing
    // written) when the vector is inconsistent or holds too few items.
    bool DequantizeFloats(float* destination, int itemsPerChunk, int chunkStride, uint32_t firstItem,
                          int chunkCount) const;
    void StoreIntegers(const uint32_t* values, size_t count);
    void StoreIntegers(const uint16_t* values, size_t count);
    bool LoadIntegers(uint32_t* destination) const;
    bool LoadIntegers(uint16_t* destination) const;
    void StoreRotations(const Quaternionf* rotations, size_t count);
    bool LoadRotations(Quaternionf* destination) const;

    // The float form's fields ("m_NumItems", "m_Range", "m_Start", "m_Data", "m_BitSize").
    void TransferFloatForm(Transfer& transfer);
    // The integer form's fields ("m_NumItems", "m_Data", "m_BitSize").
    void TransferIntegerForm(Transfer& transfer);
    // The rotation form's fields ("m_NumItems", "m_Data"): 32 bits an item, the size not stored.
    void TransferRotationForm(Transfer& transfer);
};
