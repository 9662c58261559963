/*
 * Starts the built game as a child process with arguments it has to refuse, and checks that it
 * leaves with a nonzero status and one line on standard error. runGame turns an argument string
 * into a shell command and hands back the exit status with the captured error text. The fixture
 * gives the tests a scratch folder, which holds the bad settings files and the profile data the
 * arguments point to.
 */
#include "engine/io/ProfileLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace quor::testing {
namespace {

struct Outcome {
    int status = 0;
    std::string errors;
};

/// Runs the built game with its standard error captured; no window ever opens for these.
Outcome runGame(const std::string& arguments)
{
    // The order of the redirections matters: 2>&1 first points standard error at the pipe, and
    // only then does >/dev/null discard standard output. The other way round, both would be
    // discarded and errors would stay empty.
    const std::string command
        = std::string("SDL_VIDEODRIVER=offscreen ") + QUOR_GAME_PROGRAM + " " + arguments + " 2>&1 >/dev/null";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        outcome.status = -1;
        return outcome;
    }
    std::array<char, 512> buffer{};
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    while (fgets(buffer.data(), buffer.size(), pipe)) {
        outcome.errors += buffer.data();
    }
    const int raw = pclose(pipe);
    // pclose returns a wait status, so the exit code has to be unpacked; -1 marks an end that was
    // not a normal exit.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

class GameProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("app-program-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string common() const
    {
        return "--data " + (folder / "data").string() + " --content " + std::string(QUOR_CONTENT_DIR);
    }

    std::filesystem::path folder;
};

TEST_F(GameProgram, EachFailureToStartIsOneLineAndANonZeroExit)
{
    // The text stops inside the array, so it does not parse. The next file is valid JSON with a
    // number under trackerId.
    std::ofstream(folder / "damaged.json") << "{\"testers\": [1, 2";
    std::ofstream(folder / "wrongtype.json") << "{\"trackerId\": 7}";
    std::filesystem::create_directories(folder / "empty");
    struct Case {
        const char* name;
        std::string arguments;
        const char* says;
    };
    const Case cases[] = {
        {"an unknown option", "--colour red", "--colour"},
        {"a size without a cross", common() + " --size 640", "--size"},
        {"a size too large", common() + " --size 640x99999", "--size"},
        {"a damaged settings file", common() + " --settings " + (folder / "damaged.json").string(), "damaged"},
        {"a settings key of the wrong type", common() + " --settings " + (folder / "wrongtype.json").string(),
            "trackerId"},
        {"a missing settings file", common() + " --settings " + (folder / "absent.json").string(), "absent.json"},
        {"a folder without a pack",
            "--data " + (folder / "data").string() + " --content " + (folder / "empty").string(), "content pack"},
        {"a profile name with a slash", common() + " --profile a/b", "profile"},
        {"a server address that is not HTTP", common() + " --server ftp://x", "http://"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto outcome = runGame(test.arguments);
        EXPECT_NE(outcome.status, 0);
        // Counts line ends, so a message without its final newline fails just as a message of two
        // lines does.
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
        EXPECT_NE(outcome.errors.find(test.says), std::string::npos) << outcome.errors;
    }
}

TEST_F(GameProgram, AProfileAlreadyInUseIsRefused)
{
    // This process holds the lock while the child runs. The path has to be the one the child
    // derives from --data and --profile busy.
    const auto lock = io::ProfileLock::acquire(folder / "data" / "busy");
    ASSERT_TRUE(lock->holds()) << lock->error();
    const auto outcome = runGame(common() + " --profile busy");
    EXPECT_NE(outcome.status, 0);
    EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
}

TEST_F(GameProgram, HelpListsTheOptions)
{
    // runGame discards standard output, so the checks here are the zero exit and a silent standard
    // error.
    const auto outcome = runGame("--help");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.errors.empty()) << outcome.errors;
}

} // namespace
} // namespace quor::testing
