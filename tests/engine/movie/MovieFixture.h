/*
 * Builds the JSON of a small Lottie animation in memory, so that tests need no asset file. Two
 * shape layers share the same neutral transforms and differ only in name, outline and colour.
 */
#pragma once

#include <string>

namespace quor::test {

/// A 100 by 100 movie of 10 frames at 30 a second: a red rectangle "piece0" over x 5..45 and
/// y 10..90, and a blue circle "piece1" of radius 20 about (75, 50).
inline std::string twoPieceMovie()
{
    // Zero offsets and 100 percent scale and opacity make shape coordinates equal to movie
    // coordinates.
    const std::string transform = R"({"o":{"a":0,"k":100},"r":{"a":0,"k":0},"p":{"a":0,"k":[0,0,0]},)"
                                  R"("a":{"a":0,"k":[0,0,0]},"s":{"a":0,"k":[100,100,100]}})";
    const std::string groupTransform = R"({"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},)"
                                       R"("s":{"a":0,"k":[100,100]},"r":{"a":0,"k":0},"o":{"a":0,"k":100}})";
    // The name goes into the JSON unescaped, so it must hold no quotes or backslashes. The fill
    // follows the shape it paints within the group.
    auto layer = [&](int index, const std::string& name, const std::string& shape, const std::string& colour) {
        return R"({"ty":4,"nm":")" + name + R"(","ind":)" + std::to_string(index)
            + R"(,"ip":0,"op":10,"st":0,"sr":1,"ks":)" + transform + R"(,"shapes":[{"ty":"gr","nm":"g","it":[)" + shape
            + R"(,{"ty":"fl","nm":"f","c":{"a":0,"k":)" + colour + R"(},"o":{"a":0,"k":100}},)" + groupTransform
            + "]}]}";
    };
    // The position is the centre: 25 plus or minus half of 40 gives x 5..45, and 50 plus or minus
    // half of 80 gives y 10..90.
    const std::string rectangle = R"({"ty":"rc","nm":"r","p":{"a":0,"k":[25,50]},"s":{"a":0,"k":[40,80]},)"
                                  R"("r":{"a":0,"k":0}})";
    const std::string circle = R"({"ty":"el","nm":"e","p":{"a":0,"k":[75,50]},"s":{"a":0,"k":[40,40]}})";
    // Tests make broken movies by replacing exact pieces of this text, such as "op":10 followed by
    // "w", so its spacing and field order matter.
    return R"({"v":"5.5.2","fr":30,"ip":0,"op":10,"w":100,"h":100,"nm":"puzzle","ddd":0,"assets":[],"layers":[)"
        + layer(1, "piece0", rectangle, "[1,0,0,1]") + "," + layer(2, "piece1", circle, "[0,0,1,1]") + "]}";
}

} // namespace quor::test
