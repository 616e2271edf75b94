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
    std::unique_ptr<FileSource> files;  // what the web view is served from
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
    void show_main_window() override;
    Result<void> emit(const std::string& event, const std::string& json_payload) override;
    Result<void> reload() override;

    WebKitWebView* view() const { return view_; }

private:
    static gboolean on_configure(GtkWidget* w, GdkEvent* e, gpointer self);
    static gboolean on_state(GtkWidget* w, GdkEventWindowState* e, gpointer self);
    static gboolean on_delete(GtkWidget* w, GdkEvent* e, gpointer self);
    static void on_destroy(GtkWidget* w, gpointer self);

    App& app_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    WebKitWebContext* ctx_ = nullptr;
    WindowState state_{};
};

// The page-side script put into our own top frame, with the key inside.
std::string bridge_script(const std::string& invoke_key);

// Window state file helpers.
WindowStates load_window_states(const std::filesystem::path& file);
void save_window_states(const std::filesystem::path& file, const WindowStates& states);

int run(int argc, char** argv);

}  // namespace tl::shell
