// Start-up: the context on a big-stack thread, the key, the single instance,
// the dispatcher, setup (in its fixed order) and the event loop.
#include <glib-unix.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "cloud/commands.hpp"
#include "drag_gtk.hpp"
#include "drop_gtk.hpp"
#include "lib/alerts.hpp"
#include "lib/assets.hpp"
#include "lib/instance.hpp"
#include "lib/links.hpp"
#include "lib/runtime.hpp"
#include "lib/z85.hpp"
#include "ota/services.hpp"
#include "platform/linux/file_attrs.hpp"
#include "platform/linux/folder_picker.hpp"
#include "platform/linux/installer_linux.hpp"
#include "platform/linux/linux_platform.hpp"
#include "shell.hpp"

namespace tl::shell {

namespace {

int fail_start(const std::string& description) {
    std::fprintf(stderr, "%s\n", start_failure_text(description).c_str());
    return kExitStartFailed;
}

ota::OtaSettings ota_settings(const Context& c) {
    ota::OtaSettings s;
    s.app_version = c.app.version;
    s.identifier = c.app.identifier;
    s.release_endpoint = c.settings.release_endpoint;
    s.release_pubkey = c.settings.release_pubkey;
    s.ota_base_url = c.settings.ota_base_url;
    s.bundle_pubkey = c.settings.bundle_pubkey;
    s.tls_ca_file = c.settings.tls_ca_file;
    return s;
}

// Linux has no system installer for our release packages, so none is run
// unless a test build names a stand-in (an absolute path, run with an
// argument vector).
std::vector<std::string> installer_command() {
#ifdef TALLORA_TEST_BUILD
    if (const char* p = std::getenv("TALLORA_TEST_INSTALLER"); p && *p == '/') return {p};
#endif
    return {};
}

}  // namespace

Options parse_options(int argc, char** argv) {
    Options o;
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i];
        if (i > 0 && a == "--automation") {
            o.automation = true;
            continue;  // not part of what a second launch hands over
        }
        o.argv.push_back(std::move(a));
    }
    return o;
}

