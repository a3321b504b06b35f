// `Nuvra::PreloadData` (class 150 "PreloadData", base NamedObject): the object a scene's preload file
// carries under local file ID 1: the assets to load before the scene's own objects
// (`m_Assets`, instance IDs at run time) and the names of the asset bundles whose assets the
// scene also needs (`m_Dependencies`). Serialized after the base's name as "m_Assets" (vector of
// "PPtr<Object>") and "m_Dependencies" (vector of "string").
//
// Owned by the object registry; read on the loading thread before it is integrated, otherwise
// main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class PreloadData : public NamedObject
{
public:
    static constexpr int32_t kClassID = 150;

    PreloadData(MemLabel label, ObjectCreationMode mode);
    ~PreloadData() override;

    bool QueryClassFlag() const override { return true; }
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    DynamicArray<int32_t>& GetAssets() { return m_Assets; }
    const DynamicArray<int32_t>& GetAssets() const { return m_Assets; }
    std::vector<EngineString>& GetDependencies() { return m_Dependencies; }
    const std::vector<EngineString>& GetDependencies() const { return m_Dependencies; }

    // Registers NamedObject first when needed.
    static void RegisterClassRecord();

private:
    DynamicArray<int32_t> m_Assets;
    std::vector<EngineString> m_Dependencies;
};
} // namespace Nuvra
