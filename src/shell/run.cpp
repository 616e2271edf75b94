// Start-up: the context on a big-stack thread, the key, the single instance,
// the dispatcher, setup (in its fixed order) and the event loop.
#include <glib-unix.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "lib/alerts.hpp"
#include "lib/assets.hpp"
#include "lib/instance.hpp"
#include "lib/links.hpp"
#include "lib/z85.hpp"
#include "platform/linux/linux_platform.hpp"
#include "shell.hpp"

namespace tl::shell {

namespace {

int fail_start(const std::string& description) {
    std::fprintf(stderr, "%s\n", start_failure_text(description).c_str());
    return kExitStartFailed;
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

    // 2. The files the web view is served from.
    // INTEGRATION: lay the bundle overlay over the embedded files here, e.g.
    //   app->files = std::make_unique<ota::BundleOverlay>(std::move(app->context.files), cell);
    app->files = std::move(app->context.files);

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
                std::error_code ec;
                HandOver h{std::filesystem::current_path(ec).string(), app->options.argv};
                (void)send_hand_over(c->socket_path(), h);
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

    // 5-6. State and the dispatcher.
    app->dispatcher = std::make_unique<Dispatcher>(app->shared, app->main_thread, blocking_pool());
    // INTEGRATION: register the task command bodies here, e.g.
    //   app->dispatcher->add_handlers(cloud_task_handlers(...));
    //   app->dispatcher->add_handlers(ota_task_handlers(...));
    //   app->dispatcher->set_ota_ready([...] { ota_ready(live); });
    // A task command without a registered body answers "not available".

    // 7-8. Setup, in its fixed order.
    app->window = std::make_unique<Window>(*app);
    SetupSteps steps;
    // INTEGRATION: steps.clear_drag_staging = [&] { clear_drag_staging(folders); };
    // INTEGRATION: steps.load_bundle = [&](const BuiltInSet& b) { ...open, guard, fill the cell... };
    steps.create_window = [app] { return app->window->create(); };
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
                while (auto h = accept_hand_over(fd))
                    on_second_instance(a->shared, *a->window, *h, a->context.app.deep_link_schemes);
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
