/*
 * Keeps shader property values as a list of shape entries beside one flat array of 32-bit words,
 * each entry finding its words through valueOffset. Appending always goes through AddValues, which
 * takes the offset from the current word count. The set operations find the first entry of a name
 * with FindSameShape and overwrite its words in place, or append when the name is absent. Neither
 * route touches m_Hash, so it describes the new contents only after ComputeHash or SetHash.
 */
#include "engine/gfx/materials/PropertyBlock.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Utilities/HashMurmur.h"

#include <algorithm>
#include <cstring>

namespace
{
const char* const kShapeMismatch = "The material property is different from already stored property.";

// Read at each call. Words already stored are not converted again when the colour space changes,
// so a colour should be added and read under the same one.
bool IsLinearSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}
} // namespace

uint32_t PropertyBlock::GetEmptyHash()
{
    static const uint32_t hash = MurmurHash2A(nullptr, 0, kHashSeed);
    return hash;
}

PropertyBlock::PropertyBlock(MemLabel label) : m_Entries(label), m_Values(label), m_Hash(GetEmptyHash()) {}

void PropertyBlock::Clear()
{
    m_Entries.Clear();
    m_Values.Clear();
    m_Hash = GetEmptyHash();
}

void PropertyBlock::InitView(Entry* entries, size_t entryCount, float* values, size_t wordCount)
{
    // Capacity is given equal to size, so the first append finds the arrays full and has to
    // reserve, which moves the block off the borrowed storage. Until then the set operations write
    // into the lender's arrays.
    m_Entries.AssignBorrowed(entries, entryCount, entryCount);
    m_Values.AssignBorrowed(values, wordCount, wordCount);
    m_Hash = 0;
}

// Offsets count words, not bytes: a vector followed by a matrix in an empty block gets offsets 0
// and 4 and leaves 20 words. Rows and columns are stored in 8 bits each and must fit.
void PropertyBlock::AddValues(int32_t nameID, const float* source, int rows, int columns, int arraySize)
{
    if (m_Entries.size() == m_Entries.capacity())
        m_Entries.Reserve(m_Entries.capacity() == 0 ? 1 : m_Entries.capacity() * 2);
    const size_t offset = m_Values.size();
    const size_t words = size_t(rows) * size_t(columns) * size_t(arraySize);
    Entry entry;
    entry.nameID = nameID;
    entry.rows = uint8_t(rows);
    entry.columns = uint8_t(columns);
    entry.textureDimension = 0;
    entry.unused = 0;
    entry.arraySize = arraySize;
    entry.valueOffset = int32_t(offset);
    m_Entries.PushBack(entry);
    // The words may come from this block's own values, which growing moves.
    DynamicArray<float> copy(kMemTempAlloc);
    // A caller may pass a pointer it got from Find, as in adding one name's vector under another
    // name. The test has to run before Reserve, while source still points at live storage.
    const bool overlaps = source >= m_Values.begin() && source < m_Values.end();
    if (overlaps)
    {
        copy.Assign(source, source + words);
        source = copy.data();
    }
    // Twice the capacity when that holds the new count: a block filled one value at a time is
    // not copied at every add.
    if (offset + words > m_Values.capacity())
        m_Values.Reserve(std::max(offset + words, m_Values.capacity() * 2));
    m_Values.Resize(offset + words);
    // An array size of 0 adds an entry that owns no words, and source is then not read.
    if (words != 0)
        std::memcpy(m_Values.data() + offset, source, words * sizeof(float));
}

void PropertyBlock::AddFloat(int32_t nameID, float value)
{
    AddValues(nameID, &value, 1, 1, 1);
}

void PropertyBlock::AddVector(int32_t nameID, const float value[4])
{
    AddValues(nameID, value, 1, 4, 1);
}

void PropertyBlock::AddColor(int32_t nameID, const ColorRGBAf& color)
{
    const ColorRGBAf stored = IsLinearSpace() ? GammaToLinearSpace(color) : color;
    const float words[4] = {stored.r, stored.g, stored.b, stored.a};
    AddValues(nameID, words, 1, 4, 1);
}

void PropertyBlock::AddMatrix(int32_t nameID, const float value[16])
{
    AddValues(nameID, value, 4, 4, 1);
}

