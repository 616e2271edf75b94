// Access rules for every path the interface uses. Reads, queries and each
// document a batch changes pass through here; anything not allowed is refused.
#pragma once
#include "docs.hpp"

namespace ts {

bool canWrite(const Caller& c, const std::string& path, const std::optional<Doc>& before,
              const std::optional<Doc>& after, const Batch& b);
bool canRead(const Caller& c, const std::string& path, const std::optional<Doc>& doc, DocStore& store);
// A list is allowed only when its filters prove every result may be read.
bool canQuery(const Caller& c, const Query& q, DocStore& store);

constexpr size_t kMaxRecordJson = 1044480;
constexpr int kShareMax = 10;
constexpr int64_t kInviteMaxMs = 48ll * 3600 * 1000 + 5 * 60 * 1000;

}  // namespace ts
