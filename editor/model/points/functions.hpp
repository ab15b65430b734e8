#pragma once

#include "editor/model/control/base_component.hpp"

namespace vumo::editor {

class TIO;
struct TRun;

enum TFunctionOperation { foOr, foAnd };
const TEnumType& EnumType(TFunctionOperation);

/// What an I/O point means, such as "Fire Alarm Input". It decides which points may carry it and what may be linked to
/// them. Points find it by name in the project's function list.
class TFunction : public TVumoBaseComponent {
    VUMO_NODE_CLASS(TVumoBaseComponent)

    /// The image of the function and of the points that carry it; -1 for the node's own.
    int IconIndex = -1;
    /// The class of point that the function is for, without its "T".
    QString IoTypeName;
    /// For inputs rather than outputs.
    bool Get = false;
    /// Carried out by the central unit's firmware, and never offered in a menu.
    bool FirmwareFunction = false;
    /// Assignments to a point that is given the function: "UseFailState:=True;FailState:=1".
    QString OnCreate;
    bool Inverted = false;
    bool InvertChildren = false;
    /// How a TSetBit combines its sources.
    TFunctionOperation Operation = foOr;
    /// The name of the function whose points are the sources for this one's.
    QString ComplementFunction;

    /// Null when IoTypeName names no class.
    const TDNodeClass* PointClass() const;
    /// Appends what the function adds to the menu of a point that carries it.
    virtual void GetPointFeatures(TFeatureList&) const {}
    /// Adds the function's operation for that point, and returns the node below which its sources go. The classes that
    /// only group others have no operation and throw EModelError.
    virtual TRun& CreateLogic(TRun& owner, const TIO& io) const;

    /// A function added by a command takes a name that no other function below its list has.
    void AfterLoad() override;
    TImageRef GetImageIndex(const TDCtrl* ctrl) const override;
    bool SetTextAllowed(const TDCtrl* ctrl, int column) const override;
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;

protected:
    void Create() override;

private:
    /// Ignores case, as the check of a list that is read does.
    bool NameIsTaken(const QString& name) const;
};

/// Accepts links to groups of points, and to points of the other direction.
class TTypeFunction : public TFunction {
    VUMO_NODE_CLASS(TFunction)

    bool AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const override;
};

class TBitFunction : public TTypeFunction {
    VUMO_NODE_CLASS(TTypeFunction)
};

class TGetBit : public TBitFunction {
    VUMO_NODE_CLASS(TBitFunction)

    TGetBit();
    TRun& CreateLogic(TRun& owner, const TIO& io) const override;
    bool AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const override;
};

class TSetBit : public TBitFunction {
    VUMO_NODE_CLASS(TBitFunction)

    TSetBit();
    TRun& CreateLogic(TRun& owner, const TIO& io) const override;
    bool AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const override;
};

/// Combines the bits below the point that carries it.
class TBitLogic : public TBitFunction {
    VUMO_NODE_CLASS(TBitFunction)

    void GetPointFeatures(TFeatureList& list) const override;
    bool AcceptLinkDrop(const TDNode&, const TDNode&) const override { return false; }
};

class TBitOrLogic : public TBitLogic {
    VUMO_NODE_CLASS(TBitLogic)

    TRun& CreateLogic(TRun& owner, const TIO& io) const override;
};

class TBitAndLogic : public TBitLogic {
    VUMO_NODE_CLASS(TBitLogic)

    TRun& CreateLogic(TRun& owner, const TIO& io) const override;
};

class TWordFunction : public TTypeFunction {
    VUMO_NODE_CLASS(TTypeFunction)
};

class TGetWord : public TWordFunction {
    VUMO_NODE_CLASS(TWordFunction)

    TGetWord();
    TRun& CreateLogic(TRun& owner, const TIO& io) const override;
    bool AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const override;
};

class TSetWord : public TWordFunction {
    VUMO_NODE_CLASS(TWordFunction)

    TSetWord();
    TRun& CreateLogic(TRun& owner, const TIO& io) const override;
    bool AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const override;
};

/// Combines the words below the point that carries it.
class TWordLogic : public TWordFunction {
    VUMO_NODE_CLASS(TWordFunction)

    void GetPointFeatures(TFeatureList& list) const override;
    bool AcceptLinkDrop(const TDNode&, const TDNode&) const override { return false; }
};

class TWordOrLogic : public TWordLogic {
    VUMO_NODE_CLASS(TWordLogic)

    TRun& CreateLogic(TRun& owner, const TIO& io) const override;
};

class TWordAndLogic : public TWordLogic {
    VUMO_NODE_CLASS(TWordLogic)

    TRun& CreateLogic(TRun& owner, const TIO& io) const override;
};

/// The functions of the project of `node` that the user may give a point of that class and direction.
std::vector<TFunction*> FittingFunctions(const TDNode& node, const TDNodeClass& pointType, bool input);

} // namespace vumo::editor
