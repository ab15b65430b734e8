#pragma once

#include <filesystem>

#include "driver/setup/storage.hpp"

namespace vumo::tray {

/// Keeps a subtree in a file of tagged text. `<x Class="Include" Source="file"/>` stands for the branches below the
/// top element of that file, which is looked for beside the one that names it.
class TXMLStructuredDataStorage final : public driver::TStructuredDataStorage {
public:
    TXMLStructuredDataStorage(std::filesystem::path fileName, driver::TProblemHandler onProblem);

    /// The file's name up to its first dot, in upper case: what the root of a tree is called in the file.
    [[nodiscard]] std::string Name() const;

    /// `source` is the path of the element whose content is loaded; empty for the whole file. A file that cannot be
    /// read changes nothing. An include that fails is reported and left out.
    bool Load(std::string_view source, std::string_view destination, driver::TStructuredData& tree) override;

    /// Rewrites the whole file with the subtree at `destination`, so `source` plays no part.
    bool Save(std::string_view source, std::string_view destination, const driver::TStructuredData& tree) override;

private:
    std::filesystem::path FileName;
};

} // namespace vumo::tray
