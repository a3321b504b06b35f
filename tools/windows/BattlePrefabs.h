// Prefabs of the battle for fixtures and the session demo, with the part names the game's classes
// look their parts up by. Placed by anchors (fractions of the parent, y from the bottom); the
// points below are those of a 1136 x 640 screen.
//
// - Window 11 ("UI011", BattleWindow) on a stretched root: the round text at the top centre, the
//   speed button (its label inside) and the auto button (off and on images and the glow) at the
//   bottom right, the banner line under the round text (title, subtitle, badge, extra mark), the
//   unit detail panel at the top left (health text, a filled health bar, the name tint, the
//   portrait, five status pips, six status icons with their counts, the status text), the side
//   panel (the two exit buttons at the bottom left, the stage information button and the guide
//   mark at the top right), the stage information panel (title, two objectives), the hint
//   arrow, the skill bar of six slots along the bottom (each a frame, a category icon, a name
//   and a button), the skill information panel above it, the acting-unit frame and the extra
//   panel, and the two hidden templates the window's pools clone: "MarkerTemplate" (a
//   BattleUnitCard, 100 x 100: a dark plate with a filled hit-point bar, a filled energy bar and
//   the ready mark) and "PopupTemplate" (a BattlePopup: its scale part with the main and value
//   texts and the icon). Part names are BattleWindowParts'.
// - Window 4 ("UI004", LoadingWindow): a stretched dark cover, the picture group with its caption,
//   the hint text and the bar group.
// - Window 34 ("UI034", BattleResultWindow): the victory panel over the middle of the screen
//   with the reward list (a row template the list clones, kResultRows of them) and the two
//   label and value pairs under it, the defeat panel in the same place with the two advice
//   lists side by side, and the main and repeat buttons 211 below the middle (the repeat
//   button's label inside it). Flat colours: kVictoryPanel, kDefeatPanel, the rows', the
//   buttons'.
// - The battle ground ("battle_ground"): a root with BattleSlotAnchors and its 18 anchors
//   "SlotA1" ... "SlotB9": side 0 in front of the origin (z -3, -5, -7 by row), side 1 behind it
//   (z 3, 5, 7), columns at x -2.5, 0, 2.5, and the floor, "Floor": a plane of 80 x 80 facing up
//   centred 15 in front of the origin (under the anchors and under the units' places 30 in front
//   of them), 0.02 below the units' feet, in a grass colour ("BattleFloor") of the battle unit
//   shader (depth-tested, so the units stand in front of it).
// - The units' models ("model<id in five digits>_prefab", the names the character models load
//   by): a root (the model's own anchor) with the anchors "AnchorHead" (y 2), "AnchorChest" (y
//   1.2), "AnchorHand" (x 0.4, y 1) and "AnchorFoot" (the root's point), and the body "Body":
//   the skinned humanoid, about 1.8 high on the foot (one mesh, "Skinned Humanoid", its avatar,
//   clips and controller shared by every model), with an Animator on the battle unit controller
//   (idle, walk, attack, hit and the falls on the parameters the unit views set) and a skinned
//   mesh renderer in an unlit, depth-tested colour of the battle unit shader, whose tint and
//   highlight the unit views' hit flash and highlights set (BattleUnitView's material
//   properties), blue for the heroes ("HeroBody") and red for the monsters ("MonsterBody", model
//   ids from 8000). kUnitModelIds are
//   the models of the demo's fights (the loopback world's heroes and the battle writer's wave
//   monsters), kSceneUnitModelIds those of the units on the world's map.
//
// Texts are stored without a font (the reader's default). The classes are registered by
// RegisterBattlePrefabClasses before a prefab is made or loaded. Main thread.
#pragma once

#include "tools/ui/UISpriteSet.h"

#include <cstdint>
#include <string>
#include <vector>

class MeshPrefabAssets;
struct UIPrefabSpec;

