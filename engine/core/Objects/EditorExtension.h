// `Nuvra::EditorExtension` (class 18 "EditorExtension", base Object, concrete): the common base of
// game objects, components and named assets. It adds no fields and no serialized data; its type
// tree root is "Base" of type "EditorExtension". Objects are owned like every `Nuvra::Object`;
// main thread only.
#pragma once

#include "engine/core/Objects/Object.h"

namespace Nuvra
{
class EditorExtension : public Object
{
public:
    static constexpr int32_t kClassID = 18;

    EditorExtension(MemLabel label, ObjectCreationMode mode);
    ~EditorExtension() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // Registers Object first when needed.
    static void RegisterClassRecord();
};
} // namespace Nuvra
