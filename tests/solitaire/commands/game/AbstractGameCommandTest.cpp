/*
 * Checks when a game command counts as done and how often it calls its completion callback. Three
 * small commands cover the cases: one calls done() inside run(), one calls it later on request,
 * and one leaves run() as inherited. create() starts the command before it returns, so bDone can
 * be checked on the next line and a refusal to start comes out of create() itself.
 */
#include "solitaire/commands/game/AbstractGameCommand.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quor::solitaire::test {

namespace {
class FinishesAtOnce : public AbstractGameCommand {
public:
    using AbstractGameCommand::AbstractGameCommand;

protected:
    void run() override { done(); }
};

class Waits : public AbstractGameCommand {
public:
    using AbstractGameCommand::AbstractGameCommand;
    // Lets the test choose the moment the command ends, since run() returns without calling
    // done().
    void finish() { done(); }

protected:
    void run() override { }
};

class WithoutFirstStep : public AbstractGameCommand {
public:
    using AbstractGameCommand::AbstractGameCommand;
};
} // namespace

TEST(GameCommand, ThatFinishesInItsFirstStepIsDoneWhenStartedAndCompletedOnce)
{
    int completions = 0;
    const auto command = create<FinishesAtOnce>([&completions] { ++completions; });
    EXPECT_TRUE(command->bDone);
    EXPECT_EQ(completions, 1);
}

TEST(GameCommand, StoppedBeforeItEndsCallsNobodyButStillReportsDone)
{
    int completions = 0;
    const auto command = create<Waits>([&completions] { ++completions; });
    EXPECT_FALSE(command->bDone);
    command->stop();
    // The end comes after the stop, so the count stays at 0 although bDone is true.
    command->finish();
    EXPECT_TRUE(command->bDone);
    EXPECT_EQ(completions, 0);

    const auto finished = create<FinishesAtOnce>([&completions] { ++completions; });
    finished->stop();
    EXPECT_TRUE(finished->bDone);
    EXPECT_EQ(completions, 1) << "a stop after the end changes nothing";
}

TEST(GameCommand, WithoutAFirstStepOfItsOwnRefusesToStart)
{
    try {
        create<WithoutFirstStep>([] {});
        FAIL() << "the command started";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "run is abstract, override it");
    }
}

} // namespace quor::solitaire::test
