// Choice rows that fill themselves from a manager's list:
// - DuelResultRow (DuelRecordMgr): a line at or past the record count deactivates the row's
//   object. Otherwise the two name texts show the participants' names, placed at (-188, 4) and
//   (-72, 4) for side 1 and swapped for any other side; the result text shows text 21508 with the
//   value of the participant who is the player (the first one when its player id is the
//   player's, else the second): a negative value as it is, any other value after kValuePrefix.
//   The button's listeners are removed; a record with a non-zero id gets one that opens it.
// - PagedPairLine (PairListMgr): cell c of line L shows entry L x 2 + c: below the count its root
//   is activated, its label shows the entry's label, the manager fills its icon and picture and
//   its button's only listener passes the entry's click value to the manager's click; past the
//   count its root is deactivated.
// - ShopPairLine (PayGateMgr's goods): cell c of line L shows goods L x 2 + c: with goods its root
//   is shown, its texts show the goods' first, third and second text, its icon the UI asset
//   kIconPrefix + the picture number in three digits, its mark while the goods' mark is set, its
//   lock while the goods is gated and each tag mark p while bit p of the tag mask is set; without
//   goods its root is hidden. Either way the button's one listener holds a copy of the goods: a
//   gated goods not available yet shows tip 20208 (style 7), any other opens the goods' detail.
// A missing widget is skipped. Main thread.
// Panels and scroll lists of the game.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

class DuelResultRow final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr uint32_t kResultText = 21508;
    static constexpr char kValuePrefix[] = "+";
    static constexpr float kFirstX = -188.0f;
    static constexpr float kSecondX = -72.0f;
    static constexpr float kNameY = 4.0f;

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::UI::Text* firstName = nullptr;
    NuvraEngine::UI::Text* secondName = nullptr;
    NuvraEngine::UI::Text* result = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::RectTransform* firstNameRect = nullptr;
    NuvraEngine::RectTransform* secondNameRect = nullptr;

    // The result text's argument for a value.
    static System::String* FormatValue(int32_t value);

    static void RegisterClass(Runtime::ClassBuilder<DuelResultRow>& builder);
};

// One cell of a paired line.
struct PairCell
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Text* label;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Image* picture;
    NuvraEngine::UI::Button* button;

    static void RegisterClass(Runtime::ClassBuilder<PairCell>& builder);
};

class PagedPairLine final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr int32_t kCellCount = 2;

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // Two cells; a shorter array fills the cells it has.
    System::ArrayOf<PairCell>* cells = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<PagedPairLine>& builder);

private:
    int32_t index = 0;
};

// One goods cell of a shop line.
struct ShopGoodsCell
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Button* button;
    NuvraEngine::UI::Text* firstText;
    NuvraEngine::UI::Text* secondText;
    NuvraEngine::UI::Text* thirdText;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::GameObject* mark;
    NuvraEngine::GameObject* lockMark;
    System::ArrayOf<NuvraEngine::GameObject*>* tagMarks;

    static void RegisterClass(Runtime::ClassBuilder<ShopGoodsCell>& builder);
};

class ShopPairLine final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr int32_t kCellCount = 2;
    static constexpr uint32_t kGatedText = 20208;
    static constexpr int32_t kTipStyle = 7;
    static constexpr char kIconPrefix[] = "shop_goods_";

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // Two cells; a shorter array fills the cells it has.
    System::ArrayOf<ShopGoodsCell>* cells = nullptr;

    // The icon's asset name of a picture number.
    static System::String* IconName(uint16_t picture);

    static void RegisterClass(Runtime::ClassBuilder<ShopPairLine>& builder);

private:
    int32_t index = 0;
};

// Registers the rows and their managers in the game's assembly; later calls do nothing.
void RegisterChoiceRowClasses();
