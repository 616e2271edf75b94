// The libnotify calls the reminder notifier makes, with libnotify opened the
// first time one of them runs instead of at program start (it is needed only
// once a reminder is due). Without the library no notification is shown.
#include <dlfcn.h>

#include "lib/dynamic_symbol.hpp"

// Hidden, so the program's own exported symbols never stand in for
// libnotify's internal calls once it is open.
#pragma GCC visibility push(hidden)
#include <libnotify/notify.h>

namespace {

struct Notify {
    decltype(&::notify_init) init = nullptr;
    decltype(&::notify_get_server_caps) server_caps = nullptr;
    decltype(&::notify_notification_new) notification_new = nullptr;
    decltype(&::notify_notification_show) notification_show = nullptr;
};

using tl::bind_symbol;

Notify open_notify() {
    Notify n;
    void* lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return n;
    bool all = bind_symbol(lib, "notify_init", n.init) && bind_symbol(lib, "notify_get_server_caps", n.server_caps) &&
               bind_symbol(lib, "notify_notification_new", n.notification_new) &&
               bind_symbol(lib, "notify_notification_show", n.notification_show);
    return all ? n : Notify{};
}

const Notify& lib() {
    static const Notify n = open_notify();
    return n;
}

}  // namespace

extern "C" {

gboolean notify_init(const char* app_name) { return lib().init ? lib().init(app_name) : FALSE; }

GList* notify_get_server_caps() { return lib().server_caps ? lib().server_caps() : nullptr; }

NotifyNotification* notify_notification_new(const char* summary, const char* body, const char* icon) {
    return lib().notification_new ? lib().notification_new(summary, body, icon) : nullptr;
}

gboolean notify_notification_show(NotifyNotification* n, GError** error) {
    return n && lib().notification_show ? lib().notification_show(n, error) : FALSE;
}

}  // extern "C"

#pragma GCC visibility pop
