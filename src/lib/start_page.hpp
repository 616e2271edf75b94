#pragma once
// The start page handed to the web view with its first load, so the first
// frame does not wait for a round trip through the app: scheme handler.
#include <optional>
#include <string>
#include <string_view>

#include "lib/file_source.hpp"

namespace tl {

// The HTML that "/index.html" answers with, its content security policy (sent
// as a header when the handler answers) as the first element of its head.
// nullopt when there is no such page or it has no head to carry the policy:
// the page is then loaded through the handler.
std::optional<std::string> start_page_html(const FileSource& files, std::string_view csp);

}  // namespace tl
