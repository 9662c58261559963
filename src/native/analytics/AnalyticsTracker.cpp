/*
 * Collects hits in a bounded queue and moves them to a size-limited file of JSON lines. Each
 * public send call builds its fields and hands them to queue(), which adds the tracker, app and
 * version and stamps the time. On each timer event, or when called directly, dispatch() joins the
 * lines already in the file to the queued ones, cuts the oldest and writes the whole text again.
 */
#include "native/analytics/AnalyticsTracker.h"

#include "engine/io/Files.h"
#include "engine/io/IoWarnings.h"
#include "engine/io/Paths.h"
#include "engine/runtime/Clock.h"
#include "engine/serial/Value.h"

namespace quor::native {
namespace {

constexpr double MS_PER_SECOND = 1000;

std::string number(double value)
{
    return serial::numberToText(value);
}

} // namespace

std::filesystem::path AnalyticsTracker::defaultFile()
{
    return io::Paths::data() / FileName;
}

AnalyticsTracker::AnalyticsTracker(std::filesystem::path file, std::string trackerId, std::size_t maxFileBytes)
    : _file(std::move(file)), _trackerId(std::move(trackerId)), _maxFileBytes(maxFileBytes)
{
}

void AnalyticsTracker::onCreate()
{
    _timer = create<Timer>(DefaultDispatchSeconds * MS_PER_SECOND);
    _timer->onTimer.add(*this, bind([this] { dispatch(); }));
    _timer->start();
}

void AnalyticsTracker::onDispose()
{
    _timer->dispose();
}

void AnalyticsTracker::setDispatchInterval(double seconds)
{
    // The timer is made in onCreate(), so this must not be called before that has run.
    _timer->setDelayMs(seconds * MS_PER_SECOND);
}

void AnalyticsTracker::startSession()
{
    ++_sessions;
    queue(HitKind::Session, {});
}

void AnalyticsTracker::sendEvent(const std::string& category, const std::string& action, const std::string& label)
{
    queue(HitKind::Event, {{"category", category}, {"action", action}, {"label", label}});
}

void AnalyticsTracker::sendView(const std::string& screen)
{
    queue(HitKind::View, {{"screen", screen}});
}

void AnalyticsTracker::sendException(const std::string& id, const std::string& description)
{
    queue(HitKind::Exception, {{"id", id}, {"description", description}, {"fatal", "false"}});
}

void AnalyticsTracker::sendTransaction(const std::string& transactionId, double total)
{
    queue(HitKind::Transaction, {{"transaction", transactionId}, {"total", number(total)}});
}

void AnalyticsTracker::sendItem(const std::string& transactionId, const std::string& code, const std::string& name,
    const std::string& category, double price, std::int32_t quantity)
{
    queue(HitKind::Item,
        {{"transaction", transactionId}, {"code", code}, {"name", name}, {"category", category},
            {"price", number(price)}, {"quantity", std::to_string(quantity)}});
}

void AnalyticsTracker::queue(HitKind kind, std::vector<std::pair<std::string, std::string>> fields)
{
    // The name and version are copied in now, so changing them later does not touch hits already
    // queued.
    fields.emplace(fields.begin(), "tracker", _trackerId);
    fields.emplace_back("app", _appName);
    fields.emplace_back("version", _appVersion);
    _queue.push_back({kind, Clock::wallMs(), std::move(fields)});
    if (_queue.size() > MaxQueued) {
        _queue.pop_front();
    }
}

void AnalyticsTracker::dispatch()
{
    if (_queue.empty()) {
        return;
    }
    auto text = keptLines();
    for (const auto& hit : _queue) {
        text += hit.line();
        text += '\n';
    }
    _queue.clear();
    // The newest lines are kept whole: cut at the first line end inside the allowed tail.
    if (text.size() > _maxFileBytes) {
        // The search starts one byte before the tail. With 100 bytes and a limit of 60 it starts
        // at 39: a line end there means the tail from 40 begins with a whole line and all of it
        // stays. If the newest line alone is over the limit, nothing is left.
        const auto cut = text.find('\n', text.size() - _maxFileBytes - 1);
        text.erase(0, cut == std::string::npos ? text.size() : cut + 1);
    }
    // A true result means the write failed; the hits have left the queue by then and are not put
    // back.
    if (io::Files::writeSync(_file, text)) {
        io::IoWarnings::warn("AnalyticsTracker: cannot write " + _file.string());
    }
}

std::string AnalyticsTracker::keptLines() const
{
    // Passing an error code keeps exists() from throwing; an error counts as no file.
    std::error_code missing;
    if (!std::filesystem::exists(_file, missing)) {
        return {};
    }
    const auto read = io::Files::readSync(_file, _maxFileBytes);
    if (read.error) {
        // Too large or unreadable: start the file afresh rather than grow it.
        return {};
    }
    auto text = read.bytes;
    // An unfinished last line is dropped, or the next hit would be joined onto it: "a\nb" becomes
    // "a\n", and text with no line end becomes empty.
    if (!text.empty() && text.back() != '\n') {
        text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    }
    return text;
}

} // namespace quor::native
