#pragma once
// The window and web view of the host (GTK 3 + WebKitGTK), shared by the
// files of this folder.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/channel.hpp"
#include "lib/config.hpp"
#include "lib/host.hpp"
#include "lib/platform.hpp"
#include "lib/shared.hpp"
#include "lib/window_state.hpp"

namespace tl::shell {

struct Options {
    bool automation = false;  // WebDriver may drive the window
    std::vector<std::string> argv;
};

Options parse_options(int argc, char** argv);

// Runs work on the GTK main loop from any thread.
struct GlibMainThread final : MainThread {
    void post(std::function<void()> fn) override;
};

// Where the program keeps its per-user files.
struct Folders {
    std::filesystem::path config;   // window state
    std::filesystem::path data;     // web view storage
    std::filesystem::path cache;
};
Folders user_folders(const AppConfig& app);

class Window;

// Everything that lives from start-up to the end of the process.
struct App {
    Options options;
    Context context;
    std::string invoke_key;
    Shared shared;
    GlibMainThread main_thread;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<FileSource> embedded;  // the built-in interface files
    std::unique_ptr<FileSource> files;     // what the web view is served from (bundle over embedded)
    BuiltInSet built_in;
    Folders folders;
    std::unique_ptr<Window> window;
};

// The window labelled "main" with its web view and the two schemes.
class Window final : public WindowOps {
public:
    explicit Window(App& app);
    ~Window() override;
    Result<void> create();

    bool has_window() override { return window_ != nullptr; }
    // The activation token of a later launch; the next present uses it (empty: nothing).
    void set_startup_id(const std::string& id);
    void show_main_window() override;
    Result<void> emit(const std::string& event, const std::string& json_payload) override;
    Result<void> reload() override;

    WebKitWebView* view() const { return view_; }
    // Closes as the user would: the page saves first, then the window goes.
    void close();

private:
    static gboolean on_configure(GtkWidget* w, GdkEvent* e, gpointer self);
    static gboolean on_state(GtkWidget* w, GdkEventWindowState* e, gpointer self);
    static gboolean on_delete(GtkWidget* w, GdkEvent* e, gpointer self);
    static void on_destroy(GtkWidget* w, gpointer self);
    void flush_then_destroy();
    void load_start_page();

    App& app_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    WebKitWebContext* ctx_ = nullptr;
    WindowState state_{};
    bool closing_ = false;  // the page is saving; the window goes when it is done
};

// The drag source exists only once the web view does; until then (and after
// the window is gone) a drag fails instead of starting.
class LateDragSource final : public DragSource {
public:
    void set(std::unique_ptr<DragSource> inner) { inner_ = std::move(inner); }
    void start(const std::vector<std::string>& paths, std::function<void(Result<void>)> done) override;

private:
    std::unique_ptr<DragSource> inner_;
};

// The page-side script put into our own top frame, with the key inside and
// the address of the cloud back end from the settings.
std::string bridge_script(const std::string& invoke_key, const std::string& cloud_server);

// Test builds: a page clock set from TALLORA_TEST_CLOCK; empty otherwise.
std::string test_clock_script();

// Window state file helpers.
WindowStates load_window_states(const std::filesystem::path& file);
void save_window_states(const std::filesystem::path& file, const WindowStates& states);

int run(int argc, char** argv);

}  // namespace tl::shell
