// Helpers for the mesh records' transfers: the bytes a reader has left, and "vector" fields
// whose stored count is bounded by those bytes before anything is sized.
#pragma once

#include "engine/core/Objects/Transfer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Bytes left in the object being read (SIZE_MAX for transfers that do not read a stream).
size_t TransferBytesLeft(Transfer& transfer);
// Whether the transfer moves plain blocks of bytes in the machine's order (streamed read without
// byte swap, streamed write).
bool TransferMovesBlocks(Transfer& transfer);

// The shape both vector helpers below share: the field, its "Array" node, a stored count that the
// bytes left cannot hold (at `storedBytesEach` each) read as 0 (answers false), and the elements
// through `elements(transfer, data, count)` (one prototype element when building a type tree).
// `found`, when given, tells whether the field was there.
template <class T, class Elements>
bool TransferBoundedVectorField(Transfer& transfer, const char* name, std::vector<T>& values, uint32_t metaFlags,
                                uint32_t arrayFlags, size_t storedBytesEach, bool* found, Elements&& elements)
{
    const bool present = transfer.BeginField(name, "vector", metaFlags);
    if (found != nullptr)
        *found = present;
    if (!present)
        return true;
    bool ok = true;
    int32_t size = static_cast<int32_t>(values.size());
    if (transfer.BeginArray(size, arrayFlags))
    {
        if (transfer.IsBuildingTypeTree())
        {
            T prototype{};
            elements(transfer, &prototype, size_t(1));
        }
        else
        {
            if (transfer.IsReading())
            {
                const size_t left = TransferBytesLeft(transfer);
                if (size < 0 || (storedBytesEach != 0 && static_cast<size_t>(size) > left / storedBytesEach))
                {
                    size = 0;
                    ok = false;
                }
                values.assign(static_cast<size_t>(size), T{});
            }
            if (!values.empty())
                elements(transfer, values.data(), values.size());
        }
        transfer.EndArray();
    }
    transfer.EndField();
    return ok;
}

// A "vector" field of `elementType` elements, each stored in at least `storedBytesEach` bytes.
// `element(transfer, value)` transfers one element under the name "data". With `block`, streamed
// reads and writes move the elements as one block of bytes. A stored count that the bytes left
// cannot hold reads as 0 (answers false). `found`, when given, tells whether the field was there
// (a safe read of data without it leaves the values alone).
template <class T, class Element>
bool TransferVectorField(Transfer& transfer, const char* name, std::vector<T>& values, uint32_t metaFlags,
                         uint32_t arrayFlags, size_t storedBytesEach, bool block, Element&& element,
                         bool* found = nullptr)
{
    return TransferBoundedVectorField(transfer, name, values, metaFlags, arrayFlags, storedBytesEach, found,
                                      [&](Transfer& t, T* data, size_t count) {
                                          if (block && TransferMovesBlocks(t))
                                              t.ValueBytes(data, count * sizeof(T));
                                          else
                                              for (size_t i = 0; i < count; ++i)
                                                  element(t, data[i]);
                                      });
}

// A "vector" field of basic values (`T` one of the field helpers' value types), each stored in its
// own width, handed over as one run (`TransferArrayElements`); otherwise as `TransferVectorField`.
template <class T>
bool TransferBasicVectorField(Transfer& transfer, const char* name, std::vector<T>& values, uint32_t metaFlags,
                              bool* found = nullptr)
{
    return TransferBoundedVectorField(transfer, name, values, metaFlags, 0, sizeof(T), found,
                                      [](Transfer& t, T* data, size_t count) {
                                          TransferArrayElements(t, data, static_cast<int32_t>(count));
                                      });
}

// A "vector" of "UInt8", aligned after its bytes.
bool TransferByteVectorField(Transfer& transfer, const char* name, std::vector<uint8_t>& bytes, uint32_t metaFlags,
                             bool* found = nullptr);
