/*
 * Checks how thrown values and reported errors turn into UncaughtError records, and what their
 * stack traces contain. Most tests throw inside Uncaught::guard, or call Uncaught::report, while a
 * temporary listener on the global error signal copies the record. The helper functions double as
 * landmarks, since their names are searched for in the trace text. The listener is disconnected
 * before the local it writes to goes away.
 */
#include "engine/runtime/Uncaught.h"
#include "engine/runtime/StackTrace.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace quor::testing {

// Outside the anonymous namespace: a stack trace names only functions that the program exports.
[[gnu::noinline]] void dealFromAnEmptyStock()
{
    throw TracedError("the stock is empty");
}

// Must not be inlined: without a frame of its own, its name would be missing from the trace that a
// test below searches.
[[gnu::noinline]] void reportALostContext()
{
    Uncaught::report(EngineErrorId::ContextNotRestored, "no context");
}

/// Whatever reached the uncaught-error signal while work ran under the guard.
[[gnu::noinline]] std::optional<UncaughtError> caughtFrom(const std::function<void()>& work)
{
    std::optional<UncaughtError> caught;
    auto listener = Uncaught::onError().add([&](const UncaughtError& error) { caught = error; });
    Uncaught::guard(work);
    // Has to happen before the return, because the listener holds a reference to the local result.
    // If the work raised several errors, the last one would be kept.
    listener.disconnect();
    return caught;
}

/// The stack of a plain error as reported: work after the call keeps this frame on it.
[[gnu::noinline]] std::string stackOfAPlainError()
{
    const auto caught = caughtFrom([] { throw std::runtime_error("x"); });
    return caught ? caught->stack.toString() : std::string();
}

namespace {

// Declared in an anonymous namespace and derived from a standard error, so the table can check
// that the reported name is that of the thrown type and not of its base.
struct MisdealtDeck : std::logic_error {
    MisdealtDeck() : std::logic_error("fifty-one cards") { }
};

TEST(Uncaught, TellsExceptionsFromOtherThrownValuesAndNamesTheirTypes)
{
    struct Case {
        const char* name;
        std::function<void()> work;
        UncaughtError::Kind kind;
        std::string typeName;
        std::string message;
    };
    // Values that are not standard exceptions, such as the number and the text, are still
    // reported, but as Other with an empty name and message.
    const Case cases[] = {
        {"a standard error", [] { throw std::runtime_error("disk full"); }, UncaughtError::Kind::Error,
            "std::runtime_error", "disk full"},
        {"an error of ours, by its dynamic type", [] { throw MisdealtDeck(); }, UncaughtError::Kind::Error,
            "quor::testing::(anonymous namespace)::MisdealtDeck", "fifty-one cards"},
        {"a traced error", [] { dealFromAnEmptyStock(); }, UncaughtError::Kind::Error, "quor::TracedError",
            "the stock is empty"},
        {"a thrown number", [] { throw 42; }, UncaughtError::Kind::Other, "", ""},
        {"a thrown text", [] { throw "no"; }, UncaughtError::Kind::Other, "", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The counter covers the whole process and earlier tests have raised it, so the increase
        // is checked and not the value.
        const int before = Uncaught::count();
        const auto caught = caughtFrom(test.work);
        ASSERT_TRUE(caught);
        EXPECT_EQ(caught->kind, test.kind);
        EXPECT_EQ(caught->name, test.typeName);
        EXPECT_EQ(caught->message, test.message);
        EXPECT_FALSE(caught->stack.empty()) << "every kind carries a stack";
        EXPECT_EQ(Uncaught::count(), before + 1);
    }
}

TEST(Uncaught, ATracedErrorKeepsTheStackWhereItWasThrown)
{
    const auto traced = caughtFrom([] { dealFromAnEmptyStock(); });
    ASSERT_TRUE(traced);
    // The traced error took its stack on construction, inside the function that threw. The plain
    // one below has no stack of its own, so its trace starts at the catching side and shows the
    // frames that were still active there.
    const auto text = traced->stack.toString();
    EXPECT_NE(text.find("dealFromAnEmptyStock"), std::string::npos) << text;
    EXPECT_EQ(text.find("TracedError::TracedError"), std::string::npos) << "its own making is left out:" << text;

    const auto plain = stackOfAPlainError();
    EXPECT_NE(plain.find("stackOfAPlainError"), std::string::npos) << "traced where it was caught:" << plain;
}

TEST(Uncaught, AnErrorEventCarriesItsIdAndTextAndAStackTakenNow)
{
    std::optional<UncaughtError> caught;
    auto listener = Uncaught::onError().add([&](const UncaughtError& error) { caught = error; });
    reportALostContext();
    listener.disconnect();

    ASSERT_TRUE(caught);
    EXPECT_EQ(caught->kind, UncaughtError::Kind::ErrorEvent);
    // The record holds the id as a plain int, since report also takes bare numbers, as a later
    // test does with 1.
    EXPECT_EQ(caught->errorId, static_cast<int>(EngineErrorId::ContextNotRestored));
    EXPECT_EQ(caught->message, "no context");
    EXPECT_TRUE(caught->name.empty());
    EXPECT_NE(caught->stack.toString().find("reportALostContext"), std::string::npos)
        << "the reporter is on the stack:" << caught->stack.toString();
}

TEST(Uncaught, AHandlerThatThrowsIsCaughtToo)
{
    // The handler fails while an error is being delivered, so its exception starts outside the
    // guarded work and has to be stopped on the delivery path, for guard and for report alike.
    auto listener = Uncaught::onError().add([](const UncaughtError&) { throw std::runtime_error("handler broke"); });
    EXPECT_NO_THROW(Uncaught::guard([] { throw std::runtime_error("first"); }));
    EXPECT_NO_THROW(Uncaught::report(1, "event"));
    listener.disconnect();
}

TEST(StackTrace, IsBoundedAndSafeForAnySkip)
{
    // Covers a negative skip, ordinary ones, one equal to the frame limit and one far beyond any
    // real stack depth, which must give an empty trace.
    for (const int skip : {-5, 0, 3, StackTrace::MaxFrames, 1'000'000}) {
        SCOPED_TRACE(skip);
        const auto trace = StackTrace::capture(skip);
        EXPECT_LE(trace.size(), static_cast<std::size_t>(StackTrace::MaxFrames));
        const auto text = trace.toString();
        EXPECT_EQ(trace.empty(), text.empty());
    }
    EXPECT_TRUE(StackTrace::capture(1'000'000).empty());
    EXPECT_FALSE(StackTrace::capture().empty());
}

TEST(StackTrace, NamesTypesReadablyAndLeavesUnreadableNamesAsTheyStand)
{
    // typeid gives the compiler's mangled spelling on GCC and Clang, which has to be decoded
    // before it can be shown.
    EXPECT_EQ(demangledName(typeid(std::runtime_error).name()), "std::runtime_error");
    EXPECT_EQ(demangledName("not a mangled name"), "not a mangled name");
    EXPECT_EQ(demangledName(nullptr), "");
}

} // namespace
} // namespace quor::testing
