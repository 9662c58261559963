#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quor::solitaire {

/// The signed-in player as the models read it, each time they need it. The connection layer
/// installs its login record at start-up; until then the player is a guest who never signed in.
class PlayerLogin {
public:
    static constexpr const char* DEFAULT_PIC = "images/profile.gif";

    struct Source {
        virtual ~Source() = default;
        /// The player's key in match records.
        virtual std::string userId() const = 0;
        virtual bool isLoggedIn() const = 0;
        /// The social-network user's name, when the player signed in through a network.
        virtual std::optional<std::string> socialName() const = 0;
        virtual std::string smallPic() const = 0;
        virtual std::string displayName() const = 0;
    };

    /// A login of fixed values: the guest default, and what tests install.
    struct Fixed : Source {
        std::string id = "null_User 1";
        bool loggedIn = false;
        std::optional<std::string> social;
        std::string pic = DEFAULT_PIC;
        std::string name = "User 1";

        std::string userId() const override { return id; }
        bool isLoggedIn() const override { return loggedIn; }
        std::optional<std::string> socialName() const override { return social; }
        std::string smallPic() const override { return pic; }
        std::string displayName() const override { return name; }
    };

    static std::string userId() { return source().userId(); }
    static bool isLoggedIn() { return source().isLoggedIn(); }
    static std::optional<std::string> socialName() { return source().socialName(); }
    static std::string smallPic() { return source().smallPic(); }
    static std::string displayName() { return source().displayName(); }

    /// Null goes back to the guest.
    static void install(std::shared_ptr<Source> login);

private:
    static const Source& source();
};

} // namespace quor::solitaire
