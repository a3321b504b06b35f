// A doubly linked list with a sentinel whose nodes live inside their owners (a body's depth-bucket
// and interpolation links, an effector's link). Appending puts a node at the end, so walks follow
// insertion order; linking a node that is already in a list unlinks it first. No allocation.
// Main thread only.
#pragma once

struct LinkNode2D
{
    LinkNode2D* prev = nullptr;
    LinkNode2D* next = nullptr;
    void* owner = nullptr;

    bool IsLinked() const { return next != nullptr; }
    void Unlink()
    {
        if (next == nullptr)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
};

class LinkList2D
{
public:
    LinkList2D()
    {
        m_Root.prev = &m_Root;
        m_Root.next = &m_Root;
    }
    LinkList2D(const LinkList2D&) = delete;
    LinkList2D& operator=(const LinkList2D&) = delete;
    ~LinkList2D() { Clear(); }

    bool IsEmpty() const { return m_Root.next == &m_Root; }
    void PushBack(LinkNode2D& node)
    {
        node.Unlink();
        node.prev = m_Root.prev;
        node.next = &m_Root;
        m_Root.prev->next = &node;
        m_Root.prev = &node;
    }
    // Unlinks every node.
    void Clear()
    {
        while (!IsEmpty())
            m_Root.next->Unlink();
    }
    LinkNode2D* First() { return m_Root.next == &m_Root ? nullptr : m_Root.next; }
    LinkNode2D* Next(LinkNode2D* node) { return node->next == &m_Root ? nullptr : node->next; }

private:
    LinkNode2D m_Root;
};
