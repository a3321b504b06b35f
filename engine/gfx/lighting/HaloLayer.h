// `HaloLayer` (class 125 "HaloLayer", base Behaviour, no fields): kept for stored scenes; halos
// are drawn for every camera that renders without a replacement shader, so it joins no manager.
#pragma once

#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

class HaloLayer : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 125;

    HaloLayer(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~HaloLayer() override = default;

    int32_t GetClassID() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}

    static void RegisterClassRecord();
};