int run(int argc, char** argv) {
    // 1. The context, built on a thread of its own with an 8 MiB stack.
    std::optional<Result<Context>> built;
    std::string panic;
    auto thread = run_on_thread(kContextStack, [&] {
        try {
            built.emplace(build_context(std::make_unique<EmbeddedFiles>(embedded_table())));
        } catch (const std::exception& e) {
            panic = e.what();
        } catch (...) {
            panic = "unknown failure";
        }
    });
    if (!thread) {
        std::fprintf(stderr, "%s\n", thread.error().c_str());
        return kExitStartFailed;
    }
    if (!built || !*built) {
        std::string why = built ? built->error() : panic;
        std::fprintf(stderr, "tallora: the generated application context panicked during creation: %s\n", why.c_str());
        return kExitStartFailed;
    }

    // Everything below lives until the process ends (detached threads use it).
    auto* app = new App();
    app->options = parse_options(argc, argv);
    app->context = std::move(built->value());
    app->folders = user_folders(app->context.app);

    // 2. The files the web view is served from: a loaded bundle first, then
    // the embedded files. The cell stays empty until setup fills it.
    auto* ota = new ota::OtaServices();
    ota->settings = ota_settings(app->context);
    app->embedded = std::move(app->context.files);
    app->files = std::make_unique<ota::BundleOverlay>(ota->live, *app->embedded);

    // 3. The per-launch key.
    auto key = draw_invoke_key();
    if (!key) {
        std::fprintf(stderr, "%s\n", key.error().c_str());
        return kExitStartFailed;
    }
    app->invoke_key = std::move(*key);

    // 4. Single instance first: a second launch hands over and ends here,
    // before setup could touch anything the running one uses.
    std::optional<InstanceClaim> claim;
    if (auto dir = instance_dir()) {
        if (auto c = claim_instance(*dir, app->context.app.identifier)) {
            if (c->role() == InstanceClaim::Role::Secondary) {
                // The launcher's activation token goes along, so the running window may take the focus.
                (void)send_hand_over(c->socket_path(), current_hand_over(app->options.argv));
                return 0;
            }
            claim.emplace(std::move(*c));
        } else {
            std::fprintf(stderr, "tallora: running without single instance: %s\n", c.error().c_str());
        }
    } else {
        std::fprintf(stderr, "tallora: running without single instance: %s\n", dir.error().c_str());
    }

    if (!gtk_init_check(&argc, &argv)) return fail_start("cannot open the display");
    // The alert thread uses these until the process ends; they are never destroyed.
    auto* notifier = new LibnotifyNotifier(app->context.app.product_name);
    auto* clock = new SystemClock();
    static std::unique_ptr<SchemeRegistrar> registrar;
    {
        KnownFolders kf = linux_known_folders();
        auto exe = current_executable();
        if (exe)
            registrar = std::make_unique<DesktopSchemeRegistrar>(
                app->context.app.product_name, desktop_id_for(app->context.app.identifier), *exe,
                kf.local_app_data, kf.config);
    }

    // 5-6. State and the dispatcher. The task bodies block, so they run on
    // the blocking pool; the window is reached through the main loop.
    app->window = std::make_unique<Window>(*app);
    const KnownFolders known = linux_known_folders();
    ota->folders = known;
    ota->window = app->window.get();
    ota->main_thread = &app->main_thread;
    ota->installer = new LinuxInstaller(installer_command());
    ota->start_args.assign(app->options.argv.begin() + (app->options.argv.empty() ? 0 : 1), app->options.argv.end());
    // After a release installer started: close as the user would (the page
    // saves, the window state is kept), then the loop ends and so does the
    // process with status 0. The command itself never answers.
    ota->exit_process = [app] {
        app->main_thread.post([app] { app->window->close(); });
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    };
    auto* drag = new LateDragSource();
    auto* cloud = new cloud::Cloud();
    auto* picker = new platform::ChildFolderPicker();
    auto* attrs = new platform::XattrFileAttrs();
    auto* cloud_services = new CloudServices{*cloud, ota->folders, *picker, *attrs, *drag, app->main_thread};
    app->dispatcher = std::make_unique<Dispatcher>(app->shared, app->main_thread, blocking_pool());
    app->dispatcher->add_handlers(cloud_task_handlers(*cloud_services));
    auto* dropped = new DroppedFiles();
    app->dispatcher->add_handlers(drop_task_handlers(*dropped));
    app->dispatcher->add_handlers(ota::ota_task_handlers(*ota));
    app->dispatcher->set_ota_ready([ota] { ota::ota_ready(*ota); });

    // 7-8. Setup, in its fixed order.
    SetupSteps steps;
    steps.clear_drag_staging = [ota] { clear_drag_staging(ota->folders); };
    steps.load_bundle = [app, ota](const BuiltInSet&) { (void)ota::load_bundle_at_start(*ota, *app->embedded); };
    steps.create_window = [app, drag, dropped]() -> Result<void> {
        if (auto r = app->window->create(); !r) return r;
        attach_file_drops(app->window->view(), *dropped);
        auto logo = builtin_drag_logo_png();
        drag->set(std::make_unique<GtkDragSource>(GTK_WIDGET(app->window->view()),
                                                  std::vector<std::uint8_t>(logo.begin(), logo.end())));
        return {};
    };
    steps.register_schemes = [app]() -> Result<void> {
        if (!registrar) return fail("no executable path");
        return register_schemes(*registrar, app->context.app.deep_link_schemes);
    };
    steps.forward_start_links = [app] {
        handle_start_links(app->shared, *app->window, app->options.argv, app->context.app.deep_link_schemes);
    };
    steps.listen_for_links = [app, &claim] {
        if (!claim) return;
        g_unix_fd_add(
            claim->listen_fd(), G_IO_IN,
            [](gint fd, GIOCondition, gpointer p) -> gboolean {
                auto* a = static_cast<App*>(p);
                while (auto h = accept_hand_over(fd)) {
                    a->window->set_startup_id(h->startup_id);
                    on_second_instance(a->shared, *a->window, *h, a->context.app.deep_link_schemes);
                }
                return G_SOURCE_CONTINUE;
            },
            app);
    };
    steps.start_alert_thread = [app, notifier, clock] { return start_alert_thread(app->shared, *notifier, *clock); };
    if (auto r = run_setup(*app->files, steps, app->built_in); !r) return fail_start(r.error());

    // 9. The event loop; closing the window ends it.
    gtk_main();
    return 0;
}

}  // namespace tl::shell
