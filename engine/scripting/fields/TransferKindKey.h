// The 16-bit key naming a transfer kind of script-field serialization: the low byte is the kind
// code, the high byte the references-only flag (set only for persistent-pointer remapping).
// Keys compare both bytes. Pure data; any thread.
#pragma once

#include <cstdint>

enum TransferKindCode : uint8_t
{
    kTransferKindStreamedBinaryRead = 1,
    kTransferKindStreamedBinaryReadSwapped = 2,
    kTransferKindStreamedBinaryWrite = 3,
    kTransferKindSafeBinaryRead = 5,
    kTransferKindTypeTree = 6,
    kTransferKindRemapPPtr = 7,
    kTransferKindCodeCount = 8
};

struct TransferKindKey
{
    uint8_t kindCode = 0;
    uint8_t referencesOnly = 0;

    uint16_t GetValue() const { return static_cast<uint16_t>(kindCode | (referencesOnly << 8)); }
    bool operator==(const TransferKindKey& other) const
    {
        return kindCode == other.kindCode && referencesOnly == other.referencesOnly;
    }
};

constexpr TransferKindKey kStreamedBinaryReadKey{kTransferKindStreamedBinaryRead, 0};
constexpr TransferKindKey kStreamedBinaryReadSwappedKey{kTransferKindStreamedBinaryReadSwapped, 0};
constexpr TransferKindKey kStreamedBinaryWriteKey{kTransferKindStreamedBinaryWrite, 0};
constexpr TransferKindKey kSafeBinaryReadKey{kTransferKindSafeBinaryRead, 0};
constexpr TransferKindKey kTypeTreeTransferKey{kTransferKindTypeTree, 0};
constexpr TransferKindKey kRemapPPtrTransferKey{kTransferKindRemapPPtr, 1};
