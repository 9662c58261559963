#include "engine/runtime/Object.h"

#include <gtest/gtest.h>

namespace {
/// Frees what tests disposed, as the runtime does at the end of every frame.
class ReleaseDisposed : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { quor::Graveyard::release(); }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ReleaseDisposed);
    return RUN_ALL_TESTS();
}
