#include <libsoup/soup.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "lib/assets.hpp"
#include "lib/nav.hpp"
#include "lib/start_page.hpp"
#include "lib/upload_parts.hpp"
#include "ota/install.hpp"
#include "platform/linux/body_reader.hpp"
#include "platform/linux/linux_platform.hpp"
#include "context_menu_gtk.hpp"
#include "shell.hpp"

namespace tl::shell {

namespace {

constexpr const char* kStartPage = "app://localhost/index.html";
constexpr int kWidth = 1280, kHeight = 840, kMinWidth = 400, kMinHeight = 600;
// Larger bodies are refused before they fill the memory; the biggest file
// command reads 256 MiB.
constexpr std::size_t kMaxBody = 300u << 20;

GioOpener& opener() {
    static GioOpener o;
    return o;
}

void finish(WebKitURISchemeRequest* req, int status, const std::string& content_type, std::string body,
            const std::vector<std::pair<std::string, std::string>>& headers) {
    // The reply's bytes are handed to the web view as they are, not copied again.
    auto* keep = new std::string(std::move(body));
    GBytes* bytes = g_bytes_new_with_free_func(keep->data(), keep->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); }, keep);
    const auto size = static_cast<gint64>(keep->size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* r = webkit_uri_scheme_response_new(stream, size);
    webkit_uri_scheme_response_set_status(r, static_cast<guint>(status), nullptr);
    webkit_uri_scheme_response_set_content_type(r, content_type.c_str());
    SoupMessageHeaders* h = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(h, "Content-Type", content_type.c_str());
    for (const auto& [k, v] : headers) soup_message_headers_append(h, k.c_str(), v.c_str());
    webkit_uri_scheme_response_set_http_headers(r, h);  // takes h
    webkit_uri_scheme_request_finish_with_response(req, r);
    g_object_unref(r);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

void finish_not_found(WebKitURISchemeRequest* req) {
    GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(req, e);
    g_error_free(e);
}

// ---- app:// : the interface files -------------------------------------------------

void on_app_request(WebKitURISchemeRequest* req, gpointer data) {
    auto* app = static_cast<App*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(req);
    if (!uri || std::strncmp(uri, "app://localhost/", 16) != 0) {
        finish_not_found(req);
        return;
    }
    const char* path = webkit_uri_scheme_request_get_path(req);
    auto served = answer_request(path ? path : "", *app->files);
    if (!served) {
        finish_not_found(req);
        return;
    }
    std::vector<std::pair<std::string, std::string>> headers;
    if (served->html) headers.emplace_back("Content-Security-Policy", app->context.csp);
    // The bytes stay shared with the file source's answer until the web view is done.
    auto* keep = new SharedBytes(served->bytes);
    GBytes* bytes = g_bytes_new_with_free_func((*keep)->data(), (*keep)->size(),
                                               [](gpointer p) { delete static_cast<SharedBytes*>(p); }, keep);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* r = webkit_uri_scheme_response_new(stream, static_cast<gint64>((*keep)->size()));
    webkit_uri_scheme_response_set_status(r, 200, nullptr);
    webkit_uri_scheme_response_set_content_type(r, served->mime.c_str());
    SoupMessageHeaders* h = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(h, "Content-Type", served->mime.c_str());
    for (const auto& [k, v] : headers) soup_message_headers_append(h, k.c_str(), v.c_str());
    webkit_uri_scheme_response_set_http_headers(r, h);
    webkit_uri_scheme_request_finish_with_response(req, r);
    g_object_unref(r);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

// ---- ipc:// : the command channel -------------------------------------------------

const std::vector<std::pair<std::string, std::string>>& cors_headers() {
    static const std::vector<std::pair<std::string, std::string>> h = {
        {"Access-Control-Allow-Origin", std::string(kAppOrigin)}, {"Vary", "Origin"}};
    return h;
}

void reply(WebKitURISchemeRequest* req, Reply r) {
    std::string body = r.ok ? std::move(r.payload) : json_quote(r.payload);
    finish(req, r.ok ? 200 : 400, "application/json", std::move(body), cors_headers());
}

// Hands a request whose body has been read to its command.
void deliver(App& app, WebKitURISchemeRequest* req, Request request) {
    const std::string* type = request.header("content-type");
    bool json = type && type->rfind("application/json", 0) == 0;
    if (json) {
        request.raw = false;
        if (request.body.empty()) {
            request.args.SetObject();
        } else {
            std::string_view text(reinterpret_cast<const char*>(request.body.data()), request.body.size());
            if (!parse_args(text, request.args)) {
                reply(req, Reply::fail("invalid args for command `" + request.name +
                                       "`: the arguments are not a JSON object"));
                g_object_unref(req);
                return;
            }
        }
        request.body.clear();
    } else {
        request.raw = true;
        request.args.SetObject();
    }
    std::string name = request.name;
    bool known = app.dispatcher->dispatch(std::move(request), [req](Reply r) {
        reply(req, std::move(r));
        g_object_unref(req);
    });
    if (!known) {
        reply(req, Reply::fail(unknown_command_text(name)));
        g_object_unref(req);
    }
}

// The body's length as the bridge states it (the web view passes on no
// Content-Length); 0 when missing or not a plain number.
std::size_t stated_length(const Request& request) {
    const std::string* v = request.header("x-body-length");
    if (!v || v->empty() || v->size() > 12) return 0;
    std::size_t n = 0;
    for (char c : *v) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Large raw bodies come as parts (see the bridge); held here until whole.
UploadParts& uploads() {
    static UploadParts parts({/*uploads=*/16, /*bytes=*/2 * kMaxBody, /*body=*/kMaxBody,
                              /*idle=*/std::chrono::seconds(30)});
    return parts;
}

guint g_expiry = 0;

void watch_uploads() {
    if (g_expiry) return;
    g_expiry = g_timeout_add_seconds(5, [](gpointer) -> gboolean {
        if (uploads().expire(UploadParts::Clock::now())) return G_SOURCE_CONTINUE;
        g_expiry = 0;
        return G_SOURCE_REMOVE;
    }, nullptr);
}

void fail_read(WebKitURISchemeRequest* req, const std::string& name, const std::string& why) {
    reply(req, Reply::fail("cannot read the request of command `" + name + "`: " + why));
    g_object_unref(req);
}

// One part of a large body: taken (202, no answer yet), or the last one in,
// which runs the command with the whole body and carries its answer.
void take_part(App& app, WebKitURISchemeRequest* req, Request request, Result<UploadPart> parsed, GInputStream* body) {
    if (!parsed) {
        fail_read(req, request.name, parsed.error());
        return;
    }
    UploadPart part = std::move(*parsed);
    if (auto ok = uploads().admit(request.name, part, UploadParts::Clock::now()); !ok) {
        fail_read(req, request.name, ok.error());
        return;
    }
    watch_uploads();
    auto owned = std::make_shared<Request>(std::move(request));
    auto arrived = [&app, req, owned, part](Result<Bytes> read) {
        if (!read) {
            uploads().abandon(part.id, read.error());
            fail_read(req, owned->name, read.error());
            return;
        }
        auto whole = uploads().put(part, std::move(*read), UploadParts::Clock::now());
        if (!whole) {
            fail_read(req, owned->name, whole.error());
            return;
        }
        if (!*whole) {
            finish(req, 202, "application/json", "", cors_headers());
            g_object_unref(req);
            return;
        }
        owned->body = std::move(**whole);
        deliver(app, req, std::move(*owned));
    };
    if (!body) {
        arrived(Bytes{});
        return;
    }
    platform::read_body_async(body, part.size(), part.size(), std::move(arrived));
}

void on_ipc_request(WebKitURISchemeRequest* req, gpointer data) {
    auto* app = static_cast<App*>(data);
    Request request;
    const char* path = webkit_uri_scheme_request_get_path(req);
    std::string name = path && *path == '/' ? path + 1 : (path ? path : "");
    request.name = percent_decode_lossy(name);
    if (SoupMessageHeaders* h = webkit_uri_scheme_request_get_http_headers(req)) {
        SoupMessageHeadersIter it;
        const char *k, *v;
        soup_message_headers_iter_init(&it, h);
        while (soup_message_headers_iter_next(&it, &k, &v)) request.headers.emplace_back(lower(k), v);
    }
    WebKitWebView* from = webkit_uri_scheme_request_get_web_view(req);
    bool main_view = app->window && from == app->window->view();
    if (!main_view || !gate(request, app->invoke_key)) {
        std::fprintf(stderr, "%s\n", refusal_line(request.name).c_str());
        // Finished without data or CORS grant: the page learns nothing.
        finish(req, 403, "text/plain", "", {});
        return;
    }
    g_object_ref(req);
    GInputStream* body = webkit_uri_scheme_request_get_http_body(req);
    if (auto part = upload_part_of(request)) {
        take_part(*app, req, std::move(request), std::move(*part), body);
        if (body) g_object_unref(body);
        return;
    }
    if (!body) {
        deliver(*app, req, std::move(request));
        return;
    }
    std::size_t expected = stated_length(request);
    auto owned = std::make_shared<Request>(std::move(request));
    platform::read_body_async(body, expected, kMaxBody, [app, req, owned](Result<Bytes> read) {
        if (!read) {
            reply(req, Reply::fail("cannot read the request of command `" + owned->name + "`: " + read.error()));
            g_object_unref(req);
            return;
        }
        owned->body = std::move(*read);
        deliver(*app, req, std::move(*owned));
    });
    g_object_unref(body);
}

// ---- navigation -------------------------------------------------------------------

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType type, gpointer) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(d));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string url = uri ? uri : "";
    bool allow = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION ? on_navigation(url, opener())
                                                                       : on_new_window(url, opener());
    if (allow) webkit_policy_decision_use(d);
    else webkit_policy_decision_ignore(d);
    return TRUE;
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    (void)on_new_window(uri ? uri : "", opener());
    return nullptr;  // never a second window
}

// ---- automation -------------------------------------------------------------------

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* app = static_cast<App*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "tallora");
    webkit_application_info_set_version(info, static_cast<guint64>(app->context.app.semver.major),
                                        static_cast<guint64>(app->context.app.semver.minor),
                                        static_cast<guint64>(app->context.app.semver.patch));
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view",
                     G_CALLBACK(+[](WebKitAutomationSession*, gpointer d) -> WebKitWebView* {
                         return static_cast<App*>(d)->window->view();
                     }),
                     app);
}

}  // namespace

