#pragma once

#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "editor/model/support/value_types.hpp"
#include "editor/model/support/weak.hpp"
#include "editor/model/views/cell_style.hpp"

/// Opens the body of every node class. Define Class() with TClassBuilder.
#define VUMO_NODE_CLASS(Base)                                                                                          \
public:                                                                                                                \
    using Inherited = Base;                                                                                            \
    static const ::vumo::editor::TDNodeClass& Class();                                                                 \
    const ::vumo::editor::TDNodeClass& ClassType() const override {                                                    \
        return Class();                                                                                                \
    }

namespace vumo::editor {

class IView;
class TDCtrl;
class TDMessage;
class TDNode;
class TDNodeClass;
class TDNodeContext;
class TFeature;
class TFeatureList;
class TModifyScope;
class TNodeViews;
class TTreeIndex;
struct TrtProperty;

/// Runs a node's Destroy, while it still has its full type, and then deletes it.
struct TNodeDeleter {
    void operator()(TDNode* node) const;
};

template <class T>
using TOwned = std::unique_ptr<T, TNodeDeleter>;
using TNodePtr = TOwned<TDNode>;
using TClassList = std::vector<const TDNodeClass*>;

/// What a document holds. The defaults are those of a file.
struct TSaveOptions {
    bool IncludeSubComponents = true;
    /// Also the properties that equal those of a new node.
    bool SaveDefaultValues = false;
    bool SaveID = true;
    /// Also the IDs that files leave out. Undo steps find their nodes by ID.
    bool SaveEveryID = false;
};

/// A request to PerformAction.
struct TNodeAction {
    QString Name;
    TDCtrl* Ctrl = nullptr;
    /// The node to act on, when that is not the one asked: a folder passes its actions on to its owner.
    TDNode* Instance = nullptr;
    /// Set by an action that adds a node.
    TDNode* Result = nullptr;
};

/// An element of a document: it owns its children, publishes properties through its class's description, and tells
/// views what to show and offer. Nodes are made by the functions of node_factory.hpp.
///
/// A node belongs to the GUI thread. Constness is shallow: it covers the node, not the nodes that it leads to.
class TDNode : public TTracked {
public:
    TDNode();

    // Class

    static const TDNodeClass& Class();
    virtual const TDNodeClass& ClassType() const { return Class(); }
    const QString& ClassName() const;
    bool InheritsFrom(const TDNodeClass& type) const;
    template <class T>
    bool Is() const {
        return InheritsFrom(T::Class());
    }

    // Plain properties

    QString Help;
    QString BaseHint;
    QString BaseHelp;
    QString HelpBookmark;
    /// The word that automatic names are made from.
    QString BaseName;
    /// Integers separated by ";".
    QString OptionCodes;
    QString OriginalSourceFileName;
    TLockKinds Locks;
    /// Imposed on every descendant.
    TLockKinds ChildLocks;
    /// Lifted for this node.
    TLockKinds LocksMask;
    TUndoFlags UndoFlags;
    /// -1 stands for the class's image.
    int ImageIndex = -1;
    int Version = 0;
    /// AfterLoad gives the node an automatic name.
    bool Numbered = false;
    /// Classes of children that the views hide, and in which modes.
    std::vector<std::pair<const TDNodeClass*, TViewModes>> Exclusions;

    // Other properties (node.cpp)

    virtual QString GetDescription() const { return FDescription; }
    void SetDescription(const QString& value) { FDescription = value; }
    virtual QString GetHint() const { return FHint; }
    void SetHint(const QString& value) { FHint = value; }
    virtual QString GetStoredHint() const { return FHint; }
    virtual QString GetStoredHelp() const { return Help; }
    virtual bool GetVisible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    virtual bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool GetExpanded() const { return FExpanded; }
    /// Also expands every owner.
    void SetExpanded(bool value);
    bool GetDetails() const { return FDetails; }
    /// Also sets every descendant.
    void SetDetails(bool value);
    virtual bool GetUseCheckMark() const { return FUseCheckMark; }
    void SetUseCheckMark(bool value);
    /// The file that this node, or else its nearest owner, was loaded from.
    QString GetSourceFileName() const;
    void SetSourceFileName(const QString& value);
    /// Whether OptionCodes holds the code. Throws EConvertError when it holds anything but integers.
    bool CheckOption(int code) const;

