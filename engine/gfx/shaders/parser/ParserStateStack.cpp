/*
 * Keeps the open grammar levels as pointers in one shared deque, the innermost at the back.
 */
#include "engine/gfx/shaders/parser/ParserStateStack.h"

#include "engine/gfx/shaders/parser/ParserState.h"

#include <deque>

namespace Marliq
{
namespace
{
std::deque<ParserState*>& Stack()
{
    // Allocated once and not deleted, so no destructor runs on it at exit.
    static std::deque<ParserState*>* stack = new std::deque<ParserState*>();
    return *stack;
}
} // namespace

void PushState(ParserState* state)
{
    Stack().push_back(state);
}

ParserState* PopState()
{
    auto& stack = Stack();
    if (stack.empty())
        return nullptr;
    ParserState* top = stack.back();
    stack.pop_back();
    return top;
}

ParserState* TopState()
{
    auto& stack = Stack();
    return stack.empty() ? nullptr : stack.back();
}

int32_t StateDepth()
{
    return int32_t(Stack().size());
}

void ClearStates()
{
    // Swapping with a temporary frees the storage, which clear() need not do.
    std::deque<ParserState*>().swap(Stack());
}

void PushStateCopy()
{
    const ParserState* top = TopState();
    ParserState* copy = top != nullptr ? new ParserState(*top) : new ParserState();
    PushState(copy);
}

void PopAndDestroyState()
{
    // Deleting null does nothing, so an empty stack is allowed; the record must come from new.
    delete PopState();
}
} // namespace Marliq
