/*
 * Taps, types and presses keys on a TextInput and checks its text, caret, focus and signals, then
 * tests the TextEditBuffer on its own without a stage. Keyboard events enter through the stage and
 * reach just the focused field, so tests tap a field before typing. Lengths, limits and caret
 * steps count whole characters, not bytes, and many of the test strings are chosen to tell the two
 * apart.
 */
#include "engine/controls/TextInput.h"
#include "engine/display/Quad.h"

#include "Scene.h"
#include "engine/text/TestFont.h"

using namespace quor;

namespace {

// These three take two, three and four bytes in UTF-8, yet each counts as one character.
const std::string Acute = "\xC3\xA9";
const std::string Check = "\xE2\x9C\x93";
const std::string Thumb = "\xF0\x9F\x91\x8D";

struct InputScene : fixtures::Scene {
    std::shared_ptr<TextInput> field;
    int changes = 0;
    int enters = 0;
    int focusOuts = 0;

    void SetUp() override
    {
        fixtures::Scene::SetUp();
        if (!engine) {
            return;
        }
        field = create<TextInput>();
        field->setFont(fixtures::monospacedFont());
        field->setBackgroundSkin(create<display::Quad>(200, 40, 0x202020));
        field->setPadding(10, 10, 10, 10);
        field->setPosition(10, 10);
        field->onChange.add([this] { ++changes; });
        field->onEnter.add([this] { ++enters; });
        field->onFocusOut.add([this] { ++focusOuts; });
        stage().addChild(field);
        frame();
    }

    // Sends the whole string in a single event, as a paste would arrive.
    void type(const std::string& text)
    {
        InputEvent event;
        event.kind = InputEvent::Kind::Text;
        event.text = text;
        input(event);
    }

    void key(std::uint32_t code, bool shift = false)
    {
        InputEvent event;
        event.kind = InputEvent::Kind::KeyDown;
        event.key = code;
        event.shift = shift;
        input(event);
        // The same event is sent again as the release, so it keeps the key code and the shift
        // state.
        event.kind = InputEvent::Kind::KeyUp;
        input(event);
    }
};

} // namespace

TEST_F(InputScene, EditsAccentsSymbolsAndEmojiByCharacters)
{
    type("lost");
    EXPECT_EQ(field->text(), "") << "no focus, no typing";
    tap(50, 30);
    ASSERT_TRUE(field->hasFocus());

    type(Acute);
    type(Check);
    type(Thumb);
    EXPECT_EQ(field->text(), Acute + Check + Thumb);
    // Nine bytes, three characters.
    EXPECT_EQ(field->buffer().length(), 3u);
    key(Key::Backspace);
    EXPECT_EQ(field->text(), Acute + Check) << "the emoji goes whole";
    // Left puts the caret between the two remaining characters, so Delete takes the one after it.
    key(Key::Left);
    key(Key::Delete);
    EXPECT_EQ(field->text(), Acute);
    key(Key::Home);
    type("x");
    EXPECT_EQ(field->text(), "x" + Acute);
    key(Key::Right);
    key(Key::Backspace);
    EXPECT_EQ(field->text(), "x");
    key(Key::Backspace);
    key(Key::Backspace);
    EXPECT_EQ(field->text(), "");
    // Three typed symbols, a Backspace, a Delete, the "x" and two more Backspaces make 8. Caret
    // moves and the last Backspace on empty text add nothing.
    EXPECT_EQ(changes, 8) << "a backspace at the start changes nothing";

    type("a\nb\tc");
    EXPECT_EQ(field->text(), "abc") << "a single line keeps no control characters";
    key(Key::Enter);
    EXPECT_EQ(enters, 1);
}

