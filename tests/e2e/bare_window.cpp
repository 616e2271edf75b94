// The smallest WebKitGTK window a WebDriver session can start: the baseline
// the host benchmark sets its start-up figures beside. With --channel its page
// comes from an app: scheme and may post bodies to an ipc: scheme whose handler
// only reads them (the web view's own cost of a command round trip), send them
// as a script message with a reply ("bench"), which only measures them, or,
// with --extensions DIR, hand them to a web process extension that passes them
// as a memory file in a user message.
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Set once in main before the main loop runs; the automation handler hands this same view to the
// driver.
GtkWidget* g_view = nullptr;

// Both ways of loading show this text. It lives as long as the program, so a stream may point into
// it without a copy or a free function.
const char* kPage =
    "<!doctype html><html><head><meta charset=utf-8><title>Baseline</title></head>"
    "<body><h1>Baseline window</h1><p>One heading and one line of text.</p></body></html>";

// Wall-clock time, microseconds turned into milliseconds with the fraction kept. A monotonic clock
// would have no epoch that a page could compare its own times with.
double now_ms() { return static_cast<double>(g_get_real_time()) / 1000.0; }

void on_app_request(WebKitURISchemeRequest* req, gpointer) {
    GInputStream* s = g_memory_input_stream_new_from_data(kPage, static_cast<gssize>(std::strlen(kPage)), nullptr);
    WebKitURISchemeResponse* r = webkit_uri_scheme_response_new(s, static_cast<gint64>(std::strlen(kPage)));
    webkit_uri_scheme_response_set_content_type(r, "text/html");
    // The response and the stream hold their own references from here on, so the two unrefs below
    // give up only this function's.
    webkit_uri_scheme_request_finish_with_response(req, r);
    g_object_unref(r);
    g_object_unref(s);
}

// Reads the whole body at once into a buffer of the stated length and answers
// when it came in and when it was read, in milliseconds since the epoch.
void on_ipc_request(WebKitURISchemeRequest* req, gpointer) {
    // Taken before the header and body are touched, so the gap between the two times in the answer
    // covers all of the reading.
    double entry = now_ms();
    std::size_t stated = 0;
    // Without the header, or with text that is no number, the length stays 0 and the buffer below
    // starts at one byte and grows.
    if (SoupMessageHeaders* h = webkit_uri_scheme_request_get_http_headers(req))
        if (const char* v = soup_message_headers_get_one(h, "x-body-length")) stated = std::strtoull(v, nullptr, 10);
    std::size_t got = 0;
    if (GInputStream* body = webkit_uri_scheme_request_get_http_body(req)) {
        // The spare byte keeps a body of the stated length from filling the buffer. With 1000
        // stated, the first read asks for 1001, gets 1000 and meets the end; the second gets 0 and
        // ends the loop without a resize.
        std::vector<char> buf(stated + 1);
        gsize n = 0;
        while (g_input_stream_read_all(body, buf.data() + got, buf.size() - got, &n, nullptr, nullptr) && n > 0) {
            got += n;
            // A full buffer must grow before the next turn: a read of zero bytes would give n = 0
            // and look like the end of the body.
            if (got == buf.size()) buf.resize(buf.size() * 2);
        }
        g_object_unref(body);
    }
    char text[160];
    std::snprintf(text, sizeof text, "{\"entry\":%.3f,\"read\":%.3f,\"bytes\":%zu}", entry, now_ms(), got);
    // The answer may be read after this handler has returned, so its text lives on the heap. The
    // GBytes owns it and deletes it when the last reference goes.
    auto* keep = new std::string(text);
    GBytes* bytes = g_bytes_new_with_free_func(keep->data(), keep->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); }, keep);
    GInputStream* s = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* r = webkit_uri_scheme_response_new(s, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_content_type(r, "application/json");
    SoupMessageHeaders* h = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(h, "Access-Control-Allow-Origin", "app://localhost");
    // The response takes over the headers, which is why they are not freed here.
    webkit_uri_scheme_response_set_http_headers(r, h);
    webkit_uri_scheme_request_finish_with_response(req, r);
    g_object_unref(r);
    g_object_unref(s);
    g_bytes_unref(bytes);
}

// A script message carrying a body: a typed array, an ArrayBuffer or a string.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* v, WebKitScriptMessageReply* reply, gpointer) {
    // Answers in the same form as the ipc: handler, with the kind of value added. The body is only
    // measured and never copied out, except that a string has to be converted first.
    double entry = now_ms();
    std::size_t got = 0;
    const char* kind = "other";
    if (jsc_value_is_typed_array(v)) {
        gsize n = 0;
        jsc_value_typed_array_get_data(v, &n);
        got = n;
        kind = "typed array";
    } else if (jsc_value_is_array_buffer(v)) {
        gsize n = 0;
        jsc_value_array_buffer_get_data(v, &n);
        got = n;
        kind = "array buffer";
    } else if (jsc_value_is_string(v)) {
        // The size is that of the UTF-8 form, not the count of characters: "é" counts as 2.
        GBytes* b = jsc_value_to_string_as_bytes(v);
        got = g_bytes_get_size(b);
        g_bytes_unref(b);
        kind = "string";
    }
    char text[200];
    std::snprintf(text, sizeof text, "{\"entry\":%.3f,\"read\":%.3f,\"bytes\":%zu,\"kind\":\"%s\"}", entry, now_ms(),
                  got, kind);
    JSCValue* answer = jsc_value_new_string(jsc_value_get_context(v), text);
    // This settles the promise the page got from posting the message; TRUE below tells WebKit that
    // the message was handled.
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

