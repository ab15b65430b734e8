#include "tray/model/text_storage.hpp"

#include <algorithm>
#include <map>

#include "driver/setup/parser.hpp"
#include "platform/storage/files.hpp"
#include "platform/text.hpp"
#include "tray/model/tagged_text.hpp"

namespace fs = std::filesystem;

namespace vumo::tray {
namespace {

using driver::JoinPath;
using driver::TStructuredData;
using platform::equals_ignoring_case;

std::optional<std::string> AttributeOf(const TElement& element, std::string_view name) {
    for (const auto& [attribute, value] : element.Attributes) {
        if (equals_ignoring_case(attribute, name)) {
            return value;
        }
    }
    return std::nullopt;
}

bool IsInclude(const TElement& element) {
    return element.Children.empty() && !element.Text &&
           equals_ignoring_case(AttributeOf(element, "Class").value_or(""), "Include");
}

const TElement* FindElement(const TElement& document, std::string_view path) {
    const TElement* element = &document;
    for (const auto name : platform::split(path, '\\')) {
        const auto child = std::ranges::find_if(
            element->Children, [name](const TElement& each) { return equals_ignoring_case(each.Name, name); });
        if (child != element->Children.end()) {
            element = &*child;
        } else if (!name.empty()) {
            return nullptr;
        }
    }
    return element;
}

/// One load, with all the files that it includes.
class TLoader {
public:
    explicit TLoader(driver::TProblemHandler onProblem) : Report(std::move(onProblem)) {}

    bool LoadFile(const fs::path& file, std::string_view source, std::string_view destination, TStructuredData& tree) {
        std::error_code error;
        const auto text =
            fs::is_regular_file(file, error) ? platform::read_file(file) : std::unexpected(platform::Error{});
        const auto document = text ? ParseTaggedText(*text) : std::nullopt;
        const auto* element = document ? FindElement(*document, source) : nullptr;
        if (element == nullptr) {
            return false;
        }
        FLoading.push_back(fs::weakly_canonical(file, error));
        LoadContent(*element, destination, tree);
        FLoading.pop_back();
        return true;
    }

private:
    void LoadContent(const TElement& element, std::string_view path, TStructuredData& tree) {
        for (const auto& [name, value] : element.Attributes) {
            tree.WriteString(JoinPath(path, name), value);
        }
        if (element.Text) {
            tree.WriteString(path, *element.Text);
        }
        for (const auto& child : element.Children) {
            if (!IsInclude(child)) {
                LoadContent(child, JoinPath(path, child.Name), tree);
            } else if (const auto source = AttributeOf(child, "Source")) {
                AddIncludeFile(*source, path, tree);
            } else {
                Report("Include file tag error");
            }
        }
    }

    void AddIncludeFile(const std::string& fileName, std::string_view path, TStructuredData& tree) {
        std::error_code error;
        const auto file = fs::weakly_canonical(FLoading.back().parent_path() / fileName, error);
        if (std::ranges::count(FLoading, file) != 0) {
            Report("Include file includes itself: " + fileName);
            return;
        }
        const auto [entry, isNew] = IncludeFiles.try_emplace(file);
        auto& included = entry->second;
        if (isNew && !LoadFile(file, "", "", included)) {
            Report("Include file not found: " + fileName);
        }
        for (const auto& node : included.FindNode(included.GetRootNodeName())->ChildNodes) {
            if (node.IsBranch()) {
                tree.AddRefNode(node, path);
            }
        }
    }

    driver::TProblemHandler Report;
    std::map<fs::path, TStructuredData> IncludeFiles;
    /// The file that is being read comes last, behind those that include it.
    std::vector<fs::path> FLoading;
};

} // namespace

TXMLStructuredDataStorage::TXMLStructuredDataStorage(fs::path fileName, driver::TProblemHandler onProblem)
    : TStructuredDataStorage(std::move(onProblem)), FileName(std::move(fileName)) {}

std::string TXMLStructuredDataStorage::Name() const {
    return platform::to_upper(driver::TextBefore(FileName.filename().native(), "."));
}

bool TXMLStructuredDataStorage::Load(std::string_view source, std::string_view destination, TStructuredData& tree) {
    return TLoader(Report).LoadFile(FileName, source, destination, tree);
}

bool TXMLStructuredDataStorage::Save(std::string_view /*source*/, std::string_view destination,
                                     const TStructuredData& tree) {
    const auto* node = tree.FindNode(destination);
    if (node == nullptr) {
        return false;
    }
    const auto text = WriteTaggedText(*node, node->Name.empty() ? Name() : node->Name);
    return text && platform::save_file(FileName, *text);
}

} // namespace vumo::tray
