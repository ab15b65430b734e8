#include "editor/model/classes/property.hpp"

#include "editor/model/support/text/number_text.hpp"

namespace vumo::editor {

TDNode* TrtProperty::GetNode(const TDNode& node) const {
    return Kind == tkDelegate || Kind == tkLink ? std::get<TDNode*>(Get(node)) : nullptr;
}

QString TrtProperty::TranslateEnumToXml(int ordinal) const {
    for (auto translation = Translations.rbegin(); translation != Translations.rend(); ++translation) {
        if (translation->Ordinal == ordinal) {
            return translation->XmlId;
        }
    }
    return Enum->Identifiers.value(ordinal);
}

std::optional<int> TrtProperty::TranslateXmlToEnum(const QString& text) const {
    const auto isText = [&](const QString& name) {
        return name.size() == text.size() && name.compare(text, Qt::CaseInsensitive) == 0;
    };
    for (int ordinal = 0; ordinal < Enum->Identifiers.size(); ++ordinal) {
        if (isText(Enum->Identifiers[ordinal])) {
            return ordinal;
        }
    }
    for (const TEnumXmlTranslation& translation : Translations) {
        if (isText(translation.XmlId)) {
            return translation.Ordinal;
        }
    }
    const auto ordinal = TryStrToInt(text);
    return ordinal && *ordinal >= 0 && *ordinal < Enum->Identifiers.size() ? ordinal : std::nullopt;
}

} // namespace vumo::editor