void GlibMainThread::post(std::function<void()> fn) {
    auto* job = new std::function<void()>(std::move(fn));
    // Always queued, even from the main thread itself, so a caller never
    // runs the job inside its own call.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer p) -> gboolean {
            (*static_cast<std::function<void()>*>(p))();
            return G_SOURCE_REMOVE;
        },
        job, [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

Folders user_folders(const AppConfig& app) {
    Folders f;
    f.config = std::filesystem::path(g_get_user_config_dir()) / app.identifier;
    f.data = std::filesystem::path(g_get_user_data_dir()) / app.identifier / "webview";
    f.cache = std::filesystem::path(g_get_user_cache_dir()) / app.identifier / "webview";
    return f;
}

WindowStates load_window_states(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse_window_states(ss.str());
}

void save_window_states(const std::filesystem::path& file, const WindowStates& states) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    auto tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << window_states_json(states);
        out.flush();
        if (!out) return;
    }
    std::filesystem::rename(tmp, file, ec);
}

Window::Window(App& app) : app_(app) {}
Window::~Window() = default;

Result<void> Window::create() {
    std::error_code ec;
    std::filesystem::create_directories(app_.folders.data, ec);
    std::filesystem::create_directories(app_.folders.cache, ec);
    WebKitWebsiteDataManager* dm = webkit_website_data_manager_new(
        "base-data-directory", app_.folders.data.c_str(), "base-cache-directory", app_.folders.cache.c_str(),
        nullptr);
    ctx_ = webkit_web_context_new_with_website_data_manager(dm);
    g_object_unref(dm);
    if (!ctx_) return fail("cannot create the web view's context");

    WebKitSecurityManager* sm = webkit_web_context_get_security_manager(ctx_);
    for (const char* scheme : {"app", "ipc"}) {
        webkit_security_manager_register_uri_scheme_as_secure(sm, scheme);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(sm, scheme);
    }
    webkit_web_context_register_uri_scheme(ctx_, "app", on_app_request, &app_, nullptr);
    webkit_web_context_register_uri_scheme(ctx_, "ipc", on_ipc_request, &app_, nullptr);

    if (app_.options.automation) {
        webkit_web_context_set_automation_allowed(ctx_, TRUE);
        g_signal_connect(ctx_, "automation-started", G_CALLBACK(on_automation_started), &app_);
    }

    WebKitUserContentManager* ucm = webkit_user_content_manager_new();
    const char* allow[] = {"app://localhost/*", nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(bridge_script(app_.invoke_key, app_.context.settings.policy.api).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(ucm, script);
    webkit_user_script_unref(script);
    if (std::string clock = test_clock_script(); !clock.empty()) {
        WebKitUserScript* cs = webkit_user_script_new(clock.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
        webkit_user_content_manager_add_script(ucm, cs);
        webkit_user_script_unref(cs);
    }

    WebKitSettings* settings = webkit_settings_new();
    // Outside links arrive as new-window requests even without a click.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, app_.options.automation);
    webkit_settings_set_enable_developer_extras(settings, FALSE);

    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ctx_, "user-content-manager", ucm,
                                         "settings", settings, "is-controlled-by-automation",
                                         static_cast<gboolean>(app_.options.automation), nullptr));
    g_object_unref(ucm);
    g_object_unref(settings);
    if (!view_) return fail("cannot create the web view");
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    // A page that reloads or leaves can never send the rest of its uploads.
    g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer) {
                         if (e == WEBKIT_LOAD_STARTED) uploads().clear();
                     }), nullptr);
    g_signal_connect(view_, "create", G_CALLBACK(on_create), nullptr);
    install_context_menu(view_);
    // window.close() and the end of a WebDriver session close the window.
    g_signal_connect_swapped(view_, "close", G_CALLBACK(gtk_window_close), window_);

    gtk_window_set_title(GTK_WINDOW(window_), app_.context.app.product_name.c_str());
    gtk_widget_set_name(window_, "main");
    gtk_window_set_role(GTK_WINDOW(window_), "main");
    GdkGeometry g{};
    g.min_width = kMinWidth;
    g.min_height = kMinHeight;
    gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &g, GDK_HINT_MIN_SIZE);

    auto icon = builtin_window_icon_png();
    if (!icon.empty()) {
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
        if (gdk_pixbuf_loader_write(loader, icon.data(), icon.size(), nullptr) &&
            gdk_pixbuf_loader_close(loader, nullptr)) {
            if (GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(loader)) gtk_window_set_icon(GTK_WINDOW(window_), pb);
        }
        g_object_unref(loader);
    }

    // The first start uses our own size, centred; later ones the saved state.
    auto file = app_.folders.config / std::string(kWindowStateFile);
    auto states = load_window_states(file);
    auto it = states.find("main");
    if (it != states.end()) {
        state_ = restorable(it->second, kMinWidth, kMinHeight);
        gtk_window_set_default_size(GTK_WINDOW(window_), state_.width, state_.height);
        std::vector<ScreenRect> monitors;
        GdkDisplay* display = gdk_display_get_default();
        for (int i = 0, n = display ? gdk_display_get_n_monitors(display) : 0; i < n; ++i) {
            GdkRectangle r;
            gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &r);
            monitors.push_back({r.x, r.y, r.width, r.height});
        }
        if (reachable(state_, monitors)) gtk_window_move(GTK_WINDOW(window_), state_.x, state_.y);
        else gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
        gtk_window_set_decorated(GTK_WINDOW(window_), state_.decorated);
        if (state_.maximized) gtk_window_maximize(GTK_WINDOW(window_));
        if (state_.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window_));
    } else {
        gtk_window_set_default_size(GTK_WINDOW(window_), kWidth, kHeight);
        gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
        state_.width = kWidth;
        state_.height = kHeight;
    }

    g_signal_connect(window_, "configure-event", G_CALLBACK(&Window::on_configure), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(&Window::on_state), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(&Window::on_delete), this);
    g_signal_connect(window_, "destroy", G_CALLBACK(&Window::on_destroy), this);

    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    load_start_page();
    gtk_widget_show_all(window_);
    return {};
}

