// RecordStripCell: a line of window 87's recycling list, a strip of cardCount cards (the length
// of its cards array, 7 when none is set): on waking it clones its template child (kTemplateName)
// until the strip has that many, each clone 90 units further right and named after the template
// with its number, and takes the card view of every child. Line L shows the manager's records
// L x cardCount to L x cardCount + cardCount - 1; cards past the records are hidden.
// RecordCardView: one card, the view of a Window87Record: the name, icon and frame, its badge and
// caption (the shown flag), marks, greyed and flag states and, in figure mode, the figure image.
// Its parts are children of the card named by its child names (the constructor's, k...Names, or
// a caller's). Main thread.
#pragma once

#include "game/features/progress/views/RecordView.h"
#include "game/features/progress/Window87Mgr.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class RecordCardView;
class WindowBase;

namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI

// (RecordCardView* card): a card was clicked.
class RecordCardClick final : public System::MulticastDelegate
{
};

class RecordCardView final : public RecordView<Window87Record>
{
public:
    static constexpr int32_t kPartCount = 12;
    // The child names, in the order frame, marker, second marker, icon, name, flag marker, second
    // text, caption, greyed marker, badge, figure, special marker.
    static constexpr const char* kChildNames[kPartCount] = {"Frame",    "Marker",  "SecondMarker", "Icon",
                                                            "Name",     "FlagMark", "SecondText",  "Caption",
                                                            "Greyed",   "Badge",   "Figure",       "Special"};
    static constexpr uint8_t kSpecialKind = 116;
    static constexpr uint8_t kAvailableColour[4] = {189, 189, 189, 255};
    static constexpr uint8_t kUnavailableColour[4] = {247, 242, 83, 255};

    RecordCardView() {}

    void Bind(NuvraEngine::GameObject* rootObject, System::ArrayOf<System::String*>* childNames) override;
    void Refresh() override;
    void ResetCard();
    void SetSecondMarkerShown(bool shown);
    void SetGreyed(uint8_t kind);
    void SetFlagState(bool marked);
    void OnClick();
    // Hides window 84 (the card's close action in the prefab).
    static void CloseDetail();

    void SetFigureMode(bool value) { figureMode = value; }
    void SetClickCallback(RecordCardClick* callback) { onClick = callback; }

    static void RegisterClass(Runtime::ClassBuilder<RecordCardView>& builder);

    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Image* marker = nullptr;
    NuvraEngine::UI::Image* secondMarker = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Image* flagMarker = nullptr;
    NuvraEngine::UI::Text* secondText = nullptr;
    NuvraEngine::UI::Text* captionText = nullptr;
    NuvraEngine::UI::Text* greyedMarker = nullptr;
    NuvraEngine::UI::Image* badge = nullptr;
    NuvraEngine::UI::Image* figure = nullptr;
    NuvraEngine::UI::Image* specialMarker = nullptr;

private:
    void TintMain(bool grey);

    bool figureMode = false;
    RecordCardClick* onClick = nullptr;
};

class RecordStripCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kWindowId = 87;
    static constexpr int32_t kDefaultCardCount = 7;
    static constexpr float kCardSpacing = 90.0f;
    static constexpr const char* kTemplateName = "Card";
    static constexpr const char* kCloneSuffix = "_{0}";

    RecordStripCell() {}

    void Awake();
    void Fill(int32_t line) override { FillItem(line); }
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void FillItem(int32_t line);

    void SetCards(System::ArrayOf<RecordCardView*>* value) { cards = value; }
    System::ArrayOf<RecordCardView*>* GetCards() const { return cards; }
    int32_t GetCardCount() const { return cardCount; }

    static void RegisterClass(Runtime::ClassBuilder<RecordStripCell>& builder);

private:
    System::ArrayOf<RecordCardView*>* cards = nullptr;
    WindowBase* window = nullptr;
    int32_t dataIndex = 0;
    RecordCardView* currentCard = nullptr;
    int32_t cardCount = kDefaultCardCount;
};

void RegisterRecordStripClasses();
