// The game's window until the application itself arrives: a felt table drawn by the engine with a
// card that follows the finger, a button that turns red when tapped, a field that takes typed text
// and a clipped strip, under a title on the native overlay. It reports what it received on standard
// output, one line each, for the window test.
#include "common/tool/PositionHelper.h"
#include "core/utils/DeviceUtil.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"
#include "engine/controls/TextInput.h"
#include "engine/display/Event.h"
#include "engine/display/KeyboardEvent.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "engine/host/EngineHost.h"
#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayText.h"
#include "engine/text/FontMaker.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <regex>

namespace {
using quor::display::Quad;
using quor::display::Rectangle;
using quor::display::Sprite;

constexpr std::uint32_t FeltTop = 0x2A9467;
constexpr std::uint32_t FeltBottom = 0x0F4A36;
constexpr std::uint32_t Parchment = 0xFFF6E0;
constexpr std::uint32_t Ink = 0x3B2A1A;
constexpr std::uint32_t ButtonGreen = 0x2FA04C;
constexpr std::uint32_t ButtonGreenLip = 0x1C6B30;
constexpr std::uint32_t ButtonRed = 0xD0323C;
constexpr std::uint32_t ButtonRedLip = 0x8E1C24;
constexpr std::uint32_t StripShade = 0x0B3327;
constexpr std::uint32_t Gold = 0xE0B040;
constexpr int TopRight = 1;
constexpr int BottomLeft = 2;
constexpr int BottomRight = 3;

constexpr Rectangle ButtonBox{60, 110, 200, 56};
constexpr double ButtonLip = 5;
constexpr Rectangle FieldBox{40, 230, 240, 40};
constexpr double FieldPadding = 10;
constexpr Rectangle StripBox{40, 320, 240, 60};
/// The gold bar reaches this far past each side of the strip that clips it.
constexpr double BarOverhang = 40;
constexpr double BarHeight = 20;
constexpr Rectangle CardBox{130, 430, 60, 84};
constexpr double Border = 2;
constexpr double PipSide = 16;

constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
/// Glyphs are made at twice the largest size used, so that they stay crisp on a dense window.
constexpr int FontPixels = 40;
constexpr float ButtonTextSize = 20;
constexpr float FieldTextSize = 18;
constexpr float CaptionSize = 14;
constexpr double TitleSize = 24;
constexpr double TitleTop = 24;
constexpr double CaptionGap = 22;

void say(const std::string& line)
{
    std::cout << line << std::endl;
}

std::shared_ptr<Quad> quad(const Rectangle& box, std::uint32_t colour)
{
    auto made = quor::create<Quad>(box.width, box.height, colour);
    made->setPosition(box.x, box.y);
    return made;
}

/// A face over a darker lip along its bottom edge.
std::shared_ptr<Sprite> buttonSkin(std::uint32_t face, std::uint32_t lip)
{
    auto skin = quor::create<Sprite>();
    skin->addChild(quad({0, 0, ButtonBox.width, ButtonBox.height}, lip));
    skin->addChild(quad({0, 0, ButtonBox.width, ButtonBox.height - ButtonLip}, face));
    return skin;
}

/// A parchment panel inside an ink border.
std::shared_ptr<Sprite> parchment(double width, double height)
{
    auto panel = quor::create<Sprite>();
    panel->addChild(quad({0, 0, width, height}, Ink));
    panel->addChild(quad({Border, Border, width - 2 * Border, height - 2 * Border}, Parchment));
    return panel;
}

std::string pointText(const quor::display::Point& point)
{
    return std::to_string(std::lround(point.x)) + " " + std::to_string(std::lround(point.y));
}

/// What the table shows and how it answers.
class Table {
public:
    explicit Table(std::shared_ptr<quor::BitmapFont> font) : _font(std::move(font)) { }

