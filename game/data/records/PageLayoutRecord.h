// PageLayoutRecord: one row of the page layout table (PageLayoutTable), the layout of one page of
// window 88 keyed by its page id: the availability byte (0 unavailable, 2 conditional, others
// available), a value the window does not read, the title text id, the page style (1 to 3 the
// content inside list A's first row, 4 list B shown, others no list) and one element spec per
// pooled widget: 20 texts, 30 images, 8 item slots, 5 image buttons, 1 extra image, 5 labelled
// buttons (arrays of those lengths when read from a file; null or shorter arrays read as unused
// specs). Every spec ends with its ElementPlacement: the parent path below the content root, the
// draw order (ascending, later on top), an unread flag byte and the anchored position and size in
// hundredths of a canvas unit. A zeroed record (id 0) stands for a missing page.
#pragma once

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}
namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

struct ElementPlacement
{
    System::String* parentPath;
    uint16_t drawOrder;
    uint8_t flag;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;

    static void RegisterClass(Runtime::ClassBuilder<ElementPlacement>& builder);
};

// Text id 0: the slot is not used.
struct PageTextSpec
{
    uint32_t textId;
    ElementPlacement placement;

    static void RegisterClass(Runtime::ClassBuilder<PageTextSpec>& builder);
};

// An empty sprite name: the image is not used.
struct PageImageSpec
{
    System::String* spriteName;
    uint8_t imageType;
    ElementPlacement placement;

    static void RegisterClass(Runtime::ClassBuilder<PageImageSpec>& builder);
};

// An empty icon name: the slot is not used.
struct PageItemSpec
{
    System::String* iconName;
    uint8_t spare;
    ElementPlacement placement;

    static void RegisterClass(Runtime::ClassBuilder<PageItemSpec>& builder);
};

// The button's image name (empty: not used); also the extra image's spec (its name).
struct PageButtonSpec
{
    System::String* imageName;
    ElementPlacement placement;

    static void RegisterClass(Runtime::ClassBuilder<PageButtonSpec>& builder);
};
using PageExtraImageSpec = PageButtonSpec;

// An empty sprite name: the button is not used.
struct PageLabelButtonSpec
{
    uint32_t labelTextId;
    System::String* spriteName;
    uint8_t imageType;
    ElementPlacement placement;

    static void RegisterClass(Runtime::ClassBuilder<PageLabelButtonSpec>& builder);
};

struct PageLayoutRecord
{
    static constexpr int32_t kTextCount = 20;
    static constexpr int32_t kImageCount = 30;
    static constexpr int32_t kItemCount = 8;
    static constexpr int32_t kButtonCount = 5;
    static constexpr int32_t kExtraImageCount = 1;
    static constexpr int32_t kLabelButtonCount = 5;

    uint8_t id;
    uint8_t availability;
    uint16_t value;
    uint32_t titleTextId;
    uint8_t style;
    System::ArrayOf<PageTextSpec>* texts;
    System::ArrayOf<PageImageSpec>* images;
    System::ArrayOf<PageItemSpec>* items;
    System::ArrayOf<PageButtonSpec>* buttons;
    System::ArrayOf<PageExtraImageSpec>* extraImages;
    System::ArrayOf<PageLabelButtonSpec>* labelButtons;

    static void RegisterClass(Runtime::ClassBuilder<PageLayoutRecord>& builder);
};
