// Prefabs of the pieces the game's item lists are made of, for fixtures: the item cell and the
// expandable list panel. A window builds its item cell views from the cell's elements and binds a
// panel's header and items by reference; the node tables below give the elements in a fixed order
// (the *Node constants index `BuildUIPrefab`'s node list). Main thread; the game's UI component
// classes (RegisterGameUIClasses) are registered first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct UIPrefabSpec;

// The item cell ("Cell", 100 x 100): the texts "Name", "Amount", "Kind" and "InUseText", the
// images "Icon", "Frame", "Corner", "KindBadge", "Arrow", "Level", "Extra" and "Glow" (the glow
// with its sprite frame animator), the markers "Selected" and "InUse" (plain elements).
struct ItemCellNodes
{
    static constexpr size_t kRoot = 0;
    static constexpr size_t kName = 1;
    static constexpr size_t kAmount = 2;
    static constexpr size_t kKind = 3;
    static constexpr size_t kIcon = 4;
    static constexpr size_t kFrame = 5;
    static constexpr size_t kCorner = 6;
    static constexpr size_t kSelected = 7;
    static constexpr size_t kKindBadge = 8;
    static constexpr size_t kArrow = 9;
    static constexpr size_t kInUse = 10;
    static constexpr size_t kInUseText = 11;
    static constexpr size_t kLevel = 12;
    static constexpr size_t kExtra = 13;
    static constexpr size_t kGlow = 14;
};
UIPrefabSpec ItemCellPrefab();

// The expandable list panel (named as asked, 100 x 40): the "Header" (40 high, its button, a
// "Label" text, open angle 180), the "View" scroll view over its "Content", and one item of 30
// high per label (named by it, its button and "Text" label, id 10, 11, ... in order); speed 5.
// The panel refers to its header and scroll view, each item to the panel.
struct ExpandablePanelNodes
{
    static constexpr size_t kRoot = 0;
    static constexpr size_t kHeader = 1;
    static constexpr size_t kView = 3;
    static constexpr size_t kContent = 4;
    // The first item; each item is followed by its label.
    static constexpr size_t kFirstItem = 5;
    static constexpr int32_t kFirstId = 10;
};
UIPrefabSpec ExpandablePanelPrefab(const std::string& name, const std::vector<std::string>& labels);
