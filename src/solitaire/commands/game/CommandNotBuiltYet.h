#pragma once

#include "solitaire/commands/game/AbstractGameCommand.h"

#include <string>

namespace quor::solitaire {

/// Stands in for a game-flow command whose behaviour comes later. It logs one line naming the
/// command and completes at once, or, where completing at once would send its caller round the
/// same step again and again, never completes and is released.
class CommandNotBuiltYet : public AbstractGameCommand {
public:
    enum class Ends { AtOnce, Never };

    CommandNotBuiltYet(std::string name, Ends ends, Callback onComplete);

protected:
    void run() override;

private:
    std::string _name;
    Ends _ends;
};

} // namespace quor::solitaire
