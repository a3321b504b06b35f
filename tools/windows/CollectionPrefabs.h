// The prefab of window 127 (the collection, "UI127", CollectionWindow) at 1136 x 640 (the root
// stretches over the screen) with two of its pages. The member list: the points line at the top,
// the kind tabs under it (all kinds, then kinds 0 and 1: each a button calling SetKind with its
// kind, its caption and the underline the page lights), and the member grid, a page of kGridRows
// lines of four members (MemberLineCell), each member its button with the frame, the icon over it
// and the name under them. The set detail page: the page's node over the whole window, the set's
// title at the top and the four members side by side, each its frame with the icon over it and its
// name under them. Both pages stand on a dark panel. Texts are stored without a font (the
// reader's default), middle centred. The window's classes are registered by
// RegisterCollectionWindowClasses before the prefab is made or loaded. Main thread.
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
    // The member list: the points line, the kind tabs (kKindTabs of them, kKindTabStep apart) and
    // the grid's lines.
    static constexpr float kTotalY = 225.0f;
    static constexpr int32_t kKindTabs = 1 + CollectionDemoTexts::kKinds;
    static constexpr float kKindTabY = 160.0f;
    static constexpr float kKindTabStep = 200.0f;
    static constexpr float kGridY = -70.0f;
    static constexpr int32_t kGridRows = 2;
    static constexpr float kGridLineHeight = 165.0f;
    static constexpr float kGridFrameSide = 110.0f;
    static constexpr float kGridIconSide = 90.0f;

    // Member i's centre across the screen.
    static constexpr float MemberX(int32_t i) { return -345.0f + 230.0f * static_cast<float>(i); }
};

UIPrefabSpec CollectionWindowPrefab();
