// The prefab of window 80 (the shop, "UI080", ShopWindow) for fixtures and demos: the window on a
// stretched root over a plain panel in kPanel that takes the taps. The shop window keeps what its
// pages hand it and binds no widget of its own, so the prefab holds none. The shop's classes are
// registered (RegisterShopClasses) before the prefab is made or loaded. Main thread.
#pragma once

#include <cstdint>

struct UIPrefabSpec;

struct ShopPrefabLayout
{
    static constexpr const char* kWindowName = "UI080";
    // RGB.
    static constexpr uint8_t kPanel[3] = {36, 44, 30};
};

UIPrefabSpec ShopWindowPrefab();