    std::shared_ptr<quor::display::DisplayObject> build(quor::display::Stage& stage)
    {
        _root = quor::create<Sprite>();
        _felt = quor::create<Quad>(stage.stageWidth(), stage.stageHeight(), FeltTop);
        shadeFelt();
        _root->addChild(_felt);
        addButton();
        addField();
        addStrip();
        addCard();
        stage.addEventListener(quor::display::Event::Resize, *_root, [this, &stage](quor::display::Event&) {
            _felt->setWidth(stage.stageWidth());
            _felt->setHeight(stage.stageHeight());
        });
        stage.on<quor::display::KeyboardEvent>(quor::display::Event::KeyDown, [](quor::display::KeyboardEvent& key) {
            if (key.key() == quor::Key::Back) {
                key.preventDefault();
                say("back");
            }
        });
        return _root;
    }

private:
    void shadeFelt()
    {
        _felt->setVertexColour(BottomLeft, FeltBottom);
        _felt->setVertexColour(BottomRight, FeltBottom);
        _felt->setVertexColour(TopRight, FeltTop);
    }

    void addCaption(const std::string& text, double y)
    {
        auto caption = quor::create<quor::Label>();
        caption->setFont(_font);
        quor::TextFormat format;
        format.size = CaptionSize;
        format.align = quor::HAlign::Center;
        format.color = Parchment;
        caption->setFormat(format);
        caption->setText(text);
        caption->setWidth(FieldBox.width);
        caption->setPosition(FieldBox.x, y);
        _root->addChild(caption);
    }

    void addButton()
    {
        auto button = quor::create<quor::Button>();
        button->setDefaultSkin(buttonSkin(ButtonGreen, ButtonGreenLip));
        button->setFont(_font);
        quor::TextFormat format;
        format.size = ButtonTextSize;
        format.color = Parchment;
        button->setDefaultFormat(format);
        button->setLabel("Tap me");
        button->setPadding(0, 0, ButtonLip, 0);
        button->setSize(ButtonBox.width, ButtonBox.height);
        button->setPosition(ButtonBox.x, ButtonBox.y);
        std::weak_ptr<quor::Button> weak = button;
        button->onTriggered.add(*button, [weak] {
            if (auto pressed = weak.lock()) {
                pressed->setDefaultSkin(buttonSkin(ButtonRed, ButtonRedLip));
            }
            say("tap");
        });
        _root->addChild(button);
    }

    void addField()
    {
        addCaption("Type something:", FieldBox.y - CaptionGap);
        auto field = quor::create<quor::TextInput>();
        field->setFont(_font);
        quor::TextFormat format;
        format.size = FieldTextSize;
        format.color = Ink;
        field->setFormat(format);
        field->setBackgroundSkin(parchment(FieldBox.width, FieldBox.height));
        field->setPadding(FieldPadding, FieldPadding, FieldPadding, FieldPadding);
        field->setSize(FieldBox.width, FieldBox.height);
        field->setPosition(FieldBox.x, FieldBox.y);
        std::weak_ptr<quor::TextInput> weak = field;
        field->onChange.add(*field, [weak] {
            if (auto edited = weak.lock()) {
                say("text " + edited->text());
            }
        });
        _root->addChild(field);
    }

    void addStrip()
    {
        addCaption("Clipped:", StripBox.y - CaptionGap);
        auto strip = quor::create<Sprite>();
        strip->setPosition(StripBox.x, StripBox.y);
        strip->setClipRect(Rectangle{0, 0, StripBox.width, StripBox.height});
        strip->addChild(quad({0, 0, StripBox.width, StripBox.height}, StripShade));
        const double barTop = (StripBox.height - BarHeight) / 2;
        strip->addChild(quad({-BarOverhang, barTop, StripBox.width + 2 * BarOverhang, BarHeight}, Gold));
        _root->addChild(strip);
    }

