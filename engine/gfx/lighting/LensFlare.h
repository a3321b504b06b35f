// `LensFlare` (class 123 "LensFlare", base Behaviour): a flare source on its own (not a light).
// While enabled on an active game object it holds an entry of the flare manager (handle -1 when
// not registered), refreshed on load, on every transform change and when it joins: the world
// position (or, directional, the world forward axis), its flare asset, colour, layer bit, ignored
// layers, brightness and fade speed. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

class Flare;
class Transfer;

class LensFlare : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 123;

    LensFlare(MemLabel label, ObjectCreationMode mode);
    ~LensFlare() override;

    int32_t GetClassID() const override { return kClassID; }
    // Colour (1, 1, 1, 0), brightness 1, fade speed 3, ignored layers 6 (layers 1 and 2), not
    // directional; the flare is left as it is.
    void Reset() override;
    // Behaviour's hook, then the refresh unless the load mode's bit 0 is set.
    void OnAfterLoad(int mode) override;
    // Behaviour's fields, then "m_Flare", "m_Color", "m_Brightness", "m_FadeSpeed",
    // "m_IgnoreLayers" (node version 2) and "m_Directional".
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Writes the entry; nothing while the handle is -1.
    void Refresh();
    int32_t GetHandle() const { return m_Handle; }

    Flare* GetFlare() const;
    void SetFlare(Flare* flare);

    // Instance ID of a Flare; 0 = none.
    int32_t m_Flare;
    ColorRGBAf m_Color;
    float m_Brightness;
    float m_FadeSpeed;
    uint32_t m_IgnoreLayers;
    bool m_Directional;

    static void RegisterClassRecord();
    // The "OnTransformChanged" handler.
    static void InitializeClass();

private:
    void ResetFields();

    int32_t m_Handle = -1;
};
