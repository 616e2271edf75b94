// Trims the web view's own context menu to the editing actions (see
// lib/context_menu.hpp for why).
#include <webkit2/webkit2.h>

#include <vector>

#include "lib/context_menu.hpp"
#include "context_menu_gtk.hpp"

namespace tl::shell {

namespace {

// Reduces an item to the kind kept_menu_items decides on. Separators are tested first because the
// switch has no case for them and would call them Other. The four spelling actions share one kind,
// so the decision cannot tell them apart.
MenuAction action_of(WebKitContextMenuItem* item) {
    if (webkit_context_menu_item_is_separator(item)) return MenuAction::Separator;
    switch (webkit_context_menu_item_get_stock_action(item)) {
        case WEBKIT_CONTEXT_MENU_ACTION_CUT: return MenuAction::Cut;
        case WEBKIT_CONTEXT_MENU_ACTION_COPY: return MenuAction::Copy;
        case WEBKIT_CONTEXT_MENU_ACTION_PASTE: return MenuAction::Paste;
        case WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT: return MenuAction::PastePlain;
        case WEBKIT_CONTEXT_MENU_ACTION_DELETE: return MenuAction::Delete;
        case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL: return MenuAction::SelectAll;
        case WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS:
        case WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND:
        case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING:
        case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING: return MenuAction::Spelling;
        case WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS:
        case WEBKIT_CONTEXT_MENU_ACTION_UNICODE: return MenuAction::InputMethod;
        default: return MenuAction::Other;
    }
}

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit, gpointer) {
    MenuContext where;
    where.editable = webkit_hit_test_result_context_is_editable(hit);
    where.selection = webkit_hit_test_result_context_is_selection(hit);
    GList* items = webkit_context_menu_get_items(menu);
    // The two vectors run in step: actions[i] is the kind of all[i], so an index chosen from the
    // kinds also finds the item.
    std::vector<WebKitContextMenuItem*> all;
    std::vector<MenuAction> actions;
    for (GList* l = items; l; l = l->next) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(l->data);
        all.push_back(item);
        actions.push_back(action_of(item));
    }
    // The result holds indices into actions. Each must be below all.size(), since kept[i] is not
    // range checked.
    std::vector<std::size_t> keep = kept_menu_items(actions, where);
    if (keep.empty()) return TRUE;  // handled: no menu
    std::vector<bool> kept(all.size(), false);
    for (std::size_t i : keep) kept[i] = true;
    // Removal goes through the collected pointers, because it changes the very list that items
    // points into. With five items and keep = {0, 2}, items 1, 3 and 4 go.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!kept[i]) webkit_context_menu_remove(menu, all[i]);
    return FALSE;
}

}  // namespace

// The handler needs no state of its own, so the user data is null and nothing has to outlive the
// view.
void install_context_menu(WebKitWebView* view) {
    g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
}

}  // namespace tl::shell
