#pragma once

#include <type_traits>
#include <utility>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/tree/node.hpp"

namespace vumo::editor {

namespace detail {

template <class V>
concept Enumeration = std::is_enum_v<V> || std::is_same_v<V, bool>;
template <class V>
concept EnumSet = std::is_same_v<V, TSet<typename V::Element>>;
template <class V>
concept DelegatePointer = std::is_same_v<V, TOwned<typename V::element_type>>;
/// The node class that a delegate or a link points at.
template <class V>
using Pointee = std::remove_reference_t<decltype(*std::declval<V>())>;
template <class V>
concept LinkPointer = std::is_same_v<V, TWeak<Pointee<V>>> || std::is_pointer_v<V>;

template <class V>
TrtProperty PropertyOfType() {
    if constexpr (std::is_same_v<V, int>) {
        return {.Kind = tkInteger, .TypeName = "Integer"};
    } else if constexpr (std::is_same_v<V, double>) {
        return {.Kind = tkFloat, .TypeName = "Double"};
    } else if constexpr (std::is_same_v<V, QString>) {
        return {.Kind = tkString, .TypeName = "string"};
    } else if constexpr (std::is_same_v<V, QStringList>) {
        return {.Kind = tkStrings, .TypeName = "TStrings"};
    } else if constexpr (Enumeration<V>) {
        return {.Kind = tkEnumeration, .TypeName = EnumType(V{}).Name, .Enum = &EnumType(V{})};
    } else if constexpr (EnumSet<V>) {
        const TEnumType& element = EnumType(typename V::Element{});
        return {.Kind = tkSet, .TypeName = element.Name + u's', .Enum = &element};
    } else if constexpr (DelegatePointer<V>) {
        return {.Kind = tkDelegate, .TypeName = Pointee<V>::Class().ClassName(), .PropClassType = &Pointee<V>::Class};
    } else {
        // The linked class may be the one being described, so it is not asked anything yet.
        return {.Kind = tkLink, .TypeName = "TDNode", .PropClassType = &Pointee<V>::Class};
    }
}

template <class V>
TValue ToValue(const V& value) {
    if constexpr (Enumeration<V>) {
        return static_cast<int>(value);
    } else if constexpr (EnumSet<V>) {
        return value.Bits();
    } else if constexpr (DelegatePointer<V> || LinkPointer<V>) {
        return static_cast<TDNode*>(value ? &*value : nullptr);
    } else {
        return value;
    }
}

template <class V>
V FromValue(const TValue& value) {
    if constexpr (Enumeration<V>) {
        return static_cast<V>(std::get<int>(value));
    } else if constexpr (EnumSet<V>) {
        return V::FromBits(std::get<int>(value));
    } else if constexpr (LinkPointer<V>) {
        return ObjectAs<Pointee<V>>(std::get<TDNode*>(value));
    } else {
        return std::get<V>(value);
    }
}

} // namespace detail

/// The part of TClassBuilder that does not depend on the class.
class TClassBuilderBase {
protected:
    TClassBuilderBase(const char* className, const TDNodeClass* parent, TDNode* (*construct)());

    void SetImageIndex(int index);
    void SetNoStoredID();
    void SetDelegate();
    void SetTrueFalseBooleans();
    void AddProperty(const char* name, TrtProperty property);
    TrtProperty& LastProperty();
    void SetPropertySetting(const char* name, TRPropertySetting setting);
    TDNodeClass Finish();

private:
    TDNodeClass FClass;
    std::vector<TrtProperty> FInherited;
    QStringList FDeclaredSettings;
};

/// Describes the node class T, starting from the description of its base:
///
///     const TDNodeClass& TFireCell::Class() {
///         static const TDNodeClass description = TClassBuilder<TFireCell>("TFireCell")
///             .Image(35)
///             .Property("FireCellID", &TFireCell::FireCellID)
///             .Setting("FireCellID", "ID", "Fire cell ID used by Korven unit.")
///             .Build();
///         return description;
///     }
template <class T>
class TClassBuilder : TClassBuilderBase {
public:
    explicit TClassBuilder(const char* className) : TClassBuilderBase(className, ParentClass(), Constructor()) {}

