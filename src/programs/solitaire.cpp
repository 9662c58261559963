// The game's window until the application itself arrives: a parchment panel on the overlay with a
// button that changes colour when tapped, a field that takes typed text and a token that follows a
// drag on the stage. It reports what it received on standard output, one line each.
#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayText.h"
#include "engine/runtime/Runtime.h"

#include <CLI/CLI.hpp>
#include <GLES3/gl3.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <regex>

namespace {
constexpr std::uint32_t Parchment = 0xEADBB8;
constexpr std::uint32_t Ink = 0x4A3520;
constexpr std::uint32_t ButtonIdle = 0x2E7D32;
constexpr std::uint32_t ButtonTapped = 0xC62828;
constexpr std::uint32_t FieldPaper = 0xFFFFFF;
constexpr std::uint32_t FieldInk = 0x000000;
constexpr std::uint32_t Token = 0x1565C0;
constexpr float TableRed = 0.10f;
constexpr float TableGreen = 0.30f;
constexpr float TableBlue = 0.15f;

struct Box {
    double x, y, width, height;
};
constexpr Box Panel{16, 40, 288, 488};
constexpr Box Button{60, 140, 200, 60};
constexpr Box Field{40, 280, 240, 40};
constexpr double TokenSize = 24;
constexpr double TokenStartX = 148;
constexpr double TokenStartY = 420;
constexpr double FieldPadding = 8;

void say(const std::string& line)
{
    std::cout << line << std::endl;
}

std::shared_ptr<quor::OverlayRect> rect(const Box& box, std::uint32_t colour, double radius = 0)
{
    auto made = quor::create<quor::OverlayRect>(box.width, box.height, colour);
    made->setPosition(box.x, box.y);
    made->setCornerRadius(radius);
    return made;
}

std::shared_ptr<quor::OverlayText> label(const std::string& text, double size, std::uint32_t colour, const Box& box)
{
    auto made = quor::create<quor::OverlayText>(text, size, colour);
    made->setPosition(box.x, box.y);
    made->setSize(box.width, 0);
    made->setAlign(quor::TextAlign::Center);
    made->setWrap(true);
    return made;
}

void dropLastCharacter(std::string& text)
{
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) {
            return;
        }
    }
}

/// What the window shows and how it answers.
struct Window {
    std::shared_ptr<quor::Overlay> overlay = quor::create<quor::Overlay>();
    std::shared_ptr<quor::OverlayRect> button = rect(Button, ButtonIdle, 8);
    std::shared_ptr<quor::OverlayText> typed = quor::create<quor::OverlayText>("", 16, FieldInk);
    std::shared_ptr<quor::OverlayRect> token = rect({TokenStartX, TokenStartY, TokenSize, TokenSize}, Token, 12);
    std::string text;
    double dragX = 0;
    double dragY = 0;

    void build()
    {
        auto root = overlay->root();
        root->addChild(rect(Panel, Parchment, 12));
        root->addChild(label("Quorvane Solitaire", 24, Ink, {Panel.x, 64, Panel.width, 0}));
        button->setTappable(true);
        button->onTap.add([this] {
            button->setColour(button->colour() == ButtonIdle ? ButtonTapped : ButtonIdle);
            say("tap");
        });
        root->addChild(button);
        root->addChild(label("Tap me", 20, FieldPaper, {Button.x, Button.y + 16, Button.width, 0}));
        root->addChild(label("Type something:", 14, Ink, {Field.x, Field.y - 24, Field.width, 0}));
        root->addChild(rect(Field, FieldPaper, 4));
        typed->setPosition(Field.x + FieldPadding, Field.y + FieldPadding);
        typed->setSize(Field.width - 2 * FieldPadding, 0);
        root->addChild(typed);
        root->addChild(token);
    }

    void input(const quor::InputEvent& event)
    {
        using Kind = quor::InputEvent::Kind;
        const double points = 1 / overlay->scale();
        if (event.kind == Kind::PointerDown) {
            dragX = event.x * points;
            dragY = event.y * points;
        } else if (event.kind == Kind::PointerMove || event.kind == Kind::PointerUp) {
            token->setPosition(event.x * points - TokenSize / 2, event.y * points - TokenSize / 2);
            if (event.kind == Kind::PointerUp) {
                say("drag " + std::to_string(std::lround(dragX)) + " " + std::to_string(std::lround(dragY)) + " "
                    + std::to_string(std::lround(event.x * points)) + " "
                    + std::to_string(std::lround(event.y * points)));
            }
        } else if (event.kind == Kind::Text) {
            text += event.text;
            typed->setText(text);
            say("text " + text);
        } else if (event.kind == Kind::KeyDown && event.key == quor::Key::Backspace) {
            dropLastCharacter(text);
            typed->setText(text);
            say("text " + text);
        } else if (event.kind == Kind::KeyDown && event.key == quor::Key::Back) {
            say("back");
        }
    }
};

bool parseSize(const std::string& text, quor::RuntimeOptions& options)
{
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return false;
    }
    options.widthPixels = std::stoi(match[1]);
    options.heightPixels = std::stoi(match[2]);
    return options.widthPixels > 0 && options.heightPixels > 0;
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Quorvane Solitaire"};
    std::string size;
    std::string shot;
    quor::RuntimeOptions options;
    app.add_option("--size", size, "window size in pixels, WxH");
    app.add_flag("--offscreen", options.offscreen, "draw without a window on screen");
    app.add_option("--shot-on-exit", shot, "write the last frame to this PNG file on exit");
    CLI11_PARSE(app, argc, argv);
    if (!size.empty() && !parseSize(size, options)) {
        std::cerr << "solitaire: --size takes WIDTHxHEIGHT in pixels, e.g. 640x1136\n";
        return 1;
    }
    options.keepFrame = !shot.empty();

    auto& runtime = quor::Runtime::instance();
    if (auto failure = runtime.open(options)) {
        std::cerr << "solitaire: " << *failure << "\n";
        return 1;
    }
    Window window;
    window.build();
    runtime.onRender.add([] {
        glClearColor(TableRed, TableGreen, TableBlue, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    runtime.onInput.add([&](const quor::InputEvent& event) { window.input(event); });
    runtime.onExit.add([&] {
        if (!shot.empty()) {
            if (auto failure = runtime.saveScreenshot(shot)) {
                std::cerr << "solitaire: " << *failure << "\n";
            }
        }
        say("exit");
    });
    say("ready");
    runtime.run();
    window.overlay->dispose();
    runtime.close();
    return 0;
}
