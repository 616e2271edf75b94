/*
 * Checks which items of a menu survive for a given click: kept_menu_items takes the actions and
 * the context and returns the indexes to keep, in menu order.
 */
#include "lib/context_menu.hpp"

#include <gtest/gtest.h>

using tl::MenuAction;
using tl::MenuContext;
using A = MenuAction;

namespace {

const std::vector<A> kPageMenu = {A::Other, A::Other, A::Other, A::Other};  // back, forward, stop, reload
const std::vector<A> kEditMenu = {A::Spelling, A::Separator, A::Undo, A::Redo, A::Separator, A::Cut, A::Copy,
                                  A::Paste, A::Delete, A::Separator, A::SelectAll, A::Separator, A::InputMethod,
                                  A::Separator, A::Other};

}  // namespace

TEST(ContextMenu, NothingOutsideEditableOrSelectedText) {
    EXPECT_TRUE(tl::kept_menu_items(kPageMenu, {}).empty());
    // With neither flag set, even a menu full of editing actions is emptied.
    EXPECT_TRUE(tl::kept_menu_items(kEditMenu, {}).empty());
}

TEST(ContextMenu, SelectedTextKeepsOnlyCopy) {
    std::vector<A> menu = {A::Copy, A::Separator, A::Other, A::Other};
    EXPECT_EQ(tl::kept_menu_items(menu, {.editable = false, .selection = true}), (std::vector<std::size_t>{0}));
    // A page menu with a selection but no copy action offers nothing.
    EXPECT_TRUE(tl::kept_menu_items(kPageMenu, {.editable = false, .selection = true}).empty());
}

TEST(ContextMenu, EditableTextKeepsEditingActionsAndInnerSeparators) {
    auto kept = tl::kept_menu_items(kEditMenu, {.editable = true, .selection = false});
    // Everything but the trailing separator and the inspector-like extra.
    EXPECT_EQ(kept, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(ContextMenu, NoLeadingOrDoubledSeparators) {
    std::vector<A> menu = {A::Separator, A::Other, A::Separator, A::Copy, A::Separator, A::Separator, A::Paste, A::Other, A::Separator};
    // The separators at 0 and 2 go because nothing kept precedes them. Copy stays at 3, the pair
    // at 4 and 5 shrinks to its second, Paste stays at 6, and the separator at 8 goes because
    // nothing follows it.
    EXPECT_EQ(tl::kept_menu_items(menu, {.editable = true, .selection = false}), (std::vector<std::size_t>{3, 5, 6}));
}