    TClassBuilder& Image(int index) {
        SetImageIndex(index);
        return *this;
    }

    TClassBuilder& NoStoredID() {
        SetNoStoredID();
        return *this;
    }

    TClassBuilder& Delegate() {
        SetDelegate();
        return *this;
    }

    /// Documents say "True" and "False" for this class, not "Yes" and "No". Comes before the properties.
    TClassBuilder& TrueFalseBooleans() {
        SetTrueFalseBooleans();
        return *this;
    }

    /// Publishes a data member, or as read-only a getter or the TOwned of a delegate.
    template <class Getter>
    TClassBuilder& Property(const char* name, Getter getter) {
        if constexpr (std::is_member_object_pointer_v<Getter> && !detail::DelegatePointer<ValueOf<Getter>>) {
            return Property(name, getter, getter);
        } else {
            AddProperty(name, Readable(getter));
            return *this;
        }
    }

    /// Getter and setter are each a data member, a member function or a function that takes the node first.
    template <class Getter, class Setter>
    TClassBuilder& Property(const char* name, Getter getter, Setter setter) {
        TrtProperty property = Readable(getter);
        property.Set = [setter](TDNode& node, const TValue& value) {
            if constexpr (std::is_member_object_pointer_v<Setter>) {
                static_cast<T&>(node).*setter = detail::FromValue<ValueOf<Getter>>(value);
            } else {
                std::invoke(setter, static_cast<T&>(node), detail::FromValue<ValueOf<Getter>>(value));
            }
        };
        AddProperty(name, std::move(property));
        return *this;
    }

    /// Gives the last property a more telling type name, such as "THexInteger".
    TClassBuilder& OfType(const char* typeName) {
        LastProperty().TypeName = typeName;
        return *this;
    }

    /// The last property's text is the form of an object, not something to type.
    TClassBuilder& AsObject(const char* typeName) {
        LastProperty().Kind = tkObject;
        return OfType(typeName);
    }

    /// Keeps the last property out of documents.
    TClassBuilder& NotStored() {
        LastProperty().Stored = false;
        return *this;
    }

    /// Gives a value of the last property another text in documents.
    template <detail::Enumeration Enum>
    TClassBuilder& EnumTranslation(Enum value, const char* xmlId) {
        LastProperty().Translations.push_back({static_cast<int>(value), xmlId});
        return *this;
    }

    /// Shows a property, own or inherited, in the inspectors.
    TClassBuilder& Setting(const char* name, const char* category, const char* help, TViewModes visible = {vmNormal},
                           TViewModes editAllowed = {}) {
        SetPropertySetting(name, {visible, editAllowed, category, help});
        return *this;
    }

    TClassBuilder& Hidden(const char* name) { return Setting(name, "", "", {}); }

    TDNodeClass Build() { return Finish(); }

private:
    template <class Getter>
    using ValueOf = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;

    template <class Getter>
    static TrtProperty Readable(Getter getter) {
        TrtProperty property = detail::PropertyOfType<ValueOf<Getter>>();
        property.Get = [getter](const TDNode& node) {
            return detail::ToValue(std::invoke(getter, static_cast<const T&>(node)));
        };
        return property;
    }

    static const TDNodeClass* ParentClass() {
        if constexpr (std::is_same_v<T, TDNode>) {
            return nullptr;
        } else {
            return &T::Inherited::Class();
        }
    }

    static auto Constructor() -> TDNode* (*)() {
        if constexpr (requires { new T; }) {
            return []() -> TDNode* { return new T; };
        } else {
            return nullptr;
        }
    }
};

} // namespace vumo::editor

/// Describes a class that adds nothing to the description of its base but, optionally, builder calls.
#define VUMO_DESCRIBE_NODE_CLASS(Type, ...)                                                                            \
    const ::vumo::editor::TDNodeClass& Type::Class() {                                                                 \
        static const auto description = ::vumo::editor::TClassBuilder<Type>(#Type) __VA_ARGS__.Build();                \
        return description;                                                                                            \
    }
