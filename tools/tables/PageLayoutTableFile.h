// PageLayoutTableFile: the page layout table's file (PageLayoutTable's layout) of the pages
// given, for fixtures and demo data. A page names only the elements it uses, each by its pool and
// 0-based slot; every other spec of the row is written unused (text id 0, empty names).
// Elements of a slot past the pool's length are not written (the file has fixed arrays).
// PageLayoutDemoPages: the pages the table bundle ships, and PageLayoutDemoTextRows the texts
// they show (the demo text table holds them). Plain C++ over std::vector.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class PagePool : uint8_t
{
    Text,
    Image,
    Item,
    Button,
    ExtraImage,
    LabelButton
};

struct PageElementDesc
{
    PagePool pool = PagePool::Text;
    int32_t slot = 0;
    // Texts and labelled buttons: the text id; the others: 0.
    uint32_t textId = 0;
    // Images, item slots, buttons, extra images, labelled buttons: the sprite or image name.
    std::string name;
    uint8_t imageType = 0;
    std::string parentPath;
    uint16_t drawOrder = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct PageLayoutDesc
{
    uint8_t id = 0;
    uint8_t availability = 1;
    uint16_t value = 0;
    uint32_t titleTextId = 0;
    uint8_t style = 0;
    std::vector<PageElementDesc> elements;
};

// An element of the pool's slot with its text id or name and its placement.
PageElementDesc PagePlaced(PagePool pool, int32_t slot, uint32_t textId, const std::string& name, uint16_t drawOrder, int32_t x,
                           int32_t y, int32_t width, int32_t height, const std::string& parentPath = "");

std::vector<uint8_t> PageLayoutTableFile(const std::vector<PageLayoutDesc>& pages);

// The title text ids of the three demo pages (1, 2 and 3).
constexpr uint32_t kPageLayoutDemoTitles[3] = {880001, 880002, 880003};
// The hub's kinds whose pages the demo ships: its first screen (5, 6, 8, 9, 10 and 11) and its
// second (12 to 17), and their title text ids (kind 11's is 880004: 880011 is the first page's
// line; kinds 12 to 17 take 880412 to 880417).
constexpr int32_t kPageLayoutHubPages = 12;
constexpr uint8_t kPageLayoutHubKinds[kPageLayoutHubPages] = {5, 8, 9, 6, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr uint32_t kPageLayoutHubTitles[kPageLayoutHubPages] = {880005, 880008, 880009, 880006, 880010, 880004,
                                                                880412, 880413, 880414, 880415, 880416, 880417};

// The pages of window 88: page 1 (texts, an image, an item slot and a labelled button with a
// value), page 2 (style 2, a list page: a text and a button), page 3 (availability 2), and the
// pages of the hub's kinds 5, 6 and 8 to 17 (a title and two lines of text each; those of the
// tier kinds 8 to 17 are list pages of style 3, their tier rows under the lines).
std::vector<PageLayoutDesc> PageLayoutDemoPages();
// The titles and the texts of the pages' text slots and button.
std::vector<std::pair<uint32_t, std::u16string>> PageLayoutDemoTextRows();
