// The node of the lock-free containers `AtomicStack` and `AtomicQueue`: a link word followed by
// three payload words. Nodes belong to the caller; a container only links them. A node may sit
// in one container at a time and may be reused as soon as it comes out, but it must stay
// allocated while any thread may still operate on a container it passed through.
#pragma once

struct AtomicNode
{
    // Written and read only by the containers while the node is in one of them.
    AtomicNode* _next;
    void* data[3];

    AtomicNode* Next() const { return __atomic_load_n(&_next, __ATOMIC_ACQUIRE); }
    void Link(AtomicNode* next) { __atomic_store_n(&_next, next, __ATOMIC_RELEASE); }
};
