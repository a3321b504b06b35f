// The fixture of window 71's tests: the bag window built in code over the bag store with its
// card, grid, tabs, categories, panels and action popup, item rows and texts the cases read, a
// loopback server, and a window that records the id and arguments it is shown with.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/AffinityTables.h"
#include "game/framework/ColorTable.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/RichLinkText.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagCell.h"
#include "game/features/bag/views/BagEquipPage.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/features/bag/views/BagMainPage.h"
#include "game/features/bag/views/BagPickPages.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/ItemSetWindow.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/data/tables/CraftTables.h"
#include "game/features/crafting/EntryDetailMgr.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/optionmenu/OptionMenuMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/progress/Window91Mgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/rewards/ItemEntry.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopTradePages.h"
#include "game/features/shop/views/ShopWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/paid/ShopTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/features/rewards/RewardRowFixture.h"
#include "tools/frames/LoopbackGameWorld.h"
#include <gtest/gtest.h>

#include <functional>

using namespace ItemFixtures;
using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using UIButton = NuvraEngine::UI::Button;
using UIImage = NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

// How many line objects the grid is given to reuse. CellOf takes a row of this pool, so its row
// stays below 3.
inline constexpr int32_t kPoolLines = 3;

// One vector for the whole program, as it is an inline variable. Reset does not touch it, so its
// entries outlast a case unless they are cleared.
inline std::vector<std::string> s_Opened;

// A window that records the id and arguments it is shown with ("13:4,3").
class BagOpenRecorder final : public WindowBase
{
public:
    // Null arguments are allowed and leave the part after the colon empty, as in "13:".
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        std::string text = std::to_string(GetWindowId()) + ":";
        for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
            text += (i == 0 ? "" : ",") + std::to_string(args->At(i));
        s_Opened.push_back(text);
    }
    // Nothing to register: the recorder has no fields of its own.
    static void RegisterClass(Runtime::ClassBuilder<BagOpenRecorder>&) {}
};

