// Window 17 on the window bench at 1136 x 640 through the OpenGL ES device, opened in preview on
// a unit type: its name, type, class, level, power and status lines, its attributes and page tabs
// drawn in their labels in the shipped font, its ability icons the empty-ability sprite. Written
// as "window-017.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitInfoWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/DrawnGameSprites.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/UnitInfoLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
constexpr uint32_t kInfoUnitName = 930401;

class UnitInfoFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    UnitInfoFrameGLESTest() : WindowBenchFrameFixture(UnitInfoLayout::kWindowId) {}
};

std::string InfoShown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
} // namespace

TEST_F(UnitInfoFrameGLESTest, ThePreviewShowsTheUnitsLines)
{
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    auto texts = UnitInfoTextRows();
    texts.push_back({kInfoUnitName, u"Brann"});
    StartWith(UnitInfoWindowLayout(), texts);
    // The sprites as the demo data draws them: the type lists no abilities, so its five icons
    // show the empty-ability sprite.
    const DrawnGameSprites drawn(GameSpriteNumbers{});
    auto* types = System::ArrayOf<CharacterRow>::New(1);
    types->At(0).Init(0);
    types->At(0).id = 401;
    types->At(0).nameText = kInfoUnitName;
    types->At(0).value4 = 2;
    types->At(0).classKind = 1;
    DataMgr::get_Instance()->StoreCharacterRows(types);

    // The opener leaves the type for the window; the bench opens it with the opener's [0].
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(401, nullptr);
    ASSERT_TRUE(bench->Open(UnitInfoLayout::kWindowId, {0}));
    UnitInfoWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(UnitInfoLayout::kWindowId, window));
    EXPECT_EQ(InfoShown(window->nameText), "Brann");
    EXPECT_EQ(InfoShown(window->typeText), "Mystic");
    EXPECT_EQ(InfoShown(window->classText), "Blade class");
    EXPECT_EQ(InfoShown(window->levelText), "Level 1");
    EXPECT_EQ(InfoShown(window->statusText), "Unit record");
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Name", "Type", "Class", "Level", "Power", "Status", "AttributeName0", "Attribute0", "PageSkillsCaption"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    for (int32_t i = 0; i < UnitInfoWindow::kAbilitySlots; ++i)
        EXPECT_EQ(System::String::ToUtf8(window->abilityIcons->At(i)->get_sprite()->get_name()), UnitInfoWindow::kEmptyAbilitySprite) << i;
    EXPECT_FALSE(window->abilityMarkers->At(0)->get_activeSelf());
    // The equipment tab is an owned unit's only.
    EXPECT_FALSE(window->pageButtons->At(2)->get_activeSelf());
    // Nothing a player would see wrong: no element off the screen, hidden, uncaptioned, faint or cut.
    EXPECT_EQ(FrameRows(17), "");
    std::string error;
    const std::string png = (std::filesystem::current_path() / "window-017.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
}
