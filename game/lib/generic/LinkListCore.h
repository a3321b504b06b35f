// LinkListCore: the one body of LinkList<T>, the game's circular doubly linked list whose nodes
// are handed to the caller. One sentinel node (made by the list, never pooled): its next is the
// first node and its previous the last; an empty list's sentinel points to itself both ways.
// There is no count. A walk starts at get_First and follows next while IsNode holds.
// MoveToFirst / MoveToLast unlink a node from wherever it is (another list included) and link it
// at that end; the sentinel, or a node already at that end, is left alone. Remove unlinks a node,
// resets it and gives it back to the pool; the sentinel is left alone, and a node removed before
// (its links cleared) raises NullReferenceException, as moving it does. Nodes come from the
// pool of the element type, shared by every list of it. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

class LinkListNode;
template <class T>
class ObjectPool;

class LinkListCore : public System::Object
{
public:
    LinkListNode* get_First() const;
    LinkListNode* get_Last() const;
    // True unless node is this list's sentinel.
    bool IsNode(const LinkListNode* node) const { return node != sentinel; }
    void MoveToFirst(LinkListNode* node);
    void MoveToLast(LinkListNode* node);
    void Remove(LinkListNode* node);

protected:
    explicit LinkListCore(ObjectPool<LinkListNode>* pool);

    LinkListNode* AddFirstValue(System::Object* value);
    LinkListNode* AddLastValue(System::Object* value);

private:
    LinkListNode* sentinel;
    // A static pool of the element type (C++ memory; it holds its free nodes by a GC handle).
    ObjectPool<LinkListNode>* pool;
};
