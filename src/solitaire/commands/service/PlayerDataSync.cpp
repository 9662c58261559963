#include "solitaire/commands/service/PlayerDataSync.h"

#include "engine/serial/Json.h"
#include "solitaire/commands/service/AbstractServiceCommand.h"
#include "solitaire/model/SolitaireModel.h"

#include <algorithm>
#include <vector>

namespace quor::solitaire {

void PlayerDataSync::enterWalletTurn(const std::shared_ptr<Object>& entering, Start start)
{
    const Object* identity = entering.get();
    auto& waiting = queue();
    const bool known = holder().lock().get() == identity
        || std::any_of(
            waiting.begin(), waiting.end(), [identity](const Waiting& each) { return each.identity == identity; });
    if (known) {
        return;
    }
    waiting.push_back({entering, identity, std::move(start)});
    startNext();
}

void PlayerDataSync::leaveWalletTurn(const Object* leaving)
{
    // Dropped only after the queue is consistent again: the last hold may end a command, whose
    // destructor comes back here.
    std::vector<Waiting> dropped;
    auto& waiting = queue();
    for (auto entry = waiting.begin(); entry != waiting.end();) {
        if (entry->identity != leaving) {
            ++entry;
            continue;
        }
        dropped.push_back(std::move(*entry));
        entry = waiting.erase(entry);
    }
    if (holder().lock().get() == leaving) {
        holder().reset();
    }
    startNext();
}

// A holder may complete inside its own start and so give the turn up again: the loop then goes on.
void PlayerDataSync::startNext()
{
    auto& waiting = queue();
    while (turnFree() && !waiting.empty()) {
        auto next = std::move(waiting.front());
        waiting.pop_front();
        const auto living = std::move(next.holder);
        if (living->isDisposed()) {
            continue;
        }
        holder() = living;
        next.start();
    }
}

bool PlayerDataSync::dataArrived()
{
    return AbstractServiceCommand::currentLogin().empty() || holds(arrived(), playerModels());
}

void PlayerDataSync::markDataArrived()
{
    arrived() = {AbstractServiceCommand::currentLogin(), playerModels()};
    markWalletSynced();
}

bool PlayerDataSync::walletSynced()
{
    return holds(synced(), playerModels());
}

void PlayerDataSync::markWalletSynced()
{
    synced() = {AbstractServiceCommand::currentLogin(), playerModels()};
}

std::int32_t PlayerDataSync::revision(const serial::Value& reply, const std::string& key)
{
    const auto value = reply.get(key);
    if (!value.isNumber() && !value.isString()) {
        return 0;
    }
    return static_cast<std::int32_t>(value.toUInt32());
}

serial::Value PlayerDataSync::record(const serial::Value& reply, const std::string& key)
{
    const auto value = reply.get(key);
    if (!value.isString()) {
        return value;
    }
    if (value.asString().empty()) {
        return nullptr;
    }
    return serial::Json::parse(value.asString());
}

bool PlayerDataSync::holds(const Marker& marker, const std::shared_ptr<void>& models)
{
    const auto marked = marker.models.lock();
    return marked && marked == models && marker.login == AbstractServiceCommand::currentLogin();
}

// A sign-out replaces the wallet model with the others, so it stands for the whole set.
std::shared_ptr<void> PlayerDataSync::playerModels()
{
    return SolitaireModel::currency();
}

std::deque<PlayerDataSync::Waiting>& PlayerDataSync::queue()
{
    static std::deque<Waiting> waiting;
    return waiting;
}

// A holder dropped without being disposed (a command left on the native alert) frees the turn.
bool PlayerDataSync::turnFree()
{
    const auto current = holder().lock();
    return !current || current->isDisposed();
}

std::weak_ptr<Object>& PlayerDataSync::holder()
{
    static std::weak_ptr<Object> current;
    return current;
}

PlayerDataSync::Marker& PlayerDataSync::arrived()
{
    static Marker marker;
    return marker;
}

PlayerDataSync::Marker& PlayerDataSync::synced()
{
    static Marker marker;
    return marker;
}

} // namespace quor::solitaire
