#pragma once
// Shared pieces of the persistence tests: an App on the recording platform, a
// scratch folder per test, whole-file reads and writes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "persistence/construction_file.hpp"
#include "recording_platform.hpp"
#include "shell/app.hpp"

namespace zylen::testing {

struct TestApp {
    RecordingPlatform platform;
    std::unique_ptr<App> app;
    TestApp() : app(std::make_unique<App>(platform)) { app->start(); }
    App& operator*() { return *app; }
    App* operator->() { return app.get(); }
};

// A fresh folder named after the running test, removed by its destructor.
class ScratchDir {
public:
    ScratchDir() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string("zylen-") + info->test_suite_name() + "-" + info->name() + "-" +
                 std::to_string(::getpid()));  // test runs of other checkouts may run beside this one
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names in a folder.
inline std::set<std::string> entriesOf(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A bound Unix socket leaves a socket file at `path`.
inline bool makeSocketFile(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

inline std::string examplePath(const std::string& name) { return std::string(ZYLEN_SOURCE_DIR) + "/examples/" + name; }

// The figure of an example file.
inline std::unique_ptr<Construction> figureOf(const std::string& exampleName) {
    auto doc = std::make_unique<Construction>();
    const FileOutcome outcome = loadConstructionFile(examplePath(exampleName), *doc);
    EXPECT_TRUE(outcome.ok) << outcome.reason;
    return doc;
}

}  // namespace zylen::testing
