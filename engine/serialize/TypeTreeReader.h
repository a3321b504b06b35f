// Reading the type trees stored in serialized-file metadata. Two stored forms exist:
// - flat (file versions 10 and 12 on): int32 node count, int32 string-buffer size, the nodes as
//   24-byte records, then the tree's string buffer;
// - recursive (file versions up to 9, and 11): per node the type and field names as NUL-ended
//   texts and int32 fields (which ones depends on the version), a child count, then the children.
// Every count is checked against the bytes left before anything is allocated. Stateless; any
// thread may read into a tree it owns.
#pragma once

#include <cstdint>

class TypeTree;

// Most children one node of the recursive form may have, and the depth below the root at which a
// recursive-form node is refused.
constexpr int32_t kTypeTreeMaxChildCount = 5000;
constexpr int32_t kTypeTreeMaxDepth = 50;

// Whether a file of this format version stores trees in the flat form.
bool IsFlatTypeTreeFormat(int32_t fileVersion);

// Replaces `tree` by the tree stored at `cursor` (bounded by `end`) in the form of `fileVersion`,
// every stored integer byte-reversed when `swap` is set. Advances `cursor` past the tree and
// answers true; answers false on a short or corrupt tree (the cursor is then unspecified but
// within [start, end]). The recursive form reports "Fatal error while reading file. Header is
// invalid!" as an error when its limits are exceeded; the flat form reports nothing. Never throws.
bool ReadTypeTree(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, int32_t fileVersion, bool swap);
