// Window 127's set detail page drawn at 1136 x 640 through the OpenGL ES device: a set of four
// members of which the player holds two, its title and the members' names in DejaVu Sans (the demo
// text table's rows, written by the table writer and read back through the data manager), the
// held members' icons and frames in (245, 245, 245) and the missing ones' in (80, 80, 80), checked
// at each icon's and frame's centre within 2; the title's and the names' text found by their
// colour inside their rectangles; the window built by the prefab of the demo's bundle; the frame written as "window-127.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/CollectionTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/collection/views/SetDetailPage.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"
#include "tests/game/ui/gles/CollectionSetRecords.h"
#include "game/data/TableParser.h"
#include "game/data/TextLookup.h"
#include "game/data/tables/TextTable.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/CollectionPrefabs.h"
#include "tools/windows/CollectionTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int kSetFrameWidth = 1136;
constexpr int kSetFrameHeight = 640;
constexpr int32_t kSetMembers = CollectionPrefabLayout::kMembers;
constexpr float kIconSide = CollectionPrefabLayout::kIconSide;
constexpr float kFrameSide = CollectionPrefabLayout::kFrameSide;
constexpr float kMemberY = CollectionPrefabLayout::kMemberY;
constexpr float kNameY = CollectionPrefabLayout::kNameY;
constexpr float kTitleY = CollectionPrefabLayout::kTitleY;
constexpr uint8_t kHeldTint[3] = {245, 245, 245};
constexpr uint8_t kMissingTint[3] = {80, 80, 80};
constexpr uint8_t kTitleWhite[3] = {255, 255, 255};

float MemberX(int32_t i)
{
    return CollectionPrefabLayout::MemberX(i);
}

class CollectionSetFrameGLESTest : public UIFrameGLESFixture
{
protected:
    CollectionSetFrameGLESTest() : UIFrameGLESFixture(kSetFrameWidth, kSetFrameHeight)
    {
        Reset();
        RegisterCollectionWindowClasses();
        // The demo's collection texts as the table writer writes the text table, read back.
        const std::vector<uint8_t> file = WriteTextTableFile(CollectionTextRows(), false);
        auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(file.size()));
        std::copy(file.begin(), file.end(), bytes->Data());
        DataMgr::get_Instance()->StoreTextTable(TableParser::LoadTextTable(bytes));
        TextUtil::SetTextSource(GetDataTextSource());
    }
    ~CollectionSetFrameGLESTest() override
    {
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    static void Reset()
    {
        if (CollectionMgr::HasInstance())
            CollectionMgr::get_Instance()->Reset();
        CollectionMgr::DestroyInstance();
        CollectionTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    // The frame pixel of a canvas point (rows bottom-up).
    static void ToFrame(float x, float y, int& px, int& py)
    {
        px = int(std::floor(kSetFrameWidth * 0.5f + x));
        py = int(std::floor(kSetFrameHeight * 0.5f + y));
    }
    // The pixels within 40 of rgb inside the rectangle centred on (x, y).
    int TextPixels(float x, float y, float w, float h, const uint8_t* rgb) const
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ToFrame(x - w * 0.5f, y - h * 0.5f, x0, y0);
        ToFrame(x + w * 0.5f, y + h * 0.5f, x1, y1);
        int count = 0;
        for (int py = std::max(y0, 0); py < std::min(y1, kSetFrameHeight); ++py)
            for (int px = std::max(x0, 0); px < std::min(x1, kSetFrameWidth); ++px)
                if (Near(px, py, rgb, 40))
                    ++count;
        return count;
    }
};
} // namespace

TEST_F(CollectionSetFrameGLESTest, TheSetDetailShowsItsTitleAndNamesAndDimsTheMissingMembers)
{
    NuvraEngine::GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    StoreTheDemoCollection();
    // The window as the tools' prefab builds it (the bundle's window 127).
    UISpriteSet sprites;
    std::string error;
    NuvraEngine::GameObject* holder = BuildUIPrefab(CollectionWindowPrefab(), sprites, canvas, error);
    ASSERT_NE(holder, nullptr) << error;
    auto* window = holder->GetComponent<CollectionWindow>();
    ASSERT_NE(window, nullptr);
    SetDetailPage* detail = window->GetDetailPage();
    ASSERT_NE(detail->members, nullptr);
    GiveTextsTheFont(holder, OSFontWithMaterial());

    window->OpenSet(1);
    ASSERT_EQ(detail->GetShownSet(), 1);
    EXPECT_EQ(System::String::ToUtf8(detail->title->get_text()), "Ember Circle");
    EXPECT_EQ(System::String::ToUtf8(detail->members->At(3)->name->get_text()), "Dusk");
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("window-127.png", error)) << error;

    const NuvraEngine::Color grade = ColorTable::GetGradeColor(3);
    const uint8_t nameColour[3] = {uint8_t(std::lround(grade.r * 255.0f)), uint8_t(std::lround(grade.g * 255.0f)),
                                   uint8_t(std::lround(grade.b * 255.0f))};
    EXPECT_GE(TextPixels(0, kTitleY, 600, 60, kTitleWhite), 12) << "the set's title";
    for (int32_t i = 0; i < kSetMembers; ++i)
    {
        const uint8_t* tint = i % 2 == 0 ? kHeldTint : kMissingTint;
        int x = 0, y = 0;
        ToFrame(MemberX(i), kMemberY, x, y);
        EXPECT_TRUE(Near(x, y, tint, 2)) << "icon of member " << i << ": " << Describe(x, y);
        ToFrame(MemberX(i) + (kIconSide + kFrameSide) * 0.25f, kMemberY, x, y);
        EXPECT_TRUE(Near(x, y, tint, 2)) << "frame of member " << i << ": " << Describe(x, y);
        EXPECT_GE(TextPixels(MemberX(i), kNameY, 220, 50, nameColour), 12) << "name of member " << i;
    }
}
