/*
 * Holds a text as one pointer, either into the common buffer or at a counted block, and tells the
 * two apart by address. Assignments obtain the new pointer first, through FindCommonString,
 * AllocateOwnedText or TakeReference, and then call Release on the old one. Release frees a block
 * when its count drops to zero, under the label kept in the same header word.
 */
#include "engine/core/Strings/ConstantString.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Strings/CommonString.h"
#include "engine/core/Strings/CommonStringTable.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

namespace
{
constexpr uint32_t kCountMask = 0xFFFFu;
constexpr int kLabelShift = 16;
constexpr size_t kHeaderSize = sizeof(uint32_t);
constexpr MemLabel kLabelLimit = kMemFirstCustomLabel + kMemCustomSlotCount;

bool IsOwnedText(const char* p)
{
    return p != nullptr && !IsCommonStringAddress(p);
}

char* BlockOf(const char* text)
{
    return const_cast<char*>(text) - kHeaderSize;
}

// The header starts a 16-byte aligned block, which meets the alignment atomic_ref requires.
std::atomic_ref<uint32_t> HeaderOf(const char* text)
{
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(BlockOf(text)));
}

// The label must fit the header's upper 16 bits and come back unchanged when the block is freed,
// so an out-of-range one is replaced before both allocation and recording.
MemLabel RecordableLabel(MemLabel label)
{
    return label >= 0 && label < kLabelLimit ? label : kMemDefault;
}

// For "Hello" and label 59 the block takes 5 + 4 + 1 = 10 bytes, the header is 0x003B0001 and the
// result is block + 4.
const char* AllocateOwnedText(const char* text, size_t length, MemLabel label)
{
    char* block = static_cast<char*>(AllocateMemory(length + kHeaderSize + 1, 16, label));
    if (block == nullptr)
        throw std::bad_alloc();
    const uint32_t header = (static_cast<uint32_t>(label) << kLabelShift) | 1u;
    memcpy(block, &header, sizeof(header));
    memcpy(block + kHeaderSize, text, length);
    block[kHeaderSize + length] = '\0';
    return block + kHeaderSize;
}

// The pointer a new holder of `text` keeps: the text itself with one more reference, or a fresh
// block when its count is full.
const char* TakeReference(const char* text)
{
    if (!IsOwnedText(text))
        return text;
    std::atomic_ref<uint32_t> header = HeaderOf(text);
    uint32_t value = header.load(std::memory_order_seq_cst);
    // A failed exchange reloads value, so the full-count test runs again on fresh data. The source
    // must keep its own reference meanwhile, or the block could be freed during the loop.
    while ((value & kCountMask) != kCountMask)
    {
        if (header.compare_exchange_weak(value, value + 1, std::memory_order_seq_cst))
            return text;
    }
    return AllocateOwnedText(text, strlen(text), static_cast<MemLabel>(value >> kLabelShift));
}
} // namespace

ConstantString::ConstantString() : m_Buffer(GetCommonEmptyString())
{
}

ConstantString::ConstantString(const char* text, MemLabel label) : m_Buffer(nullptr)
{
    // m_Buffer is still null, so the Release inside AssignText has nothing to drop.
    AssignText(text, label);
}

ConstantString::ConstantString(const ConstantString& other) : m_Buffer(TakeReference(other.m_Buffer))
{
}

ConstantString& ConstantString::operator=(const ConstantString& other)
{
    AssignCopy(other);
    return *this;
}

ConstantString::~ConstantString()
{
    Release();
}

void ConstantString::AssignText(const char* text, MemLabel label)
{
    const char* next;
    // The common lookup precedes allocation, so a common name or "" takes no block and its label
    // goes unused.
    if (text == nullptr)
        next = GetCommonEmptyString();
    else if (const char* common = FindCommonString(text))
        next = common;
    else
        next = AllocateOwnedText(text, strlen(text), RecordableLabel(label));
    Release();
    m_Buffer = next;
}

void ConstantString::AssignCopy(const ConstantString& other)
{
    // Also covers self-assignment: releasing first could free the block about to be shared.
    if (other.m_Buffer == m_Buffer)
        return;
    const char* next = TakeReference(other.m_Buffer);
    Release();
    m_Buffer = next;
}

void ConstantString::Release()
{
    if (IsOwnedText(m_Buffer))
    {
        // fetch_sub returns the old word, hence the second - 1. Just one thread sees the count
        // reach zero, and the label bits stay intact because a count of at least 1 borrows nothing
        // from them.
        const uint32_t value = HeaderOf(m_Buffer).fetch_sub(1, std::memory_order_seq_cst) - 1;
        if ((value & kCountMask) == 0)
            FreeMemory(BlockOf(m_Buffer), static_cast<MemLabel>(value >> kLabelShift));
    }
    // Null makes a second Release, or the destructor after it, do nothing.
    m_Buffer = nullptr;
}

void ConstantString::Clear()
{
    Release();
    m_Buffer = GetCommonEmptyString();
}

const char* ConstantString::c_str() const
{
    return m_Buffer != nullptr ? m_Buffer : GetCommonEmptyString();
}

bool ConstantString::IsOwned() const
{
    return IsOwnedText(m_Buffer);
}

bool ConstantString::operator==(const ConstantString& other) const
{
    return c_str() == other.c_str() || strcmp(c_str(), other.c_str()) == 0;
}

bool ConstantString::operator==(const char* text) const
{
    return strcmp(c_str(), text != nullptr ? text : "") == 0;
}

const char* ConstantString::FindCommonString(const char* text)
{
    return ::FindCommonString(text);
}

const char* ConstantString::FindCommonString(const CommonStringTable* table, const char* text)
{
    if (table == nullptr)
        return ::FindCommonString(text);
    return table->Find(text);
}
