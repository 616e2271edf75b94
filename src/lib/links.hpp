#pragma once
// Deep-link intake: "tallora://" links from this process's command line and
// from later launches are kept until the page takes them, announced with the
// "tallora-link" event, and bring the main window forward.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform.hpp"
#include "result.hpp"
#include "shared.hpp"

namespace tl {

inline constexpr std::string_view kLinkScheme = "tallora";
inline constexpr std::string_view kLinkPrefix = "tallora://";
inline constexpr std::string_view kLinkEvent = "tallora-link";

// At least 10 bytes whose first 10 are exactly "tallora://" (case-sensitive).
bool is_accepted_link(std::string_view text);
std::vector<std::string> accept_links(const std::vector<std::string>& texts);

// A JSON array of texts.
std::string links_json(const std::vector<std::string>& links);

// Keeps the accepted texts; when there are any, appends them to the pending
// links, emits "tallora-link" with them (a failure is ignored) and shows the
// main window. Returns whether anything was accepted. Main thread only.
bool handle_links(Shared& shared, WindowOps& window, const std::vector<std::string>& texts);

// The listener for a new-link event whose payload is the JSON text of an
// array of URL texts. Anything else (not an array, an element that is not a
// text or not a URL, trailing garbage) ignores the whole event.
void on_new_url_event(Shared& shared, WindowOps& window, std::string_view payload);

// The URL's normal text form (scheme lower case, tabs and newlines removed,
// dot segments resolved, percent-encoding as a browser would apply it), or
// nullopt when the text is not an absolute URL.
std::optional<std::string> normalize_url(std::string_view text);

// The URL's scheme, lower case, or nullopt when the text has none.
std::optional<std::string> url_scheme(std::string_view text);

// The link a process was started with: argv must hold exactly one argument
// after the program path, and it must be a URL of one of the schemes. The
// result is the URL's normal text form.
std::optional<std::string> link_from_args(const std::vector<std::string>& argv,
                                          const std::vector<std::string>& schemes);

// Start-up links: hands link_from_args's result, if any, to handle_links.
void handle_start_links(Shared& shared, WindowOps& window, const std::vector<std::string>& argv,
                        const std::vector<std::string>& schemes);

// Registers each scheme for the current user; the first failure ends the
// registration and is returned (callers ignore it: a start never stops here).
Result<void> register_schemes(SchemeRegistrar& registrar, const std::vector<std::string>& schemes);

// Desktop entry pieces for the scheme registration.
// One Exec argument, quoted and escaped by the Desktop Entry rules, or a
// failure when the text cannot be written there (control characters, not UTF-8).
Result<std::string> desktop_exec_arg(std::string_view arg);
// The whole entry that makes the desktop hand links of these schemes to `exe`.
Result<std::string> desktop_entry_text(std::string_view app_name, std::string_view exe,
                                       const std::vector<std::string>& schemes);
// `existing` (a mimeapps.list, possibly empty) with the default handler of
// x-scheme-handler/<scheme> set to `desktop_id`; everything else is kept.
std::string mimeapps_with_default(std::string_view existing, std::string_view scheme,
                                  std::string_view desktop_id);

}  // namespace tl
