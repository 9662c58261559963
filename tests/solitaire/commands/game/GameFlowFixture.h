#pragma once

#include "../games/GamesTable.h"

#include "solitaire/commands/game/GameFlowView.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/view/game/IGameTable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::solitaire::test {

/// The table as the game-flow commands see it: it records what they ask of it, keeps the card
/// arrivals for the test to release, and answers the move search as the test sets it.
class FakeTable : public IGameTable {
public:
    struct Placement {
        std::string cardId;
        bool animate = false;
        double seconds = 0;
        Callback onArrived;
    };

    bool hasCard(const std::string& cardId) const override { return !hidden.contains(cardId); }
    void toggleCardVisibility(const std::string& cardId, bool animate) override
    {
        turned.emplace_back(cardId, animate);
    }
    void positionCard(
        const std::string& cardId, bool animate, Callback onArrived, bool, double animTime, double) override
    {
        if (arriveAtOnce) {
            onArrived();
            return;
        }
        placed.push_back({cardId, animate, animTime, std::move(onArrived)});
    }
    void sortCards() override { ++sorts; }
    void toggleEffects() override { ++effects; }
    void updateTableUI() override { ++uiUpdates; }
    void scoreAnimation(const std::string& cardId, std::int32_t amount) override
    {
        scores.emplace_back(cardId, amount);
    }
    void cashOut(std::int32_t amount, std::int32_t multiplier) override { cashOuts.emplace_back(amount, multiplier); }
    Signal<>& onCashoutComplete() override { return cashoutComplete; }
    void blockInput(bool value, bool disableBack) override { blocks.emplace_back(value, disableBack); }
    void hideHintButton() override { ++hintHidden; }
    void showYourMovePopup() override { ++yourMovePopups; }
    bool yourMovePopupDisabledThisTimeAround() const override { return yourMoveDisabled; }
    void setYourMovePopupDisabledThisTimeAround(bool value) override { yourMoveDisabled = value; }
    void toggleTheirMovePopup(bool) override { }
    void showEndGamePopup() override { }
    bool gameWasCompleted() const override { return wasCompleted; }
    bool isMovesUsedUp() override { return movesUsedUp; }
    bool isNoMoveAvailableAtAll(bool) override { return noMove; }
    bool isNoMoveAvailableAtAllForNextPlayer() override { return false; }
    bool isTableInAutoCompleteState() override { return autoCompletable; }
    void autoComplete() override { ++autoCompletes; }
    std::int32_t canIUseGemToMakeAMove(std::int32_t) override { return gem; }
    std::int32_t usableGem() const override { return gem; }
    void runCommands(bool) override { }

    /// Releases every card still on its way, in the order they set off.
    void arriveAll()
    {
        auto moving = std::move(placed);
        placed.clear();
        for (auto& placement : moving) {
            placement.onArrived();
        }
    }
    bool inputBlocked() const { return !blocks.empty() && blocks.back().first; }

    std::map<std::string, bool> hidden;
    std::vector<std::pair<std::string, bool>> turned;
    std::vector<Placement> placed;
    std::vector<std::pair<std::string, std::int32_t>> scores;
    std::vector<std::pair<std::int32_t, std::int32_t>> cashOuts;
    std::vector<std::pair<bool, bool>> blocks;
    Signal<> cashoutComplete;
    int sorts = 0;
    int effects = 0;
    int uiUpdates = 0;
    int hintHidden = 0;
    int yourMovePopups = 0;
    int autoCompletes = 0;
    /// Cards already in place report their arrival within positionCard.
    bool arriveAtOnce = false;
    bool yourMoveDisabled = false;
    bool wasCompleted = false;
    bool movesUsedUp = false;
    bool noMove = false;
    bool autoCompletable = false;
    std::int32_t gem = -1;
};

/// The interface as the game-flow commands see it, recording what they show. Pictures are
/// recorded by id and come back empty.
class RecordingFlowView : public GameFlowView {
public:
    std::int32_t showPopup(const std::shared_ptr<PopupModel>& popup) override
    {
        popups.push_back(popup);
        return static_cast<std::int32_t>(popups.size());
    }
    Widget image(const std::string& id) override
    {
        pictures.push_back(id);
        return nullptr;
    }
    Widget atlasImage(const std::string& id) override
    {
        pictures.push_back(id);
        return nullptr;
    }
    Widget button(const std::string& style, const std::string&) override
    {
        pictures.push_back(style);
        return nullptr;
    }
    Widget invitePicture(const std::string& imageId, const std::optional<std::string>& url) override
    {
        pictures.push_back(imageId);
        invitePictureUrls.push_back(url);
        return nullptr;
    }
    Widget multiplierIcon(std::int32_t multiplier, std::int32_t) override
    {
        pictures.push_back("multiplier" + std::to_string(multiplier));
        return nullptr;
    }
    Widget gemIcon(std::int32_t gemId) override
    {
        pictures.push_back("gem" + std::to_string(gemId));
        return nullptr;
    }
    void showGems(const std::string& page) override { gemTrays.push_back(page); }
    void showGemTrayForAFewSeconds() override { gemTrays.push_back("briefly"); }
    Signal<>& onHideGemTray() override { return hideGemTray; }
    void showGem(std::int32_t gemId) override { shownGems.push_back(gemId); }
    bool openSlotMachine(std::int32_t freeSpins, Callback onLeave) override
    {
        if (!hasSlotMachine) {
            return false;
        }
        slotMachineSpins.push_back(freeSpins);
        leaveSlotMachine = std::move(onLeave);
        return true;
    }
    void showAchievementPopup(std::int32_t, std::int32_t, Callback) override { }
    void showDeckBack(std::int32_t, std::int32_t) override { }

    /// The newest popup; fails the test when there is none.
    PopupModel& last() const;
    /// Presses the button of the newest popup whose text is the string-table text of the key,
    /// as the popup does: its callback, then the popup goes.
    void press(const std::string& labelKey);
    /// The close button of the newest popup.
    void close();

    std::vector<std::shared_ptr<PopupModel>> popups;
    std::vector<std::string> pictures;
    std::vector<std::optional<std::string>> invitePictureUrls;
    std::vector<std::string> gemTrays;
    std::vector<std::int32_t> shownGems;
    std::vector<std::int32_t> slotMachineSpins;
    Callback leaveSlotMachine;
    Signal<> hideGemTray;
    bool hasSlotMachine = true;
};

/// Two players at the real server (see GamesTable), a recording table and interface for the
/// game-flow commands, and ann signed in.
class GameFlowTest : public GamesTable {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A solo match of the player signed in, made on the server, on screen. Every game given
    /// here has its cursor at the head.
    std::shared_ptr<GameModel> soloGame();
    /// A solo game of the device only, filed under "singleplayer" as a guest's are.
    std::shared_ptr<GameModel> offlineSoloGame();
    /// Ann's game of the match with bob, on screen, ann to play.
    std::shared_ptr<GameModel> twoPlayerGame();
    static void toHead(GameModel& game);
    /// The string-table text of a key.
    static std::string text(const std::string& key);

    std::shared_ptr<FakeTable> table = std::make_shared<FakeTable>();
    std::shared_ptr<RecordingFlowView> flow = std::make_shared<RecordingFlowView>();
    std::string matchId;

private:
    std::shared_ptr<GameFlowView> _installed;
};

} // namespace quor::solitaire::test