TEST_F(InputScene, MaxCharsCountsCharactersAndPasswordsShowTheirMask)
{
    tap(50, 30);
    field->setMaxChars(3);
    // Five characters arrive at a limit of three: the first three are kept and the rest is
    // dropped.
    type(Acute + Thumb + "abc");
    EXPECT_EQ(field->text(), Acute + Thumb + "a");
    type("z");
    EXPECT_EQ(field->text(), Acute + Thumb + "a");
    // Two steps left with shift select the last two characters, so the "q" replaces both and fits
    // under the limit.
    key(Key::Left, true);
    key(Key::Left, true);
    EXPECT_EQ(field->buffer().selectedText(), Thumb + "a");
    type("q");
    EXPECT_EQ(field->text(), Acute + "q") << "typing replaces the selection";

    field->setDisplayAsPassword(true);
    // Two mask characters for a text of three bytes; the mask changes what is displayed and leaves
    // text() alone.
    EXPECT_EQ(field->displayedText(), "**");
    field->setPasswordMask(Check);
    EXPECT_EQ(field->displayedText(), Check + Check);
    frame();
    EXPECT_EQ(field->text(), Acute + "q");
}

TEST_F(InputScene, FocusMovesWithTouchesAndTheCaretFollowsTheText)
{
    auto other = create<TextInput>();
    other->setBackgroundSkin(create<display::Quad>(200, 40));
    other->setPosition(10, 100);
    stage().addChild(other);
    frame();

    tap(50, 30);
    type("abc");
    frame();
    // The test font's characters are 10 wide; the text starts after a padding of 10.
    EXPECT_DOUBLE_EQ(field->caretX(), 10 + 30);
    key(Key::Left);
    frame();
    EXPECT_DOUBLE_EQ(field->caretX(), 10 + 20);

    // Lands on the second field, which spans y 100 to 140. Focus passes over in one step: the
    // first field loses it and reports that once.
    tap(50, 120);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(TextInput::focused(), other);
    EXPECT_EQ(focusOuts, 1);
    type("z");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(other->text(), "z");

    // A tap on the empty stage leaves no field focused.
    tap(300, 500);
    EXPECT_EQ(TextInput::focused(), nullptr);
    other->setFocus();
    other->dispose();
    EXPECT_EQ(TextInput::focused(), nullptr);
    // There is no expectation here; the point is that typing and drawing still work after the
    // focused field was disposed.
    type("after");
    frame();
}

// Runs each case on a fresh buffer and compares both the text and the caret, since an edit can get
// one right and the other wrong. Expected caret indexes count characters.
TEST(TextEditBuffer, MovesAndSelectsByCharacters)
{
    struct Case {
        const char* name;
        std::string start;
        std::function<void(TextEditBuffer&)> edit;
        std::string text;
        std::size_t caretIndex;
    };
    // A letter followed by a combining mark: two code points in three bytes that must act as one
    // character.
    const std::string decomposed = "e\xCC\x81";
    const Case cases[] = {
        {"backspace takes a decomposed accent whole", "a" + decomposed, [](auto& b) { b.backspace(); }, "a", 1},
        {"a mark typed after a letter joins it", "a", [](auto& b) { b.insert("\xCC\x81"); }, "a\xCC\x81", 1},
        {"shift extends, a plain move collapses", "abcd",
            [](auto& b) {
                // The two steps select "cd" and leave the caret at 2. The plain move right then
                // goes to the end of the selection, 4, and not one step on to 3.
                b.moveLeft(true);
                b.moveLeft(true);
                b.moveRight();
            },
            "abcd", 4},
        {"select all then type", "abc",
            [](auto& b) {
                b.selectAll();
                b.insert(Check);
            },
            Check, 1},
        {"home then delete", Thumb + "b",
            [](auto& b) {
                b.moveHome();
                b.deleteForward();
            },
            "b", 0},
        {"caret by index", "abc",
            [](auto& b) {
                // Index 1 lies after the "a"; inserting the two-byte character there moves the
                // caret to 2, not 3.
                b.setCaretIndex(1);
                b.insert(Acute);
            },
            "a" + Acute + "bc", 2},
        {"malformed bytes count as characters", "a\xFF", [](auto& b) { b.backspace(); }, "a", 1},
    };
    for (const auto& c : cases) {
        TextEditBuffer buffer;
        // The caret ends up behind the last character, which the cases that begin with a Backspace
        // or a step left rely on.
        buffer.setText(c.start);
        c.edit(buffer);
        EXPECT_EQ(buffer.text(), c.text) << c.name;
        EXPECT_EQ(buffer.caretIndex(), c.caretIndex) << c.name;
    }
}
