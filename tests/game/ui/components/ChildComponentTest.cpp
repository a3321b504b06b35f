// Named look-ups under a game object: the object itself, a direct child before a deeper namesake,
// subtrees in child order, and nothing for a leaf or a null object.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/lib/generic/ChildComponent.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::UI::Image;

TEST_F(UIComponentTest, NamedObjectsAreFoundUnderAnObjectDirectChildrenFirst)
{
    GameObject* root = MakeElement("Root", canvas, 0, 0, 10, 10);
    GameObject* first = MakeElement("First", root, 0, 0, 10, 10);
    GameObject* deep = MakeElement("Second", first, 0, 0, 10, 10);
    GameObject* second = MakeElement("Second", root, 0, 0, 10, 10);
    GameObject* leaf = MakeElement("Leaf", second, 0, 0, 10, 10);
    Image* rootImage = Add<Image>(root);
    Image* leafImage = Add<Image>(leaf);

    EXPECT_EQ(FindNamedChild(root, Text("Second")), second);
    EXPECT_EQ(FindNamedChild(first, Text("Second")), deep);
    EXPECT_EQ(FindNamedChild(root, Text("Leaf")), leaf);
    EXPECT_EQ(FindNamedChild(leaf, Text("Leaf")), nullptr);
    EXPECT_EQ(FindNamedChild(root, Text("Root")), nullptr);
    EXPECT_EQ(FindNamedChild(nullptr, Text("Root")), nullptr);

    // The component look-up takes the parent itself when its name matches.
    EXPECT_EQ(FindChildComponent<Image>(root, Text("Root")), rootImage);
    EXPECT_EQ(FindChildComponent<Image>(root, Text("Leaf")), leafImage);
    EXPECT_EQ(FindChildComponent<Image>(root, Text("First")), nullptr);
    EXPECT_EQ(FindChildComponent<Image>(root, Text("Missing")), nullptr);
    EXPECT_EQ(FindChildComponent<Image>(nullptr, Text("Root")), nullptr);
}
} // namespace