    // Tree (node.cpp)

    TDNode* GetOwner() const { return FOwner; }
    TDNode& GetRootComponent() const;
    TDNodeContext* GetContext() const;
    const std::vector<TNodePtr>& Components() const { return FComponents; }
    int GetComponentCount() const { return static_cast<int>(FComponents.size()); }
    /// -1 without an owner.
    int GetComponentIndex() const;
    void SetComponentIndex(int value);
    /// Whether `ancestor` is an owner at any distance.
    bool ChildOf(const TDNode& ancestor) const;

    /// Appends a node that has no owner.
    TDNode& InsertComponent(TNodePtr component);
    /// Moves a node here from its owner. Throws EAssertionFailed for a root and for a move into its own subtree.
    TDNode& InsertComponent(TDNode& component);
    /// Takes the node from its owner; null without one.
    [[nodiscard]] TNodePtr Extract();
    /// Deletes a node that has an owner, with its subtree.
    void Free();
    /// Deletes all children.
    void Clear();

    /// A temporary copy and its subtree are left out of searches, views and documents.
    bool IsTemporaryCopy() const { return FTemporaryCopy; }
    void MakeTemporaryCopy();
    /// True while the node, or the owner of this delegate, reads its element of a document.
    bool IsLoading() const;

    /// Called on a node that a menu command has just created.
    virtual void InitNewInstance() {}
    /// Called on a subtree that a command has added, never on an opened project: it hands out names and addresses.
    virtual void AfterLoad();
    /// Called on every node of the tree before its context lets go of it.
    virtual void BeforeClose() {}
    void BeforeCloseAll();

    // Names and identity (node_naming.cpp)

    virtual QString GetName() const { return FName; }
    virtual void SetName(const QString& value);
    const QString& GetID() const { return FID; }
    void SetID(const QString& value);
    /// What a link to this node is saved as: its ID, or its name when files do not hold the ID.
    QString GetStoredIdentity() const;
    virtual QString GetDefaultName() const;
    virtual QString NewComponentName() const { return GetDefaultName(); }
    /// The name, or the default name when it is empty.
    virtual QString GetDisplayName() const;
    virtual QString AsString() const { return GetName(); }
    QString GetBaseName() const;
    QString GetAutoName();
    void MakeNameUnique();
    /// The base, a blank and the first running number that no other node of these classes in the tree has.
    virtual QString GetUniqueName(const QString& base, const TClassList& classes);
    QString GetUniqueName(const QString& base);
    /// False when a node of one of the classes other than `ignore` was the first to take the name, ignoring case.
    bool CheckUniqueName(const QString& name, const TClassList& classes, const TDNode* ignore) const;
    bool CheckUniqueName(const QString& name, const TDNode* ignore) const;
    /// Throws EConvertError when an owner at any distance keeps `name` for another of its children. Asked where the
    /// user renames the node; a document, a copy and undo give names as they are.
    void CheckNewName(const QString& name) const;
    /// Names are free text, but an owner whose children are found by name keeps two of them from sharing one. Asked
    /// for the children at any depth.
    virtual void CheckChildName(const TDNode& /*child*/, const QString& /*name*/) const {}
    QString GetFullPath() const;
    /// A path of at least `numFields` names that is just long enough to be unambiguous.
    QString GetShortestPath(int numFields) const;

    // Searching (node_search.cpp). Walks go depth first and skip temporary copies.

