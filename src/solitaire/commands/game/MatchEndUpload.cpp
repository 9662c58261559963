#include "solitaire/commands/game/MatchEndUpload.h"

#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/SolitaireModel.h"

#include <utility>

namespace quor::solitaire {

void MatchEndUpload::matchThenProgress(const std::shared_ptr<GameModel>& game, Callback onUploaded)
{
    SolitaireCommandsService::postUberMatchData(game, [onUploaded = std::move(onUploaded)] {
        // The progress as it stands when the match upload has ended, not when it began.
        const auto& progress = SolitaireModel::achievements();
        if (!progress || !progress->blob) {
            onUploaded();
            return;
        }
        SolitaireCommandsService::postAchievements(progress->blob, onUploaded);
    });
}

} // namespace quor::solitaire
