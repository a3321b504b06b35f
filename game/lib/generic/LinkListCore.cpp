/*
 * Splices nodes in and out of a ring by rewriting neighbour links; the sentinel stands at both
 * ends, so neither linking nor unlinking needs a branch for an empty list. Adding pairs a node
 * from the pool with LinkAfter, moving runs Unlink and then LinkAfter, and Remove runs Unlink
 * before it gives the node back.
 */
#include "game/lib/generic/LinkListCore.h"

#include "game/lib/generic/LinkListNode.h"
#include "game/lib/generic/ObjectPool.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

namespace
{
void Unlink(LinkListNode* node)
{
    // Tested before either neighbour is written, so a node already cleared by Reset raises with
    // the ring unchanged.
    if (node->prev == nullptr || node->next == nullptr)
        Runtime::ThrowNullReference();
    node->prev->next = node->next;
    node->next->prev = node->prev;
}

void LinkAfter(LinkListNode* node, LinkListNode* before)
{
    node->prev = before;
    node->next = before->next;
    // Has to run before the next assignment: afterwards before->next would be node itself, and
    // node->prev would point to node.
    before->next->prev = node;
    before->next = node;
}
} // namespace

LinkListCore::LinkListCore(ObjectPool<LinkListNode>* pool) : sentinel(Runtime::New<LinkListNode>()), pool(pool)
{
    sentinel->next = sentinel;
    sentinel->prev = sentinel;
}

LinkListNode* LinkListCore::get_First() const
{
    return sentinel->next;
}

LinkListNode* LinkListCore::get_Last() const
{
    return sentinel->prev;
}

LinkListNode* LinkListCore::AddFirstValue(System::Object* value)
{
    LinkListNode* node = pool->Get();
    node->value = value;
    LinkAfter(node, sentinel);
    return node;
}

LinkListNode* LinkListCore::AddLastValue(System::Object* value)
{
    LinkListNode* node = pool->Get();
    node->value = value;
    LinkAfter(node, sentinel->prev);
    return node;
}

void LinkListCore::MoveToFirst(LinkListNode* node)
{
    if (node == sentinel || sentinel->next == node)
        return;
    Unlink(node);
    LinkAfter(node, sentinel);
}

void LinkListCore::MoveToLast(LinkListNode* node)
{
    if (node == sentinel || sentinel->prev == node)
        return;
    Unlink(node);
    LinkAfter(node, sentinel->prev);
}

void LinkListCore::Remove(LinkListNode* node)
{
    if (node == sentinel)
        return;
    Unlink(node);
    // Reset comes after Unlink, which still needs the links, and before Release, so a pooled node
    // keeps no value reachable.
    node->Reset();
    pool->Release(node);
}
