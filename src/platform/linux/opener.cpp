/*
 * Lets only https and mailto links through, rewrites them with outside_url and has GIO start the
 * desktop's default handler.
 */
#include <gio/gio.h>

#include "lib/nav.hpp"
#include "linux_platform.hpp"

namespace tl {

Result<void> GioOpener::open(const std::string& url) {
    auto parts = parse_for_policy(url);
    if (!parts || (parts->scheme != "https" && parts->scheme != "mailto"))
        return fail("only web and mail links are opened outside");
    // Mail links never carry attachment requests, whoever asks.
    std::string target = outside_url(url);
    GError* err = nullptr;
    if (!g_app_info_launch_default_for_uri(target.c_str(), nullptr, &err)) {
        // The message belongs to err, so it is copied before g_clear_error frees it.
        std::string why = err ? err->message : "no handler";
        g_clear_error(&err);
        return fail("cannot open the link: " + why);
    }
    return {};
}

}  // namespace tl
