/*
 * Each TempFolder makes a fresh directory under the system temp path, named from a prefix, the
 * process id and the current test's name, after removing any leftover of that name. Its helpers
 * write, read and list files there by name, and the destructor adds owner permissions on the
 * folder itself before removing the tree, so a test that revoked them still cleans up.
 */
#pragma once
// Test helpers over the real file system: a temporary folder per test, and a file-size limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "file_size_limit.h"

namespace qc_test {

class TempFolder {
  public:
    // The name comes from Google Test's current test, so a TempFolder is meant to be built while a
    // test runs.
    explicit TempFolder(const std::string& prefix)
        : root_(std::filesystem::temp_directory_path() /
                (prefix + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempFolder() {
        // The error-code overloads keep a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return root_; }
    // The folder's path as the path field holds it, ending with its separator.
    std::string Text() const { return root_.string() + "/"; }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(root_ / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(root_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            names.push_back(entry.path().filename().string());
        return names;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace qc_test