void PropertyBlock::AddTexture(int32_t nameID, int dimension, int32_t textureID)
{
    float word;
    // The ID's bits are copied, not its numeric value: ID 1 stays 0x00000001, whereas a conversion
    // to float would store 0x3F800000.
    std::memcpy(&word, &textureID, sizeof(word));
    AddValues(nameID, &word, 1, 1, 1);
    // AddValues sets the dimension to 0, so it is filled in afterwards, while the new entry is
    // still the last one.
    m_Entries.back().textureDimension = uint8_t(dimension);
}

// Scans in the order of adding, so when a name occurs twice the set operations change the earlier
// entry and leave the later one as it is.
PropertyBlock::Entry* PropertyBlock::FindFirst(int32_t nameID)
{
    for (Entry& entry : m_Entries)
    {
        if (entry.nameID == nameID)
            return &entry;
    }
    return nullptr;
}

PropertyBlock::Entry* PropertyBlock::FindSameShape(int32_t nameID, int rows, int columns, bool& exists)
{
    Entry* entry = FindFirst(nameID);
    exists = entry != nullptr;
    if (entry == nullptr)
        return nullptr;
    // Only the first entry of the name is tested. If it is a matrix, setting a vector is refused
    // even when a vector of that name follows. Arrays longer than one element are refused too.
    if (entry->rows != rows || entry->columns != columns || entry->arraySize != 1)
    {
        ReportEngineMessage(kShapeMismatch, 0, "", 0, kLogTypeError);
        return nullptr;
    }
    return entry;
}

void PropertyBlock::SetTexture(int32_t nameID, int dimension, int32_t textureID)
{
    bool exists = false;
    Entry* entry = FindSameShape(nameID, 1, 1, exists);
    if (entry == nullptr)
    {
        if (!exists)
            AddTexture(nameID, dimension, textureID);
        return;
    }
    std::memcpy(&m_Values[size_t(entry->valueOffset)], &textureID, sizeof(textureID));
    // The dimension is not part of the shape test, so a name can change from one texture dimension
    // to another in place.
    entry->textureDimension = uint8_t(dimension);
}

void PropertyBlock::SetVector(int32_t nameID, const float value[4])
{
    bool exists = false;
    Entry* entry = FindSameShape(nameID, 1, 4, exists);
    if (entry == nullptr)
    {
        if (!exists)
            AddVector(nameID, value);
        return;
    }
    std::memcpy(&m_Values[size_t(entry->valueOffset)], value, 4 * sizeof(float));
}

void PropertyBlock::SetFloat(int32_t nameID, float value)
{
    SetComponent(nameID, 1, 0, value);
}

void PropertyBlock::SetComponent(int32_t nameID, int columns, int component, float value)
{
    // An impossible component is ignored without a report. The check also keeps the index within
    // the four-word buffer below.
    if (columns < 1 || columns > 4 || component < 0 || component >= columns)
        return;
    bool exists = false;
    Entry* entry = FindSameShape(nameID, 1, columns, exists);
    if (entry != nullptr)
    {
        m_Values[size_t(entry->valueOffset) + size_t(component)] = value;
        return;
    }
    // The name exists in another shape, which FindSameShape has already reported; appending here
    // would create a second entry that later sets could not reach.
    if (exists)
        return;
    // For 3 columns, component 1 and value 2, the new entry holds 0, 2, 0; the fourth word is not
    // copied.
    float words[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    words[component] = value;
    AddValues(nameID, words, 1, columns, 1);
}

void PropertyBlock::SetColorComponent(int32_t nameID, int columns, int component, float value)
{
    SetComponent(nameID, columns, component, IsLinearSpace() ? GammaToLinearSpace(value) : value);
}

// Unlike FindSameShape, this goes on past entries of another shape, so a vector is found behind a
// matrix of the same name. The array size is not compared: for an array the result points at its
// first element. Appending may move the words, so the pointer should not be kept across an add.
const float* PropertyBlock::Find(int32_t nameID, int rows, int columns) const
{
    for (const Entry& entry : m_Entries)
    {
        if (entry.nameID == nameID && entry.rows == rows && entry.columns == columns)
            return m_Values.data() + entry.valueOffset;
    }
    return nullptr;
}

bool PropertyBlock::GetColor(int32_t nameID, ColorRGBAf& out) const
{
    const float* words = Find(nameID, 1, 4);
    if (words == nullptr)
        return false;
    out = ColorRGBAf(words[0], words[1], words[2], words[3]);
    if (IsLinearSpace())
        out = LinearToGammaSpace(out);
    return true;
}

uint32_t PropertyBlock::ComputeHash()
{
    m_Hash = MurmurHash2A(m_Values.data(), m_Values.size() * sizeof(float), kHashSeed);
    return m_Hash;
}
