// GoodsDetailMgr: opens the detail of a goods id through the detail opener that the shop
// installs (nothing opens without one). Main thread.
// Block 1 of the game's features.
#pragma once

#include <cstdint>

class GoodsDetailMgr
{
public:
    using DetailOpener = void (*)(uint16_t goodsId);
    static void SetDetailOpener(DetailOpener opener) { s_Opener = opener; }
    static void Show(uint16_t goodsId)
    {
        if (s_Opener != nullptr)
            s_Opener(goodsId);
    }

private:
    static inline DetailOpener s_Opener = nullptr;
};
