/*
 * Runs one outgoing file drag at a time from an invisible GTK widget, using the latest primary
 * button press on the view as its trigger. start turns the paths into URIs, stores them with the
 * callback and begins the drag; GTK then calls back for the image, for the data when a target
 * asks, and at the end. A set done_ marks a drag as running, and context_ tells its signals from
 * those of another drag. finish clears this state and reports the result.
 */
#include "shell/drag_gtk.hpp"

#include <utility>

namespace tl::shell {

namespace {
// Given to GTK with the target in start and handed back as info in on_drag_data_get, which answers
// only this number.
constexpr guint kUriListInfo = 1;
}

GtkDragSource::GtkDragSource(GtkWidget* view, const std::vector<std::uint8_t>& logo_png) : view_(view) {
    if (!logo_png.empty()) {
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
        if (loader) {
            if (gdk_pixbuf_loader_write(loader, logo_png.data(), logo_png.size(), nullptr) &&
                gdk_pixbuf_loader_close(loader, nullptr)) {
                // The loader owns the pixbuf, so a reference of our own keeps it alive after the
                // loader is released.
                if (GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(loader)) icon_ = GDK_PIXBUF(g_object_ref(pb));
            } else {
                gdk_pixbuf_loader_close(loader, nullptr);
            }
            g_object_unref(loader);
        }
    }
    // The page's own handlers still see the press; we only remember it.
    gtk_widget_add_events(view_, GDK_BUTTON_PRESS_MASK);
    press_handler_ = g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
    destroy_handler_ = g_signal_connect(view_, "destroy", G_CALLBACK(on_view_destroy), this);

    source_ = gtk_invisible_new_for_screen(gtk_widget_get_screen(view_));
    // Our own reference keeps the pointer valid until the destructor drops it, even across
    // gtk_widget_destroy.
    g_object_ref_sink(source_);
    gtk_widget_realize(source_);
    g_signal_connect(source_, "drag-begin", G_CALLBACK(on_drag_begin), this);
    g_signal_connect(source_, "drag-data-get", G_CALLBACK(on_drag_data_get), this);
    g_signal_connect(source_, "drag-end", G_CALLBACK(on_drag_end), this);
    g_signal_connect(source_, "drag-failed", G_CALLBACK(on_drag_failed), this);
}

GtkDragSource::~GtkDragSource() {
    if (view_) {
        g_signal_handler_disconnect(view_, press_handler_);
        g_signal_handler_disconnect(view_, destroy_handler_);
    }
    if (source_) {
        // The handlers go first, so that destroying the widget cannot call back into an object
        // that is being torn down.
        g_signal_handlers_disconnect_by_data(source_, this);
        gtk_widget_destroy(source_);
        g_object_unref(source_);
    }
    if (icon_) g_object_unref(icon_);
    if (last_press_) gdk_event_free(last_press_);
    // A drag still running loses its reply; the waiting side reports that.
}

gboolean GtkDragSource::on_button_press(GtkWidget*, GdkEventButton* ev, gpointer self) {
    auto* s = static_cast<GtkDragSource*>(self);
    if (ev->button == GDK_BUTTON_PRIMARY) {
        if (s->last_press_) gdk_event_free(s->last_press_);
        // The event is valid only during this handler, while start needs it later, so a copy is
        // kept. Each new press replaces the one before.
        s->last_press_ = gdk_event_copy(reinterpret_cast<GdkEvent*>(ev));
    }
    return FALSE;
}

void GtkDragSource::on_view_destroy(GtkWidget*, gpointer self) {
    auto* s = static_cast<GtkDragSource*>(self);
    // The view can go before this object does. With null here the destructor leaves its handlers
    // alone and start refuses new drags.
    s->view_ = nullptr;
}

void GtkDragSource::on_drag_begin(GtkWidget*, GdkDragContext* ctx, gpointer self) {
    auto* s = static_cast<GtkDragSource*>(self);
    // This signal arrives before start has the context as a return value, so it is taken over
    // here; otherwise the check below would turn our own drag away.
    if (s->starting_) s->context_ = ctx;
    if (ctx != s->context_) return;
    if (s->icon_)
        gtk_drag_set_icon_pixbuf(ctx, s->icon_, gdk_pixbuf_get_width(s->icon_) / 2, gdk_pixbuf_get_height(s->icon_) / 2);
    else
        gtk_drag_set_icon_default(ctx);
}

void GtkDragSource::on_drag_data_get(GtkWidget*, GdkDragContext* ctx, GtkSelectionData* data, guint info, guint,
                                     gpointer self) {
    auto* s = static_cast<GtkDragSource*>(self);
    if (ctx != s->context_ || info != kUriListInfo) return;
    // A null-terminated array of pointers into uris_, with no copies. GTK copies the strings in
    // the call below, so the array may end with this function.
    std::vector<gchar*> uris;
    for (auto& u : s->uris_) uris.push_back(u.data());
    uris.push_back(nullptr);
    gtk_selection_data_set_uris(data, uris.data());
}

gboolean GtkDragSource::on_drag_failed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer) {
    // A cancel is not a failure; drag-end reports the end either way.
    return FALSE;
}

void GtkDragSource::on_drag_end(GtkWidget*, GdkDragContext* ctx, gpointer self) {
    auto* s = static_cast<GtkDragSource*>(self);
    if (ctx != s->context_) return;
    s->finish(tl::Result<void>());
}

void GtkDragSource::finish(tl::Result<void> r) {
    context_ = nullptr;
    uris_.clear();
    // The callback is moved out and done_ emptied before it is called, so it may start another
    // drag at once. A second finish for the same drag finds no callback and does nothing.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(std::move(r));
}

void GtkDragSource::start(const std::vector<std::string>& paths, std::function<void(tl::Result<void>)> done) {
    // Only the new caller hears of the refusal; the running drag keeps its callback and files.
    if (done_) {
        done(tl::fail("a drag is already running"));
        return;
    }
    if (!view_ || !gtk_widget_get_realized(view_) || !gtk_widget_get_window(view_)) {
        done(tl::fail("unsupported window handle"));
        return;
    }
    std::vector<std::string> uris;
    for (const auto& p : paths) {
        GError* err = nullptr;
        gchar* uri = g_filename_to_uri(p.c_str(), nullptr, &err);
        if (!uri) {
            std::string text = err ? err->message : "invalid path";
            if (err) g_error_free(err);
            done(tl::fail(text));
            return;
        }
        uris.emplace_back(uri);
        g_free(uri);
    }
    uris_ = std::move(uris);
    done_ = std::move(done);

    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add(targets, gdk_atom_intern_static_string("text/uri-list"), 0, kUriListInfo);
    // drag-begin is emitted inside this call; starting_ tells it the drag is ours.
    starting_ = true;
    // With -1 for both coordinates, GTK takes the position from the press event, or from the
    // pointer when there is none.
    GdkDragContext* ctx =
        gtk_drag_begin_with_coordinates(source_, targets, GDK_ACTION_COPY, GDK_BUTTON_PRIMARY, last_press_, -1, -1);
    starting_ = false;
    gtk_target_list_unref(targets);
    if (!ctx) {
        // A refused grab may already have ended the drag; finish is once only.
        finish(tl::fail("the drag could not start"));
        return;
    }
    // The drag may have ended inside the call above, which empties done_; its context must then
    // not be stored again.
    if (done_) context_ = ctx;
}

}  // namespace tl::shell
