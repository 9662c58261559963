#include "core/logging/Logger.h"

#include "core/logging/DebugTrace.h"
#include "core/logging/LogTargets.h"
#include "core/service/IQuorvaneAnalytic.h"

#include <exception>

namespace quor::core {

namespace {
/// The mirror line of an analytics event prints its object as "{ key: value, ... }".
std::string objectText(const serial::Value& object)
{
    std::string text = "{ ";
    if (object.isObject()) {
        for (const auto& [key, value] : object.asObject().members) {
            text += key + ": " + value.toText() + ", ";
        }
    } else if (object.isArray()) {
        const auto& items = object.asArray();
        for (std::size_t i = 0; i < items.size(); ++i) {
            text += std::to_string(i) + ": " + items[i].toText() + ", ";
        }
    }
    return text;
}

/// Runs code outside logging; what it throws is written to the trace and goes no further.
template <class Fn> void deliver(Fn&& call)
{
    LogTargets::Delivery delivery;
    try {
        call();
    } catch (const std::exception& failure) {
        DebugTrace::write({"LOG: a log target or analytics service failed:", failure.what()});
    } catch (...) {
        DebugTrace::write("LOG: a log target or analytics service failed");
    }
}
} // namespace

Logger::Logger(std::string domain) : _domain(std::move(domain))
{
    LogTargets::trace(_domain);
}

void Logger::log(LogEventLevel level, std::string_view message, const LogPieces& extra)
{
    if (level == LogEventLevel::WARN) {
        DebugTrace::write({"LOG:WARN ", message, joined(extra, ",")});
    } else if (level == LogEventLevel::ERROR) {
        DebugTrace::write({"LOG:ERROR ", message, joined(extra, ",")});
    }
    if (!passes(level)) {
        return;
    }
    // Analytics hears of a warning or a fatal before its line, and of an error after it.
    switch (level) {
    case LogEventLevel::WARN:
    case LogEventLevel::FATAL:
        reportError(std::string(channelName(level)), concatenated(message, extra));
        emit(level, message, extra);
        break;
    case LogEventLevel::ERROR:
        emit(level, message, extra);
        reportError(std::string(channelName(level)), concatenated(message, extra));
        break;
    default:
        emit(level, message, extra);
        break;
    }
}

void Logger::analytic(const std::string& category, const std::string& label, const serial::Value& object)
{
    DebugTrace::write({"LOG:ANALYTIC ", category, label, objectText(object) + "}"});
    auto analytics = _analytic.lock();
    if (!analytics || LogTargets::delivering()) {
        return;
    }
    deliver([&] { analytics->logEvent(category, label, object); });
}

bool Logger::passes(LogEventLevel level) const
{
    return levelValue(_level) <= levelValue(level) && !LogTargets::isMuted(_domain);
}

void Logger::reportError(const std::string& id, const std::string& text)
{
    auto analytics = _analytic.lock();
    if (!analytics || LogTargets::delivering()) {
        return;
    }
    deliver([&] { analytics->logError(id, text); });
}

void Logger::emit(LogEventLevel level, std::string_view message, const LogPieces& extra)
{
    const auto channel = channelName(level);
    LogTargets::trace(_domain).logEvent(channel, _domain, message, extra);
    if (LogTargets::delivering()) {
        return;
    }
    if (auto line = LogTargets::line()) {
        deliver([&] { line->logEvent(channel, _domain, message, extra); });
    }
    if (level != LogEventLevel::ERROR) {
        return;
    }
    if (auto error = LogTargets::error()) {
        deliver([&] { error->logEvent(channel, _domain, message, extra); });
    }
}

} // namespace quor::core
