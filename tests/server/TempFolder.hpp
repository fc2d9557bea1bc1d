#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace velmora::server::test {

// A fresh folder under the test temporary directory, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        std::string pattern = ::testing::TempDir() + name + "XXXXXX";
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace velmora::server::test
