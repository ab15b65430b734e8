#include "editor/model/classes/property_text.hpp"

#include <algorithm>

#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/number_text.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tree/node.hpp"

namespace vumo::editor {
namespace {

template <class T>
std::optional<TValue> AsValue(const std::optional<T>& parsed) {
    return parsed ? std::optional<TValue>(*parsed) : std::nullopt;
}

std::optional<TValue> ParseValue(const TrtProperty& property, const QString& text) {
    switch (property.Kind) {
    case tkInteger:
        return AsValue(TryStrToInt(text));
    case tkEnumeration:
        return AsValue(property.TranslateXmlToEnum(text));
    case tkSet:
        return TextToSet(*property.Enum, text);
    case tkFloat:
        return AsValue(TryStrToFloat(text));
    case tkStrings:
        return SplitLines(text);
    case tkDelegate:
    case tkLink:
        return static_cast<TDNode*>(nullptr);
    case tkString:
    case tkObject:
        break;
    }
    return text;
}

} // namespace

QString PropertyToText(const TDNode& node, const TrtProperty& property) {
    TValue value = property.Get(node);
    switch (property.Kind) {
    case tkInteger:
        return QString::number(std::get<int>(value));
    case tkEnumeration:
        return property.TranslateEnumToXml(std::get<int>(value));
    case tkSet:
        return SetToText(*property.Enum, std::get<int>(value));
    case tkFloat:
        return FloatToStr(std::get<double>(value));
    case tkStrings:
        return JoinLines(std::get<QStringList>(value));
    case tkDelegate:
        return std::get<TDNode*>(value)->GetStoredText().value_or(QString());
    case tkLink:
        return std::get<TDNode*>(value) ? std::get<TDNode*>(value)->GetStoredIdentity() : QString();
    case tkString:
    case tkObject:
        break;
    }
    return std::get<QString>(std::move(value));
}

bool PropertyFromText(TDNode& node, const TrtProperty& property, const QString& text) {
    if (property.Kind == tkDelegate) {
        return property.GetNode(node)->SetStoredText(text);
    }
    if (property.ReadOnly()) {
        return true;
    }
    if (property.Kind == tkLink && !text.isEmpty()) {
        node.AddUnresolvedLink(property, text);
        return true;
    }
    const auto value = ParseValue(property, text);
    if (value) {
        property.Set(node, *value);
    }
    return value.has_value();
}

QString SetToText(const TEnumType& type, int bits) {
    QString text;
    for (int ordinal = 0; (bits >> ordinal) != 0; ++ordinal) {
        if ((bits >> ordinal & 1) == 0) {
            continue;
        }
        if (!text.isEmpty()) {
            text += u',';
        }
        text += type.Identifiers[ordinal];
    }
    return text;
}

int TextToSet(const TEnumType& type, const QString& text) {
    QStringView members = QStringView(text).trimmed();
    if (members.startsWith(u'[') && members.endsWith(u']')) {
        members = members.sliced(1).chopped(1).trimmed();
    }
    int bits = 0;
    for (const QStringView item : members.tokenize(u',', Qt::SkipEmptyParts)) {
        const QStringView member = item.trimmed();
        const auto found = std::ranges::find_if(
            type.Identifiers, [&](const QString& name) { return member.compare(name, Qt::CaseInsensitive) == 0; });
        if (found == type.Identifiers.end()) {
            throw EConvertError(QString("Invalid property element: %1").arg(member));
        }
        bits |= 1 << (found - type.Identifiers.begin());
    }
    return bits;
}

} // namespace vumo::editor
