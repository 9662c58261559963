#pragma once

#include "engine/io/HttpTypes.h"
#include "engine/io/LoadItem.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quor::io {

/// A list of files fetched in order, at most maxConcurrent() at a time. An item added with a
/// priority goes before the first waiting item of lower priority, so equal priorities keep their
/// order. Nothing starts before start(); items added later start by themselves while the queue
/// runs. Events run on the game thread (file reads from MainQueue::drain(), downloads from
/// HttpClient::pump()), and a handler may add, reprioritize or reset. A queue's items stay in
/// it, finished or not, until reset(), and count toward its progress.
class LoadQueue : public Object {
public:
    using ItemSignal = Signal<const std::shared_ptr<LoadItem>&>;

    explicit LoadQueue(std::string name, int maxConcurrent = 1, bool continueOnError = true);

    ItemSignal onItemStart;
    ItemSignal onItemProgress;
    ItemSignal onItemComplete;
    ItemSignal onItemError;
    /// The queue's fraction after an item moved or ended.
    Signal<double> onProgress;
    /// When a started queue has nothing left to wait for.
    Signal<> onComplete;

    std::shared_ptr<LoadItem> add(std::string address, std::string title = {}, serial::Value info = {},
        LoadKind kind = LoadKind::Unspecified, LoadPriority priority = LoadPriority::Normal);
    /// Starts (or, after a failure with continueOnError off, resumes) the queue.
    void start();
    /// Forgets every item: running ones are cancelled and none of their events arrive.
    void reset();
    /// Moves a waiting item as if added now with this priority. False when it is not waiting here.
    bool reprioritize(const std::shared_ptr<LoadItem>& item, LoadPriority priority);
    /// The first item with this title, or nullptr.
    std::shared_ptr<LoadItem> findByTitle(const std::string& title) const;

    const std::string& name() const { return _name; }
    const std::vector<std::shared_ptr<LoadItem>>& items() const { return _items; }
    bool loading() const;
    bool started() const { return _started; }
    /// Finished items plus the fractions of the running ones, over the number of items.
    double fraction() const;
    std::size_t bytesLoaded() const;
    /// Known when every item's length is.
    std::optional<std::size_t> bytesTotal() const;

    int maxConcurrent() const { return _maxConcurrent; }
    void setMaxConcurrent(int count);
    bool continueOnError() const { return _continueOnError; }
    void setContinueOnError(bool on) { _continueOnError = on; }
    /// Time-outs and size limit of downloads; the URL and method are the item's.
    void setRequestTemplate(HttpRequest request) { _requestTemplate = std::move(request); }

protected:
    void onDispose() override;

private:
    void fill();
    void begin(const std::shared_ptr<LoadItem>& item);
    void readFile(const std::shared_ptr<LoadItem>& item, const std::filesystem::path& file);
    void download(const std::shared_ptr<LoadItem>& item);
    void progressed(const std::shared_ptr<LoadItem>& item);
    void succeeded(const std::shared_ptr<LoadItem>& item, std::string content);
    void failed(const std::shared_ptr<LoadItem>& item, const std::string& reason);
    void settle();
    void insert(const std::shared_ptr<LoadItem>& item);
    bool holds(const std::shared_ptr<LoadItem>& item) const;
    int runningCount() const;

    std::string _name;
    int _maxConcurrent;
    bool _continueOnError;
    bool _started = false;
    bool _filling = false;
    bool _fillAgain = false;
    HttpRequest _requestTemplate;
    std::vector<std::shared_ptr<LoadItem>> _items;
};

} // namespace quor::io
