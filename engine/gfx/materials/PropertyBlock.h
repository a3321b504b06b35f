// `PropertyBlock`: a flat, append-only list of shader property values that overrides a
// material's values for particular draws (a renderer's own values, command-buffer draws, text).
// Each 16-byte entry states its own shape (rows, columns, array size, texture dimension) and the
// index of its first word in one array of 32-bit value words (floats, or a texture's device id),
// so a block copies as two arrays and travels through a command stream as raw bytes. A name may
// occur more than once: the add operations append, the set operations change the first entry of
// the name or append one. `GfxDevice::SetShaderProperties` writes a block into the bound
// programs after a material's pass set-up.
//
// Colours in linear colour space are stored converted to linear (red, green, blue; alpha as
// given) and converted back when read.
//
// Ownership: a block owns its arrays (allocated under the label given at construction), except
// a view made by `InitView`, which borrows recorded arrays until it first grows. Main thread
// only; a block is copied, never shared, to another thread.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>

struct ColorRGBAf;

class PropertyBlock
{
public:
    // One entry, exactly as it travels in a device command stream.
    struct Entry
    {
        int32_t nameID;
        uint8_t rows;
        uint8_t columns;
        // 0 for values that are not textures, else the texture dimension (1 "1D" ... 5 "any").
        uint8_t textureDimension;
        uint8_t unused;
        int32_t arraySize;
        // Index of the entry's first word in the values.
        int32_t valueOffset;
    };
    static_assert(sizeof(Entry) == 16, "a block entry is 16 bytes");

    static constexpr uint32_t kHashSeed = 0x9747b28c;
    // MurmurHash2A of no bytes with the seed: the hash of every new block.
    static uint32_t GetEmptyHash();

    explicit PropertyBlock(MemLabel label = kMemShader);

    // A block over recorded arrays, used in place (hash 0); they are copied into owned storage
    // before the block first grows.
    void InitView(Entry* entries, size_t entryCount, float* values, size_t wordCount);

    // ---- Appending ----
    // rows * columns * arraySize words from `source`.
    void AddValues(int32_t nameID, const float* source, int rows, int columns, int arraySize);
    void AddFloat(int32_t nameID, float value);
    void AddVector(int32_t nameID, const float value[4]);
    void AddColor(int32_t nameID, const ColorRGBAf& color);
    // Sixteen floats, column-major.
    void AddMatrix(int32_t nameID, const float value[16]);
    void AddTexture(int32_t nameID, int dimension, int32_t textureID);

    // ---- Replacing or appending ----
    // The first entry of the name must have the new value's shape, else "The material property
    // is different from already stored property." is reported and nothing changes.
    void SetTexture(int32_t nameID, int dimension, int32_t textureID);
    void SetVector(int32_t nameID, const float value[4]);
    void SetFloat(int32_t nameID, float value);
    // Word `component` of a vector of `columns` words; a new entry is zero elsewhere.
    void SetComponent(int32_t nameID, int columns, int component, float value);
    // The same after converting the value gamma to linear in linear colour space.
    void SetColorComponent(int32_t nameID, int columns, int component, float value);

    // ---- Reading ----
    // The first word of the first entry with the name and shape, or null.
    const float* Find(int32_t nameID, int rows, int columns) const;
    const float* GetFloat(int32_t nameID) const { return Find(nameID, 1, 1); }
    const float* GetVector(int32_t nameID) const { return Find(nameID, 1, 4); }
    // False when the block has no four-column entry of the name.
    bool GetColor(int32_t nameID, ColorRGBAf& out) const;

    // MurmurHash2A of the value words (not the names or shapes); stored and returned.
    uint32_t ComputeHash();
    uint32_t GetHash() const { return m_Hash; }
    // No entries, no values, the empty-block hash (a borrowed view keeps borrowing).
    void Clear();
    // Writers that keep a fixed layout change the value words in place, then set the hash.
    float* GetWritableValues() { return m_Values.data(); }
    void SetHash(uint32_t hash) { m_Hash = hash; }

    size_t GetEntryCount() const { return m_Entries.size(); }
    const Entry& GetEntry(size_t index) const { return m_Entries[index]; }
    const Entry* GetEntries() const { return m_Entries.data(); }
    size_t GetWordCount() const { return m_Values.size(); }
    const float* GetValues() const { return m_Values.data(); }
    bool IsEmpty() const { return m_Entries.empty(); }

private:
    Entry* FindFirst(int32_t nameID);
    // The first entry of the name when it has the shape; reports and answers null when it has
    // another; null without a report when there is none (`exists` tells which).
    Entry* FindSameShape(int32_t nameID, int rows, int columns, bool& exists);

    DynamicArray<Entry> m_Entries;
    DynamicArray<float> m_Values;
    uint32_t m_Hash;
};
