// The six built-in instance matrices a program may bind (the device's per-draw matrices): their
// names, in the order of `BuiltinMatrixBinding` records. Lookups compare names exactly
// (case-sensitive). Plain functions; any thread.
#pragma once

struct BuiltinMatrixBinding;

bool FindBuiltinInstanceMatrix(const char* name, int* outIndex);
// The name at a position of the list; null out of range.
const char* GetBuiltinInstanceMatrixName(int index);

// When name is an instance matrix, sets its record among the six `bindings` and returns true.
bool BindBuiltinInstanceMatrix(BuiltinMatrixBinding* bindings, const char* name, int index, int rows, int columns,
                               int constantBufferWord);
