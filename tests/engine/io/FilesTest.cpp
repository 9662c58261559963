/*
 * Checks file reads, writes, listings and removals that run in the background and hand their
 * results back through MainQueue. A callback waits until that queue is drained, so the tests wait
 * with runUntil() or call waitIdle() and drain() themselves; the Sync calls return their result
 * directly. Every test works in a ScratchFolder of its own.
 */
#include "engine/io/Files.h"
#include "IoTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quor::io {
namespace {

using test::ScratchFolder;

TEST(Files, ReadsAndWritesOfOnePathCompleteInTheOrderAsked)
{
    ScratchFolder folder;
    const auto file = folder / "save.bin";
    std::vector<std::string> seen;
    auto record = [&](const std::string& tag) {
        // tag is copied, since the callback runs after record() has returned; seen is held by
        // reference and has to outlive the requests.
        return [&seen, tag](const std::optional<FileError>& error) { seen.push_back(error ? tag + " failed" : tag); };
    };
    auto readInto
        = [&]() { return [&seen](const FileRead& read) { seen.push_back(read.ok() ? read.bytes : "missing"); }; };

    // All five requests are made before any result is awaited, so the list below shows the order
    // kept for one path: this read finds no file, as the first write comes after it.
    Files::read(file, readInto());
    Files::write(file, "first", record("wrote first"));
    Files::read(file, readInto());
    Files::write(file, "second", record("wrote second"));
    Files::read(file, readInto());
    EXPECT_GT(MainQueue::outside(), 0);

    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 5; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"missing", "wrote first", "first", "wrote second", "second"}));
    EXPECT_EQ(MainQueue::outside(), 0);
}

TEST(Files, CompletionsWaitForTheGameThreadToDrain)
{
    ScratchFolder folder;
    ASSERT_FALSE(Files::writeSync(folder / "a.txt", "alpha"));
    bool called = false;
    Files::read(folder / "a.txt", [&](const FileRead&) { called = true; });
    Files::waitIdle();
    EXPECT_FALSE(called);
    // Work counts as outside until its result is handed to the queue, so this is 0 although the
    // callback has not run.
    EXPECT_EQ(MainQueue::outside(), 0);
    MainQueue::drain();
    EXPECT_TRUE(called);
}

TEST(Files, ASynchronousWriteWaitsForEarlierWritesOfThePath)
{
    ScratchFolder folder;
    const auto file = folder / "order.txt";
    for (int i = 0; i < 20; ++i) {
        Files::write(file, "async " + std::to_string(i));
    }
    // If this did not wait, a background write still to come could replace the text with an older
    // one.
    ASSERT_FALSE(Files::writeSync(file, "last"));
    Files::waitIdle();
    EXPECT_EQ(Files::readSync(file).bytes, "last");
    MainQueue::drain();
}

TEST(Files, ReportsWhyAFileCannotBeRead)
{
    ScratchFolder folder;
    ASSERT_FALSE(Files::writeSync(folder / "big.bin", std::string(100, 'x')));
    ASSERT_FALSE(Files::writeSync(folder / "locked.txt", "secret"));
    ::chmod((folder / "locked.txt").c_str(), 0);
    // Root reads files whatever their mode, so the Denied case holds only for other users.
    const bool root = ::geteuid() == 0;

    struct Case {
        std::filesystem::path file;
        std::size_t limit;
        FileErrorKind kind;
    };
    std::vector<Case> cases{
        {folder / "absent.txt", Files::kDefaultMaxBytes, FileErrorKind::Missing},
        {folder / "no-folder" / "absent.txt", Files::kDefaultMaxBytes, FileErrorKind::Missing},
        {folder.path(), Files::kDefaultMaxBytes, FileErrorKind::NotAFile},
        {folder / "big.bin", 99, FileErrorKind::TooLarge},
    };
    if (!root) {
        cases.push_back({folder / "locked.txt", Files::kDefaultMaxBytes, FileErrorKind::Denied});
    }
    for (const auto& c : cases) {
        const auto read = Files::readSync(c.file, c.limit);
        ASSERT_FALSE(read.ok()) << c.file;
        EXPECT_EQ(read.error->kind, c.kind) << c.file;
        EXPECT_NE(read.error->message.find(c.file.filename().string()), std::string::npos) << read.error->message;
        EXPECT_TRUE(read.bytes.empty());
    }
    // The limit itself is still allowed: 100 bytes pass at 100, while the 99 above refuses them.
    EXPECT_TRUE(Files::readSync(folder / "big.bin", 100).ok());
}

