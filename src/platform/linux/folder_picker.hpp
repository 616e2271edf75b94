#pragma once
// Runs the folder chooser program and collects what it prints.
#include <filesystem>

#include "lib/platform.hpp"

namespace tl::platform {

inline constexpr const char* kPickerProgram = "tallora-pick-folder";

// The chooser beside the running executable.
std::filesystem::path picker_beside_executable();

class ChildFolderPicker : public FolderPicker {
public:
    // program must be an absolute path; the search path is never consulted.
    explicit ChildFolderPicker(std::filesystem::path program) : program_(std::move(program)) {}
    // The chooser installed beside the running executable.
    ChildFolderPicker() : program_(picker_beside_executable()) {}
    // The child gets TL_START=start on top of our environment, standard
    // input from /dev/null, and its output collected. No time limit: the
    // user may take as long as they like.
    Outcome run(const std::filesystem::path& start) override;

private:
    std::filesystem::path program_;
};

}  // namespace tl::platform
