// InlineImageInfo: one picture placeholder of a shown text: the last vertex of its tag's last
// character, the sprite it names, the size and vertical shift the tag gives, and where the
// character's quad was before it was collapsed. Made on each mesh rebuild of InlineImageText
// and RichLinkText and dropped once the pictures are placed. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class InlineImageInfo final : public System::Object
{
public:
    int32_t vertexIndex = 0;
    float offsetY = 0.0f;
    float scale = 0.0f;
    System::String* spriteName = nullptr;
    NuvraEngine::Vector3 firstVertexPosition{};
    NuvraEngine::Vector3 lastVertexPosition{};

    static void RegisterClass(Runtime::ClassBuilder<InlineImageInfo>& builder);
};
