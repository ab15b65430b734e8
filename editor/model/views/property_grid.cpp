#include "editor/model/views/property_grid.hpp"

#include <QDateTime>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/classes/property_text.hpp"
#include "editor/model/host.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/number_text.hpp"

namespace vumo::editor {
namespace {

constexpr QStringView DateTimeFormat = u"yyyy-MM-ddTHH:mm:ss.zzz";

QString FloatToDisplayText(const QString& typeName, double value) {
    if (typeName == "TDateTime") {
        return ToQDateTime(value).toString(DateTimeFormat);
    }
    if (typeName == "TDate") {
        return ToQDateTime(value).date().toString(Qt::ISODate);
    }
    return typeName == "TTime" ? TimeOf(value).toString(Qt::ISODateWithMs) : FloatToStr(value);
}

double FloatFromDisplayText(const QString& typeName, const QString& text) {
    if (typeName == "TDateTime" || typeName == "TDate" || typeName == "TTime") {
        const auto value = QDateTime::fromString(typeName == "TTime" ? "1899-12-30T" + text : text, Qt::ISODate);
        if (!value.isValid()) {
            throw EConvertError(QString("'%1' is not a valid date and time").arg(text));
        }
        return ToDateTime(value);
    }
    const auto value = TryStrToFloat(text);
    if (!value) {
        throw EConvertError(QString("'%1' is not a valid floating point value").arg(text));
    }
    return *value;
}

} // namespace

QString PropertyToDisplayText(const TDNode& node, const TrtProperty& property) {
    switch (property.Kind) {
    case tkEnumeration:
        return property.Enum->Identifiers.value(std::get<int>(property.Get(node)));
    case tkSet:
        return u'[' + PropertyToText(node, property) + u']';
    case tkFloat:
        return FloatToDisplayText(property.TypeName, std::get<double>(property.Get(node)));
    case tkDelegate:
    case tkLink:
        return property.GetNode(node) ? property.GetNode(node)->AsString() : QString();
    case tkStrings:
    case tkObject:
        return {};
    case tkInteger:
    case tkString:
        break;
    }
    return PropertyToText(node, property);
}

void PropertyFromDisplayText(TDNode& node, const TrtProperty& property, const QString& text) {
    if (property.Name == u"Name") {
        try {
            node.CheckNewName(text);
        } catch (const EConvertError& error) {
            // The box that reports it is gone once it is closed.
            node.LogError(error);
            throw;
        }
    }
    if (property.Kind == tkDelegate || property.Kind == tkLink) {
        PropertyFromText(node, property, {});
    } else if (property.ReadOnly() || property.Kind == tkStrings || property.Kind == tkObject) {
        // Lists and objects show no text, so what is typed over them must not replace them.
        return;
    } else if (property.Kind == tkInteger) {
        property.Set(node, StrToInt(text));
    } else if (property.Kind == tkFloat) {
        property.Set(node, FloatFromDisplayText(property.TypeName, text));
    } else if (!PropertyFromText(node, property, text)) {
        throw EConvertError(QString("'%1' is not one of %2").arg(text, property.Enum->Identifiers.join(", ")));
    }
}

VUMO_DESCRIBE_NODE_CLASS(TCategoryNode)

QString TCategoryNode::GetText(int column) const {
    return column == gcName ? GetName() : QString();
}

void TCategoryNode::ChangeFontSettings(int column, TCellFont& font, bool, bool selectedColumn) const {
    if (column == gcName) {
        font.Bold = true;
        font.Color = selectedColumn ? TTextColor::White : TTextColor::Highlight;
    }
}

VUMO_DESCRIBE_NODE_CLASS(TPropertyNode)

void TPropertyNode::Create() {
    Inherited::Create();
    SetName(RttiProperty.Name);
}

QString TPropertyNode::GetValue(int) const {
    return Instance ? PropertyToDisplayText(*Instance, RttiProperty) : QString();
}

QString TPropertyNode::GetText(int column) const {
    if (column == gcName) {
        return RttiProperty.Name;
    }
    if (column == gcValue) {
        return GetValue(gcValue);
    }
    const TDNode* value = column == gcDescription && Instance ? RttiProperty.GetNode(*Instance) : nullptr;
    return value ? value->GetHint() + " - " + value->Help : QString();
}

void TPropertyNode::SetText(TDCtrl*, int column, const QString& value) {
    if (column != gcValue || !Instance) {
        return;
    }
    try {
        PropertyFromDisplayText(*Instance, RttiProperty, value);
    } catch (const EConvertError& error) {
        Host().ShowMessage(error.what(), "Input error", TBoxIcon::Error);
    }
}

void TPropertyNode::ChangeFontSettings(int column, TCellFont& font, bool, bool) const {
    if (column == gcValue) {
        font.Bold = true;
        font.Color = TTextColor::Navy;
    }
}

bool TPropertyNode::UseColumnCheckMark(int column) const {
    return column == gcValue && RttiProperty.IsBoolean();
}

bool TPropertyNode::GetColumnCheckMark(int column) const {
    return column == gcValue && GetValue(gcValue) == "True";
}

void TPropertyNode::SetColumnCheckMark(int, bool state) {
    SetText(nullptr, gcValue, state ? "True" : "False");
}

} // namespace vumo::editor
