#include <QJsonArray>
#include <QJsonDocument>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/classes/property_text.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tree/node.hpp"

namespace vumo::editor {
namespace {

QString JsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1).chopped(1));
}

} // namespace

void TDNode::SetPropertyText(const QString& name, const QString& text) {
    const TrtProperty* property = ClassType().FindProperty(TextBefore(name, ".").toStdString());
    if (property && !PropertyFromText(*this, *property, text) && property->Kind == tkDelegate) {
        property->GetNode(*this)->SetPropertyText(TextAfter(name, "."), text);
    }
}

QStringList TDNode::GetPublishedProperties() const {
    QStringList names;
    for (const TrtProperty& property : ClassType().Properties()) {
        names += property.Name;
    }
    return names;
}

QStringList TDNode::ListProperties() const {
    static const QStringList selfExplanatory{"Name", "Description", "Help", "Hint", "Image"};
    QStringList lines;
    for (const auto& [name, setting] : ClassType().GetPropertySettings()) {
        if (!selfExplanatory.contains(name) && setting.Category != "Advanced" && !setting.Visible.IsEmpty()) {
            lines += QString("%1:%2\t%2\t%1\t%3").arg(setting.Category, name, setting.Help);
        }
    }
    return lines;
}

QString TDNode::VisualPropertyName(const QString& propertyName) const {
    return ReadableName(propertyName);
}

QString TDNode::Categorize(const QString& propertyName, const QString& category) const {
    if (propertyName == "Error" || propertyName == "ErrorCode" || propertyName == "ErrorText") {
        return "Status Information";
    }
    return propertyName == "Description" ? "Settings" : category;
}

QString TDNode::AsJSON(int level) const {
    const QString indent = QString("  ").repeated(level + 1);
    QStringList members;
    for (const TrtProperty& property : ClassType().Properties()) {
        members += indent + "  \"" + property.Name + "\": " + JsonString(PropertyToText(*this, property));
    }
    QStringList children;
    for (const TNodePtr& child : FComponents) {
        children += child->AsJSON(level + 1);
    }
    if (!children.isEmpty()) {
        members += indent + "  \"Components\": [\r\n" + children.join(",\r\n") + "]";
    }
    return indent + "{\r\n" + members.join(",\r\n") + "\r\n" + indent + "}";
}

} // namespace vumo::editor