    /// This node or a descendant.
    TDNode* FindByID(const QString& id) const;
    /// Ignores case, but prefers an exact match.
    TDNode* FindChildComponentByName(const QString& name, TIncludeSelfEnum includeSelf) const;
    /// The nodes of the subtree with that name, ignoring case, exact matches first.
    std::vector<TDNode*> FindAllByName(const QString& name) const;
    TDNode* FindChildComponentByType(const TDNodeClass& type, TIncludeSelfEnum includeSelf) const;
    TDNode* FindOwnerComponentByType(const TDNodeClass& type) const;
    void ForAllOfType(const TDNodeClass& type, const std::function<void(TDNode&)>& visit,
                      TIncludeSelfEnum includeSelf) const;
    int ChildTypeCount(const TDNodeClass& type, bool recursive) const;
    TDNode* ChildByTypeIndex(const TDNodeClass& type, int index, bool recursive) const;
    /// The position of a child among the children of its class, or -1.
    int ChildTypeIndex(const TDNode& child) const;
    /// Whether the node is this one or a descendant outside temporary copies.
    bool VerifyChild(const TDNode* node) const;

    template <class T>
    T* FindChildComponentByType(TIncludeSelfEnum includeSelf = eIncludeSelf) const {
        return static_cast<T*>(FindChildComponentByType(T::Class(), includeSelf));
    }
    template <class T>
    T* FindOwnerComponentByType() const {
        return static_cast<T*>(FindOwnerComponentByType(T::Class()));
    }
    template <class T>
    std::vector<T*> AllOfType(TIncludeSelfEnum includeSelf = eIncludeSelf) const {
        std::vector<T*> found;
        ForAllOfType(T::Class(), [&](TDNode& node) { found.push_back(static_cast<T*>(&node)); }, includeSelf);
        return found;
    }

    // Modifications and locks (node_editing.cpp)

    /// Counts a change and marks the document as modified.
    void Modification();
    /// Only ever grows, also when a changed child is deleted.
    int GetModifications(bool deep) const { return deep ? FDeepModifications : FModifications; }
    /// Opens an undo step that covers this node, and with `deep` its subtree. See modify_scope.hpp.
    [[nodiscard]] TModifyScope BeginModify(bool deep, const QString& description);
    /// Makes the open undo step forget the changes so far.
    void ClearModifications();
    /// The node whose snapshot covers all that the feature may change.
    virtual TDNode& GetUndoNode(const TFeature&) { return *this; }
    /// True without a context.
    bool EditAllowed() const;
    virtual TLockKinds GetActiveLocks() const;

    // Documents (document/)

    QByteArray SaveToXmlStream(const TSaveOptions& options = {}) const;
    /// Replaces the file atomically. Throws EModelError.
    void SaveToXmlFile(const QString& fileName, const TSaveOptions& options = {}) const;
    /// Reads the top element into this node, or as a new child when this node is not of its class. Children are added
    /// to those already there. Whatever cannot be read is logged; false means that nothing could.
    bool LoadFromXmlStream(const QByteArray& document, TLoadFromKinds kinds = {lfkSelf});
    /// A missing file gives false and logs nothing.
    bool LoadFromXmlFile(const QString& fileName, TLoadFromKinds kinds = {lfkSelf});
    /// Adds each top element of the required class under fresh IDs and returns the last; null when there is none.
    TDNode* AddChildFromXmlFile(const QString& fileName, const TDNodeClass& required = Class());
    void CopyFrom(const TDNode& source, bool deep, bool copyID, bool ignoreTypeCheck = false);
    /// Appends a copy to the node's owner, which must exist.
    TDNode& Replicate(bool deep, bool copyID);
    /// Compares all but the IDs.
    bool EqualTo(const TDNode& another, bool deep) const;

    /// The one text that stands for the whole node in documents, if it has one.
    virtual std::optional<QString> GetStoredText() const { return std::nullopt; }
    virtual bool SetStoredText(const QString&) { return false; }
    /// Whether the attribute is written even when it has its default value.
    virtual bool ForceSaveDefaultValues(const QString& /*attribute*/) const { return false; }
    /// Called before the attributes of the node's element are read.
    virtual void BeforeLoad() {}
    /// May name an existing node that reads the element in place of the child just made for it.
    virtual TDNode* OnNewSubComponent(TDNode& /*child*/) { return nullptr; }
    virtual void OnStopLoadSubComponents() {}
    /// Called on the subtree when a whole document has been read.
    virtual void ResolveReferences();
    /// The last resort for a link whose text is no ID in the tree.
    virtual TDNode* OnResolveReference(const QString& property, const QString& id) const;
    /// Called on every node of a new copy, to give up what must not be shared with the original.
    virtual void AfterCopy() {}
    void AddUnresolvedLink(const TrtProperty& property, const QString& id);