// The file of the battle's prefabs, beside the table bundle the application ships.
constexpr const char* kBattlePrefabBundleFile = "battle.assetbundle";

struct BattlePrefabLayout
{
    static constexpr const char* kGroundName = "battle_ground";
    static constexpr float kRowDepth[3] = {3.0f, 5.0f, 7.0f};
    static constexpr float kColumnX[3] = {-2.5f, 0.0f, 2.5f};
    // The ground's floor: a square plane (side kFloorSize) centred on kFloorCentre, a little below
    // the units' feet, in kFloor: it reaches from 55 in front of the anchors to 25 behind them,
    // under the anchors and under the places 30 in front of them where the battle manager stands
    // the units' models.
    static constexpr const char* kFloorName = "Floor";
    static constexpr const char* kFloorMeshName = "Battle Floor";
    static constexpr float kFloorSize = 80.0f;
    static constexpr float kFloorCentre[3] = {0.0f, -0.02f, -15.0f};
    static constexpr uint8_t kFloor[3] = {96, 128, 72};
    // The card plate, its bars and the ready mark (RGB).
    static constexpr uint8_t kCardPlate[3] = {30, 40, 70};
    static constexpr uint8_t kCardHp[3] = {156, 255, 88};
    static constexpr uint8_t kCardEnergy[3] = {247, 242, 83};
    static constexpr float kCardSize = 100.0f;
    // The markers' column stands this far above the screen's foot (canvas units), so that the
    // acting unit's frame around the first marker stays inside the screen.
    static constexpr float kMarkerColumnFoot = 12.0f;
    static constexpr int32_t kCardCounterFontSize = 16;
    static constexpr int32_t kRoundFontSize = 28;
    static constexpr int32_t kBannerFontSize = 22;
    static constexpr int32_t kPopupFontSize = 24;
    static constexpr uint16_t kUnitModelIds[8] = {1, 31, 32, 41, 42, 43, 8010, 8020};
    // The models of the units the session's world puts on its map (their data ids, which are
    // their model ids: the loopback world's scene units), made as the fights' unit models.
    static constexpr uint16_t kSceneUnitModelIds[3] = {500, 501, 502};
    // The characters whose models the windows' model slots show, each its own id as its first
    // model: the main unit's type (1) and the world's players' heads (31, 32, 41), heroes of the
    // fights. The slots load from the bundle their window came from, so the window bundles carry
    // those models, window 112's (TimedGiftWindow::kModelId) and the unit list bench's four
    // types' (UnitListLayout's), made as the fights' unit models.
    static constexpr uint16_t kModelledCharacters[4] = {1, 31, 32, 41};
    static constexpr const char* kBodyName = "Body";
    static constexpr const char* kBodyMeshName = "Skinned Humanoid";
    static constexpr float kBodyHeight = 1.8f;
    // The chest anchor's height, where the standing body is widest.
    static constexpr float kChestHeight = 1.2f;
    static constexpr uint8_t kHeroBody[3] = {60, 140, 230};
    static constexpr uint8_t kMonsterBody[3] = {220, 70, 60};
    static constexpr bool IsMonsterModel(uint16_t modelId) { return modelId >= 8000; }
    // Window 34's panels, rows and buttons (RGB) and sizes.
    static constexpr uint8_t kVictoryPanel[3] = {40, 90, 60};
    static constexpr uint8_t kDefeatPanel[3] = {90, 40, 40};
    static constexpr uint8_t kRewardRow[3] = {200, 170, 90};
    static constexpr uint8_t kAdviceRow[3] = {150, 150, 170};
    static constexpr uint8_t kMainButton[3] = {230, 200, 60};
    static constexpr uint8_t kAgainButton[3] = {60, 160, 230};
    // The captions on the light rows and buttons (a contrast above 6 on each of them).
    static constexpr uint8_t kDarkCaption[3] = {25, 25, 30};
    // The main button's caption and the two result labels (texts of the demo table).
    static constexpr uint32_t kResultMainText = 960010;
    static constexpr uint32_t kResultFirstLabelText = 20746;
    static constexpr uint32_t kResultSecondLabelText = 20747;
    // The side buttons' captions (rows of the demo table): leave (exit 1), give up (exit 2), the
    // stage's info, auto and the speed button's before its first change.
    static constexpr uint32_t kLeaveCaptionText = 960060;
    static constexpr uint32_t kGiveUpCaptionText = 960061;
    static constexpr uint32_t kStageInfoCaptionText = 960062;
    static constexpr uint32_t kAutoCaptionText = 960063;
    static constexpr uint32_t kSpeedCaptionText = 960064;
    // The skill bar's sprites, which the window's set-up takes: a slot's frame, the switch slot's
    // frames toward the fixed set and toward the list, and the five category icons (categories 1
    // to 4, then any other).
    static constexpr const char* kSkillFrameSprite = "battle_skill_frame";
    static constexpr const char* kToFixedSprite = "battle_skill_to_fixed";
    static constexpr const char* kToListSprite = "battle_skill_to_list";
    // The acting unit's frame: a clear rim around its marker.
    static constexpr const char* kActingFrameSprite = "battle_acting_frame";
    static constexpr const char* kCategorySprites[5] = {"battle_skill_kind_1", "battle_skill_kind_2", "battle_skill_kind_3",
                                                        "battle_skill_kind_4", "battle_skill_kind_0"};
    static constexpr int32_t kResultRows = 6;
    static constexpr float kResultRowHeight = 40.0f;
    static constexpr float kResultButtonWidth = 160.0f;
    static constexpr float kResultButtonHeight = 56.0f;
};

