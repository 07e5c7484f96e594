// The main function of every test program. The engine and the game's services are process-wide, so where
// several tests are chosen it runs each in a process of its own, as CTest does.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool passesAlone(const std::string& test) {
    std::string program = "/proc/self/exe", filter = "--gtest_filter=" + test, brief = "--gtest_brief=1";
    char* arguments[] = {program.data(), filter.data(), brief.data(), nullptr};
    std::printf("[ RUN      ] %s\n", test.c_str());
    std::fflush(stdout);
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

std::vector<std::string> chosenTests(const testing::UnitTest& all) {
    std::vector<std::string> names;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            if (suite.GetTestInfo(t)->should_run())
                names.push_back(std::string(suite.name()) + '.' + suite.GetTestInfo(t)->name());
    }
    return names;
}

class ProcessPerTest : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& all) override {
        const int rounds = GTEST_FLAG_GET(repeat);
        if (all.test_to_run_count() * rounds <= 1)
            return;
        std::vector<std::string> failed;
        for (int round = 0; round < rounds; ++round)
            for (const std::string& test : chosenTests(all))
                if (!passesAlone(test))
                    failed.push_back(test);
        std::printf("\n%d tests ran, %zu failed.\n", all.test_to_run_count() * rounds, failed.size());
        for (const std::string& test : failed)
            std::printf("[  FAILED  ] %s\n", test.c_str());
        std::fflush(stdout);
        std::_Exit(failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
};

} // namespace

/// Pango looks for fonts on threads of its own, under GLib locks that ThreadSanitizer cannot see.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\nrace:libglib-2.0.so\nrace:libpango\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ProcessPerTest());
    return RUN_ALL_TESTS();
}