    // Properties by name (node_properties.cpp)

    /// Sets "Property" or "Delegate.Property" from its document text; an unknown name changes nothing.
    void SetPropertyText(const QString& name, const QString& text);
    QStringList GetPublishedProperties() const;
    /// One line for each documented property: sort key, name, category and help, separated by tabs.
    QStringList ListProperties() const;
    QString VisualPropertyName(const QString& propertyName) const;
    /// The category that the property's name suggests, or `category`.
    QString Categorize(const QString& propertyName, const QString& category) const;
    virtual bool ValidPropertyValue(const QString& /*property*/, const TDNode* /*value*/) const { return true; }
    virtual void OnInspectorPropertyChanged(const QString& /*property*/) {}
    QString AsJSON(int level = 0) const;

    // What the views show (node_display.cpp)

    virtual bool Included(const TDNodeClass& type, bool details) const;
    bool Included(const TDNodeClass& type) const { return Included(type, FDetails); }
    bool IsVisible(const TDCtrl* ctrl) const;
    /// The node that a view shows in this one's place.
    virtual TDNode& GetInstance(const TDCtrl*) { return *this; }
    virtual std::vector<TDNode*> GetChildren(const TDCtrl* ctrl) const;
    int ChildCount(const TDCtrl* ctrl) const;
    TDNode* GetChild(const TDCtrl* ctrl, int index) const;
    /// The position among the owner's visible children, or -1.
    int ChildIndex() const;

    virtual QString GetText(int column) const;
    /// What a reference to this node shows.
    virtual QString GetTextAsReference(int /*column*/) const { return {}; }
    virtual bool SetTextAllowed(const TDCtrl* ctrl, int column) const;
    virtual void SetText(TDCtrl* ctrl, int column, const QString& value);
    virtual QStringList GetEnumerations(int /*column*/) const { return {}; }
    virtual QString GetValue(int /*column*/) const { return {}; }
    virtual int GetValueIndex(int /*column*/) const { return -1; }
    virtual bool UseColumnCheckMark(int /*column*/) const { return false; }
    virtual bool GetColumnCheckMark(int /*column*/) const { return false; }
    virtual void SetColumnCheckMark(int /*column*/, bool /*state*/) {}
    virtual TImageRef GetImageIndex(const TDCtrl* ctrl) const;
    /// The image in the address column.
    virtual TImageRef GetImageIndex2(const TDCtrl*) const { return {}; }
    virtual void ChangeFontSettings(int /*column*/, TCellFont&, bool /*selectedRow*/, bool /*selectedColumn*/) const {}

    // What the views offer (node_actions.cpp)

    /// Appends the node's menu entries.
    virtual void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const;
    virtual bool IncludePropertyFeature() const { return true; }
    virtual bool UseFolders() const;
    /// False for an action that the node does not know.
    virtual bool PerformAction(TNodeAction& action);
    virtual bool SubComponentSupported(const TDCtrl* ctrl, const TDNodeClass& type) const;
    virtual bool DropAllowed(const TDCtrl* ctrl, const TDNode& dropped) const;
    /// Whether `dropped` may become a reference below `target`.
    virtual bool AcceptLinkDrop(const TDNode& /*target*/, const TDNode& /*dropped*/) const { return false; }
    /// Whether this node moves when it is dropped on `target`. If not, the target's CustomDrop decides.
    virtual bool RemoveOnDrop(const TDNode& /*target*/) const { return true; }
    virtual void CustomDrop(TDNode& /*dropped*/) {}
    /// True when the node has dealt with the Delete command in its own way.
    virtual bool CustomDelete() { return false; }

    // Controllers and updates (node_updates.cpp)

