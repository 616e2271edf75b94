/*
 * Runs the update cycle: choose a bundle at start, confirm that start, look for something newer
 * and install it. Checking and installing both ask for an application release first and turn to
 * bundles when none is offered. OtaServices holds the shared state, and load_bundle_at_start has
 * to run first because it fills built_in and the live cell, from which the current number is
 * derived. The boot state in the data folder carries knowledge between runs: a bundle install
 * writes it, and its bad number is left out of later checks.
 */
#include "ota/services.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <future>

#include "ota/boot.hpp"
#include "ota/bundle.hpp"
#include "ota/install.hpp"

namespace tl::ota {
namespace {

// Only `s` is folded, and only for ASCII letters, so the suffix must be given in lower case:
// "SETUP.EXE" matches ".exe".
bool ends_with_ci(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char a = s[s.size() - suffix.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[i]) return false;
    }
    return true;
}

std::size_t trim_size(std::string_view t) {
    auto sp = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!t.empty() && sp(t.front())) t.remove_prefix(1);
    while (!t.empty() && sp(t.back())) t.remove_suffix(1);
    return t.size();
}

// The URL's path, without query or fragment.
std::string_view url_path(std::string_view url) {
    auto cut = url.find_first_of("?#");
    return url.substr(0, cut);
}

std::uint64_t bad_number(const OtaServices& s) {
    auto f = s.folder();
    // Zero excludes nothing, since an accepted patch number must exceed the current one and is
    // therefore at least 1.
    return f ? read_boot_state(*f).bad : 0;
}

// Blocks until the posted task has run, so it must not be called on the thread that runs those
// tasks. The window is tested inside the task because it may have gone by then.
Result<void> reload_main_window(OtaServices& s) {
    auto run = [&s]() -> Result<void> {
        if (!s.window || !s.window->has_window()) return fail("no window");
        return s.window->reload();
    };
    if (!s.main_thread) return run();
    // Shared ownership keeps the promise alive for the task and makes the lambda copyable, which a
    // std::promise alone would prevent.
    auto done = std::make_shared<std::promise<Result<void>>>();
    auto fut = done->get_future();
    s.main_thread->post([done, run] { done->set_value(run()); });
    return fut.get();
}

Result<void> write_package(const std::filesystem::path& dir, const std::string& name,
                           const std::vector<std::uint8_t>& bytes) {
    return write_via_temp(dir, (name + ".tmp").c_str(), name.c_str(), bytes);
}

Result<void> install_release(OtaServices& s, const Release& rel) {
    HttpOptions http = description_http(s.settings);
    http.max_bytes = s.settings.max_release_bytes;
    // Replaces the 60 seconds that description_http sets for small JSON answers.
    http.total_timeout_s = 0;
    auto bytes = download_verified(rel.url, rel.signature, s.settings.release_pubkey, http);
    if (!bytes) return fail(bytes.error());
    if (!s.installer) return fail("installer not available");

    // A fresh private folder and a fixed name: nothing from the URL names a file.
    std::filesystem::path base = s.folders.temp.empty() ? std::filesystem::temp_directory_path() : s.folders.temp;
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    // mkdtemp creates the folder for this user only and writes the final name over the X's, so it
    // needs a writable string, which afterwards holds the real path.
    std::string tmpl = (base / "tallora-update-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return fail(std::string("cannot create the package folder: ") + strerrordesc_np(errno));
    // The query is cut off first, so "setup.EXE?x=1" still counts as an executable. Any other
    // ending is handled as a ".msi" package.
    const bool exe = ends_with_ci(url_path(rel.url), ".exe");
    const auto package = std::filesystem::path(tmpl) / (exe ? "package.exe" : "package.msi");
    // Used on failure only. After a successful start the folder has to stay, because the installer
    // reads the package from it.
    auto drop_folder = [&] { std::filesystem::remove_all(package.parent_path(), ec); };
    if (auto w = write_package(package.parent_path(), package.filename().string(), *bytes); !w) {
        drop_folder();
        return w;
    }

    const auto argv = exe ? exe_installer_command(package.string(), s.start_args)
                          : msiexec_command(s.systemroot, package.string(), s.start_args);
    if (auto started = s.installer->start(argv); !started) {
        drop_folder();
        return started;
    }
    // The default ends the process here; with a replacement that returns, the caller gets success.
    s.exit_process();
    return {};
}

Result<void> install_bundle(OtaServices& s) {
    const std::uint64_t current = current_bundle_number(s.live, s.built_in);
    auto found = check_bundle_update(s.settings, current, bad_number(s));
    if (!found) return fail(found.error());
    if (!*found) return fail("no update");
    const Release& rel = **found;

    HttpOptions http = description_http(s.settings);
    // "update.bin" holds the signature line too and is never read beyond its
    // limit, so a larger bundle could not serve at the next start.
    const std::size_t sig_line = trim_size(rel.signature) + 1;
    // The comparison keeps the unsigned subtraction from wrapping round to a huge limit. A trimmed
    // signature of 400 characters takes 401 bytes with its line end, and the bundle gets the rest.
    http.max_bytes = static_cast<std::size_t>(kMaxUpdateFileBytes) > sig_line
                         ? static_cast<std::size_t>(kMaxUpdateFileBytes) - sig_line
                         : 0;
    http.total_timeout_s = 0;
    auto bytes = download_verified(rel.url, rel.signature, s.settings.bundle_pubkey, http);
    if (!bytes) return fail(bytes.error());

    auto folder = s.folder();
    if (!folder) return fail("no data folder");
    // Read again because another install may have swapped the bundle during the download.
    const std::uint64_t now_current = current_bundle_number(s.live, s.built_in);
    const auto& built_in = s.built_in;
    auto opened = open_bundle(*bytes, rel.signature, s.settings.bundle_pubkey, s.settings.app_version,
                              built_in.number, [&built_in](const std::string& k) { return built_in.has(k); });
    if (!opened) return fail(opened.error());
    const std::uint64_t n = opened->number;
    // The version comes from the description and the number from the opened bundle, so they must
    // agree: bundle 7 has to be announced as exactly "0.0.7". It is also refused if 7 or later is
    // already in effect.
    if ("0.0." + std::to_string(n) != rel.version || now_current >= n)
        return fail("announced " + rel.version + ", bundle is " + std::to_string(n));

    // The file comes first, then the boot state, then the live swap. Each failure returns early,
    // so this run never switches to a bundle that was not stored for the next start.
    if (auto w = write_update_file(*folder, rel.signature, *bytes); !w) return w;
    // Read before writing so that the fields not set here, such as the bad number, are kept.
    Boot b = read_boot_state(*folder);
    b.update = n;
    b.fails = 1;
    if (auto w = write_boot_state(*folder, b); !w) return w;
    s.live.store(std::make_shared<const BundleMap>(std::move(opened->map)));
    // The new bundle is already stored and live here, so an error means only that the page was not
    // reloaded.
    return reload_main_window(s);
}

}  // namespace

