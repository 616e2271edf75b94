#pragma once
#include <webkit2/webkit2.h>

namespace tl::shell {

// Leaves only the editing actions in the web view's own right-click menu.
void install_context_menu(WebKitWebView* view);

}  // namespace tl::shell
