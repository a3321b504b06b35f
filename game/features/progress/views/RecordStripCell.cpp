/*
 * Shows the records held by Window87Mgr as lines of cards. RecordStripCell is one line: Awake
 * makes sure its cards exist and have views, and FillItem turns a line number into record indexes
 * and hands each visible card its record. RecordCardView is one card: Bind looks up its parts by
 * child name, Refresh paints them from the record, and a press goes out through the onClick
 * callback. A part that was not found stays null and the drawing helpers skip it, so a card may
 * lack some of them.
 */
#include "game/features/progress/views/RecordStripCell.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
constexpr int32_t kDetailWindowId = 84;

// Maps bytes 0 to 255 onto 0 to 1, so 128 becomes about 0.502. The float divisor matters: in
// integer division every byte below 255 would give 0.
NuvraEngine::Color Rgba(const uint8_t (&c)[4])
{
    return NuvraEngine::Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

template <class C>
void ShowPart(C* part, bool shown)
{
    if (Object::op_Implicit(part))
        part->get_gameObject()->SetActive(shown);
}

template <class C>
void Tint(C* part, const NuvraEngine::Color& colour)
{
    if (Object::op_Implicit(part))
        part->set_color(colour);
}

void PutSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (Object::op_Implicit(image))
        image->set_overrideSprite(sprite);
}

// Gives null when the name list is missing or too short, so a shorter custom list leaves its last
// parts unset.
template <class C>
C* PartOf(GameObject* root, System::ArrayOf<System::String*>* names, int32_t index)
{
    if (names == nullptr || index >= names->GetLength())
        return nullptr;
    return FindChildComponent<C>(root, names->At(index));
}
} // namespace

// The part indexes below are positions in childNames, so a custom list must keep the order of
// kChildNames. Passing null builds the list from those defaults. With no root the names are still
// stored, but the part fields keep what they held before.
void RecordCardView::Bind(GameObject* rootObject, System::ArrayOf<System::String*>* childNames)
{
    root = rootObject;
    if (childNames == nullptr)
    {
        childNames = System::ArrayOf<System::String*>::New(kPartCount);
        for (int32_t i = 0; i < kPartCount; ++i)
            childNames->At(i) = System::String::NewUtf8(kChildNames[i]);
    }
    names = childNames;
    if (!Object::op_Implicit(root))
        return;
    button = root->GetComponent<NuvraEngine::UI::Button>();
    using NuvraEngine::UI::Image;
    using NuvraEngine::UI::Text;
    frame = PartOf<Image>(root, names, 0);
    marker = PartOf<Image>(root, names, 1);
    secondMarker = PartOf<Image>(root, names, 2);
    icon = PartOf<Image>(root, names, 3);
    nameText = PartOf<Text>(root, names, 4);
    flagMarker = PartOf<Image>(root, names, 5);
    secondText = PartOf<Text>(root, names, 6);
    captionText = PartOf<Text>(root, names, 7);
    greyedMarker = PartOf<Text>(root, names, 8);
    badge = PartOf<Image>(root, names, 9);
    figure = PartOf<Image>(root, names, 10);
    specialMarker = PartOf<Image>(root, names, 11);
}

// Sets the colour in both cases, so a card that was grey for one record turns white again for the
// next.
void RecordCardView::TintMain(bool grey)
{
    const NuvraEngine::Color colour = grey ? NuvraEngine::Color{0.5f, 0.5f, 0.5f, 1.0f} : NuvraEngine::Color::white();
    Tint(icon, colour);
    Tint(frame, colour);
    Tint(nameText, colour);
}

void RecordCardView::SetGreyed(uint8_t kind)
{
    ShowPart(greyedMarker, kind != 0);
    TintMain(kind != 0);
}

// The flag shows for any marked record, but the grey tint also needs the record to be available.
// Without data the tint is white.
void RecordCardView::SetFlagState(bool marked)
{
    ShowPart(flagMarker, marked);
    TintMain(marked && data != nullptr && data->IsAvailable());
}

