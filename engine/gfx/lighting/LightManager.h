// `LightManager`: the process-wide list of enabled lights on active game objects, in the order
// they were enabled (a circular list through the lights themselves, with a sentinel head).
// Created and destroyed by the render settings' class hooks. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstdint>

class Light;

class LightManager
{
public:
    // Iterates the lights from the first-added to the last.
    class Iterator
    {
    public:
        explicit Iterator(ListElement* element) : m_Element(element) {}
        Light& operator*() const;
        Iterator& operator++()
        {
            m_Element = m_Element->next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Element != other.m_Element; }

    private:
        ListElement* m_Element;
    };

    // Makes the manager and publishes it (nothing when one exists).
    static void Create();
    static void Destroy();
    // Null before `Create`.
    static LightManager* Get();

    // Links the light at the tail (unlinking it first when linked).
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    Iterator begin() { return Iterator(m_Head.next); }
    Iterator end() { return Iterator(&m_Head); }
    int CountLights() const;

    // The lights of a type whose culling mask contains bit (layer mod 32), in list order.
    void GetLights(int32_t type, int32_t layer, DynamicArray<Light*>& out);
    // The main light among the directional lights (only the usable ones when asked), or null.
    Light* FindMainLight(bool onlyUsable);

private:
    LightManager();
    ~LightManager();

    ListElement m_Head;
};

// The index of the most important light (importance times 16 when it casts shadows; render mode
// 2 never chosen; the first maximum stays); -1 when none qualifies.
int SelectMainLight(Light* const* lights, int count);