void Window::load_start_page() {
    // Handed over with the first load, the page is parsed and painted without a round
    // trip through the app: handler first; the files it names still come through it.
    if (auto page = start_page_html(*app_.files, app_.context.csp)) {
        auto* keep = new std::string(std::move(*page));
        GBytes* bytes = g_bytes_new_with_free_func(keep->data(), keep->size(),
                                                   [](gpointer p) { delete static_cast<std::string*>(p); }, keep);
        webkit_web_view_load_bytes(view_, bytes, "text/html", "UTF-8", kStartPage);
        g_bytes_unref(bytes);
        return;
    }
    webkit_web_view_load_uri(view_, kStartPage);
}

gboolean Window::on_configure(GtkWidget* w, GdkEvent*, gpointer self) {
    auto* me = static_cast<Window*>(self);
    if (me->state_.maximized || me->state_.fullscreen) return FALSE;
    gint x, y, width, height;
    gtk_window_get_position(GTK_WINDOW(w), &x, &y);
    gtk_window_get_size(GTK_WINDOW(w), &width, &height);
    if (x != me->state_.x || y != me->state_.y) {
        me->state_.prev_x = me->state_.x;
        me->state_.prev_y = me->state_.y;
    }
    me->state_.x = x;
    me->state_.y = y;
    me->state_.width = width;
    me->state_.height = height;
    return FALSE;
}

