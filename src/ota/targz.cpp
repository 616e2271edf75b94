/*
 * Unpacks a gzip-compressed tar held in memory into a BundleMap. libarchive parses the tar and
 * pulls its input through read_cb from an Inflater, which does the zlib work and enforces the size
 * cap. After the last entry, read_bundle_archive drains the same Inflater itself so that the gzip
 * trailer gets checked. An error at any stage returns without the partly filled map.
 */
#include "ota/targz.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <zlib.h>

#include <cerrno>

#include "ota/minisign.hpp"

namespace tl::ota {
namespace {

// Inflates on demand for libarchive's read callback, stopping at `limit`.
struct Inflater {
    z_stream zs{};
    bool ready = false;
    bool ended = false;
    std::size_t produced = 0;
    std::size_t limit = 0;
    // Each next() call overwrites this buffer, so a block is valid only until the following call.
    std::vector<unsigned char> out = std::vector<unsigned char>(64 * 1024);

    Inflater(std::span<const std::uint8_t> in, std::size_t lim) : limit(lim) {
        zs.next_in = const_cast<Bytef*>(in.data());
        zs.avail_in = 0;
        remaining_in = in.size();
        // Adding 16 makes zlib accept only a gzip wrapper and check its trailing checksum and
        // length.
        ready = inflateInit2(&zs, 16 + MAX_WBITS) == Z_OK;
    }
    ~Inflater() {
        if (ready) inflateEnd(&zs);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    std::size_t remaining_in = 0;

    // Bytes produced into out, 0 at the end, -1 on a damaged stream (msg set).
    la_ssize_t next(std::string& msg) {
        if (ended) return 0;
        if (produced >= limit) {
            ended = true;
            return 0;
        }
        // With a limit of 100,000 the calls yield at most 65,536 and then 34,464 bytes, and the
        // next one reports the end.
        const std::size_t room = std::min(out.size(), limit - produced);
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(room);
        // Repeats until there is some output, because returning 0 would tell libarchive that the
        // data is over. Header bytes, for instance, use up input without producing anything.
        while (zs.avail_out == room) {
            if (zs.avail_in == 0) {
                if (remaining_in == 0) {
                    msg = "gzip stream ends early";
                    return -1;
                }
                // avail_in is narrower than size_t, so input is handed over in pieces of at most 1
                // MiB. inflate advances next_in itself, and the next piece simply follows on.
                const std::size_t chunk = std::min<std::size_t>(remaining_in, 1 << 20);
                zs.avail_in = static_cast<uInt>(chunk);
                remaining_in -= chunk;
            }
            int rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                ended = true;
                break;
            }
            // Z_BUF_ERROR means only that no progress was possible; it is fatal just when no input
            // is left, as tested below.
            if (rc != Z_OK && rc != Z_BUF_ERROR) {
                msg = std::string("gzip stream is damaged: ") + (zs.msg ? zs.msg : "inflate error");
                return -1;
            }
            if (rc == Z_BUF_ERROR && zs.avail_in == 0 && remaining_in == 0) {
                msg = "gzip stream ends early";
                return -1;
            }
        }
        const std::size_t got = room - zs.avail_out;
        produced += got;
        return static_cast<la_ssize_t>(got);
    }
};

struct ReadCtx {
    Inflater* inf;
    std::string msg;
};

la_ssize_t read_cb(struct archive* a, void* client, const void** buf) {
    auto* ctx = static_cast<ReadCtx*>(client);
    la_ssize_t n = ctx->inf->next(ctx->msg);
    if (n < 0) {
        // The text must be set on the archive, because read_bundle_archive takes its messages from
        // there.
        archive_set_error(a, EIO, "%s", ctx->msg.c_str());
        return -1;
    }
    *buf = ctx->inf->out.data();
    return n;
}

// Pax names are decoded through the thread's locale; C.UTF-8 passes UTF-8
// through unchanged without touching the process-wide locale.
class Utf8Locale {
public:
    Utf8Locale() {
        loc_ = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
        // uselocale affects the calling thread only, so the guard must be destroyed on the thread
        // that made it. Without the locale, the thread keeps its current one.
        if (loc_) old_ = uselocale(loc_);
    }
    ~Utf8Locale() {
        if (loc_) {
            // The old locale goes back first, as a locale still in use must not be freed.
            uselocale(old_);
            freelocale(loc_);
        }
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t loc_ = static_cast<locale_t>(0);
    locale_t old_ = static_cast<locale_t>(0);
};

std::string archive_text(struct archive* a, const char* fallback) {
    const char* s = archive_error_string(a);
    return s ? s : fallback;
}

}  // namespace

std::string bundle_key(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '\\') c = '/';
    // ".\assets\a.js" has become "./assets/a.js" by now; dropping "./" and adding the slash gives
    // "/assets/a.js".
    std::string_view v = s;
    while (v.substr(0, 2) == "./") v.remove_prefix(2);
    while (!v.empty() && v.front() == '/') v.remove_prefix(1);
    return "/" + std::string(v);
}

Result<BundleMap> read_bundle_archive(std::span<const std::uint8_t> gz, std::size_t limit) {
    Utf8Locale locale_guard;
    Inflater inf(gz, limit);
    if (!inf.ready) return fail("gzip reader could not start");
    ReadCtx ctx{&inf, {}};

    // Declared after `inf` and `ctx` so that it is freed before them, since it holds a pointer to
    // `ctx`.
    std::unique_ptr<struct archive, int (*)(struct archive*)> a(archive_read_new(), archive_read_free);
    if (!a) return fail("tar reader could not start");
    // No compression filter is enabled: libarchive sees plain tar, and all inflating stays under
    // the Inflater's cap.
    archive_read_support_format_tar(a.get());
    if (archive_read_open(a.get(), &ctx, nullptr, read_cb, nullptr) != ARCHIVE_OK)
        return fail(archive_text(a.get(), "cannot read the archive"));

    BundleMap map;
    for (;;) {
        struct archive_entry* e = nullptr;
        int rc = archive_read_next_header(a.get(), &e);
        if (rc == ARCHIVE_EOF) break;
        // libarchive's codes fall with severity, so warnings pass and only worse results stop the
        // read.
        if (rc < ARCHIVE_WARN) return fail(archive_text(a.get(), "damaged archive"));
        const char* name = archive_entry_pathname(e);
        if (!name) return fail("an entry name is not valid UTF-8");
        if (!is_utf8(name)) return fail("an entry name is not valid UTF-8");
        const bool regular = archive_entry_filetype(e) == AE_IFREG && archive_entry_hardlink(e) == nullptr;
        // The next header call skips the data of an entry left unread.
        if (!regular) continue;  // directories, links, devices: not part of a bundle
        std::vector<std::uint8_t> bytes;
        // The declared size is only a hint from the header, so the reservation is clamped to the
        // limit; the vector still grows by what is really read.
        if (archive_entry_size_is_set(e) && archive_entry_size(e) > 0)
            bytes.reserve(static_cast<std::size_t>(std::min<la_int64_t>(archive_entry_size(e), limit)));
        std::uint8_t buf[64 * 1024];
        for (;;) {
            la_ssize_t n = archive_read_data(a.get(), buf, sizeof buf);
            if (n == 0) break;
            if (n < 0) return fail(archive_text(a.get(), "damaged archive"));
            bytes.insert(bytes.end(), buf, buf + n);
        }
        map[bundle_key(name)] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    }
    // The tar reader stops at its end blocks; read the gzip stream to its end
    // (or the cap) so a damaged tail or checksum is still noticed.
    for (;;) {
        // These bytes are discarded. If libarchive already reached the end, the first call returns
        // 0.
        la_ssize_t n = inf.next(ctx.msg);
        if (n < 0) return fail(ctx.msg);
        if (n == 0) break;
    }
    return map;
}

}  // namespace tl::ota
