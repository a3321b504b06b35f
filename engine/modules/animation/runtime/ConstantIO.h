// Reading and writing whole runtime constants (skeletons, avatars, controllers, clips) through
// any transfer kind, and into relocatable blobs. A constant type T has `T::Transfer`, its type
// name `T::kTypeName` and an index check `FindBadIndex(const T&)` (the field of the first stored
// index outside its array, or null).
//
// A read that meets damaged data (a count that cannot fit in the data left, an allocation that
// fails, an index outside its array, a read past the object) reports one error naming the field
// and the constant, and answers false: the caller keeps no constant (its records stay in the
// allocator until the owner resets it). One thread per call.
#pragma once

#include "engine/modules/animation/runtime/ConstantTransfer.h"
#include "engine/modules/animation/runtime/internal/BlobTransfer.h"

#include <cstdint>
#include <vector>

namespace quorvin
{

// Records without stored indices of their own (the parts of a constant read alone) pass; the
// constants' own checks are found by argument lookup and win over this one.
template <class T>
const char* FindBadIndex(const T&)
{
    return nullptr;
}

// The error line of a refused read of `typeName` stored under `name`.
std::string DamagedConstantMessage(const char* typeName, const char* name, const std::string& failure);
// Reports the refused read of `typeName` stored under `name`.
void ReportDamagedConstant(const char* typeName, const char* name, const std::string& failure);

// Reads the record field `name` into `constant` (null: refused as not allocated). With `refusal`,
// the line of a refused read is put there for the caller to report with the object that holds the
// constant (and its data file), not logged; it stays empty when the engine's reader has reported
// the damage itself.
template <class T>
bool ReadConstantInto(Transfer& transfer, memory::Allocator& allocator, const char* name, T* constant,
                      std::string* refusal = nullptr)
{
    const auto refuse = [&](const std::string& failure) {
        if (refusal != nullptr)
            *refusal = DamagedConstantMessage(T::kTypeName, name, failure);
        else
            ReportDamagedConstant(T::kTypeName, name, failure);
        return false;
    };
    if (constant == nullptr)
        return refuse(std::string(name) + ": cannot be allocated");
    ConstantTransfer t(transfer, allocator);
    TransferRecord(t, name, *constant);
    if (t.HasFailed())
        return refuse(t.GetFailure());
    // The engine's reader has reported the damage itself.
    if (t.RanPastData())
        return false;
    if (const char* field = FindBadIndex(*constant))
        return refuse(std::string(field) + ": index outside its array");
    return true;
}

// A fresh constant read from field `name`, or null after a refused read.
template <class T>
T* ReadConstant(Transfer& transfer, memory::Allocator& allocator, const char* name)
{
    T* constant = memory::New<T>(allocator);
    return ReadConstantInto(transfer, allocator, name, constant) ? constant : nullptr;
}

// Writes (or describes, for a type-tree build) `constant` as the record field `name`.
template <class T>
void WriteConstant(Transfer& transfer, memory::Allocator& allocator, const char* name, T& constant)
{
    ConstantTransfer t(transfer, allocator);
    TransferRecord(t, name, constant);
}

// Appends `constant` to `blob` as one relocatable block in its in-memory layout, starting at the
// array's end rounded up to the constant's alignment; answers that start.
template <class T>
size_t WriteConstantBlob(std::vector<uint8_t>& blob, memory::Allocator& allocator, T& constant)
{
    RelocatableBlobWriter writer(blob);
    internal::BlobTransfer transfer(writer);
    ConstantTransfer t(transfer, allocator);
    transfer.BeginBlock(sizeof(T), &constant, alignof(T));
    const size_t start = blob.size() - sizeof(T);
    constant.Transfer(t);
    transfer.EndBlock();
    return start;
}

} // namespace quorvin
