#include "editor/model/classes/node_class.hpp"

#include <QHash>
#include <algorithm>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/host.hpp"
#include "editor/model/support/text/text.hpp"

namespace vumo::editor {
namespace {

QHash<QString, const TDNodeClass*>& ClassRegistry() {
    static QHash<QString, const TDNodeClass*> registry;
    return registry;
}

bool NameLess(std::string_view left, std::string_view right) {
    constexpr auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::ranges::lexicographical_compare(left, right, {}, upper, upper);
}

} // namespace

bool TDNodeClass::InheritsFrom(const TDNodeClass& ancestor) const {
    const TDNodeClass* type = this;
    while (type && type != &ancestor) {
        type = type->FParent;
    }
    return type != nullptr;
}

const TrtProperty* TDNodeClass::FindProperty(std::string_view name) const {
    const auto found = std::ranges::lower_bound(FSortedProperties, name, NameLess, &TrtProperty::XmlName);
    return found != FSortedProperties.end() && !NameLess(name, (*found)->XmlName) ? *found : nullptr;
}

const TRPropertySetting* TDNodeClass::FindPropertySetting(const QString& name) const {
    const auto found = FSettings.find(name);
    return found == FSettings.end() ? nullptr : &found->second;
}

bool TDNodeClass::ValidateProperty(const QString& name) const {
    const TrtProperty* property = FindProperty(TextBefore(name, ".").toStdString());
    bool valid = property != nullptr;
    if (valid && name.contains(u'.')) {
        valid = property->PropClassType && property->PropClassType().ValidateProperty(TextAfter(name, "."));
    }
    if (!valid) {
        AddLogMessage({}, ltSystemError, 0, QString("Property '%1' does not exist").arg(name));
    }
    return valid;
}

void RegisterNodeClasses(std::initializer_list<const TDNodeClass*> classes) {
    for (const TDNodeClass* type : classes) {
        ClassRegistry().insert(type->ClassName().toUpper(), type);
    }
}

const TDNodeClass* FindNodeClass(const QString& className) {
    return ClassRegistry().value(className.toUpper());
}

TClassBuilderBase::TClassBuilderBase(const char* className, const TDNodeClass* parent, TDNode* (*construct)()) {
    if (parent) {
        FClass = *parent;
        FInherited = std::exchange(FClass.FProperties, {});
    }
    FClass.FClassName = className;
    FClass.FParent = parent;
    FClass.FConstruct = construct;
}

void TClassBuilderBase::SetImageIndex(int index) {
    FClass.FImageIndex = index;
}

void TClassBuilderBase::SetNoStoredID() {
    FClass.FStoreID = false;
}

void TClassBuilderBase::SetDelegate() {
    FClass.FIsDelegate = true;
}

void TClassBuilderBase::SetTrueFalseBooleans() {
    FClass.FYesNoBooleans = false;
    for (TrtProperty& property : FInherited) {
        if (property.IsBoolean()) {
            property.Translations.clear();
        }
    }
}

void TClassBuilderBase::AddProperty(const char* name, TrtProperty property) {
    property.Name = name;
    property.XmlName = name;
    if (property.IsBoolean() && FClass.FYesNoBooleans) {
        property.Translations = {{false, "Off"}, {true, "On"}, {false, "No"}, {true, "Yes"}};
    }
    if (property.Kind == tkDelegate) {
        for (const TrtProperty& subProperty : property.PropClassType().Properties()) {
            FClass.FSettings[property.Name + u'.' + subProperty.Name] = {};
        }
    }
    std::erase_if(FInherited, [&](const TrtProperty& inherited) { return inherited.Name == property.Name; });
    FClass.FProperties.push_back(std::move(property));
}

TrtProperty& TClassBuilderBase::LastProperty() {
    return FClass.FProperties.back();
}

void TClassBuilderBase::SetPropertySetting(const char* name, TRPropertySetting setting) {
    FClass.FSettings[name] = std::move(setting);
    FDeclaredSettings += name;
}

TDNodeClass TClassBuilderBase::Finish() {
    FClass.FProperties.insert(FClass.FProperties.end(), FInherited.begin(), FInherited.end());
    FClass.FSortedProperties.clear();
    for (const TrtProperty& property : FClass.FProperties) {
        FClass.FSortedProperties.push_back(&property);
    }
    std::ranges::sort(FClass.FSortedProperties, NameLess, &TrtProperty::XmlName);
    for (const QString& name : FDeclaredSettings) {
        FClass.ValidateProperty(name);
    }
    return std::move(FClass);
}

} // namespace vumo::editor
