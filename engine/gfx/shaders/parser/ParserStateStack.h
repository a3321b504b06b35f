// The parser state stack: one `Marliq::ParserState` per open nesting level of the shader grammar.
// The stack holds pointers and owns none of them; `PushStateCopy` makes a record that
// `PopAndDestroyState` deletes. Process-wide, main thread, one parse at a time.
#pragma once

#include <cstdint>

namespace Marliq
{
struct ParserState;

void PushState(ParserState* state);
// The top record, removed (not destroyed); null when the stack is empty.
ParserState* PopState();
// The top record, or null when the stack is empty.
ParserState* TopState();
int32_t StateDepth();
// Empties the stack and releases its storage; the records are not destroyed.
void ClearStates();
// Pushes a new record copying the top record's name, render state, tags and LOD.
void PushStateCopy();
// Pops the top record and deletes it.
void PopAndDestroyState();
} // namespace Marliq
