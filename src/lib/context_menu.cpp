/*
 * Filters a menu in one pass: each action is judged against the click context, and a separator is
 * held back until a later kept action shows it is needed.
 */
#include "context_menu.hpp"

namespace tl {

namespace {

bool editing(MenuAction a, MenuContext where) {
    switch (a) {
        case MenuAction::Copy:
            return where.editable || where.selection;
        case MenuAction::Cut:
        case MenuAction::Paste:
        case MenuAction::PastePlain:
        case MenuAction::Delete:
        case MenuAction::Undo:
        case MenuAction::Redo:
        case MenuAction::Spelling:
        case MenuAction::InputMethod:
        case MenuAction::SelectAll:
            return where.editable;
        default:
            return false;
    }
}

}  // namespace

std::vector<std::size_t> kept_menu_items(const std::vector<MenuAction>& items, MenuContext where) {
    std::vector<std::size_t> out;
    if (!where.editable && !where.selection) return out;
    // The last separator seen since the previous kept action, if any.
    std::size_t separator = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == MenuAction::Separator) {
            // Held, not pushed: in an editable field, Cut, Separator, Separator, Copy gives 0, 2,
            // 3. The later separator replaces the earlier one, and one with no kept action after
            // it is dropped.
            if (!out.empty()) separator = i;
            continue;
        }
        if (!editing(items[i], where)) continue;
        if (separator != items.size()) out.push_back(separator);
        separator = items.size();
        out.push_back(i);
    }
    return out;
}

}  // namespace tl
