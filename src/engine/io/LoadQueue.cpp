/*
 * Loads a prioritised list of files with a limited number running at once. fill() starts waiting
 * items in list order; begin() sends each to a disk read or a download, whose callbacks end in
 * succeeded() or failed(), and both call fill() again for the freed slot. Item states drive
 * everything: running counts, progress and completion are computed from the list instead of being
 * kept in counters. settle() announces completion once nothing is left waiting or loading, and
 * finished items stay listed until a reset.
 */
#include "engine/io/LoadQueue.h"

#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Paths.h"

#include <algorithm>

namespace quor::io {

namespace {
constexpr std::string_view kAppScheme = "app:";
constexpr std::string_view kCacheScheme = "cache:";

bool isHttp(const std::string& address)
{
    return address.starts_with("http://") || address.starts_with("https://");
}

/// The file an "app:" or "cache:" address names, or empty when it names none or leaves its folder.
std::filesystem::path localFile(const std::string& address)
{
    auto under = [&](std::string_view scheme, const std::filesystem::path& folder) {
        auto rest = address.substr(scheme.size());
        rest.erase(0, rest.find_first_not_of('/'));
        return Paths::below(folder, rest);
    };
    if (address.starts_with(kAppScheme)) {
        return under(kAppScheme, Paths::app());
    }
    if (address.starts_with(kCacheScheme)) {
        return under(kCacheScheme, Paths::cache());
    }
    return {};
}
} // namespace

// The limit is at least 1, since with 0 fill() would never begin an item and the queue could not
// complete.
LoadQueue::LoadQueue(std::string name, int maxConcurrent, bool continueOnError)
    : _name(std::move(name)), _maxConcurrent(std::max(1, maxConcurrent)), _continueOnError(continueOnError)
{
}

std::shared_ptr<LoadItem> LoadQueue::add(
    std::string address, std::string title, serial::Value info, LoadKind kind, LoadPriority priority)
{
    auto item = create<LoadItem>(std::move(address), std::move(title), std::move(info), kind, priority);
    insert(item);
    // On a started queue the item may begin, and send its start events, before add() returns.
    // After completion the queue is stopped again, so later additions wait for another start().
    if (_started) {
        fill();
    }
    return item;
}

void LoadQueue::start()
{
    // With nothing left to load, an idle queue reports completion from within this call.
    _started = true;
    fill();
}

void LoadQueue::reset()
{
    // The list is moved out and the queue stopped before items are disposed, so code run by a
    // disposal already sees an empty, stopped queue. No completion event is sent.
    auto items = std::move(_items);
    _items.clear();
    _started = false;
    for (auto& item : items) {
        item->dispose();
    }
}

bool LoadQueue::reprioritize(const std::shared_ptr<LoadItem>& item, LoadPriority priority)
{
    if (!item || item->state() != LoadItem::State::Waiting || !holds(item)) {
        return false;
    }
    // Only waiting items move. Reinsertion puts the item behind the others of its new priority,
    // even when the priority is unchanged.
    std::erase(_items, item);
    item->_priority = priority;
    insert(item);
    return true;
}

std::shared_ptr<LoadItem> LoadQueue::findByTitle(const std::string& title) const
{
    const auto found = std::ranges::find_if(_items, [&](const auto& item) { return item->title() == title; });
    return found == _items.end() ? nullptr : *found;
}

bool LoadQueue::loading() const
{
    return runningCount() > 0;
}

double LoadQueue::fraction() const
{
    if (_items.empty()) {
        return 0;
    }
    double sum = 0;
    for (const auto& item : _items) {
        sum += item->fraction();
    }
    // Each item weighs the same whatever its size: one finished item and one at 50 of 200 bytes
    // give (1 + 0.25) / 2 = 0.625.
    return sum / static_cast<double>(_items.size());
}

std::size_t LoadQueue::bytesLoaded() const
{
    std::size_t sum = 0;
    for (const auto& item : _items) {
        sum += item->bytesLoaded();
    }
    return sum;
}

std::optional<std::size_t> LoadQueue::bytesTotal() const
{
    std::size_t sum = 0;
    for (const auto& item : _items) {
        if (!item->bytesTotal()) {
            // A single unknown length makes the sum unknown; an empty queue gives 0.
            return std::nullopt;
        }
        sum += *item->bytesTotal();
    }
    return sum;
}

void LoadQueue::setMaxConcurrent(int count)
{
    // Lowering the limit stops no running item; new ones wait until the count falls below it.
    _maxConcurrent = std::max(1, count);
    if (_started) {
        fill();
    }
}

void LoadQueue::onDispose()
{
    reset();
    onItemStart.removeAll();
    onItemProgress.removeAll();
    onItemComplete.removeAll();
    onItemError.removeAll();
    onProgress.removeAll();
    onComplete.removeAll();
}

void LoadQueue::fill()
{
    // A handler of a start event may add, reset or end items: scan afresh after each one.
    if (_filling) {
        // A nested call, from a handler or from an item that fails while being begun, only leaves
        // a note; the outer loop makes another pass instead of recursing.
        _fillAgain = true;
        return;
    }
    _filling = true;
    do {
        _fillAgain = false;
        // The conditions are read again on each turn, because the events sent by begin() can stop
        // the queue or change the running count. With a limit of 2 and three items waiting, two
        // begin and the third waits for a slot.
        while (_started && !isDisposed() && runningCount() < _maxConcurrent) {
            const auto next = std::ranges::find_if(
                _items, [](const auto& item) { return item->state() == LoadItem::State::Waiting; });
            if (next == _items.end()) {
                break;
            }
            begin(*next);
        }
    } while (_fillAgain);
    _filling = false;
    // Must follow the clearing of _filling, as settle() does nothing while it is set.
    settle();
}

void LoadQueue::begin(const std::shared_ptr<LoadItem>& item)
{
    // Set before the events, so the item already counts as running and a further scan does not
    // pick it again.
    item->_state = LoadItem::State::Loading;
    item->onStart.dispatch();
    onItemStart.dispatch(item);
    if (item->state() != LoadItem::State::Loading || !holds(item)) {
        return;
    }
    if (isHttp(item->address())) {
        download(item);
        return;
    }
    const auto file = localFile(item->address());
    if (file.empty()) {
        failed(
            item, "cannot load \"" + item->address() + "\": not an app:, cache: or http(s) address inside its folder");
        return;
    }
    readFile(item, file);
}

void LoadQueue::readFile(const std::shared_ptr<LoadItem>& item, const std::filesystem::path& file)
{
    // A weak reference keeps a pending read from prolonging the item's life. The state check below
    // drops a result for an item that is no longer loading.
    std::weak_ptr<LoadItem> weakItem = item;
    Files::read(file, bind([this, weakItem](const FileRead& read) {
        auto loaded = weakItem.lock();
        if (!loaded || loaded->isDisposed() || loaded->state() != LoadItem::State::Loading) {
            return;
        }
        if (!read.ok()) {
            failed(loaded, read.error->message);
            return;
        }
        loaded->_bytesLoaded = read.bytes.size();
        loaded->_bytesTotal = read.bytes.size();
        succeeded(loaded, read.bytes);
    }));
}

void LoadQueue::download(const std::shared_ptr<LoadItem>& item)
{
    // Headers, timeouts and the reply limit come from the template; verb, address and body are
    // overwritten, so a body set there is not sent.
    auto request = _requestTemplate;
    request.method = "GET";
    request.url = item->address();
    request.body.reset();
    std::weak_ptr<LoadItem> weakItem = item;
    auto live = [weakItem]() -> std::shared_ptr<LoadItem> {
        auto loaded = weakItem.lock();
        return loaded && !loaded->isDisposed() && loaded->state() == LoadItem::State::Loading ? loaded : nullptr;
    };
    item->_call = HttpClient::send(std::move(request), bind([this, live](const HttpResponse& response) {
        if (auto loaded = live()) {
            // The call is over, so it is released before any handler runs; disposing the item
            // later then finds no call to end.
            loaded->_call.reset();
            // An error status arrives as a normal reply, so a 404 has to be turned into a failure
            // here.
            if (!response.succeeded()) {
                failed(loaded, "HTTP " + std::to_string(response.status) + " for " + loaded->address());
                return;
            }
            loaded->_bytesLoaded = response.body.size();
            loaded->_bytesTotal = response.body.size();
            succeeded(loaded, response.body);
        }
    }),
        bind([this, live](const HttpError& error) {
            if (auto loaded = live()) {
                loaded->_call.reset();
                failed(loaded, error.description);
            }
        }),
        bind([this, live](const HttpProgress& progress) {
            if (auto loaded = live()) {
                loaded->_bytesLoaded = progress.received;
                // Without a declared length the total stays empty and the item's fraction stays 0
                // until it finishes.
                loaded->_bytesTotal = progress.total;
                progressed(loaded);
            }
        }));
}

void LoadQueue::progressed(const std::shared_ptr<LoadItem>& item)
{
    item->onProgress.dispatch(item->fraction());
    onItemProgress.dispatch(item);
    if (!isDisposed()) {
        onProgress.dispatch(fraction());
    }
}

void LoadQueue::succeeded(const std::shared_ptr<LoadItem>& item, std::string content)
{
    item->_content = std::move(content);
    // State and content are in place before any event, so handlers can read the bytes and the
    // queue's fraction counts this item as 1. The item's own signals fire before the queue's.
    item->_state = LoadItem::State::Done;
    item->onProgress.dispatch(1.0);
    onItemProgress.dispatch(item);
    item->onComplete.dispatch();
    onItemComplete.dispatch(item);
    if (!isDisposed()) {
        onProgress.dispatch(fraction());
    }
    fill();
}

void LoadQueue::failed(const std::shared_ptr<LoadItem>& item, const std::string& reason)
{
    item->_error = reason;
    item->_state = LoadItem::State::Failed;
    if (!_continueOnError) {
        // Stops further starts but not transfers already running, and no completion event follows.
        // Because this comes before the error events, a handler that calls start() makes the queue
        // go on.
        _started = false;
    }
    item->onError.dispatch(reason);
    onItemError.dispatch(item);
    if (!isDisposed()) {
        onProgress.dispatch(fraction());
    }
    fill();
}

void LoadQueue::settle()
{
    if (!_started || isDisposed() || _filling) {
        return;
    }
    // Failed items count as finished, so a queue that continues on errors completes even when some
    // items failed.
    const bool waiting = std::ranges::any_of(_items, [](const auto& item) { return !item->finished(); });
    if (waiting) {
        return;
    }
    // Cleared before the event, so completion is announced once per start and a handler may add
    // items and start again.
    _started = false;
    onComplete.dispatch();
}

void LoadQueue::insert(const std::shared_ptr<LoadItem>& item)
{
    // Finds the first waiting item of lower priority and goes in front of it, or at the end if
    // there is none. With High, Normal, Low waiting, a new Normal lands between Normal and Low;
    // running and finished items are passed over.
    const auto before = std::ranges::find_if(_items, [&](const auto& other) {
        return other->state() == LoadItem::State::Waiting && other->priority() < item->priority();
    });
    _items.insert(before, item);
}

bool LoadQueue::holds(const std::shared_ptr<LoadItem>& item) const
{
    return std::ranges::find(_items, item) != _items.end();
}

int LoadQueue::runningCount() const
{
    return static_cast<int>(
        std::ranges::count_if(_items, [](const auto& item) { return item->state() == LoadItem::State::Loading; }));
}

} // namespace quor::io
