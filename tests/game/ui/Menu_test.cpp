/*
 * Builds small Menu trees and checks how selection, activation and option bits move through them.
 * Calls made on the root act on its current node, whose selectedIndex picks one child; activating
 * that child can make it the current node, flip it or return to the parent. The current node
 * therefore has to be set before a root is asked for its selection. Option bits travel separately,
 * as one word spread over the toggles of the tree and gathered from them again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameTestUnits.h"
#include "game/ui/Menu.h"
#include "lang/DExceptions.h"

using namespace qcl::lang;

namespace {

// A root, its own current node, with one plain child per entry of flags (ids 10, 11, ...).
MenuPtr flatMenu(const std::vector<std::int32_t>& childFlags)
{
    MenuPtr root(new Menu(0, 0, 0, "root"));
    // Without a current node the selection calls on the root throw a null pointer exception.
    root->setCurrent(root);
    for (std::size_t i = 0; i < childFlags.size(); ++i)
        root->add(childFlags[i], 10 + static_cast<std::int32_t>(i), 0, "item");
    return root;
}

// The labels of the children of node, in order.
std::vector<std::string> childIds(const MenuPtr& node)
{
    // Each entry reads id@index, so "2@1" is the child with id 2 in second place.
    std::vector<std::string> ids;
    for (MenuPtr child = node->firstChild; child != nullptr; child = child->next)
        ids.push_back(std::to_string(child->id) + "@" + std::to_string(child->index));
    return ids;
}

constexpr std::int32_t SKIP = Menu::MENU_FLAG_SKIP;

} // namespace

class MenuTree : public GameUnitsTest { };

TEST_F(MenuTree, ConstructorTellsSlidersFromOptionBits)
{
    struct Case {
        std::int32_t flags;
        std::int32_t value;
        std::int32_t sliderValue;
        std::int32_t optionBit;
    };
    // One constructor argument serves two fields: 128 with the slider flag alone becomes
    // sliderValue and leaves optionBit 0; with the skip flag added it becomes optionBit, and
    // sliderValue stays at 255.
    const Case cases[] = {
        { Menu::MENU_FLAG_SLIDER, 128, 128, 0 },
        { Menu::MENU_FLAG_CHECKED, 64, 255, 64 },
        // Only a node with no other flag is a slider.
        { Menu::MENU_FLAG_SLIDER | Menu::MENU_FLAG_SKIP, 128, 255, 128 },
        { 0, 7, 255, 7 },
    };
    for (const Case& c : cases) {
        MenuPtr node(new Menu(c.flags, 114, c.value, "Volume"));
        EXPECT_EQ(node->sliderValue, c.sliderValue) << c.flags;
        EXPECT_EQ(node->optionBit, c.optionBit) << c.flags;
        EXPECT_EQ(node->flags, c.flags);
        EXPECT_EQ(node->id, 114);
        EXPECT_TRUE(node->text->equals("Volume"));
        EXPECT_TRUE(node->onText->equals("On"));
        EXPECT_TRUE(node->offText->equals("Off"));
        EXPECT_EQ(node->selectedIndex, 0);
        EXPECT_EQ(node->parent, nullptr);
    }
}

TEST_F(MenuTree, ChildrenAreNumberedInTheOrderOfAdding)
{
    // This root gets no current node, so the selection further down has to be made through a
    // child.
    MenuPtr root(new Menu(0, 0, 0, "root"));
    MenuPtr first = root->add(0, 1, 0, "a");
    EXPECT_EQ(first->index, 0);
    // lastIndex is the index of the last child, one less than their number.
    EXPECT_EQ(root->lastIndex, 0);
    MenuPtr second = root->addItem(Menu::MENU_FLAG_MESSAGE, 2, 0, "b", "long text");
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(root->lastIndex, 1);
    // With addItem the short string becomes the label and the long one the text, whereas the
    // constructor's only string is the text.
    EXPECT_TRUE(second->label->equals("b"));
    EXPECT_TRUE(second->text->equals("long text"));
    root->add(0, 3, 0, "c");
    EXPECT_EQ(childIds(root), (std::vector<std::string> { "1@0", "2@1", "3@2" }));
    EXPECT_EQ(second->parent, root);
    EXPECT_EQ(second->current, root);
    // The children act on their siblings: the parent is their current node.
    second->selectIndex(2);
    EXPECT_EQ(root->selectedIndex, 2);
}

TEST_F(MenuTree, MoveSelectionWrapsAndPassesOverSkippedChildren)
{
    struct Case {
        std::vector<std::int32_t> flags;
        std::int32_t from;
        std::int32_t a, b;
        std::int32_t to;
    };
    // In the row { SKIP, 0, 0, SKIP } a step of 1 from child 2 meets 3, wraps to 0 and settles on
    // 1, so skipping goes on across the wrap. The pair a = 1, b = -1 from child 1 ends at 0, which
    // shows that the two are not added: their sum would stay at 1.
    const Case cases[] = {
        { { 0, 0, 0, 0 }, 3, 0, 1, 0 },
        { { 0, 0, 0, 0 }, 0, 0, -1, 3 },
        { { 0, 0, 0, 0 }, 1, 0, 1, 2 },
        { { 0, SKIP, SKIP, 0 }, 0, 0, 1, 3 },
        { { 0, SKIP, SKIP, 0 }, 3, 0, -1, 0 },
        { { SKIP, 0, 0, SKIP }, 2, 0, 1, 1 },
        { { SKIP, 0, 0, SKIP }, 1, 0, -1, 2 },
        // b wins over a; a is used when b is 0.
        { { 0, 0, 0, 0 }, 1, 1, 0, 2 },
        { { 0, 0, 0, 0 }, 1, 1, -1, 0 },
        // A larger step is applied whole before the wrap tests: past the end goes to 0.
        { { 0, 0, 0, 0 }, 2, 0, 2, 0 },
        { { 0, 0, 0, 0 }, 1, 0, -2, 3 },
        // One child only.
        { { 0 }, 0, 0, 1, 0 },
    };
    for (const Case& c : cases) {
        MenuPtr root = flatMenu(c.flags);
        root->selectIndex(c.from);
        root->moveSelection(c.a, c.b);
        EXPECT_EQ(root->getSelectedIndex(), c.to) << "from " << c.from << " by " << c.a << "," << c.b;
    }
}

TEST_F(MenuTree, MoveSelectionStopsAfterOneRoundWhenEveryChildIsSkipped)
{
    MenuPtr root = flatMenu({ SKIP, SKIP, SKIP });
    // The walk 0, 1, 2 is back at its start without finding a child to rest on; it has to give up
    // there, or it would never end.
    root->moveSelection(0, 1);
    EXPECT_EQ(root->selectedIndex, 0);
    root->moveSelection(0, -1);
    EXPECT_EQ(root->selectedIndex, 0);
    // A step of 0 stays where it is.
    MenuPtr plain = flatMenu({ 0, 0 });
    plain->selectIndex(1);
    plain->moveSelection(0, 0);
    EXPECT_EQ(plain->selectedIndex, 1);
}

TEST_F(MenuTree, SelectionByIdAndIndexIgnoresWhatMatchesNoChild)
{
    MenuPtr root = flatMenu({ 0, 0, 0 });
    root->selectById(12);
    EXPECT_EQ(root->getSelectedId(), 12);
    // An unknown id or an index outside 0 to 2 leaves the earlier choice, child 2, as it was.
    root->selectById(99);
    EXPECT_EQ(root->getSelectedIndex(), 2);
    root->selectIndex(7);
    EXPECT_EQ(root->getSelectedIndex(), 2);
    root->selectIndex(-1);
    EXPECT_EQ(root->getSelectedIndex(), 2);
    // With two children of one id the last one wins.
    root->add(0, 10, 0, "again");
    // Id 10 now belongs to children 0 and 3, so the search cannot stop at its first match, unlike
    // findById.
    root->selectById(10);
    EXPECT_EQ(root->getSelectedIndex(), 3);

    // With a current node but no children the getters answer null or -1 and do not throw.
    MenuPtr empty = flatMenu({});
    EXPECT_EQ(empty->getSelectedItem(), nullptr);
    EXPECT_EQ(empty->getSelectedId(), -1);
    EXPECT_EQ(empty->getSelectedIndex(), -1);
}

TEST_F(MenuTree, FindByIdSearchesDepthFirstAndSetFlagsOnlyTheCurrentSubtree)
{
    MenuPtr root(new Menu(0, 1, 0, "root"));
    root->setCurrent(root);
    MenuPtr options = root->add(0, 2, 0, "options");
    MenuPtr inner = options->add(0, 5, 0, "inner");
    root->add(0, 5, 0, "later");
    MenuPtr other = root->add(0, 3, 0, "other");
    MenuPtr deep = other->add(0, 6, 0, "deep");

    EXPECT_EQ(root->findById(1), root);
    // Two nodes have id 5. The one inside "options" is met first, because a node's children are
    // searched before its next sibling.
    EXPECT_EQ(root->findById(5), inner);
    EXPECT_EQ(root->findById(6), deep);
    EXPECT_EQ(root->findById(42), nullptr);

    root->setCurrent(options);
    // Node 6 hangs under "other", outside the current node "options", so the call finds nothing
    // and its flags stay 0.
    root->setFlagsById(6, Menu::MENU_FLAG_BACK);
    EXPECT_EQ(deep->flags, 0);
    root->setFlagsById(5, Menu::MENU_FLAG_SKIP);
    EXPECT_EQ(inner->flags, Menu::MENU_FLAG_SKIP);
    // The top of the tree is found although the current node is still "options".
    EXPECT_EQ(root->getRoot(deep), root);
    EXPECT_EQ(root->getRoot(root), root);
}

TEST_F(MenuTree, ActivationOpensSubmenusFlipsTogglesAndGoesBack)
{
    MenuPtr root(new Menu(0, 0, 0, "main"));
    root->setCurrent(root);
    root->add(0, 102, 0, "Play");
    MenuPtr options = root->add(0, 103, 0, "Options");
    MenuPtr sound = options->add(Menu::MENU_FLAG_CHECKED, 0, 256, "Sound");
    options->add(Menu::MENU_FLAG_BACK, 111, 0, "Back");

    root->selectIndex(1);
    root->activateSelected();
    EXPECT_EQ(root->current, options);
    // Id 0 is "Sound", the first child of the submenu: the root now answers for its new current
    // node.
    EXPECT_EQ(root->getSelectedId(), 0);

    // Activating a toggle swaps its checked and unchecked flags and leaves the submenu open, so a
    // second call restores the first state.
    root->activateSelected();
    EXPECT_EQ(sound->flags, Menu::MENU_FLAG_UNCHECKED);
    root->activateSelected();
    EXPECT_EQ(sound->flags, Menu::MENU_FLAG_CHECKED);

    // One step down selects "Back", whose activation makes the parent the current node again.
    root->moveSelection(0, 1);
    root->activateSelected();
    EXPECT_EQ(root->current, root);
    // Each node keeps its own selection: the submenu reopens where it was left.
    EXPECT_EQ(root->getSelectedId(), 103);
    root->activateSelected();
    EXPECT_EQ(root->getSelectedId(), 111);
}

TEST_F(MenuTree, ActivatingWithoutASelectedChildThrows)
{
    MenuPtr root = flatMenu({});
    // The getters accept an empty menu, but activation needs a real child.
    EXPECT_THROW(root->activateSelected(), DNullPointerExceptionPtr);
    MenuPtr unshown(new Menu(0, 0, 0, "no current"));
    // The exception is caught by hand so that its message can be compared too; FAIL() covers the
    // case that nothing is thrown.
    try {
        unshown->getSelectedId();
        FAIL();
    } catch (const DNullPointerExceptionPtr& e) {
        EXPECT_STREQ(e->getMessage()->toCString(), "null Menu pointer");
    }
}

TEST_F(MenuTree, OptionBitsAreAppliedToAndCollectedFromTheToggles)
{
    MenuPtr root(new Menu(0, 0, 0, "main"));
    root->setCurrent(root);
    MenuPtr options = root->add(0, 103, 0, "Options");
    MenuPtr sound = options->add(Menu::MENU_FLAG_CHECKED, 0, 256, "Sound");
    MenuPtr music = options->add(Menu::MENU_FLAG_UNCHECKED, 0, 512, "Music");
    MenuPtr slider = options->add(Menu::MENU_FLAG_SLIDER, 114, 128, "Volume");
    MenuPtr pointer = root->add(Menu::MENU_FLAG_CHECKED, 203, 8192, "Pointer");

    // A word of 0 unchecks the toggles at both levels of the tree, while the slider keeps its
    // flag.
    root->applyOptionBits(0);
    for (const MenuPtr& toggle : { sound, music, pointer })
        EXPECT_EQ(toggle->flags, Menu::MENU_FLAG_UNCHECKED);
    EXPECT_EQ(slider->flags, Menu::MENU_FLAG_SLIDER);
    // Starting from all ones, each unchecked toggle clears its own bit: 256, 512 and 8192 go and
    // the rest stay set.
    EXPECT_EQ(root->collectOptionBits(-1), ~(256 | 512 | 8192));

    root->applyOptionBits(512 | 8192 | 1);
    EXPECT_EQ(sound->flags, Menu::MENU_FLAG_UNCHECKED);
    EXPECT_EQ(music->flags, Menu::MENU_FLAG_CHECKED);
    EXPECT_EQ(pointer->flags, Menu::MENU_FLAG_CHECKED);
    // The word is also stored whole in the nodes, including bit 1, which belongs to no toggle.
    EXPECT_EQ(slider->options, 512 | 8192 | 1);

    root->selectIndex(0);
    // The first call opens "Options", the second checks "Sound", its selected child.
    root->activateSelected();
    root->activateSelected();
    const std::int32_t word = root->collectOptionBits(0x10000 | 256);
    // Bit 0x10000 belongs to no toggle and passes through. 8192 was not in the word passed in; it
    // comes from "Pointer", outside the open submenu, so collecting is not limited to the current
    // node.
    EXPECT_EQ(word, 0x10000 | 256 | 512 | 8192);
    EXPECT_EQ(root->options, word);
}