StartChoice load_bundle_at_start(OtaServices& s, const FileSource& embedded) {
    // Must come first, since open_bundle below is given the built-in number and paths.
    s.built_in = collect_built_in(embedded);
    StartChoice choice = StartChoice::bundle;
    std::shared_ptr<const BundleMap> chosen;
    auto folder = s.folder();
    if (!folder) {
        choice = StartChoice::no_folder;
    } else if (auto file = read_update_file(*folder); !file) {
        choice = StartChoice::no_file;
    } else {
        const auto& built_in = s.built_in;
        auto opened = open_bundle(file->bundle, file->signature_text, s.settings.bundle_pubkey, s.settings.app_version,
                                  built_in.number, [&built_in](const std::string& k) { return built_in.has(k); });
        if (!opened)
            choice = StartChoice::refused;
        else if (!start_rule(*folder, opened->number))
            choice = StartChoice::guard_refused;
        else
            chosen = std::make_shared<const BundleMap>(std::move(opened->map));
    }
    // Every refusal leaves `chosen` null, which clears the cell and lets the embedded files
    // answer.
    s.live.store(std::move(chosen));
    return choice;
}

void ota_ready(OtaServices& s) {
    // A run on the embedded files has no bundle start to confirm.
    if (!s.live.loaded()) return;
    auto folder = s.folder();
    if (!folder) return;
    confirm_start(*folder);
}

Reply ota_ready_reply(OtaServices& s) {
    ota_ready(s);
    return Reply::null();
}

std::optional<std::string> check_update(OtaServices& s) {
    // A failed application check is dropped on purpose of the fallback: the bundle check still
    // gets its turn.
    if (auto app = check_app_release(s.settings); app && *app) return (*app)->version;
    auto bundle = check_bundle_update(s.settings, current_bundle_number(s.live, s.built_in), bad_number(s));
    if (bundle && *bundle) return (*bundle)->version;
    return std::nullopt;
}

Result<void> install_update(OtaServices& s) {
    auto component = prepare_release_component(s.settings);
    if (!component) return fail(component.error());
    // A failed request falls through to the bundle, whereas unusable release settings have already
    // ended the install above.
    if (auto app = component->check(); app && *app) return install_release(s, **app);
    return install_bundle(s);
}

// The handlers keep a reference to `s`, which must outlive them.
TaskHandlers ota_task_handlers(OtaServices& s) {
    TaskHandlers h;
    h.emplace_back("check_update", [&s](const Request&) {
        auto v = check_update(s);
        return v ? Reply::text(*v) : Reply::null();
    });
    h.emplace_back("install_update", [&s](const Request&) {
        auto r = install_update(s);
        return r ? Reply::null() : Reply::fail(r.error());
    });
    return h;
}

}  // namespace tl::ota
