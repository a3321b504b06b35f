// The prefab of window 127 (the collection, "UI127", CollectionWindow) with its set
// detail page laid out for a set of four members at 1136 x 640 (the root stretches over the
// screen): the page's node over the whole window, the set's title at the top and the four members
// side by side, each its frame with the icon over it and its name under them. Texts are stored
// without a font (the reader's default), in white, middle centred. The window's classes are
// registered by RegisterCollectionWindowClasses before the prefab is made or loaded. Main thread.
#pragma once

#include "tools/windows/CollectionTexts.h"

#include <cstdint>

struct UIPrefabSpec;

struct CollectionPrefabLayout
{
    static constexpr const char* kWindowName = "UI127";
    static constexpr int32_t kMembers = CollectionDemoTexts::kMembers;
    static constexpr float kIconSide = 120.0f;
    static constexpr float kFrameSide = 150.0f;
    static constexpr float kMemberY = -20.0f;
    static constexpr float kNameY = -130.0f;
    static constexpr float kTitleY = 220.0f;
    static constexpr int32_t kFontSize = 34;

    // Member i's centre across the screen.
    static constexpr float MemberX(int32_t i) { return -345.0f + 230.0f * static_cast<float>(i); }
};

UIPrefabSpec CollectionWindowPrefab();
