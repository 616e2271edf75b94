// A drag source for the drop-in journeys: a small window in the top-left
// corner that offers the files named on its command line as a file list when
// dragged from. It prints "READY" once its window is on screen and "SENT"
// after each drop it served.
#include <gio/gio.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_uris;

void on_get(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
    std::vector<gchar*> list;
    for (auto& u : g_uris) list.push_back(const_cast<gchar*>(u.c_str()));
    list.push_back(nullptr);
    gtk_selection_data_set_uris(data, list.data());
}

void on_end(GtkWidget*, GdkDragContext*, gpointer) {
    std::printf("SENT\n");
    std::fflush(stdout);
}

gboolean on_mapped(GtkWidget*, GdkEvent*, gpointer) {
    std::printf("READY\n");
    std::fflush(stdout);
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    for (int i = 1; i < argc; ++i) {
        GFile* f = g_file_new_for_path(argv[i]);
        gchar* uri = g_file_get_uri(f);
        g_uris.emplace_back(uri);
        g_free(uri);
        g_object_unref(f);
    }
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(w), "Drop source");
    gtk_window_set_default_size(GTK_WINDOW(w), 150, 150);
    gtk_window_move(GTK_WINDOW(w), 0, 0);
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(w), box);
    GtkTargetEntry uri_list = {const_cast<gchar*>("text/uri-list"), 0, 1};
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, &uri_list, 1, GDK_ACTION_COPY);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(on_get), nullptr);
    g_signal_connect(box, "drag-end", G_CALLBACK(on_end), nullptr);
    g_signal_connect(w, "map-event", G_CALLBACK(on_mapped), nullptr);
    g_signal_connect(w, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(w);
    gtk_main();
    return 0;
}