void RegisterBattlePrefabClasses();

// The skill bar's sprites (BattlePrefabLayout's names): dark sliced plates under a light rim,
// the acting unit's frame a clear rim, the category icons discs of their hue.
std::vector<UISpriteSpec> BattleSpriteSpecs();
UIPrefabSpec BattleWindowPrefab();
UIPrefabSpec BattleLoadingWindowPrefab();
UIPrefabSpec BattleResultWindowPrefab();
// The floor's mesh and material are made in `assets`, which must outlive the bundle's writing.
UIPrefabSpec BattleGroundPrefab(MeshPrefabAssets& assets);
// The model's mesh and materials are made in `assets`, which must outlive the bundle's writing.
UIPrefabSpec BattleUnitModelPrefab(uint16_t modelId, MeshPrefabAssets& assets);
// The four above and the model of each of kUnitModelIds and kSceneUnitModelIds (the map's units
// may still ask for theirs once the battle's bundle is the loads' source).
std::vector<UIPrefabSpec> BattlePrefabs(MeshPrefabAssets& assets);
// The characters' rows of the character table's file (TableFolder::TableWith) for
// kModelledCharacters: the id and the first model, the rest 0.
std::vector<std::vector<uint32_t>> ModelledCharacterTableRows();
// The models the window bundles carry (BattlePrefabLayout::kModelledCharacters', window 112's and
// the unit list bench's types'): the fights' humanoid in the heroes' colour, which the slots' parking grey leaves as it
// is (MeshPrefabAssets::SlotUnitColour). The mesh and material are made in `assets`, which must
// outlive the bundle's writing; none when the humanoid cannot be made.
std::vector<UIPrefabSpec> WindowModelPrefabs(MeshPrefabAssets& assets);
// The bundle of the battle's prefabs with the skill bar's sprites (the UI writer's, LZMA); empty with error when it
// cannot be made (the units' humanoid among them). Needs the classes registered (the animation
// classes with the engine's, before its class registry starts) and a script manager.
std::vector<uint8_t> BuildBattlePrefabBundle(const std::string& bundleName, std::string& error);
// Writes the bundle ("battle") to the file, registering the classes first; a program without a
// script manager gets one for the writing. False with error when it cannot be made or written.
bool WriteBattlePrefabBundleFile(const std::string& path, std::string& error);
