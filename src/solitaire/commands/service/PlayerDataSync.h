#pragma once

#include "engine/runtime/Object.h"
#include "engine/serial/Value.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

/// What the player-data commands share. Wallet reads and uploads take turns: a command holds the
/// turn from its first request until it completes or is disposed, so that no merge is made from
/// a server wallet that another upload of this device is about to replace.
/// It also knows whether the signed-in player's data has arrived: until it has, the device holds
/// nothing of that account, and an upload would overwrite the account with empty progress.
class PlayerDataSync {
public:
    using Start = std::function<void()>;

    PlayerDataSync() = delete;

    /// Runs start at once when the turn is free, else when it comes; start is skipped for a
    /// holder disposed by then. Entering again while holding or waiting does nothing.
    static void enterWalletTurn(const std::shared_ptr<Object>& entering, Start start);
    /// Gives the turn (or a waiting place) up; the next living holder starts.
    static void leaveWalletTurn(const Object* leaving);

    /// The current login's player data has arrived into the current player models. Always true
    /// for the guest, whose data lives on the device.
    static bool dataArrived();
    static void markDataArrived();
    /// The current login's wallet has been read into the current wallet model at least once.
    static bool walletSynced();
    static void markWalletSynced();

    /// A revision of a reply: a number or numeric text; anything else reads 0.
    static std::int32_t revision(const serial::Value& reply, const std::string& key);
    /// A record sent as JSON text, decoded; empty text gives null.
    static serial::Value record(const serial::Value& reply, const std::string& key);

private:
    /// Nothing else holds a command while it waits.
    struct Waiting {
        std::shared_ptr<Object> holder;
        const Object* identity = nullptr;
        Start start;
    };
    struct Marker {
        std::string login;
        std::weak_ptr<void> models;
    };

    static void startNext();
    static bool holds(const Marker& marker, const std::shared_ptr<void>& models);
    static std::shared_ptr<void> playerModels();

    static std::deque<Waiting>& queue();
    static bool turnFree();
    static std::weak_ptr<Object>& holder();
    static Marker& arrived();
    static Marker& synced();
};

} // namespace quor::solitaire
