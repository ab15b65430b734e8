#pragma once

#include <filesystem>
#include <string_view>

#include "workbench/app/dff/component.hpp"

namespace vumo::studio {

/// Reads a device form from its readable source: JSON, with comments, in the shape of the document that pages get.
///
///     { "Type": "TVUMOForm", "Name": "Damper", "ClientWidth": 400, "Color": { "ident": "clBtnFace" },
///       "Children": [{ "Type": "TLabel", "Caption": "Position", "Font.Style": { "set": ["fsBold"] } }] }
///
/// Null, booleans, numbers, strings and arrays stand for themselves. The other kinds are objects with one member:
/// "ident", "set", "hex" (bytes), "file" (the bytes of a file, relative to `folder`), and "binary", an array of
/// "hex" and "file" values whose bytes are joined. Throws std::exception for anything else.
DffComponent read_dff_source(std::string_view source, const std::filesystem::path& folder = {});

} // namespace vumo::studio
