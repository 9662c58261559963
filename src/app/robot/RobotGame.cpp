/*
 * Reads the running game for the robot and signs a player in with touches and keys. The closures
 * of the returned world look up the view and the models afresh on each call, so answers follow the
 * game as it changes. Some of them keep references to the host and the robot, which must both
 * outlive the world. The sign-in finds its buttons through the robot's look and its text fields
 * through the overlay tree, and lets time pass by the robot's frames.
 */
#include "app/robot/RobotGame.h"

#include "core/social/auth/AbstractAuthView.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/host/EngineHost.h"
#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayItem.h"
#include "engine/serial/Json.h"
#include "native/widgets/OverlayCard.h"
#include "native/widgets/OverlayTextField.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/loading/LoadingAnimView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

namespace quor::app {
namespace {
using nlohmann::ordered_json;
using solitaire::SolitaireModel;
using solitaire::SolitaireView;

constexpr int GemKinds = 5;
constexpr const char* LoginButton = "facebookAuthButton";
constexpr const char* PanelButton = "Sign in";

// For a reference to a polymorphic base, typeid yields the class of the object itself, so a popup
// is listed under its own class. The demangled name is allocated with malloc, hence std::free as
// the deleter.
template <class T> std::string classOf(const T& object)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name serves instead. In "a::b::Card" the last "::" stands
    // at 4, so the name is cut from 6: "Card".
    std::string name = status == 0 && demangled ? demangled.get() : typeid(object).name();
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Lists direct children alone, so a popup counts once and its inner parts do not. A missing layer
// adds nothing.
void addLayer(const std::shared_ptr<display::DisplayObjectContainer>& layer, std::vector<std::string>& out)
{
    if (!layer)
        return;
    for (int i = 0; i < layer->numChildren(); ++i)
        if (auto child = layer->getChildAt(i); child && child->showing())
            out.push_back(classOf(*child));
}

/// The sign-on view stays on the overlay for the whole run; it is up only while it holds its
/// page or panel.
bool showsSomething(const OverlayItem& item)
{
    if (!dynamic_cast<const core::AbstractAuthView*>(&item))
        return true;
    return std::ranges::any_of(item.children(), [](const auto& child) { return child->visible(); });
}

/// Panels and notices of the native overlay: the device's own windows above the game.
void addOverlay(const std::shared_ptr<OverlayItem>& item, std::vector<std::string>& out)
{
    if (!item)
        return;
    for (const auto& child : item->children())
        if (child->visible() && showsSomething(*child))
            out.push_back(classOf(*child));
}

// Collects depth first, an item before its children, and a hidden item hides its whole subtree.
// The sign-in relies on this order: the first field gets the name, the second the passphrase. The
// pointers own nothing and hold only while the overlay keeps the items.
std::vector<native::OverlayTextField*> fieldsOf(const std::shared_ptr<OverlayItem>& item)
{
    std::vector<native::OverlayTextField*> found;
    if (!item || !item->visible())
        return found;
    if (auto* field = dynamic_cast<native::OverlayTextField*>(item.get()))
        found.push_back(field);
    for (const auto& child : item->children())
        for (auto* field : fieldsOf(child))
            found.push_back(field);
    return found;
}

/// The game asks the player something over the login screen once signed in (a guest's saved
/// wallet), so a popup of the view also ends the sign-in.
bool viewPopupUp()
{
    // The native overlay is left out on purpose: the sign-in panel stands there and would itself
    // count as a popup.
    std::vector<std::string> up;
    if (const auto root = SolitaireView::instance()) {
        addLayer(root->normalLayer(), up);
        addLayer(root->highLayer(), up);
    }
    return !up.empty();
}

ordered_json gameOf()
{
    // A game model may exist while another screen is shown; that still counts as no game on the
    // table.
    const auto& game = SolitaireModel::currentGameModel();
    if (!game || SolitaireView::getActiveScreenID() != SolitaireView::GAME)
        return nullptr;
    return {
        {"id", game->id()}, {"status", game->getStatus()}, {"myTurn", game->isMyTurn()}, {"onHead", game->onHead()}};
}
} // namespace

RobotWorld RobotGame::world(EngineHost& host, Robot& robot)
{
    RobotWorld world;
    world.screen = [] { return SolitaireView::instance() ? SolitaireView::getActiveScreenID() : std::string(); };
    world.busy = [] {
        const auto overlay = solitaire::LoadingAnimView::existing();
        return overlay && overlay->count() > 0;
    };
    world.popups = [&host] {
        std::vector<std::string> up;
        if (const auto root = SolitaireView::instance()) {
            addLayer(root->normalLayer(), up);
            addLayer(root->highLayer(), up);
        }
        if (const auto& overlay = host.overlay())
            addOverlay(overlay->root(), up);
        return up;
    };
    world.game = [] { return gameOf(); };
    world.cards = [] { return ordered_json::array(); };
    world.wallet = [] {
        // Null, not zero coins, until the wallet's data is there.
        const auto& wallet = SolitaireModel::currency();
        if (!wallet || !wallet->blob)
            return ordered_json();
        ordered_json gems = ordered_json::object();
        for (int gem = 1; gem <= GemKinds; ++gem)
            gems[std::to_string(gem)] = wallet->getNumGems(gem);
        return ordered_json{{"coins", wallet->getNumCoins()}, {"gems", std::move(gems)}};
    };
    world.record = [] {
        const auto& game = SolitaireModel::currentGameModel();
        if (!game)
            return ordered_json();
        // The engine's own value type is turned into this JSON type by writing it as text and
        // parsing it back.
        return ordered_json::parse(serial::Json::write(game->gameBlob().toValue()));
    };
    world.signIn = [&host, &robot](const std::string& name, const std::string& passphrase) {
        return signIn(host, robot, name, passphrase);
    };
    return world;
}

std::string RobotGame::signIn(EngineHost& host, Robot& robot, const std::string& name, const std::string& passphrase)
{
    if (SolitaireView::getActiveScreenID() != SolitaireView::LOGIN)
        return "not on the login screen";
    const auto button = robot.look().find(LoginButton);
    if (!button || !button->tappable)
        return "the login screen shows no sign-in button";
    robot.tap(button->centreX(), button->centreY());
    std::vector<native::OverlayTextField*> fields;
    // Searches again after each frame, as the panel opens some time after the tap. SignInFrames is
    // 60 * 30 = 1800 frames, half a minute of the robot's clock.
    for (int frame = 0; frame < SignInFrames && fields.size() < 2; ++frame) {
        robot.waitFrames(1);
        fields = fieldsOf(host.overlay() ? host.overlay()->root() : nullptr);
    }
    if (fields.size() < 2)
        return "the sign-in panel did not open";
    const auto typeInto = [&robot](native::OverlayTextField& field, const std::string& text) {
        // Overlay positions are stage points, while the robot taps in design points. At scale 0.5
        // a field at 100 with width 200 has its centre at 200 and is tapped at 400. The tap comes
        // first so that the field has the focus when the keys arrive.
        const double scale = RobotLook::designScale();
        robot.tap((field.globalX() + field.width() / 2) / scale, (field.globalY() + field.height() / 2) / scale);
        robot.typeText(text);
    };
    typeInto(*fields[0], name);
    typeInto(*fields[1], passphrase);
    const auto submit = robot.look().find(PanelButton);
    if (!submit || !submit->tappable)
        return "the sign-in panel shows no sign-in button";
    robot.tap(submit->centreX(), submit->centreY());
    // This wait has a full count of frames of its own, whatever the panel took to open.
    for (int frame = 0; frame < SignInFrames; ++frame) {
        robot.waitFrames(1);
        if (SolitaireView::getActiveScreenID() != SolitaireView::LOGIN || viewPopupUp())
            return {};
    }
    return "still on the login screen";
}

} // namespace quor::app
