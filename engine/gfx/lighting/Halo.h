// `Halo` (class 122 "Halo", base Behaviour): a soft glow around its game object. While enabled on
// an active game object it holds an entry of the halo manager (handle 0 when not registered),
// refreshed on load, on every transform change and when it joins: the world position, "m_Color",
// "m_Size" (the radius) and the layer bit. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

class Transfer;

class Halo : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 122;

    Halo(MemLabel label, ObjectCreationMode mode);
    ~Halo() override;

    int32_t GetClassID() const override { return kClassID; }
    // Colour (128, 128, 128, 255), size 5.
    void Reset() override;
    // Behaviour's hook, the refresh unless the load mode's bit 0 is set, then the halo material.
    void OnAfterLoad(int mode) override;
    // Behaviour's fields, then "m_Color" (a packed colour, node version 2) and "m_Size".
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Writes the entry; nothing while the handle is 0.
    void Refresh();
    int32_t GetHandle() const { return m_Handle; }

    ColorRGBA32 m_Color;
    float m_Size;

    static void RegisterClassRecord();
    // The "OnTransformChanged" handler.
    static void InitializeClass();

private:
    int32_t m_Handle = 0;
};
