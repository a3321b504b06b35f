// LinkListNode: a node of a LinkList<T>: its neighbours and its value (a managed reference).
// Nodes are handed to the list's callers, who may keep one to move or remove it later; a node
// taken out of its list is reset (no links, no value) and goes back to its element type's pool.
#pragma once

#include "platform/runtime/System/Object.h"

class LinkListNode final : public System::Object
{
public:
    LinkListNode* next;
    LinkListNode* prev;
    System::Object* value;

    void Reset()
    {
        next = nullptr;
        prev = nullptr;
        value = nullptr;
    }
};
