// The smallest WebKitGTK window a WebDriver session can start: the baseline
// the host benchmark sets its start-up figures beside.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstring>

namespace {

GtkWidget* g_view = nullptr;

const char* kPage =
    "<!doctype html><html><head><meta charset=utf-8><title>Baseline</title></head>"
    "<body><h1>Baseline window</h1><p>One heading and one line of text.</p></body></html>";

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

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    bool automation = false;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--automation")) automation = true;
    WebKitWebContext* ctx = webkit_web_context_get_default();
    if (automation) {
        webkit_web_context_set_automation_allowed(ctx, TRUE);
        g_signal_connect(ctx, "automation-started", G_CALLBACK(on_automation_started), nullptr);
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 840);
    g_view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ctx, "is-controlled-by-automation",
                                     automation ? TRUE : FALSE, nullptr));
    gtk_container_add(GTK_CONTAINER(window), g_view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(g_view), kPage, "about:blank");
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