    /// The node owns one controller for each view. A second one is handed back, for its view to keep.
    [[nodiscard]] std::unique_ptr<TDCtrl> RegisterController(std::unique_ptr<TDCtrl> controller);
    void DeleteControllers();
    TDCtrl* GetController(const IView* view) const;
    TDCtrl* GetInactiveController(const IView* view) const;
    TDNode* GetParentInView(const IView* view) const;
    /// References are repainted whenever their target is.
    void RegisterReference(TDNode& reference);
    void UnregisterReference(const TDNode& reference);
    /// Asks the controller's view, or without one every view, to update the node later.
    void Invalidate(TUpdateModes mode, const TDCtrl* ctrl, bool deep, const QString& debugID = {});
    void Invalidate(bool deep, const QString& debugID = {}) { Invalidate(umAllViews, nullptr, deep, debugID); }
    virtual void OnUpdate(bool deep, const QString& debugID);
    /// Without a context the message is dropped.
    void PostMessage(std::unique_ptr<TDMessage> message);
    virtual void HandleMessage(TDMessage& message);

    // Logging (node.cpp)

    /// Returns `msg`.
    QString LogMessage(TLogType logType, int msgNumber, const QString& msg, bool show = false) const;
    /// Logs a caught error as a system error.
    void LogError(const std::exception& error, bool show = false) const;
    void TraceMessage(const QString& msg) const;

protected:
    virtual ~TDNode();

    /// The second phase of construction: the node has its full type and its owner. Overrides call this first.
    virtual void Create() {}
    /// The first phase of destruction, while that is still so. Overrides call this last.
    virtual void Destroy();

    /// Gives the node a number under which FindAllByKey finds it.
    void SetSearchKey(int key);
    std::vector<TDNode*> FindAllByKey(int key) const;

    /// The index of the node's tree, for reading.
    TTreeIndex& TreeIndex() const;

private:
    friend class TDMessageStore;
    friend class TDNodeContext;
    friend class TDocumentReader;
    friend class TDocumentWriter;
    friend class TModifyScope;
    friend class TNodeFactory;
    friend class TTreeIndex;
    friend struct TNodeDeleter;

    TDNode& Self() const { return const_cast<TDNode&>(*this); }
    /// The index that lists this node; null for delegates and inside temporary copies.
    TTreeIndex* ListingIndex() const;
    TNodeViews& Views();
    bool WantsUpdates() const;
    void RequestUpdate(TUpdateModes mode, IView* view, bool deep, const QString& debugID);
    void InvalidateReferences(IView& view) const;
    void InvalidateShownOwner(const IView& view, const QString& debugID) const;

    QString FName;
    QString FID;
    QString FDescription;
    QString FHint;
    QString FSourceFileName;
    /// The whole text, as read, of each property that shows only one of its language sections.
    std::vector<std::pair<const TrtProperty*, QString>> OriginalStringPropertiesLang;
    std::vector<std::pair<const TrtProperty*, QString>> ResolveList;

    TDNode* FOwner = nullptr;
    std::vector<TNodePtr> FComponents;
    std::vector<TWeak<TDNode>> RefList;
    /// Only a root has these two.
    TDNodeContext* FContext = nullptr;
    mutable std::unique_ptr<TTreeIndex> FIndex;
    std::unique_ptr<TNodeViews> FViews;
    TModifyScope* FOpenScope = nullptr;

    std::optional<int> FSearchKey;
    int FModifications = 0;
    int FDeepModifications = 0;
    bool FVisible = true;
    bool FEnabled = true;
    bool FExpanded = true;
    bool FDetails = false;
    bool FUseCheckMark = false;
    bool FIsDelegate = false;
    bool FTemporaryCopy = false;
    bool FConstructed = false;
    bool FDestroying = false;
    bool FLoading = false;
    bool FDeletionPosted = false;
};

/// The node when it is a T, else null.
template <class T>
T* ObjectAs(TDNode* node) {
    return node && node->Is<T>() ? static_cast<T*>(node) : nullptr;
}

template <class T>
const T* ObjectAs(const TDNode* node) {
    return node && node->Is<T>() ? static_cast<const T*>(node) : nullptr;
}

/// The nearest node that is, or owns, both. The other one when one is null; null across trees.
TDNode* CommonOwner(TDNode* first, TDNode* second);

} // namespace vumo::editor
