/* A web process extension for the bare window's channel figures only: page
 * script hands a typed array to __bareSend(bytes), which writes it to a memory
 * file and passes the file to the window as a user message; the page's
 * __bareDone() is called when the window has read it. */
#define _GNU_SOURCE
#include <gio/gunixfdlist.h>
#include <sys/mman.h>
#include <unistd.h>
#include <webkit2/webkit-web-extension.h>

static void on_reply(GObject* src, GAsyncResult* res, gpointer data) {
    JSCContext* ctx = data;
    WebKitUserMessage* r = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(src), res, NULL);
    if (r) g_object_unref(r);
    JSCValue* v = jsc_context_evaluate(ctx, "window.__bareDone && window.__bareDone()", -1);
    if (v) g_object_unref(v);
    g_object_unref(ctx);
}

static void send_bytes(JSCValue* bytes, gpointer page) {
    gsize n = 0;
    const char* p = jsc_value_is_typed_array(bytes) ? jsc_value_typed_array_get_data(bytes, &n) : NULL;
    int fd = memfd_create("body", MFD_CLOEXEC);
    if (fd < 0) return;
    for (gsize off = 0; off < n;) {
        ssize_t w = write(fd, p + off, n - off);
        if (w <= 0) break;
        off += (gsize)w;
    }
    GUnixFDList* fds = g_unix_fd_list_new_from_array(&fd, 1); /* takes fd */
    WebKitUserMessage* m = webkit_user_message_new_with_fd_list("body", g_variant_new("(t)", (guint64)n), fds);
    g_object_unref(fds);
    webkit_web_page_send_message_to_view(WEBKIT_WEB_PAGE(page), m, NULL, on_reply, g_object_ref(jsc_context_get_current()));
}

static void on_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer unused) {
    (void)unused;
    if (!webkit_frame_is_main_frame(frame)) return;
    JSCContext* ctx = webkit_frame_get_js_context_for_script_world(frame, world);
    JSCValue* f = jsc_value_new_function(ctx, "__bareSend", G_CALLBACK(send_bytes), page, NULL, G_TYPE_NONE, 1,
                                         JSC_TYPE_VALUE);
    jsc_context_set_value(ctx, "__bareSend", f);
    g_object_unref(f);
    g_object_unref(ctx);
}

G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    (void)extension;
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_cleared), NULL);
}
