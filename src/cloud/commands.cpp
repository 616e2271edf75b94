/*
 * Turns named requests about the cloud folder and about dragging files into calls on the cloud
 * functions, and their results into replies. cloud_task_handlers pairs each name with a handler;
 * the handler reads its arguments, fetches the current root where it needs one, and passes both
 * on. Bad arguments are answered before a missing root. What a missing root or an exception
 * answers differs by command, because null means "nothing there" for some and "done" for others.
 * The handlers refer to the services passed in, so those must outlive the list.
 */
#include "cloud/commands.hpp"

#include "cloud/drag.hpp"
#include "cloud/files.hpp"
#include "cloud/ops.hpp"
#include "cloud/tree.hpp"
#include "lib/args.hpp"

#include <exception>

namespace tl {

namespace {

using namespace tl::cloud;

// An empty string is still a text, so an empty file and no answer stay distinct.
Reply optional_text_reply(const std::optional<std::string>& s) { return s ? Reply::text(*s) : Reply::null(); }

// Success carries no value, so null here means done.
Reply status_reply(const FsStatus& s) { return s ? Reply::null() : Reply::fail(s.error().text()); }

// Each optional argument has two layers: the outer one fails on a bad argument, the inner one is
// empty when none was given. Only the first is an error.
Reply cmd_cloud_root(CloudServices& sv, const Request& req) {
    auto provider = args::optional_text(req, "provider");
    if (!provider) return Reply::fail(provider.error());
    auto saved = args::optional_text(req, "saved");
    if (!saved) return Reply::fail(saved.error());
    auto ask = args::boolean(req, "ask");
    if (!ask) return Reply::fail(ask.error());
    auto candidate = choose_candidate(RootAsk{*provider, *saved, *ask}, sv.known, sv.picker, sv.env);
    auto taken = take_candidate(sv.cloud, candidate);
    return taken ? Reply::json(cloud_root_json(*taken)) : Reply::null();
}

// A missing root and a failed listing give the same null; an empty folder still gets its JSON.
Reply cmd_cloud_tree(CloudServices& sv, const Request&) {
    auto root = cloud_root_path(sv.cloud);
    if (!root) return Reply::null();
    auto entries = list_cloud_tree(*root, sv.attrs);
    return entries ? Reply::json(write_entries_json(*entries)) : Reply::null();
}

// no_root is the caller's own answer for a missing root: null for reads, a failure for
// cloud_mkdir. A bad path is reported first, and f runs only when both root and path are there.
template <class F>
Reply with_path(CloudServices& sv, const Request& req, const char* key, Reply no_root, F f) {
    auto path = args::text(req, key);
    if (!path) return Reply::fail(path.error());
    auto root = cloud_root_path(sv.cloud);
    if (!root) return no_root;
    return f(*root, *path);
}

// The body holds the file's bytes, so the path comes in a header. Whatever stops the write early
// is answered with the text "error", a normal reply and not a failed one, just like the words for
// the write's outcome.
Reply cmd_cloud_write(CloudServices& sv, const Request& req) {
    const Reply error = Reply::text("error");
    if (!req.raw) return error;
    auto path = request_header_text(req, "x-path");
    if (!path) return error;
    auto root = cloud_root_path(sv.cloud);
    if (!root) return error;
    // Only the exact value "1" asks for create-only; no header, or one saying "true", gives a
    // plain write.
    const bool create_only = request_header_text(req, "x-new") == std::optional<std::string>("1");
    return Reply::text(write_answer_word(cloud::cloud_write(*root, *path, create_only, req.body)));
}

Reply cmd_cloud_write_text(CloudServices& sv, const Request& req) {
    auto path = args::text(req, "path");
    if (!path) return Reply::fail(path.error());
    auto text = args::text(req, "text");
    if (!text) return Reply::fail(text.error());
    auto root = cloud_root_path(sv.cloud);
    // A missing root is a plain false, like a write that did not succeed, while a bad argument is
    // a failed reply.
    if (!root) return Reply::boolean(false);
    return Reply::boolean(cloud::cloud_write_text(*root, *path, *text));
}

Reply cmd_cloud_move(CloudServices& sv, const Request& req) {
    auto from = args::text(req, "from");
    if (!from) return Reply::fail(from.error());
    auto to = args::text(req, "to");
    if (!to) return Reply::fail(to.error());
    auto root = cloud_root_path(sv.cloud);
    // Null would read as a finished move, so a missing root has to be a failure here.
    if (!root) return Reply::fail(root.error().text());
    return status_reply(cloud::cloud_move(*root, *from, *to));
}

Reply cmd_cloud_trash_remove(CloudServices& sv, const Request& req) {
    auto dir = args::text(req, "dir");
    if (!dir) return Reply::fail(dir.error());
    auto name = args::text(req, "name");
    if (!name) return Reply::fail(name.error());
    auto root = cloud_root_path(sv.cloud);
    // As with a move, null stands for success and cannot be used for a missing root.
    if (!root) return Reply::fail(root.error().text());
    return status_reply(cloud::cloud_trash_remove(*root, *dir, *name));
}

Reply cmd_drag_temp(CloudServices& sv, const Request& req) {
    if (!req.raw) return Reply::fail("expected bytes");
    auto name = request_header_text(req, "x-name");
    // The presence check comes first because the later tests dereference the name. A leading dot
    // is refused separately, so ".profile" is a bad name whatever is_valid_file_name says.
    if (!name || !is_valid_file_name(*name) || (*name)[0] == '.') return Reply::fail("bad name");
    auto staged = stage_file(sv.known, req.body, *name);
    return staged ? Reply::text(*staged) : Reply::fail(staged.error().text());
}

Reply cmd_drag_out(CloudServices& sv, const Request& req) {
    auto paths = args::text_list(req, "paths");
    if (!paths) return Reply::fail(paths.error());
    // Paths are filtered against the cloud root and the staging folder. Either may be absent, and
    // the list then simply holds fewer bases.
    std::vector<std::filesystem::path> bases;
    if (auto root = sv.cloud.root_copy()) bases.push_back(*root);
    if (auto staging = drag_staging_folder(sv.known)) bases.push_back(*staging);
    auto kept = filter_drag_paths(*paths, bases);
    if (!kept) return Reply::fail("missing");
    auto done = drag_out_wait_blocking(sv.main, sv.drag, std::move(*kept));
    return done ? Reply::null() : Reply::fail(done.error());
}

}  // namespace

TaskHandlers cloud_task_handlers(CloudServices& sv) {
    TaskHandlers h;
    // A body that throws (out of memory, say) still answers: with the
    // command's own "nothing" answer, or else with a failure text.
    enum class OnThrow { null, no, error, text };
    OnThrow mode = OnThrow::text;
    // Takes a plain function pointer, so the lambdas passed below must capture nothing; they get
    // the services as a parameter.
    auto add = [&](const char* name, Reply (*fn)(CloudServices&, const Request&)) {
        // mode is copied into each handler as it is added, so a handler keeps the value set just
        // before its add call. A reference would outlive this function's local variable.
        h.emplace_back(name, [&sv, fn, mode](const Request& req) {
            try {
                return fn(sv, req);
            } catch (const std::exception& e) {
                switch (mode) {
                    case OnThrow::null: return Reply::null();
                    case OnThrow::no: return Reply::boolean(false);
                    case OnThrow::error: return Reply::text("error");
                    case OnThrow::text: break;
                }
                return Reply::fail(e.what());
            } catch (...) {
                // Something thrown that is not a std::exception has no text to pass on, so it gets
                // this failure whatever the mode.
                return Reply::fail("command failed");
            }
        });
    };
    // Holds for every add until the next assignment, so moving a command across one changes what
    // it answers on an exception.
    mode = OnThrow::null;
    add("cloud_root", cmd_cloud_root);
    add("cloud_tree", cmd_cloud_tree);
    add("cloud_read", [](CloudServices& sv, const Request& req) {
        return with_path(sv, req, "path", Reply::null(), [](const auto& root, const std::string& p) {
            return optional_text_reply(cloud::cloud_read(root, p));
        });
    });
    add("cloud_read_text", [](CloudServices& sv, const Request& req) {
        return with_path(sv, req, "path", Reply::null(), [](const auto& root, const std::string& p) {
            return optional_text_reply(cloud::cloud_read_text(root, p));
        });
    });
    // Matches the word cmd_cloud_write gives for its own early failures.
    mode = OnThrow::error;
    add("cloud_write", cmd_cloud_write);
    // False is already this command's answer for a text not written.
    mode = OnThrow::no;
    add("cloud_write_text", cmd_cloud_write_text);
    // For these commands null means success, so an exception must come back as a failure or it
    // would pass for finished work.
    mode = OnThrow::text;
    add("cloud_mkdir", [](CloudServices& sv, const Request& req) {
        return with_path(sv, req, "path", Reply::fail("no root"), [](const auto& root, const std::string& p) {
            return status_reply(cloud::cloud_mkdir(root, p));
        });
    });
    add("cloud_move", cmd_cloud_move);
    add("cloud_trash_remove", cmd_cloud_trash_remove);
    // Back to null, which for this lookup means no path was found.
    mode = OnThrow::null;
    add("cloud_file_path", [](CloudServices& sv, const Request& req) {
        return with_path(sv, req, "name", Reply::null(), [](const auto& root, const std::string& p) {
            return optional_text_reply(cloud::cloud_file_path(root, p));
        });
    });
    // drag_clear and drag_out answer null when done, and drag_temp answers a path, so here too an
    // exception needs the failure text.
    mode = OnThrow::text;
    add("drag_temp", cmd_drag_temp);
    add("drag_clear", [](CloudServices& sv, const Request&) {
        cloud::clear_drag_staging(sv.known);
        return Reply::null();
    });
    add("drag_out", cmd_drag_out);
    return h;
}

// The cloud:: is needed, as the bare name would also match this function.
void clear_drag_staging(const KnownFolders& known) { cloud::clear_drag_staging(known); }

}  // namespace tl
