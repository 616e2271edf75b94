/*
 * Joins the parts of one large request body, whatever order they arrive in. upload_part_of reads a
 * part's place from the headers, admit reserves that place before the body is read, and put copies
 * the bytes in and returns the whole body with the last part. held_ follows the full size of the
 * open uploads, so each path that removes one must lower it. Ended ids stay in a short list that
 * is checked before anything else.
 */
#include "upload_parts.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tl {

namespace {

// Ended ids remembered for their late parts.
constexpr std::size_t kFailedKept = 32;

std::optional<std::size_t> number(const std::string* v) {
    // Twelve digits at most keep the value far below the limit of a 64-bit size_t.
    if (!v || v->empty() || v->size() > 12) return std::nullopt;
    std::size_t n = 0;
    for (char c : *v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

bool plain_id(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

}  // namespace

std::size_t UploadPart::offset() const {
    // Rounds up. A total of 10 in 4 parts gives a step of 3, offsets 0, 3, 6, 9 and sizes 3, 3, 3,
    // 1. The count must not be zero.
    std::size_t step = (total + count - 1) / count;
    return std::min(total, index * step);
}

std::size_t UploadPart::size() const {
    std::size_t step = (total + count - 1) / count;
    return std::min(step, total - offset());
}

std::optional<Result<UploadPart>> upload_part_of(const Request& req) {
    const std::string* id = req.header(kUploadIdHeader);
    if (!id) return std::nullopt;
    if (!plain_id(*id)) return Result<UploadPart>(fail("the upload id is not usable"));
    auto index = number(req.header(kUploadPartHeader));
    auto count = number(req.header(kUploadCountHeader));
    auto total = number(req.header(kUploadLengthHeader));
    if (!index || !count || !total) return Result<UploadPart>(fail("the upload part does not state its place"));
    // The lower bound on the count also keeps offset() and size() from dividing by zero.
    if (*count < 2 || *count > kMaxUploadParts || *index >= *count)
        return Result<UploadPart>(fail("the upload part does not state its place"));
    // A total no smaller than the count is not enough. With 5 bytes in 4 parts the step is 2, the
    // offsets are 0, 2, 4, 5 and the last part would be empty, so that split is refused.
    UploadPart p{*id, *index, *count, *total};
    // Every part carries at least one byte.
    if (*total < *count || UploadPart{*id, *count - 1, *count, *total}.size() == 0)
        return Result<UploadPart>(fail("the upload's parts do not fit its length"));
    return Result<UploadPart>(std::move(p));
}

// Also used for an upload refused before it was created; then there is nothing to release and only
// the reason is remembered.
Failure UploadParts::drop(const std::string& id, std::string why) {
    auto it = uploads_.find(id);
    if (it != uploads_.end()) {
        held_ -= it->second.body.size();
        uploads_.erase(it);
    }
    remember(id, why);
    return fail(std::move(why));
}

void UploadParts::remember(const std::string& id, const std::string& why) {
    failed_.emplace_back(id, why);
    // The oldest id goes first, so beyond 32 ended uploads the earliest are no longer recognised.
    if (failed_.size() > kFailedKept) failed_.pop_front();
}

Result<void> UploadParts::admit(const std::string& command, const UploadPart& part, Clock::time_point now) {
    // Checked before the lookup, since a late part of an ended upload would otherwise create it
    // anew. It gets the reason that was remembered.
    for (const auto& [id, why] : failed_)
        if (id == part.id) return fail(why);
    auto it = uploads_.find(part.id);
    if (it == uploads_.end()) {
        if (part.total > limits_.body) return drop(part.id, "the request body is too large");
        if (uploads_.size() >= limits_.uploads || held_ + part.total > limits_.bytes)
            return drop(part.id, "too many large requests at once");
        Upload u;
        u.command = command;
        u.count = part.count;
        // The full body is allocated on the first part, so later parts can be copied straight to
        // their offsets. The limit therefore counts announced bytes, not received ones.
        u.body.resize(part.total);
        u.claimed.assign(part.count, 0);
        u.filled.assign(part.count, 0);
        held_ += part.total;
        it = uploads_.emplace(part.id, std::move(u)).first;
    }
    Upload& u = it->second;
    if (u.command != command || u.count != part.count || u.body.size() != part.total)
        return drop(part.id, "the upload's parts disagree");
    // An index is claimed here and filled in put, so a repeat is caught even while the first copy
    // is still being read.
    if (u.claimed[part.index]) return drop(part.id, "the upload's part " + std::to_string(part.index) + " came twice");
    u.claimed[part.index] = 1;
    u.last = now;
    return {};
}

Result<std::optional<Bytes>> UploadParts::put(const UploadPart& part, Bytes bytes, Clock::time_point now) {
    for (const auto& [id, why] : failed_)
        if (id == part.id) return Result<std::optional<Bytes>>(fail(why));
    auto it = uploads_.find(part.id);
    // The upload can end between admit and put, for example when another part fails or clear runs.
    // A part that was never claimed or is already filled is refused too, without dropping the
    // upload.
    if (it == uploads_.end() || part.index >= it->second.count || !it->second.claimed[part.index] ||
        it->second.filled[part.index])
        return Result<std::optional<Bytes>>(fail("the upload was dropped before this part came"));
    Upload& u = it->second;
    if (bytes.size() != part.size())
        return Result<std::optional<Bytes>>(
            drop(part.id, "the upload's part " + std::to_string(part.index) + " has the wrong length"));
    if (!bytes.empty()) std::memcpy(u.body.data() + part.offset(), bytes.data(), bytes.size());
    u.filled[part.index] = 1;
    u.last = now;
    if (++u.filled_count < u.count) return Result<std::optional<Bytes>>(std::optional<Bytes>());
    // The body is moved out before the erase, and its size is then read from `whole` because
    // u.body no longer holds it.
    Bytes whole = std::move(u.body);
    held_ -= whole.size();
    uploads_.erase(it);
    // A part sent again after the command ran must not start a new upload.
    remember(part.id, "the upload was already complete");
    return Result<std::optional<Bytes>>(std::optional<Bytes>(std::move(whole)));
}

void UploadParts::abandon(const std::string& id, const std::string& why) {
    // An id without an open upload is left alone, so the reason remembered earlier is not
    // replaced.
    if (uploads_.count(id)) drop(id, why);
}

bool UploadParts::expire(Clock::time_point now) {
    // Ids are copied first because drop erases from the map, which would invalidate the loop's
    // iterator and the key it refers to.
    std::vector<std::string> old;
    for (const auto& [id, u] : uploads_)
        if (now - u.last > limits_.idle) old.push_back(id);
    for (const auto& id : old) drop(id, "the upload's other parts never came");
    return !uploads_.empty();
}

void UploadParts::clear() {
    uploads_.clear();
    // Ended ids are forgotten as well, so a part that arrives later under one of them is treated
    // as a new upload.
    failed_.clear();
    held_ = 0;
}

}  // namespace tl