// Repaints the whole card from data; without data it leaves the card as it is. The common state is
// painted first, and figure mode then overrides parts of it, so the order of the two halves
// matters.
void RecordCardView::Refresh()
{
    if (data == nullptr)
        return;
    if (Object::op_Implicit(button))
    {
        // Refresh can run many times on one card. Clearing first keeps a single listener, so one
        // press calls OnClick once; it also drops listeners added to this button elsewhere in
        // code.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&RecordCardView::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    if (Object::op_Implicit(nameText))
        nameText->set_text(data->name);
    PutSprite(icon, GameUtil::GetTableIconSprite(data->entryId));
    PutSprite(frame, GameUtil::GetSpriteByGrade(data->grade));
    ShowPart(badge, data->shown);
    ShowPart(captionText, data->shown);
    ShowPart(marker, data->highlighted || data->selected);
    // Both calls tint the same icon, frame and name, so the tint left on the card is the one
    // SetFlagState sets.
    SetGreyed(data->kind);
    SetFlagState(data->marked);
    // The record's secondText goes to the captionText part; the part named secondText only gets
    // its colour here.
    if (Object::op_Implicit(captionText))
        captionText->set_text(data->secondText);
    Tint(secondText, Rgba(data->IsAvailable() ? kAvailableColour : kUnavailableColour));
    ShowPart(specialMarker, data->kind == kSpecialKind);
    if (!figureMode)
    {
        ShowPart(figure, false);
        return;
    }
    ShowPart(specialMarker, false);
    ShowPart(badge, false);
    // Has to follow the painting above, because it hides the marker, flag and caption which that
    // painting may have switched on.
    ResetCard();
    // The character is looked up only for a figure-backed record; a grade of 3 then picks sprite
    // 4.
    ShowPart(figure, data->figureBacked);
    // The figure's grade is 0-based; its quality sprite counts from 1.
    if (data->figureBacked)
        PutSprite(figure, GameUtil::GetNumberedSprite(DataMgr::get_Instance()->GetCharacter(data->figureId).grade + 1));
}

// Clears the state marks and the caption. The name stays visible unless the record is
// figure-backed.
void RecordCardView::ResetCard()
{
    ShowPart(secondMarker, false);
    ShowPart(marker, false);
    ShowPart(flagMarker, false);
    ShowPart(greyedMarker, false);
    ShowPart(captionText, false);
    ShowPart(nameText, data == nullptr || !data->figureBacked);
}

// Refresh leaves this marker alone except in figure mode, where ResetCard hides it; there, call
// this after Refresh.
void RecordCardView::SetSecondMarkerShown(bool shown) { ShowPart(secondMarker, shown); }

void RecordCardView::OnClick()
{
    if (onClick != nullptr)
        onClick->Invoke(this);
}

void RecordCardView::CloseDetail()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kDetailWindowId, true);
}

void RecordCardView::RegisterClass(Runtime::ClassBuilder<RecordCardView>& builder)
{
    builder.Field("root", &RecordCardView::root);
    builder.Field("names", &RecordCardView::names);
    builder.Field("data", &RecordCardView::data);
    builder.Field("button", &RecordCardView::button);
    builder.Field("frame", &RecordCardView::frame);
    builder.Field("marker", &RecordCardView::marker);
    builder.Field("secondMarker", &RecordCardView::secondMarker);
    builder.Field("icon", &RecordCardView::icon);
    builder.Field("nameText", &RecordCardView::nameText);
    builder.Field("flagMarker", &RecordCardView::flagMarker);
    builder.Field("secondText", &RecordCardView::secondText);
    builder.Field("captionText", &RecordCardView::captionText);
    builder.Field("greyedMarker", &RecordCardView::greyedMarker);
    builder.Field("badge", &RecordCardView::badge);
    builder.Field("figure", &RecordCardView::figure);
    builder.Field("specialMarker", &RecordCardView::specialMarker);
    builder.Field("figureMode", &RecordCardView::figureMode);
    builder.Field("onClick", &RecordCardView::onClick);
    builder.Method<&RecordCardView::OnClick>("OnClick");
    builder.Method<&RecordCardView::CloseDetail>("CloseDetail");
}

