// A drop target for the drag-out scenario: a small window in the top-left
// corner that accepts file lists and prints each URI it receives, one per
// line, then "END". It prints "READY" once its window is on screen.
#include <gtk/gtk.h>

#include <cstdio>

namespace {

void on_received(GtkWidget*, GdkDragContext* ctx, gint, gint, GtkSelectionData* data, guint, guint time, gpointer) {
    gchar** uris = gtk_selection_data_get_uris(data);
    for (gchar** u = uris; u && *u; ++u) std::printf("%s\n", *u);
    std::printf("END\n");
    std::fflush(stdout);
    g_strfreev(uris);
    gtk_drag_finish(ctx, TRUE, FALSE, time);
}

gboolean on_mapped(GtkWidget*, GdkEvent*, gpointer) {
    std::printf("READY\n");
    std::fflush(stdout);
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(w), "Drop target");
    gtk_window_set_default_size(GTK_WINDOW(w), 150, 150);
    gtk_window_move(GTK_WINDOW(w), 0, 0);
    GtkTargetEntry uri_list = {const_cast<gchar*>("text/uri-list"), 0, 1};
    gtk_drag_dest_set(w, GTK_DEST_DEFAULT_ALL, &uri_list, 1, GDK_ACTION_COPY);
    g_signal_connect(w, "drag-data-received", G_CALLBACK(on_received), nullptr);
    g_signal_connect(w, "map-event", G_CALLBACK(on_mapped), nullptr);
    g_signal_connect(w, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(w);
    gtk_main();
    return 0;
}