gboolean Window::on_state(GtkWidget*, GdkEventWindowState* e, gpointer self) {
    auto* me = static_cast<Window*>(self);
    me->state_.maximized = (e->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    me->state_.fullscreen = (e->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    return FALSE;
}

gboolean Window::on_delete(GtkWidget* w, GdkEvent*, gpointer self) {
    auto* me = static_cast<Window*>(self);
    if (me->closing_) return TRUE;  // already saving; the window goes when that ends
    me->state_.visible = gtk_widget_get_visible(w);
    me->state_.decorated = gtk_window_get_decorated(GTK_WINDOW(w));
    auto file = me->app_.folders.config / std::string(kWindowStateFile);
    auto all = load_window_states(file);
    all["main"] = me->state_;
    save_window_states(file, all);
    if (!me->view_) return FALSE;
    me->closing_ = true;
    me->flush_then_destroy();
    return TRUE;
}

namespace {

// Unload events may not arrive once the window is going, so the page is asked
// to write its pending document; the window waits for that, at most 3 s.
constexpr guint kFlushWaitMs = 3000;

struct PendingClose {
    GtkWidget* window;  // one reference held
    guint timer = 0;
    int refs = 2;       // the script's answer and the timer
    bool done = false;
};

void close_now(PendingClose* p) {
    if (!p->done) {
        p->done = true;
        gtk_widget_destroy(p->window);
    }
}

void release(PendingClose* p) {
    if (--p->refs > 0) return;
    g_object_unref(p->window);
    delete p;
}

}  // namespace

void Window::flush_then_destroy() {
    auto* p = new PendingClose{window_};
    g_object_ref(window_);
    p->timer = g_timeout_add(kFlushWaitMs, [](gpointer d) -> gboolean {
        auto* p = static_cast<PendingClose*>(d);
        p->timer = 0;
        close_now(p);
        release(p);
        return G_SOURCE_REMOVE;
    }, p);
    static const char kFlush[] =
        "const f = window.__tlFlushState; if (typeof f === 'function') { try { await f(); } catch (e) {} } "
        "return null;";
    webkit_web_view_call_async_javascript_function(
        view_, kFlush, -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* src, GAsyncResult* res, gpointer d) {
            auto* p = static_cast<PendingClose*>(d);
            GError* err = nullptr;
            if (JSCValue* v = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(src), res, &err))
                g_object_unref(v);
            if (err) g_error_free(err);
            if (p->timer) {
                g_source_remove(p->timer);
                p->timer = 0;
                --p->refs;  // the timer will not run
            }
            close_now(p);
            release(p);
        },
        p);
}