// Has to run before FillItem, which relies on the cards array and cardCount prepared here.
void RecordStripCell::Awake()
{
    WindowBase* found = UIMgr::HasInstance() ? UIMgr::get_Instance()->GetWindow(kWindowId) : nullptr;
    window = Object::op_Implicit(found) ? found : nullptr;
    // Taken before the array may grow below, so cardCount stays the number of records per line:
    // with 4 cards and 6 children the array grows to 6, but a line still holds 4 records.
    if (cards != nullptr)
        cardCount = cards->GetLength();
    NuvraEngine::Transform* strip = get_transform();
    if (strip->get_childCount() < cardCount)
    {
        GameObject* card = FindNamedChild(get_gameObject(), System::String::NewUtf8(kTemplateName));
        if (Object::op_Implicit(card))
        {
            // The template is card 0 and stays in place. Clone i is named with its number and sits
            // i spacings to its right, measured from this one position so that offsets do not add
            // up.
            const NuvraEngine::Vector3 at = card->get_transform()->get_localPosition();
            for (int32_t i = 1; i < cardCount; ++i)
            {
                auto* clone = Object::Instantiate<GameObject>(card);
                clone->get_transform()->SetParent(card->get_transform()->get_parent(), false);
                clone->set_name(System::String::Concat(
                    System::String::NewUtf8(kTemplateName),
                    System::StringFormatter::Format(kCloneSuffix, {Runtime::Box<int32_t>(i)})));
                clone->get_transform()->set_localPosition(
                    NuvraEngine::Vector3{at.x + kCardSpacing * static_cast<float>(i), at.y, at.z});
            }
        }
    }
    // Counted again because the clones may have added children. The array must have a slot for
    // each child before the loop below writes the views.
    const int32_t children = strip->get_childCount();
    if (cards == nullptr || cards->GetLength() < children)
    {
        auto* grown = System::ArrayOf<RecordCardView*>::New(children);
        for (int32_t i = 0; cards != nullptr && i < cards->GetLength(); ++i)
            grown->At(i) = cards->At(i);
        cards = grown;
    }
    for (int32_t i = 0; i < children; ++i)
        cards->At(i) = GetOrAddView<RecordCardView>(strip->GetChild(i)->get_gameObject());
}

// Called with a 0-based line number. Afterwards dataIndex and currentCard still refer to the last
// card handled.
void RecordStripCell::FillItem(int32_t line)
{
    if (cards == nullptr)
        return;
    const Window87Mgr* records = Window87Mgr::get_Instance();
    for (int32_t i = 0; i < cardCount && i < cards->GetLength(); ++i)
    {
        dataIndex = line * cardCount + i;
        currentCard = cards->At(i);
        if (currentCard == nullptr)
            continue;
        const bool visible = dataIndex < records->GetCount();
        currentCard->SetVisible(visible);
        if (visible)
            currentCard->SetData(records->GetRecord(dataIndex));
    }
}

void RecordStripCell::RegisterClass(Runtime::ClassBuilder<RecordStripCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("cards", &RecordStripCell::cards);
    builder.Field("window", &RecordStripCell::window);
    builder.Field("dataIndex", &RecordStripCell::dataIndex);
    builder.Field("currentCard", &RecordStripCell::currentCard);
    builder.Field("cardCount", &RecordStripCell::cardCount);
    builder.Method<&RecordStripCell::Awake>("Awake");
}

void RegisterRecordStripClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call returns at once and no class is registered
    // twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window87Record, System::Object>(game, "", "Window87Record");
    Runtime::RegisterClass<RecordCardClick, System::MulticastDelegate>(game, "", "RecordCardClick");
    Runtime::RegisterClass<RecordCardView, NuvraEngine::MonoBehaviour>(game, "", "RecordCardView");
    Runtime::RegisterClass<RecordStripCell, NuvraEngine::MonoBehaviour>(game, "", "RecordStripCell");
}
