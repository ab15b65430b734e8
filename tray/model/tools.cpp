#include "tray/model/tools.hpp"

#include <utility>

#include "platform/processes/process.hpp"

namespace vumo::tray {

std::vector<TTool> LoadTools(const driver::TProblemHandler& onProblem) {
    driver::TStructuredData tree;
    driver::TRegistryStructuredDataStorage(onProblem).Load(R"(Software\VUMO\Tools)", "", tree);

    std::vector<TTool> tools;
    for (const auto& name : tree.GetKeyNames("").value_or(std::vector<std::string>{})) {
        tools.push_back({.Name = name,
                         .Path = tree.ReadString(driver::JoinPath(name, "ExePath")),
                         .Arg = tree.ReadString(driver::JoinPath(name, "Arg"))});
    }
    return tools;
}

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    bool isQuoted = false;
    bool isBetween = true;
    for (const char c : text) {
        if (!isQuoted && (c == ' ' || c == '\t')) {
            isBetween = true;
            continue;
        }
        if (std::exchange(isBetween, false)) {
            arguments.emplace_back();
        }
        if (c == '"') {
            isQuoted = !isQuoted;
        } else {
            arguments.back() += c;
        }
    }
    return arguments;
}

void StartTool(const TTool& tool) {
    // What cannot be run may still be something that the desktop can show.
    if (!platform::start_detached({.program = tool.Path, .arguments = SplitArguments(tool.Arg)}) &&
        !platform::open_url(tool.Path)) {
        std::ignore = platform::open_file(tool.Path);
    }
}

} // namespace vumo::tray
