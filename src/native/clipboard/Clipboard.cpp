#include "native/clipboard/Clipboard.h"

#include <SDL.h>

#include <memory>

namespace quor::native {

std::optional<std::string> Clipboard::text()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() == SDL_FALSE)
        return std::nullopt;
    const std::unique_ptr<char, decltype(&SDL_free)> held(SDL_GetClipboardText(), &SDL_free);
    if (!held || *held == '\0')
        return std::nullopt;
    return std::string(held.get());
}

std::optional<std::string> Clipboard::setText(const std::string& text)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return std::string("there is no window, and so no clipboard");
    if (SDL_SetClipboardText(text.c_str()) != 0)
        return std::string(SDL_GetError());
    return std::nullopt;
}

std::optional<std::string> Clipboard::clear()
{
    return setText("");
}

} // namespace quor::native