TEST(Files, AReplacedFileLeavesNoTemporaryBehindAndMakesItsFolder)
{
    ScratchFolder folder;
    const auto file = folder / "deep" / "er" / "data.bin";
    // The length is given because the text holds a zero byte, at which the constructor without a
    // length would stop.
    const std::string bytes("a\0b\nc", 5);
    ASSERT_FALSE(Files::writeSync(file, bytes));
    ASSERT_FALSE(Files::writeSync(file, bytes + bytes));
    EXPECT_EQ(test::slurp(file), bytes + bytes);
    EXPECT_EQ(Files::listSync(file.parent_path()).names, std::vector<std::string>{"data.bin"});
}

TEST(Files, WritesForTheOwnerOnlyAreClosedToOthers)
{
    ScratchFolder folder;
    ASSERT_FALSE(Files::writeSync(folder / "mine", "x", FileAccess::OwnerOnly));
    struct stat info { };
    ASSERT_EQ(::stat((folder / "mine").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 is read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Files, ListsAndRemovesInTheBackground)
{
    ScratchFolder folder;
    ASSERT_FALSE(Files::writeSync(folder / "b.obj", "2"));
    ASSERT_FALSE(Files::writeSync(folder / "a.obj", "1"));
    // This leftover and the folder sub must both be absent from the listing, which comes sorted by
    // name although b.obj was written first.
    test::spill(folder / ".a.obj.tmp-1-1", "cut short by a crash");
    std::filesystem::create_directory(folder / "sub");
    std::optional<FileListing> listing;
    Files::list(folder.path(), [&](const FileListing& result) { listing = result; });
    ASSERT_TRUE(test::runUntil([&] { return listing.has_value(); }));
    EXPECT_EQ(listing->names, (std::vector<std::string>{"a.obj", "b.obj"}));

    int removed = 0;
    Files::remove(folder / "a.obj", [&](const std::optional<FileError>& error) { removed += error ? 0 : 1; });
    // Removing a file that is not there counts as success, or removed would stop at 1.
    Files::remove(folder / "never-there", [&](const std::optional<FileError>& error) { removed += error ? 0 : 1; });
    ASSERT_TRUE(test::runUntil([&] { return removed == 2; }));
    EXPECT_EQ(Files::listSync(folder.path()).names, std::vector<std::string>{"b.obj"});
    EXPECT_EQ(Files::listSync(folder / "nothing").error->kind, FileErrorKind::Missing);
}

TEST(Files, ManyReadsOfManyFilesAllArriveWithTheirOwnBytes)
{
    ScratchFolder folder;
    constexpr int kFiles = 40;
    for (int i = 0; i < kFiles; ++i) {
        // File i has i * 97 bytes of one letter, from an empty file 0 to 3783 bytes in file 39.
        // Letters repeat after 26 files but lengths don't, so bytes handed to the wrong callback
        // show.
        ASSERT_FALSE(
            Files::writeSync(folder / std::to_string(i), std::string(static_cast<std::size_t>(i * 97), 'a' + i % 26)));
    }
    // Far below the 40 requests made at once, so that reads have to queue for a slot.
    Files::setMaxConcurrentReads(2);
    EXPECT_EQ(Files::maxConcurrentReads(), 2);
    int matched = 0;
    for (int i = 0; i < kFiles; ++i) {
        Files::read(folder / std::to_string(i), [&matched, i](const FileRead& read) {
            const bool same = read.ok() && read.bytes == std::string(static_cast<std::size_t>(i * 97), 'a' + i % 26);
            matched += same ? 1 : 0;
        });
    }
    ASSERT_TRUE(test::runUntil([&] { return matched == kFiles; }));
    Files::setMaxConcurrentReads(5);
}

} // namespace
} // namespace quor::io
