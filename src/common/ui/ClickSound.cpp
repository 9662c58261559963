#include "common/ui/ClickSound.h"

#include "common/assets/AssetManager.h"
#include "common/assets/loader/AssetItems.h"
#include "core/platform/CacheContent.h"
#include "engine/audio/Sound.h"

#include <string>

namespace quor::common {

namespace {

struct State {
    std::shared_ptr<Sound> sound;
    // The newest request, held until the sound arrives: an item drops its callbacks when it goes.
    // One is enough, as the loader hands one file's content to every item of it; keeping each
    // button's would grow without end while the sound cannot be had.
    std::shared_ptr<AssetItemMp3> request;
    std::function<bool()> soundOn;
    int plays = 0;
};

State& state()
{
    static State shared;
    return shared;
}

void dropRequest()
{
    if (auto request = std::move(state().request)) {
        state().request.reset();
        request->dispose();
    }
}

} // namespace

void ClickSound::load()
{
    if (loaded()) {
        return;
    }
    auto request = AssetManager::getMp3(std::string(SOUND_ID));
    if (!request) {
        return;
    }
    dropRequest();
    state().request = request;
    // The content may come at once, from memory, which drops the request.
    request->getContent([](const core::CacheContent& content) {
        if (auto sound = content.sound()) {
            setSound(std::move(sound));
        }
    });
}

bool ClickSound::loaded()
{
    return state().sound != nullptr;
}

void ClickSound::setSound(std::shared_ptr<Sound> sound)
{
    if (!sound || loaded()) {
        return;
    }
    state().sound = std::move(sound);
    dropRequest();
}

void ClickSound::setSoundOption(std::function<bool()> soundOn)
{
    state().soundOn = std::move(soundOn);
}

bool ClickSound::soundOn()
{
    const auto& option = state().soundOn;
    return !option || option();
}

bool ClickSound::play()
{
    if (!loaded() || !soundOn()) {
        return false;
    }
    state().sound->play();
    ++state().plays;
    return true;
}

int ClickSound::playCount()
{
    return state().plays;
}

void ClickSound::reset()
{
    dropRequest();
    state().sound.reset();
    state().soundOn = nullptr;
    state().plays = 0;
}

} // namespace quor::common
