#pragma once
// What the main web view may show: only our own pages (app://localhost),
// blank pages and generated blob:/data: documents. Outside https and mail
// links open with the user's default handler; everything else is refused.
// The program never opens a second window.
#include <optional>
#include <string>
#include <string_view>

#include "platform.hpp"

namespace tl {

inline constexpr std::string_view kOwnScheme = "app";
inline constexpr std::string_view kOwnHost = "localhost";

struct UrlParts {
    std::string scheme;               // lower case
    std::optional<std::string> host;  // lower case, without user info or port; absent when none
};

// Scheme and host of a URL text as the web view reports it; nullopt when the
// text has no scheme.
std::optional<UrlParts> parse_for_policy(std::string_view url);

// https or mailto, and not our own host.
bool is_external_link(const UrlParts& url);

struct NavDecision {
    bool allow = false;
    bool open_outside = false;
};

NavDecision decide_navigation(std::string_view url);
NavDecision decide_new_window(std::string_view url);

// The text handed to the opener. Mail links lose their attachment
// parameters, so a page can never make the mail program attach local files.
std::string outside_url(std::string_view url);

// The handlers: decide, open outside when called for (a failure is ignored),
// and tell the web view whether to go on. on_new_window never allows.
bool on_navigation(std::string_view url, Opener& opener);
bool on_new_window(std::string_view url, Opener& opener);

}  // namespace tl
