// The folder chooser the host runs as a child: it starts in $TL_START, prints
// the chosen folder followed by a line feed, and prints nothing on cancel.
#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv) {
#ifdef TALLORA_TEST_BUILD
    // Test builds only: a journey answers the chooser through the environment.
    if (const char* pick = g_getenv("TALLORA_TEST_PICK_FOLDER"); pick && *pick) {
        std::fputs(pick, stdout);
        std::fputc('\n', stdout);
        return 0;
    }
#endif
    if (!gtk_init_check(&argc, &argv)) return 1;
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Tallora", nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Select", GTK_RESPONSE_ACCEPT,
                                                    nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_create_folders(chooser, TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    const char* start = g_getenv("TL_START");
    if (start && *start) gtk_file_chooser_set_current_folder(chooser, start);

    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (char* folder = gtk_file_chooser_get_filename(chooser)) {
            std::fputs(folder, stdout);
            std::fputc('\n', stdout);
            g_free(folder);
        }
    }
    gtk_widget_destroy(dialog);
    std::fflush(stdout);
    return 0;
}
