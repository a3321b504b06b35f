// Serialized copies: an object's streamed serialization written into a byte buffer, read back
// from one, and the two combined into a copy of one object's serialized state into another
// object of the same class (used to give a mesh filter its own mesh, and by the animation code).
//
// With options lacking kTransferSerializedFileIO persistent pointers travel through the buffer as
// instance IDs, so a copy refers to the same objects as its source. The buffer is the caller's.
// Failures are logged as errors and answered false; nothing here throws. The objects belong to
// the calling thread for the duration of the call (the main thread for engine objects).
#pragma once

#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>

namespace Nuvra
{
class Object;
}

// Empties `buffer`, then writes the object's fields into it (streamed write for the running
// player, `options` as the transfer flags). False, after "Error while writing serialized data.",
// when the buffer could not take every byte.
bool WriteObjectToBuffer(Nuvra::Object& object, DynamicArray<uint8_t>& buffer, uint32_t options);

// Reads the object's fields from the buffer, from offset 0 for the buffer's size (streamed read
// under the object's memory label). False, after "Error while reading serialized data.", when the
// read ran beyond the buffer (the object keeps whatever was read; missing bytes read as zeros).
bool ReadObjectFromBuffer(Nuvra::Object& object, const DynamicArray<uint8_t>& buffer, uint32_t options);

// Copies the source's serialized state (hierarchy links left out) into the destination, then
// runs the destination's post-load hook with mode 4. Refused with "Source and Destination Types
// do not match" (destination untouched) when the class IDs differ, or when the class's layout
// can vary per instance (script behaviours) and the two layouts differ.
bool CopySerializedData(Nuvra::Object& source, Nuvra::Object& destination);
