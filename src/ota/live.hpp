#pragma once
// The bundle that serves this run, shared by file requests (many readers)
// and the start store or an install swap (one writer).
#include <cstdint>
#include <memory>
#include <optional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_set>

#include "lib/file_source.hpp"
#include "ota/targz.hpp"

namespace tl::ota {

struct BundleCell {
    mutable std::shared_mutex mu;
    std::shared_ptr<const BundleMap> map;  // null: no bundle loaded
};

class Live {
public:
    Live() : cell_(std::make_shared<BundleCell>()) {}

    // The loaded map (null when none). Holding the pointer keeps its bytes alive
    // across a later swap.
    std::shared_ptr<const BundleMap> snapshot() const {
        std::shared_lock lock(cell_->mu);
        return cell_->map;
    }
    bool loaded() const { return snapshot() != nullptr; }
    // Replaces the cell's content; the old map is freed outside the lock.
    void store(std::shared_ptr<const BundleMap> map) {
        std::shared_ptr<const BundleMap> old;
        {
            std::unique_lock lock(cell_->mu);
            old = std::exchange(cell_->map, std::move(map));
        }
    }
    const std::shared_ptr<BundleCell>& cell() const { return cell_; }

private:
    std::shared_ptr<BundleCell> cell_;
};

// What the embedded interface files offer.
struct BuiltIn {
    std::unordered_set<std::string> paths;
    std::uint64_t number = UINT64_MAX;
    bool has(const std::string& key) const { return paths.count(key) != 0; }
};

// Keys of the embedded files ("/" put in front where missing) and the
// number of their "/desktop-build.json" (u64 max when missing or invalid).
BuiltIn collect_built_in(const FileSource& embedded);

// The loaded bundle's number, else the built-in number.
std::uint64_t current_bundle_number(const Live& live, const BuiltIn& built_in);

// Answers from the loaded bundle first, then from the embedded files.
class BundleOverlay : public FileSource {
public:
    BundleOverlay(Live live, const FileSource& embedded) : live_(std::move(live)), embedded_(embedded) {}
    std::optional<SharedBytes> get(std::string_view key) const override;
    void for_each_key(const std::function<void(std::string_view)>& fn) const override {
        embedded_.for_each_key(fn);
    }

private:
    Live live_;
    const FileSource& embedded_;
};

}  // namespace tl::ota
