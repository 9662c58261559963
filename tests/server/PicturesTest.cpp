#include "ServerFixture.h"

#include "server/Pictures.h"

#include <cstdint>
#include <string>

namespace quor::server::test {
namespace {

std::uint32_t bigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

TEST(Pictures, MakeTheSameWellFormedPngForAnAccountEveryTime)
{
    constexpr std::size_t WidthAt = 16;
    constexpr std::size_t HeightAt = 20;
    const std::vector<std::pair<Pictures::Size, std::uint32_t>> sizes = {{Pictures::Size::Square, 50},
        {Pictures::Size::Small, 50}, {Pictures::Size::Normal, 100}, {Pictures::Size::Large, 200}};
    for (const auto& [size, pixels] : sizes) {
        const auto png = Pictures::png(7, size);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(bigEndian(png, WidthAt), pixels);
        EXPECT_EQ(bigEndian(png, HeightAt), pixels);
        EXPECT_TRUE(png.ends_with(std::string("IEND\xae\x42\x60\x82", 8)));
        EXPECT_EQ(png, Pictures::png(7, size));
    }
    EXPECT_NE(Pictures::png(7, Pictures::Size::Square), Pictures::png(8, Pictures::Size::Square));
    EXPECT_FALSE(Pictures::sizeNamed("huge"));
}

class PicturesServed : public ServerFixture { };

TEST_F(PicturesServed, AtThePicturePathOfEachUserAsPng)
{
    const auto ada = player("ada");
    const auto path = "/graph/" + std::to_string(ada.account) + "/picture";
    const auto square = client().Get(path);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->status, 200);
    EXPECT_EQ(square->get_header_value("Content-Type"), Pictures::ContentType);
    EXPECT_EQ(square->body, Pictures::png(ada.account, Pictures::Size::Square));
    EXPECT_EQ(client().Get(path + "?type=large")->body, Pictures::png(ada.account, Pictures::Size::Large));
    EXPECT_EQ(client().Get(path + "?type=enormous")->status, 400);
    EXPECT_EQ(client().Get("/graph/424242/picture")->status, 404);
    EXPECT_EQ(client().Get("/graph/me/picture")->status, 404);
}

} // namespace
} // namespace quor::server::test
