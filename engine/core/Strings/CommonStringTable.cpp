/*
 * Resolves a text to its copy in the common-strings buffer, and from there to a byte offset. While
 * the global table exists, FindCommonString goes through its hash buckets; otherwise it walks the
 * buffer. The table stores pointers into the buffer, not copies, so a result stays valid after the
 * table is destroyed.
 */
#include "engine/core/Strings/CommonStringTable.h"

#include "engine/core/Strings/CommonString.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <cstring>

namespace
{
CommonStringTable* gCommonStringTable = nullptr;

const int gCommonStringTableRegistered =
    RegisterRuntimeStaticChained(0, CreateCommonStringTable, DestroyCommonStringTable, 0, nullptr);

// Outside the table's lifetime: the same answer from a scan of the buffer.
const char* ScanBuffer(const char* text)
{
    const char* end = GetCommonStringBufferEnd();
    // The end lies past the empty text's NUL, so "" is tested too; from offset 1042 the step is 0
    // + 1, which reaches the end.
    for (const char* name = GetCommonStringBufferBegin(); name < end; name += strlen(name) + 1)
        if (strcmp(name, text) == 0)
            return name;
    return nullptr;
}
} // namespace

uint32_t HashCommonString(const char* text)
{
    uint32_t h = 0;
    for (const char* p = text; *p != '\0'; ++p)
    {
        // The cast gives the same hash whether the platform's char is signed or unsigned: byte
        // 0xFF adds -1, modulo 2^32, on both.
        const int32_t c = static_cast<int8_t>(*p);
        h = (h << 4) + static_cast<uint32_t>(c);
        const uint32_t g = h & 0xF0000000u;
        // Mixes the top four bits into bits 4 to 7 and clears them, so the next shift loses
        // nothing. "AB" gives 65 * 16 + 66 = 1106, which falls in bucket 1106 % 19 = 4.
        h = h ^ g ^ (g >> 24);
    }
    return h;
}

CommonStringTable::CommonStringTable()
{
    const char* end = GetCommonStringBufferEnd();
    for (const char* text = GetCommonStringBufferBegin(); text < end; text += strlen(text) + 1)
    {
        const uint32_t hash = HashCommonString(text);
        m_Buckets[hash % kBucketCount].PushBack(CommonStringEntry{hash, text});
    }
    for (DynamicArray<CommonStringEntry>& bucket : m_Buckets)
    {
        DynamicArray<CommonStringEntry> packed;
        packed.Reserve(bucket.size());
        packed.Assign(bucket.begin(), bucket.end());
        bucket = static_cast<DynamicArray<CommonStringEntry>&&>(packed);
    }
}

const char* CommonStringTable::Find(const char* text) const
{
    if (text == nullptr || IsCommonStringAddress(text))
        return text;
    const uint32_t hash = HashCommonString(text);
    for (const CommonStringEntry& entry : m_Buckets[hash % kBucketCount])
        if (entry.hash == hash && strcmp(entry.text, text) == 0)
            return entry.text;
    return nullptr;
}

void CreateCommonStringTable(void*)
{
    if (gCommonStringTable == nullptr)
        gCommonStringTable = new CommonStringTable();
}

void DestroyCommonStringTable(void*)
{
    delete gCommonStringTable;
    gCommonStringTable = nullptr;
}

const CommonStringTable* GetCommonStringTable()
{
    return gCommonStringTable;
}

const char* FindCommonString(const char* text)
{
    if (text == nullptr || IsCommonStringAddress(text))
        return text;
    if (const CommonStringTable* table = GetCommonStringTable())
        return table->Find(text);
    return ScanBuffer(text);
}

int GetCommonStringOffset(const char* text)
{
    const char* found = FindCommonString(text);
    // A non-null result points into the buffer, so the difference is a valid offset: 55 for
    // "Base".
    return found == nullptr ? -1 : static_cast<int>(found - gCommonStringBuffer);
}