// A body from the web process extension: a memory file, read whole.
gboolean on_user_message(WebKitWebView*, WebKitUserMessage* m, gpointer) {
    // Stays 0 when the parameters are missing or of another type; the buffer is then empty and
    // nothing is read.
    guint64 n = 0;
    GVariant* params = webkit_user_message_get_parameters(m);
    if (params && g_variant_is_of_type(params, G_VARIANT_TYPE("(t)"))) g_variant_get(params, "(t)", &n);
    GUnixFDList* fds = webkit_user_message_get_fd_list(m);
    std::vector<char> buf(n);
    if (fds && g_unix_fd_list_get_length(fds) == 1) {
        // The list keeps its own descriptor and returns a duplicate, so this one has to be closed
        // here. It is -1 when duplicating fails.
        int fd = g_unix_fd_list_get(fds, 0, nullptr);
        for (std::size_t off = 0; fd >= 0 && off < n;) {
            // The descriptor shares its file position with the one the extension wrote through,
            // which stands at the end of the data. A plain read would return 0 at once; pread
            // names its own offset, starting at 0.
            ssize_t r = pread(fd, buf.data() + off, n - off, static_cast<off_t>(off));
            if (r <= 0) break;
            off += static_cast<std::size_t>(r);
        }
        if (fd >= 0) close(fd);
    }
    // Sent only after the reading, because this reply is what makes the extension call the page's
    // __bareDone().
    webkit_user_message_send_reply(m, webkit_user_message_new("read", nullptr));
    return TRUE;
}

// Runs when a driver opens a session. The session asks for a web view through its signal and gets
// the one already in the window, so no second window is opened.
void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "bare-window");
    webkit_application_info_set_version(info, 1, 0, 0);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view",
                     G_CALLBACK(+[](WebKitAutomationSession*, gpointer) -> WebKitWebView* {
                         return WEBKIT_WEB_VIEW(g_view);
                     }),
                     nullptr);
}

}  // namespace

// The order matters: the extension directory, the schemes and the script message handler are in
// place before the view loads its page, which may use them from its first script on.
int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    bool automation = false, channel = false;
    const char* extensions = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--automation")) automation = true;
        if (!std::strcmp(argv[i], "--channel")) channel = true;
        // The directory is consumed with its flag. A flag at the very end, with no directory after
        // it, is ignored.
        if (!std::strcmp(argv[i], "--extensions") && i + 1 < argc) extensions = argv[++i];
    }
    WebKitWebContext* ctx = webkit_web_context_get_default();
    if (channel && extensions) webkit_web_context_set_web_extensions_directory(ctx, extensions);
    if (channel) {
        WebKitSecurityManager* sm = webkit_web_context_get_security_manager(ctx);
        // The page comes from one scheme and posts to the other: secure keeps the requests from
        // being blocked as mixed content, CORS-enabled lets them cross origins.
        for (const char* scheme : {"app", "ipc"}) {
            webkit_security_manager_register_uri_scheme_as_secure(sm, scheme);
            webkit_security_manager_register_uri_scheme_as_cors_enabled(sm, scheme);
        }
        webkit_web_context_register_uri_scheme(ctx, "app", on_app_request, nullptr, nullptr);
        webkit_web_context_register_uri_scheme(ctx, "ipc", on_ipc_request, nullptr, nullptr);
    }
    if (automation) {
        webkit_web_context_set_automation_allowed(ctx, TRUE);
        g_signal_connect(ctx, "automation-started", G_CALLBACK(on_automation_started), nullptr);
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 840);
    WebKitUserContentManager* ucm = webkit_user_content_manager_new();
    if (channel) {
        // The name must match the detail after "::" in the signal below, or the messages would
        // reach no handler.
        webkit_user_content_manager_register_script_message_handler_with_reply(ucm, "bench", nullptr);
        g_signal_connect(ucm, "script-message-with-reply-received::bench", G_CALLBACK(on_script_message), nullptr);
    }
    // These properties can be set only while the view is being constructed, hence g_object_new
    // with all of them. A driver can take over the view only if it was created as controlled by
    // automation.
    g_view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ctx, "user-content-manager", ucm,
                                     "is-controlled-by-automation", automation ? TRUE : FALSE, nullptr));
    g_object_unref(ucm);
    gtk_container_add(GTK_CONTAINER(window), g_view);
    if (channel) g_signal_connect(g_view, "user-message-received", G_CALLBACK(on_user_message), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    if (channel) webkit_web_view_load_uri(WEBKIT_WEB_VIEW(g_view), "app://localhost/index.html");
    else webkit_web_view_load_html(WEBKIT_WEB_VIEW(g_view), kPage, "about:blank");
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
