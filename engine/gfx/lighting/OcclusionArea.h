// `OcclusionArea` (class 192 "OcclusionArea", base Component): a box of the scene marked for the
// baked occlusion data ("m_Size", "m_Center", "m_IsViewVolume"). In the running engine it only
// carries its data. Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Component.h"

#include <cstdint>

class Transfer;

class OcclusionArea : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 192;
    static constexpr int32_t kClassVersion = 2;

    OcclusionArea(MemLabel label, ObjectCreationMode mode);
    ~OcclusionArea() override;

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void TransferFields(Transfer& transfer) override;

    Vector3f m_Size;
    Vector3f m_Center;
    bool m_IsViewVolume;

    static void RegisterClassRecord();
};
