// Writing type trees in the stored forms that `ReadTypeTree` reads (engine/serialize/
// TypeTreeReader.h): the flat form of file versions 10 and 12 on, and the recursive forms of
// versions up to 9 and 11 (with version 2's extra word and version 3's shorter nodes). For
// fixtures and demo data only; the engine never writes serialized files.
//
// Stateless free functions; any thread. Bytes are appended to the caller's vector.
#pragma once

#include <cstdint>
#include <vector>

class TypeTree;

// Appends `tree` in the form of `fileVersion`, every integer byte-reversed when `swap` is set.
// The flat form writes nodes and the string buffer exactly as held; the recursive form writes
// each node's resolved names (a missing name as the empty text).
void WriteTypeTree(const TypeTree& tree, int32_t fileVersion, bool swap, std::vector<uint8_t>& out);

// The same into a fresh vector.
std::vector<uint8_t> WriteTypeTreeBytes(const TypeTree& tree, int32_t fileVersion, bool swap);
