#pragma once

#include "engine/controls/Control.h"
#include "engine/controls/TextEditBuffer.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Signal.h"
#include "engine/text/BitmapText.h"

#include <memory>
#include <string>

namespace quor::display {
class Quad;
class KeyboardEvent;
} // namespace quor::display

namespace quor {

/// A single-line text field. A touch on it gives it the focus (one field has it at a time) and a
/// touch anywhere else on the stage takes it away. While focused it takes the stage's typed text and
/// its keys: backspace and delete, left and right (with shift to select), home, end, control-A, and
/// enter, which sends onEnter. Editing goes by characters (see TextEditBuffer). A password field shows
/// one mask character per character of its text.
class TextInput : public Control {
public:
    Signal<> onChange;
    Signal<> onEnter;
    Signal<> onFocusIn;
    Signal<> onFocusOut;

    const std::string& text() const { return _buffer.text(); }
    void setText(std::string_view text);
    const TextEditBuffer& buffer() const { return _buffer; }
    void setMaxChars(std::size_t maxChars);
    bool displayAsPassword() const { return _password; }
    void setDisplayAsPassword(bool password);
    void setPasswordMask(std::string mask);
    /// What the field shows: the text, or its mask.
    std::string displayedText() const;

    void setFont(std::shared_ptr<BitmapFont> font);
    void setFormat(const TextFormat& format);
    void setPadding(double top, double right, double bottom, double left);
    void setBackgroundSkin(std::shared_ptr<display::DisplayObject> skin);
    void setDisabledSkin(std::shared_ptr<display::DisplayObject> skin);

    bool hasFocus() const { return _focused; }
    void setFocus();
    void clearFocus();
    /// The field that has the focus, or null.
    static std::shared_ptr<TextInput> focused();

    /// A key or typed text, as the stage hands them over while the field has the focus.
    void handleKey(std::uint32_t key, bool shift, bool control);
    void handleText(const std::string& typed);

    void setEnabled(bool enabled) override;

    /// Where the caret stands, in the field's own space.
    double caretX() const;

protected:
    void onCreate() override;
    void onDispose() override;
    void draw() override;

private:
    const std::shared_ptr<BitmapFont>& activeFont() const;
    void edited(bool changed);
    void listenToStage();
    void stopListening();
    void showSkin();

    TextEditBuffer _buffer;
    bool _password = false;
    std::string _mask = "*";
    bool _focused = false;
    std::shared_ptr<BitmapFont> _font;
    TextFormat _format;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    double _scrollX = 0;
    std::shared_ptr<display::DisplayObject> _skin;
    std::shared_ptr<display::DisplayObject> _disabledSkin;
    std::shared_ptr<display::Sprite> _textLayer;
    std::shared_ptr<BitmapText> _textDisplay;
    std::shared_ptr<display::Quad> _selection;
    std::shared_ptr<display::Quad> _caret;
    Connection _keys;
    Connection _typed;
    Connection _touchesElsewhere;
};

} // namespace quor