void Window::close() {
    if (window_) gtk_window_close(GTK_WINDOW(window_));
    else gtk_main_quit();
}

void Window::on_destroy(GtkWidget*, gpointer self) {
    auto* me = static_cast<Window*>(self);
    me->window_ = nullptr;
    me->view_ = nullptr;
    gtk_main_quit();
}

void Window::set_startup_id(const std::string& id) {
    // Under Wayland the token lets the compositor raise us; under X11 it carries the launch time.
    if (window_ && !id.empty()) gtk_window_set_startup_id(GTK_WINDOW(window_), id.c_str());
}

void Window::show_main_window() {
    if (!window_) return;
    gtk_window_deiconify(GTK_WINDOW(window_));
    gtk_widget_show(window_);
    gtk_window_present(GTK_WINDOW(window_));
}

Result<void> Window::emit(const std::string& event, const std::string& json_payload) {
    if (!view_) return fail("no window");
    // Name and payload travel as arguments, never as script text.
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&b, "{sv}", "name", g_variant_new_string(event.c_str()));
    g_variant_builder_add(&b, "{sv}", "payload", g_variant_new_string(json_payload.c_str()));
    static const char kBody[] =
        "const h = window.__TALLORA__; if (h && h.__emit) h.__emit(name, payload); return null;";
    webkit_web_view_call_async_javascript_function(view_, kBody, -1, g_variant_builder_end(&b), nullptr, nullptr,
                                                   nullptr, nullptr, nullptr);
    return {};
}

Result<void> Window::reload() {
    if (!view_) return fail("no window");
    // The page leaves by itself a moment later, so this call's answer is sent first.
    const std::string script(ota::kReloadScript);
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
    return {};
}

void LateDragSource::start(const std::vector<std::string>& paths, std::function<void(Result<void>)> done) {
    if (!inner_) {
        done(fail("no window for this request"));
        return;
    }
    inner_->start(paths, std::move(done));
}

}  // namespace tl::shell
