// NuvraEngine.UI.LayoutComponentCache: the components of the rects a layout rebuild reads, looked
// up once per rect for the whole rebuild (both axes, the input and the placement passes) instead of
// once per read. A rebuild opens a `Scope`; a scope opened inside another shares the outer one's
// look-ups, and the last one to close forgets them. Outside a scope every look-up queries the game
// object afresh.
//
// The lists hold what the rect carried when the rebuild first read it: a component added during
// the rebuild is read from the next rebuild on. Components destroyed or disabled meanwhile stay
// listed, so readers test each component's liveness and activity when they use it, as they do for a
// fresh query. The lists are read-only for their readers. Main thread only.
#pragma once

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Component;
class RectTransform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class LayoutComponentCache
{
public:
    using ComponentList = System::Collections::Generic::List<Component*>;

    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // The live rect's components in component order, for one reader's scope: inside a rebuild the
    // rebuild's list, else a pooled list filled by a fresh query (given back at the reader's scope
    // exit). Do not change the list.
    class Lookup
    {
    public:
        explicit Lookup(RectTransform* rect);
        ~Lookup();
        Lookup(const Lookup&) = delete;
        Lookup& operator=(const Lookup&) = delete;

        ComponentList* get() const { return m_List; }
        ComponentList* operator->() const { return m_List; }

    private:
        ComponentList* m_List;
        bool m_Pooled = false;
    };

    static bool IsOpen();
};
} // namespace NuvraEngine::UI
