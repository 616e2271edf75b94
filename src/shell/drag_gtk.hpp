#pragma once
// Dragging files out of the window with GTK: a text/uri-list drag with the
// copy action only, the logo as its image, started from the last button
// press on the web view (the page asks while the button is still held).
#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lib/platform.hpp"

namespace tl::shell {

class GtkDragSource : public tl::DragSource {
public:
    // view: the widget the presses come from (the web view); logo_png: the
    // drag image (the drag runs without one when it does not decode).
    GtkDragSource(GtkWidget* view, const std::vector<std::uint8_t>& logo_png);
    ~GtkDragSource() override;
    GtkDragSource(const GtkDragSource&) = delete;
    GtkDragSource& operator=(const GtkDragSource&) = delete;

    // Main thread only. done runs once, on the main thread, when the drag
    // ends (a drop and a cancel alike) or could not start.
    void start(const std::vector<std::string>& paths, std::function<void(tl::Result<void>)> done) override;

private:
    static gboolean on_button_press(GtkWidget*, GdkEventButton*, gpointer self);
    static void on_view_destroy(GtkWidget*, gpointer self);
    static void on_drag_begin(GtkWidget*, GdkDragContext*, gpointer self);
    static void on_drag_data_get(GtkWidget*, GdkDragContext*, GtkSelectionData*, guint, guint, gpointer self);
    static void on_drag_end(GtkWidget*, GdkDragContext*, gpointer self);
    static gboolean on_drag_failed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer self);
    void finish(tl::Result<void> r);

    GtkWidget* view_ = nullptr;
    GtkWidget* source_ = nullptr;  // an input-only widget that owns the drag
    GdkPixbuf* icon_ = nullptr;
    GdkEvent* last_press_ = nullptr;
    gulong press_handler_ = 0;
    gulong destroy_handler_ = 0;
    GdkDragContext* context_ = nullptr;
    bool starting_ = false;
    std::vector<std::string> uris_;
    std::function<void(tl::Result<void>)> done_;
};

}  // namespace tl::shell
