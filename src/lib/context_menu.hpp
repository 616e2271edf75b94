#pragma once
// The web view's own right-click menu. The interface is a single page whose
// items open menus of their own, so the view's page actions (back, forward,
// stop, reload, open link...) would only leave the program's state. Inside
// editable or selected text the editing actions stay; elsewhere no menu shows.
#include <vector>

namespace tl {

enum class MenuAction {
    Cut,
    Copy,
    Paste,
    PastePlain,
    Delete,
    SelectAll,
    Undo,
    Redo,
    Spelling,    // a guess, "no guesses", ignore or learn
    InputMethod, // input methods and Unicode control characters
    Separator,
    Other,       // navigation, links, images, media, inspector, custom
};

struct MenuContext {
    bool editable = false;
    bool selection = false;
};

// Indexes of the items to keep, in order; empty means no menu at all.
// Separators survive only between kept actions.
std::vector<std::size_t> kept_menu_items(const std::vector<MenuAction>& items, MenuContext where);

}  // namespace tl
