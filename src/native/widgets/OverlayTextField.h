#pragma once

#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayText.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <string>

namespace quor::native {

/// A one-line text entry of the device panels. A tap gives it the keyboard, which it keeps until
/// another field takes it or it is disposed; only one field has it at a time. A secret field
/// shows one dot for each character typed; Control-C copies any other field's text. Text beyond
/// MaxCharacters is not taken.
class OverlayTextField : public OverlayRect {
public:
    static constexpr std::size_t MaxCharacters = 128;

    OverlayTextField(double width, std::string placeholder, bool secret);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    bool secret() const { return _secret; }
    /// What the field shows: the text, its dots or the placeholder.
    const std::string& shown() const;
    void focus();
    bool focused() const;

    /// Enter was pressed while the field had the keyboard.
    Signal<> onSubmit;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void onKey(const InputEvent& event);
    void type(const std::string& text);
    void erase();
    void refresh();

    std::string _placeholder;
    bool _secret = false;
    std::string _text;
    std::shared_ptr<OverlayText> _label;
    Connection _keys;
};

} // namespace quor::native
