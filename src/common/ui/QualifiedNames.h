/*
 * Gives the class names of layout records as constants, each a package path, two colons and a
 * class name. Code that registers or looks up a class uses them as whole strings, so a constant
 * has to match the record's text exactly, letter case included.
 */
#pragma once

#include <string_view>

namespace quor::common::names {

/// The qualified class names under which layout records name the widget and item kinds.
inline constexpr std::string_view QuorAtlasImage = "quorvane.common.ui::QuorAtlasImage";
// Being inline, each constant is one object across all the source files that include this header.
inline constexpr std::string_view QuorImage = "quorvane.common.ui::QuorImage";
inline constexpr std::string_view QuorVFX = "quorvane.common.ui::QuorVFX";
inline constexpr std::string_view QuorQuad = "quorvane.common.ui::QuorQuad";
inline constexpr std::string_view QuorButton = "quorvane.common.ui::QuorButton";
inline constexpr std::string_view QuorToggle = "quorvane.common.ui::QuorToggle";
inline constexpr std::string_view QuorLabel = "quorvane.common.ui::QuorLabel";
inline constexpr std::string_view QuorTextInput = "quorvane.common.ui::QuorTextInput";
inline constexpr std::string_view QuorComponent = "quorvane.common.ui::QuorComponent";
// registerCommonClasses enters the placeholder component under this name.
inline constexpr std::string_view DefaultComponent = "quorvane.common.ui::DefaultComponent";
// From here on the package is no longer common.ui.
inline constexpr std::string_view LabelDef = "quorvane.common.assets.defs::LabelDef";
inline constexpr std::string_view AssetItemBitmap = "quorvane.common.assets.loader::AssetItemBitmap";
inline constexpr std::string_view AssetItemMovie = "quorvane.common.assets.loader::AssetItemMovie";
inline constexpr std::string_view AssetItemXml = "quorvane.common.assets.loader::AssetItemXml";

} // namespace quor::common::names
