#include <libnotify/notify.h>

#include <cstring>
#include <mutex>

#include "lib/alerts.hpp"
#include "linux_platform.hpp"

namespace tl {

// The library is opened and set up with the first reminder, not at start.
LibnotifyNotifier::LibnotifyNotifier(const std::string& app_name) : app_name_(app_name) {}

namespace {

void init_once(const std::string& app_name) {
    static std::once_flag once;
    std::call_once(once, [&] { notify_init(app_name.c_str()); });
}

// Servers that read markup in bodies say so; reminder texts may come from
// other people's shared records, so they must never be read as markup.
bool server_reads_markup() {
    GList* caps = notify_get_server_caps();
    if (!caps) return true;  // unknown: escaping is the safe side
    bool markup = false;
    for (GList* c = caps; c; c = c->next)
        if (c->data && std::strcmp(static_cast<const char*>(c->data), "body-markup") == 0) markup = true;
    g_list_free_full(caps, g_free);
    return markup;
}

}  // namespace

void LibnotifyNotifier::show(const std::string& title, const std::string& body) {
    init_once(app_name_);
    std::string text = server_reads_markup() ? markup_escape(body) : body;
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    if (!n) return;
    GError* err = nullptr;
    // The outcome is ignored: a reminder is never retried.
    notify_notification_show(n, &err);
    g_clear_error(&err);
    g_object_unref(n);
}

}  // namespace tl
