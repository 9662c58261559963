/*
 * Raises errors that nothing catches inside Uncaught::guard, or reports them directly, and checks
 * what the started application does about them. A log target collects the lines, errorLineOf picks
 * out the single ERROR line a piece of work caused, and expectStackAfter checks its wording and
 * that stack frames follow. The last test follows the later effect: the run carries on and quits
 * at the next deactivation.
 */
#include "ShellFixture.h"

#include "core/logging/Log.h"
#include "engine/runtime/StackTrace.h"
#include "engine/runtime/Uncaught.h"

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace quor::testing {

// Outside the anonymous namespace, so that the stack trace can name it.
[[gnu::noinline]] void turnACardThatIsNotThere()
{
    // noinline keeps this function as a frame of its own; if it were inlined, its name could be
    // missing from the trace that a test searches.
    throw TracedError("no card at 7");
}

namespace {

struct LoggedUncaught : ShellFixture {
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The target captures this fixture, so TearDown has to remove it before the fixture goes.
        core::Log::addTarget([this](const std::string& line) { lines.push_back(line); });
    }

    void TearDown() override
    {
        core::Log::removeTarget();
        ShellFixture::TearDown();
    }

    /// The one ERROR line logged by what ran, or a failure.
    std::string errorLineOf(const std::function<void()>& work)
    {
        // Drops what start-up or an earlier case logged, so only lines caused by work are counted.
        lines.clear();
        work();
        std::vector<std::string> errors;
        for (const auto& line : lines) {
            if (line.find("ERROR") != std::string::npos) {
                errors.push_back(line);
            }
        }
        // An EXPECT is used because the ASSERT macros can only return from a void function. With
        // no line at all, the empty text then fails the caller's search too.
        EXPECT_EQ(errors.size(), 1U);
        return errors.empty() ? std::string() : errors.front();
    }

    std::vector<std::string> lines;
};

/// The text after "stack:" holds at least one frame.
void expectStackAfter(const std::string& line, const std::string& lead)
{
    const auto start = line.find(lead);
    ASSERT_NE(start, std::string::npos) << line;
    // The search begins at the lead and not behind it, because some leads already end in "
    // stack:". The frame must then come after that point, on a line of its own.
    const auto stack = line.find(" stack:", start);
    ASSERT_NE(stack, std::string::npos) << line;
    EXPECT_NE(line.find("\n    at ", stack), std::string::npos) << "a stack follows: " << line;
}

TEST_F(LoggedUncaught, EachKindOfUncaughtErrorLogsItsOwnLineWithAStack)
{
    serverSays(0);
    startUp();
    const auto os = core::DeviceUtil::os();
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::string lead;
    };
    // The leads are matched character for character, including the places where words run
    // together. Between them the cases cover exceptions with and without a text of their own, a
    // numbered error event, and a thrown int that is no exception.
    const Case cases[] = {
        {"an exception", [] { Uncaught::guard([] { throw std::out_of_range("pile 9"); }); },
            "UNCAUGHT ERROR name:std::out_of_range os: " + os + " msg: pile 9 stack:"},
        {"an exception of the standard library", [] { Uncaught::guard([] { throw std::bad_alloc(); }); },
            "UNCAUGHT ERROR name:std::bad_alloc os: " + os + " msg: std::bad_alloc stack:"},
        {"an error event", [] { Uncaught::report(7, "the file could not be read"); },
            "UNCAUGHT ERROREVENT7 os: " + os + " errorID: 7 : the file could not be read stack:"},
        {"a thrown value that is no error", [] { Uncaught::guard([] { throw 3; }); },
            "UNCAUGHT NON-ERRORnon-Error or non-ErrorEventType stack:"},
    };
    int drains = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto line = errorLineOf(test.raise);
        expectStackAfter(line, test.lead);
        // The expected count grows by one for each case, so an error that drains twice or not at
        // all fails in its own case.
        EXPECT_EQ(calls.busyDrains, ++drains) << "the busy overlay lets touches through again";
    }
}

TEST_F(LoggedUncaught, AThrownTracedErrorLogsWhereItWasThrown)
{
    serverSays(0);
    startUp();
    const auto line = errorLineOf([] { Uncaught::guard([] { turnACardThatIsNotThere(); }); });
    // The lead ends at the type's name; the check below then looks for the throwing function
    // anywhere in the line and its frames.
    expectStackAfter(line, "UNCAUGHT ERROR name:quor::TracedError");
    EXPECT_NE(line.find("turnACardThatIsNotThere"), std::string::npos) << line;
}

TEST_F(LoggedUncaught, TheRunGoesOnUntilItsNextDeactivation)
{
    serverSays(0);
    startUp();
    Uncaught::guard([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(calls.quits, 0) << "an error alone ends nothing";
    // Activation leaves the pending end alone; only the deactivation after it brings the quit.
    app->activate();
    EXPECT_EQ(calls.quits, 0);
    app->deactivate();
    EXPECT_EQ(calls.quits, 1);
}

} // namespace
} // namespace quor::testing