// Builds everything anew for each case: tables first, then the connection, then the window, whose
// OnInit may rely on both.
class BagWindowTest : public ApiTest
{
protected:
    BagWindowTest()
    {
        // Runs first, so that instances left by other tests are gone before anything is stored.
        Reset();
        // The window's component types have to be registered before the first AddComponent that
        // creates one of them.
        RegisterBagWindowClasses();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        // A wait left over from an earlier case could hold back the requests of this one.
        RequestWaitMgr::get_Instance()->ClearAll();
        ItemRow flagged = Row(4, 112, 3);
        // Flag n is bit n - 1, so flags 5 and 7 are bits 4 and 6.
        flagged.flags = 1u << 4 | 1u << 6; // flags 5 and 7
        // All texts are gathered here first, because the Store call further down takes the items
        // and the texts together.
        ScannedRows<TextTable> texts = BaseTexts();
        texts.push_back(TextTable{BagWindow::kCountText, System::String::NewUtf8("{0}/{1}")});
        texts.push_back(TextTable{20541, System::String::NewUtf8("not here")});
        texts.push_back(TextTable{31845, System::String::NewUtf8("too low")});
        texts.push_back(TextTable{28042, System::String::NewUtf8("rewards")});
        texts.push_back(TextTable{BagWindow::kLevelNeededText, System::String::NewUtf8("from level {0}")});
        texts.push_back(TextTable{GameUtil::kFeatureClosedText, System::String::NewUtf8("closed")});
        texts.push_back(TextTable{EntryDetailMgr::kNoRecipeText, System::String::NewUtf8("no recipe")});
        texts.push_back(TextTable{BagMgr::kNoMaterialText, System::String::NewUtf8("no material")});
        texts.push_back(TextTable{21586, System::String::NewUtf8("Raise")});
        texts.push_back(TextTable{21587, System::String::NewUtf8("Evolve")});
        texts.push_back(TextTable{21592, System::String::NewUtf8("Evolved")});
        texts.push_back(TextTable{ItemSetWindow::kBonusLabelText, System::String::NewUtf8("{0} pieces")});
        texts.push_back(TextTable{950040, System::String::NewUtf8("Twin set")});
        texts.push_back(TextTable{ShopTradePage::kWorthText, System::String::NewUtf8("worth %112&0%")});
        texts.push_back(TextTable{ShopTradePage::kCountText, System::String::NewUtf8("%112&0% picked")});
        texts.push_back(TextTable{ShopTradePage::kGainText, System::String::NewUtf8("gained ")});
        ItemRow refused = Row(8, 192, 1, 0);
        refused.flags = 1u << 11; // flag 12
        // First effects: kind 194 names reward row 31, kind 116 figure 77 (type 1) or none (type 2).
        ItemRow rewards = Row(12, 194, 1, 0);
        // The second field names the reward row, and row 31 is stored below. Changing one number
        // without the other leaves item 12 without its rewards.
        rewards.refs->At(0) = ItemRefEntry{0, 31, 0};
        ItemRow figure = Row(13, 116, 1, 0);
        // The leading 1 is the type that makes the third field, 77, count as a figure.
        figure.refs->At(0) = ItemRefEntry{1, 5, 77};
        ItemRow other = Row(14, 116, 1, 0);
        // Filled in the same way as item 13, but type 2 gives no figure in spite of the 78.
        other.refs->At(0) = ItemRefEntry{2, 5, 78};
        // Worth something in a trade-in: a material that stacks and a piece of equipment.
        ItemRow material = Row(16, 160, 1, 0);
        material.value8 = 9;
        // value17 is the worth in a trade-in. With a stack limit of 9, a full stack of item 16
        // comes to 9 * 50 = 450.
        material.value17 = 50;
        ItemRow armour = Row(17, 105, 2, 0);
        armour.value17 = 80;
        // Pieces of set 40 and of set 41, which the set table lacks.
        ItemRow setPiece = Row(18, 105, 3, 0);
        // value15 is the number of the set a piece belongs to.
        setPiece.value15 = 40;
        ItemRow lonePiece = Row(19, 110, 1, 0);
        lonePiece.value15 = 41;
        // Row takes the id, kind, quality and level. Cases name items by id, so a new item gets a
        // new id and the existing rows keep their kinds. Item 11 is the one with level 30, for the
        // cases about a level that is too low.
        Store({Row(1, 105), Row(2, 110, 2), Row(3, 111), flagged, Row(5, 160), Row(6, 192, 1, 0), Row(7, 160, 1, 0),
               refused, Row(9, 152, 1, 0), Row(10, 170, 1, 0), Row(11, 105, 1, 30), rewards, figure, other,
               Row(15, 157, 1, 0), material, armour, setPiece, lonePiece, Row(20, 156, 1, 0), Row(21, 162, 1, 0),
               Row(22, 164, 1, 0), Row(23, 180, 1, 0), Row(24, 3, 1, 0), Row(25, 168, 1, 0),
               Row(EntryUpgradeMgr::kMaterialIds[0], 168, 1, 0)},
              texts);
        StoreRewardRows({{31, {{3, 2}, {4, 1}}}});
        // The server has to listen before the client connects. GoogleTest's fatal ASSERT macros
        // can't be used in a constructor, so a failure here is recorded and the setup goes on.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        BuildWindow();
    }
    ~BagWindowTest() override
    {
        // The scroller, the walk callback and the window hooks are set through static calls. They
        // are cleared by hand so that no callback into a finished case stays behind.
        BagMgr::SetBagListScroller(nullptr);
        BagMainPage::SetWalkToTarget(nullptr);
        BagMgr::SetWindowHooks({});
        // The client closes before the server stops, so it never sees the connection drop under
        // it.
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        // Comes after the network is down, so that no packet can arrive and create one of the
        // instances again.
        Reset();
        TextUtil::SetTextSource(nullptr);
        TextUtil::SetValueResolver(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        AffinityTables::DestroyInstance();
        ItemDialogMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        Window91Mgr::DestroyInstance();
        EntryInfoMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        OptionMenuMgr::DestroyInstance();
        EntryDetailMgr::DestroyInstance();
        // The view is kept apart from the instance and cleared by a call of its own.
        EntryDetailMgr::ClearView();
        EntryUpgradeMgr::DestroyInstance();
        CraftTables::DestroyInstance();
        // The navigation stack belongs to UIMgr itself. Entries left in it would refer to windows
        // of the case before.
        UIMgr::ClearNavigationStack();
    }

    static BagMgr* Bag() { return BagMgr::get_Instance(); }

    // The item table stored again with each row as the edit leaves it.
    static void EditItems(const std::function<void(ItemRow&)>& edit)
    {
        // Copies every row, including those the edit leaves alone, because the array stored at the
        // end is the whole table. The edit is called for each row and has to pick out the one it
        // wants by id.
        System::Collections::Generic::List<ItemRow>* all = DataMgr::get_Instance()->GetAllItems();
        auto* items = System::ArrayOf<ItemRow>::New(all->GetCount());
        for (int32_t i = 0; i < all->GetCount(); ++i)
        {
            items->At(i) = all->Get(i);
            edit(items->At(i));
        }
        DataMgr::get_Instance()->StoreItemRows(items);
    }

    // Takes the item's id where the other fixture takes a ready row. A case that wants a held item
    // passes the holder; the default leaves the item unheld.
    static void Own(uint16_t index, uint16_t id, uint8_t count = 1, uint8_t holder = 255)
    {
        PlayerRowRecord row = Slot(id, count, holder);
        PlayerDataMgr::get_Instance()->SetItemRow(index, row);
        Bag()->CreateAndPut(row, index);
    }

    // Adds the RectTransform at once, so code below can fetch it with GetComponent. A null parent
    // makes a root object.
    GameObject* Rect(const char* name, GameObject* parent)
    {
        GameObject* object = NewObject(name, parent);
        object->AddComponent<RectTransform>();
        return object;
    }
    UIText* NewText(const char* name, GameObject* parent) { return Rect(name, parent)->AddComponent<UIText>(); }
    UIImage* NewImage(const char* name, GameObject* parent) { return Rect(name, parent)->AddComponent<UIImage>(); }
    UIButton* NewButton(const char* name, GameObject* parent)
    {
        GameObject* object = Rect(name, parent);
        UIButton* button = object->AddComponent<UIButton>();
        // The image sits on the button's own object and is also set as the button's image, so code
        // that goes through the button finds it.
        button->set_image(object->AddComponent<UIImage>());
        return button;
    }
    BagTabButton* NewTab(const char* name, GameObject* parent)
    {
        // A tab is a plain runtime object and not a component: it just holds the button and the
        // label. The label is a child of the button and is hidden along with it.
        auto* tab = Runtime::New<BagTabButton>();
        tab->button = NewButton(name, parent);
        tab->label = NewText("Label", tab->button->get_gameObject());
        return tab;
    }

    // Fills by hand the fields the window expects to find set. All of this has to be done before
    // OnInit, the last call.
    void BuildWindow()
    {
        GameObject* root = Rect("Wi071Bag", nullptr);
        window = root->AddComponent<BagWindow>();
        // Sized by the window's own constant, so the tabs here follow when their number changes.
        window->filterTabs = System::ArrayOf<BagTabButton*>::New(BagWindow::kFilterTabCount);
        for (int32_t i = 0; i < BagWindow::kFilterTabCount; ++i)
            window->filterTabs->At(i) = NewTab(("Tab" + std::to_string(i)).c_str(), root);
        window->categoryButtons = System::ArrayOf<BagTabButton*>::New(BagWindow::kCategoryCount);
        // The object names count from 1 while the array counts from 0: "Category1" is element 0.
        for (int32_t i = 0; i < BagWindow::kCategoryCount; ++i)
            window->categoryButtons->At(i) = NewTab(("Category" + std::to_string(i + 1)).c_str(), root);
        GameObject* gridObject = Rect("Grid", root);
        window->grid = gridObject->AddComponent<LoopScrollList>();
        GameObject* line = Rect("Line", gridObject);
        line->AddComponent<BagGridLine>();
        for (int32_t i = 1; i <= BagWindow::kCellsPerLine; ++i)
        {
            // The cells are not assigned to any field, so the line has only their names and
            // nesting to find them by. Renaming "Cell1" or "Icon" here can leave a cell without
            // its parts.
            GameObject* cell = Rect(("Cell" + std::to_string(i)).c_str(), line);
            cell->AddComponent<UIButton>();
            NewImage("Icon", cell);
            NewImage("Frame", cell);
            NewText("Count", cell);
            Rect("Selected", cell);
        }
        // Called once the line has all its cells, as the pool's lines are made from it. Cells
        // added later would be missing from them.
        window->grid->Configure(line, kPoolLines);
        window->countText = NewText("Count", root);
        // Both fields point at the same component, so switching detailBehaviour off also switches
        // off the count text.
        window->detailBehaviour = window->countText;
        // Goes through the addresses of the fields, so each one gets an object of its own. They
        // all carry the name "Part" and can be told apart only by field.
        for (GameObject** object : {&window->detailArea, &window->tabOneMarker, &window->emptyDetail, &window->detail,
                                    &window->panelA, &window->panelB, &window->panelC, &window->panelD,
                                    &window->readyMarker, &window->panelE, &window->actionPopup, &window->mergeButton,
                                    &window->mergeMarker})
            *object = Rect("Part", root);
        window->cardFrame = Rect("CardFrame", root)->GetComponent<RectTransform>();
        window->cardBody = Rect("CardBody", root)->GetComponent<RectTransform>();
        window->cardAnchor = Rect("CardAnchor", root)->GetComponent<RectTransform>();
        // Built apart from the two panels below, since it gets no background image.
        window->popupUsePanel = Runtime::New<BagPopupPanel>();
        window->popupUsePanel->icon = NewImage("UseIcon", root);
        window->popupUsePanel->title = NewText("UseTitle", root);
        window->popupUsePanel->detail = NewText("UseDetail", root);
        window->popupUsePanel->button = NewButton("UseButton", root);
        for (BagPopupPanel** panel : {&window->popupPanelA, &window->popupPanelB})
        {
            *panel = Runtime::New<BagPopupPanel>();
            (*panel)->background = NewImage("Back", root);
            (*panel)->icon = NewImage("Icon", root);
            (*panel)->title = NewText("Title", root);
            (*panel)->detail = NewText("Detail", root);
            (*panel)->button = NewButton("Button", root);
        }
        // The window already has its card, so BuildCard fills that one in and doesn't create
        // another.
        BuildCard(window->GetCard(), Rect("Card", root));
        EXPECT_TRUE(ui->RegisterWindow(BagWindow::kWindowId, window));
        // Last, once every field is set and the window is registered under its id.
        window->OnInit();
    }

    void BuildCard(EntryDetailCard* card, GameObject* root)
    {
        card->button1 = NewButton("Button1", root);
        card->button2 = NewButton("Button2", root);
        card->button3 = NewButton("Button3", root);
        card->button1Label = NewText("Label1", root);
        card->button2Label = NewText("Label2", root);
        card->countText = NewText("Owned", root);
        card->name = NewText("Name", root);
        card->description = NewText("Description", root);
        card->statText = NewText("Stats", root);
        card->requiredLevel = NewText("Level", root);
        card->flagText = NewText("Flag", root);
        card->stateText = NewText("State", root);
        card->stateRoot = Rect("StateRoot", root);
        card->icon = NewImage("Icon", root);
        card->gradeFrame = NewImage("Grade", root);
        card->qualityFrame = NewImage("Quality", root);
        card->content = Rect("Content", root)->GetComponent<RectTransform>();
        for (int32_t i = 0; i < EntryDetailCard::kTextBlockCount; ++i)
        {
            // A reference, so the assignments reach the element in the array. With a copy the
            // card's blocks would stay unset.
            EntryCardTextBlock& block = card->textBlocks->At(i);
            block.root = Rect("Block", root);
            block.text = NewText("Text", block.root);
            // The block's root and its frame are the same object: resizing the frame resizes the
            // root.
            block.frame = block.root->GetComponent<RectTransform>();
        }
    }

    // Calls OnShow directly with the kind as the one argument, without going through UIMgr.
    void Show(int32_t kind)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = kind;
        window->OnShow(args);
    }

    // What line row p of the pool shows and its cell i.
    BagCell* CellOf(int32_t row, int32_t i)
    {
        // Here i counts from 0, while the cell objects are named from 1.
        return window->grid->GetRow(row)->GetComponent<BagGridLine>()->GetCells()->At(i);
    }
    // Reads the object's own flag. An object under a hidden parent still counts as active here, so
    // a case about visibility has to check the parent too.
    static bool Active(GameObject* object) { return object->get_activeSelf(); }
    static bool Active(NuvraEngine::Component* component) { return component->get_gameObject()->get_activeSelf(); }
    // Null when the window's current page is of another type, so a case checks the pointer before
    // using it.
    BagMainPage* MainPage() { return dynamic_cast<BagMainPage*>(window->GetCurrentPage()); }

    // A member of the fixture, so each case has a server of its own, which exists before the
    // constructor's body starts it.
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    // Points at a component on the root object and is set by BuildWindow; the fixture doesn't
    // delete it.
    BagWindow* window = nullptr;
};
