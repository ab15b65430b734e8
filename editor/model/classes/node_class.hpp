#pragma once

#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "editor/model/classes/property.hpp"

namespace vumo::editor {

using TPropertySettingsDictionary = std::map<QString, TRPropertySetting>;

/// The one description of a node class, from which documents, undo, copies, JSON and the inspectors all work.
/// It is made by TClassBuilder, lives as long as the program and is compared by address.
class TDNodeClass {
public:
    /// "TFireCell"
    const QString& ClassName() const { return FClassName; }
    const TDNodeClass* Parent() const { return FParent; }
    /// True for the class itself too.
    bool InheritsFrom(const TDNodeClass& ancestor) const;

    /// Whether files hold the IDs of such nodes. Links to the others go by name.
    bool StoreID() const { return FStoreID; }
    /// Whether such a node is a sub-object in a property of its owner instead of a child.
    bool IsDelegate() const { return FIsDelegate; }
    int GetClassImageIndex() const { return FImageIndex; }

    /// The class's own properties in declared order, then its parent's, and so on.
    const std::vector<TrtProperty>& Properties() const { return FProperties; }
    /// The same, sorted by name ignoring case: the order of attributes.
    const std::vector<const TrtProperty*>& SortedProperties() const { return FSortedProperties; }
    /// Ignores case.
    const TrtProperty* FindProperty(std::string_view name) const;

    /// By property name, or "Property.SubProperty" for a delegate's.
    const TPropertySettingsDictionary& GetPropertySettings() const { return FSettings; }
    const TRPropertySetting* FindPropertySetting(const QString& name) const;
    /// Whether the name, dotted or not, is that of a property. Logs one that is not.
    bool ValidateProperty(const QString& name) const;

private:
    friend class TClassBuilderBase;
    friend class TNodeFactory;

    TDNodeClass() = default;

    QString FClassName;
    const TDNodeClass* FParent = nullptr;
    TDNode* (*FConstruct)() = nullptr;
    bool FStoreID = true;
    bool FIsDelegate = false;
    bool FYesNoBooleans = true;
    int FImageIndex = -1;
    std::vector<TrtProperty> FProperties;
    std::vector<const TrtProperty*> FSortedProperties;
    TPropertySettingsDictionary FSettings;
};

/// Lets documents name these classes. Registering a class again does no harm.
void RegisterNodeClasses(std::initializer_list<const TDNodeClass*> classes);

/// A registered class by its name with the leading "T", ignoring case; null when there is none.
const TDNodeClass* FindNodeClass(const QString& className);

} // namespace vumo::editor
