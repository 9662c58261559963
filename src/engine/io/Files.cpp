/*
 * Turns file requests into FilePool jobs keyed by path, each wrapping one FileOps call.
 * Asynchronous requests go through runOutside, which runs the work on a worker and posts the
 * completion to MainQueue. Synchronous ones go through runHere, which does the work on the calling
 * thread once the key is free. File errors travel inside the results.
 */
#include "engine/io/Files.h"

#include "engine/io/FileOps.h"
#include "engine/io/FilePool.h"
#include "engine/runtime/MainQueue.h"

#include <memory>

namespace quor::io {

namespace {
/// One spelling per file, so that "a/b" and "a/./b" are ordered as the same path.
std::string keyOf(const std::filesystem::path& file)
{
    std::error_code error;
    auto absolute = std::filesystem::absolute(file, error);
    // Normalising works on the text alone: with /game as the current folder, saves/../a.dat
    // becomes /game/a.dat, but symbolic links are not resolved.
    return (error ? file : absolute).lexically_normal().string();
}

/// Runs work on a worker and posts done(result) to the game thread, counting it as outside
/// until the completion is posted.
template <class Result, class Work, class Done>
void runOutside(const std::filesystem::path& file, FilePool::Kind kind, Work work, Done done)
{
    // Counted before the job is queued, so there is no moment when the request is pending but
    // uncounted.
    MainQueue::beginOutside();
    FilePool::instance().submit(keyOf(file), kind, [work = std::move(work), done = std::move(done)]() mutable {
        auto result = std::make_shared<Result>(work());
        // Posted from inside the job, while its key is still busy, so completions of one path are
        // posted in job order. endOutside() comes after the post, or the request could briefly be
        // neither outside nor queued.
        MainQueue::post([done = std::move(done), result] {
            if (done) {
                done(*result);
            }
        });
        MainQueue::endOutside();
    });
}

template <class Work> auto runHere(const std::filesystem::path& file, Work work)
{
    decltype(work()) result;
    // Capturing by reference works because runExclusive() returns only after the work has run.
    FilePool::instance().runExclusive(keyOf(file), [&] { result = work(); });
    return result;
}
} // namespace

void Files::read(const std::filesystem::path& file, ReadDone done, std::size_t maxBytes)
{
    runOutside<FileRead>(
        file, FilePool::Kind::Read, [file, maxBytes] { return FileOps::readWhole(file, maxBytes); }, std::move(done));
}

void Files::write(const std::filesystem::path& file, std::string bytes, WriteDone done, FileAccess access)
{
    runOutside<std::optional<FileError>>(
        file, FilePool::Kind::Other,
        [file, bytes = std::move(bytes), access] { return FileOps::replace(file, bytes, access); }, std::move(done));
}

void Files::remove(const std::filesystem::path& file, WriteDone done)
{
    runOutside<std::optional<FileError>>(
        file, FilePool::Kind::Other, [file] { return FileOps::remove(file); }, std::move(done));
}

void Files::list(const std::filesystem::path& folder, ListDone done)
{
    // The key is the folder's own path, so a listing is not ordered against writes to files inside
    // it. It counts towards the read limit.
    runOutside<FileListing>(
        folder, FilePool::Kind::Read, [folder] { return FileOps::list(folder); }, std::move(done));
}

FileRead Files::readSync(const std::filesystem::path& file, std::size_t maxBytes)
{
    return runHere(file, [&] { return FileOps::readWhole(file, maxBytes); });
}

std::optional<FileError> Files::writeSync(const std::filesystem::path& file, std::string_view bytes, FileAccess access)
{
    return runHere(file, [&] { return FileOps::replace(file, bytes, access); });
}

std::optional<FileError> Files::removeSync(const std::filesystem::path& file)
{
    return runHere(file, [&] { return FileOps::remove(file); });
}

FileListing Files::listSync(const std::filesystem::path& folder)
{
    return runHere(folder, [&] { return FileOps::list(folder); });
}

void Files::setMaxConcurrentReads(int count)
{
    FilePool::instance().setMaxReads(count);
}

int Files::maxConcurrentReads()
{
    return FilePool::instance().maxReads();
}

void Files::waitIdle()
{
    FilePool::instance().waitIdle();
}

} // namespace quor::io
