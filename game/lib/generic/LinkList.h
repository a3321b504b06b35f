// LinkList<T>: the game's doubly linked list of T (a managed class) with caller-held nodes; the
// rules are LinkListCore's, shared by every T. The nodes of one element type come from one pool
// (capacity 100, at most 200 kept) shared by all lists of that type. Registers on first use
// ("Game.Generic.LinkList`1"). Main thread only.
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/LinkListCore.h"
#include "game/lib/generic/LinkListNode.h"
#include "game/lib/generic/ObjectPool.h"
#include "platform/runtime/ClassBuilder.h"

#include <type_traits>

template <class T>
class LinkList final : public LinkListCore
{
    static_assert(std::is_base_of_v<System::Object, T>, "LinkList holds managed objects");

public:
    static constexpr int32_t kNodePoolCapacity = 100;
    static constexpr int32_t kNodePoolMax = 200;

    LinkList() : LinkListCore(&NodePool()) {}

    LinkListNode* AddFirst(T* value) { return AddFirstValue(value); }
    LinkListNode* AddLast(T* value) { return AddLastValue(value); }
    static T* ValueOf(const LinkListNode* node) { return static_cast<T*>(node->value); }

    // The pool of this element type's nodes.
    static ObjectPool<LinkListNode>& NodePool()
    {
        // Never destroyed: nodes may be released while the process ends.
        static auto* pool = new ObjectPool<LinkListNode>(kNodePoolCapacity, kNodePoolMax, nullptr, nullptr);
        return *pool;
    }

    static void RegisterGenericInstance(Runtime::ClassBuilder<LinkList>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::LinkList), {Runtime::ClassOf<T>()});
    }
};
