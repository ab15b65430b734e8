#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "workbench/app/commands/command.hpp"
#include "workbench/app/commands/window_config.hpp"

// These wait for the disk. Each error is a text for whoever named the file.
namespace vumo::studio {

/// The file must be UTF-8; nothing in it is converted.
std::expected<std::string, std::string> read_text_file(const std::filesystem::path& file);

/// The JSON document of a device form file.
std::expected<std::string, std::string> read_dff_file(const std::filesystem::path& file);

/// Reads the command's file, if it has one, into what the window is to show.
std::expected<WindowMode, std::string> load_window_mode(const command::OpenWindow& open);

} // namespace vumo::studio
