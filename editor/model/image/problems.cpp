#include "editor/model/image/problems.hpp"

#include <cstdint>
#include <utility>

#include "editor/model/support/errors.hpp"

namespace vumo::editor {
namespace {

constexpr int GeneratorError = 16;
/// Failures of the generator that need not stop the download keep the number of its errors.
constexpr int GeneratorWarning = 16;

} // namespace

void ReportError(const TDNode& node, const QString& text, QStringList& messages) {
    messages += node.LogMessage(ltError, GeneratorError, ErrorPrefix + text);
}

void ReportWarning(const TDNode& node, const QString& text, QStringList& messages) {
    messages += node.LogMessage(ltWarning, GeneratorWarning, WarningPrefix + text);
}

void CompileNode(const TDNode& node, QStringList& messages, const std::function<void()>& step) {
    try {
        step();
    } catch (const EModelError& error) {
        ReportError(node, QString(R"(Cannot compile "%1": %2)").arg(node.GetShortestPath(1), error.what()), messages);
    }
}

void CheckAddress(TModuleAddress address) {
    if (!std::in_range<std::uint8_t>(address.Group) || !std::in_range<std::uint8_t>(address.Station)) {
        throw EModelError(QString("Invalid module address %1:%2").arg(address.Group).arg(address.Station));
    }
}

void CheckParameter(int parameter) {
    if (!std::in_range<std::uint16_t>(parameter)) {
        throw EModelError(QString("Invalid parameter number %1").arg(parameter));
    }
}

} // namespace vumo::editor