    void addCard()
    {
        _card = parchment(CardBox.width, CardBox.height);
        const Rectangle pip{(CardBox.width - PipSide) / 2, (CardBox.height - PipSide) / 2, PipSide, PipSide};
        _card->addChild(quad(pip, ButtonRed));
        _card->setPosition(CardBox.x, CardBox.y);
        _card->on<quor::display::TouchEvent>(
            quor::display::Event::Touch, [this](quor::display::TouchEvent& event) { drag(event); });
        _root->addChild(_card);
    }

    /// The card keeps the point the finger took it by under the finger.
    void drag(quor::display::TouchEvent& event)
    {
        using quor::display::TouchPhase;
        const auto* touch = event.getTouch(*_card);
        if (!touch) {
            return;
        }
        const auto at = touch->location(*_root);
        if (touch->phase == TouchPhase::Began) {
            _grabbedAt = at;
            _grabOffset = {at.x - _card->x(), at.y - _card->y()};
            return;
        }
        if (touch->phase != TouchPhase::Moved && touch->phase != TouchPhase::Ended) {
            return;
        }
        _card->setPosition(at.x - _grabOffset.x, at.y - _grabOffset.y);
        if (touch->phase == TouchPhase::Ended) {
            say("drag " + pointText(_grabbedAt) + " " + pointText(at));
        }
    }

    std::shared_ptr<quor::BitmapFont> _font;
    std::shared_ptr<Sprite> _root;
    std::shared_ptr<Quad> _felt;
    std::shared_ptr<Sprite> _card;
    quor::display::Point _grabbedAt;
    quor::display::Point _grabOffset;
};

void addTitle(quor::Overlay& overlay, double widthPoints)
{
    auto title = quor::create<quor::OverlayText>("Quorvane Solitaire", TitleSize, Parchment);
    title->setPosition(0, TitleTop);
    title->setSize(widthPoints, 0);
    title->setAlign(quor::TextAlign::Center);
    overlay.root()->addChild(title);
}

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

std::shared_ptr<quor::BitmapFont> loadFont()
{
    quor::FontMakerOptions options;
    options.pixelSize = FontPixels;
    return quor::FontMaker::upload(*quor::FontMaker::cached(FontFile, options));
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Quorvane Solitaire"};
    std::string size;
    std::string shot;
    quor::EngineHostOptions options;
    app.add_option("--size", size, "window size in pixels, WxH");
    app.add_flag("--offscreen", options.runtime.offscreen, "draw without a window on screen");
    app.add_option("--shot-on-exit", shot, "write the last frame to this PNG file on exit");
    bool desktop = false;
    app.add_flag("--desktop", desktop, "the desktop build: the layout editor's hooks and the position overlay");
    CLI11_PARSE(app, argc, argv);
    quor::core::DeviceUtil::setDesktopRuntime(desktop);
    if (!size.empty() && !parseSize(size, options.runtime)) {
        std::cerr << "solitaire: --size takes WIDTHxHEIGHT in pixels, e.g. 640x1136\n";
        return 1;
    }
    options.runtime.keepFrame = !shot.empty();
    options.audio = quor::HostAudio::None;

    std::shared_ptr<quor::BitmapFont> font;
    try {
        font = loadFont();
    } catch (const quor::FontMakerError& error) {
        std::cerr << "solitaire: " << error.what() << "\n";
        return 1;
    }
    Table table(font);
    auto host = quor::create<quor::EngineHost>();
    options.rootFactory = [&] { return table.build(*host->stage()); };
    if (auto failure = host->open(options)) {
        std::cerr << "solitaire: " << *failure << "\n";
        return 1;
    }
    addTitle(*host->overlay(), options.runtime.widthPoints);
    if (desktop) {
        quor::common::PositionHelper::setLayer(host->overlay()->root());
    }
    host->runtime().onExit.add([&] {
        if (!shot.empty()) {
            if (auto failure = host->runtime().saveScreenshot(shot)) {
                std::cerr << "solitaire: " << *failure << "\n";
            }
        }
        say("exit");
    });
    say("ready");
    host->run();
    host->dispose();
    return 0;
}
