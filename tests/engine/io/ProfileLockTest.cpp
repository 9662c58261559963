/*
 * Checks that ProfileLock lets one holder at a time have a profile folder and reports a refusal
 * through holds() and error().
 */
#include "engine/io/ProfileLock.h"
#include "IoTestSupport.h"

#include <gtest/gtest.h>

namespace quor::io {
namespace {

TEST(ProfileLock, ASecondGameOnTheSameProfileIsRefusedUntilTheFirstEnds)
{
    test::ScratchFolder scratch;
    const auto profile = scratch.path() / "a";
    auto first = ProfileLock::acquire(profile);
    ASSERT_TRUE(first->holds()) << first->error();

    auto second = ProfileLock::acquire(profile);
    EXPECT_FALSE(second->holds());
    EXPECT_NE(second->error().find("in use by another game"), std::string::npos) << second->error();

    auto other = ProfileLock::acquire(scratch.path() / "b");
    EXPECT_TRUE(other->holds()) << "another profile is free";

    // Destroying the first lock frees the profile; second was refused and is still alive, yet does
    // not block it.
    first.reset();
    EXPECT_TRUE(ProfileLock::acquire(profile)->holds());
}

TEST(ProfileLock, AFolderThatCannotBeMadeGivesOneLineWhy)
{
    test::ScratchFolder scratch;
    // A plain file where a parent folder is needed makes creating the profile folder fail.
    test::spill(scratch.path() / "file", "not a folder");
    auto lock = ProfileLock::acquire(scratch.path() / "file" / "profile");
    EXPECT_FALSE(lock->holds());
    EXPECT_FALSE(lock->error().empty());
    EXPECT_EQ(lock->error().find('\n'), std::string::npos);
}

} // namespace
} // namespace quor::io
